/*
 * Turns whichever error kind the variant holds into its own description text.
 */
#include "persistence/StoreError.h"

QString StoreError::description() const
{
    return std::visit([](const auto &error) { return error.description(); }, m_error);
}
