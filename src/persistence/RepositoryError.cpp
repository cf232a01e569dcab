/*
 * Gives every RepositoryError case the same generic sentence, whatever its case.
 */
#include "persistence/RepositoryError.h"

QString RepositoryError::description() const
{
    return QStringLiteral("The operation couldn’t be completed.");
}
