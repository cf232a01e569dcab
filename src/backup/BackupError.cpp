/*
 * Answers the user text of whichever error kind the variant holds.
 */
#include "backup/BackupError.h"

QString BackupError::description() const
{
    return std::visit([](const auto &error) { return error.description(); }, m_error);
}
