/*
 * Turns a valid date into its stored text; an invalid date stays NULL.
 */
#include "persistence/DatabaseValue.h"

#include "persistence/StoredDate.h"

DatabaseValue::DatabaseValue(const QDateTime &date)
{
    if (date.isValid())
        m_value = StoredDate::text(date);
}
