/*
 * Returns the description of whichever error the variant holds.
 */
#include "api/APIClientError.h"

QString APIClientError::description() const
{
    return std::visit([](const auto &error) { return error.description(); }, m_error);
}
