/*
 * Formats a decoding error that names the column and its problem.
 */
#include "persistence/RowDecodingError.h"

QString RowDecodingError::description() const
{
    return QStringLiteral("A stored row could not be read: column “%1”: %2.").arg(column, problem);
}
