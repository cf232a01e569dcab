/*
 * Maps the single sync mode to and from its raw text "API", and hashes a mode through that text.
 */
#include "app/SyncMode.h"

#include <QHash>
#include <QList>

QString syncModeRawValue(SyncMode mode)
{
    switch (mode) {
    case SyncMode::remote:
        return QStringLiteral("API");
    }
    // Covers a value outside the enumerators, which the switch does not match.
    return QStringLiteral("API");
}

std::optional<SyncMode> syncModeFromRawValue(const QString &rawValue)
{
    if (rawValue == QLatin1String("API"))
        return SyncMode::remote;
    return std::nullopt;
}

QList<SyncMode> allSyncModes()
{
    return {SyncMode::remote};
}

size_t qHash(SyncMode mode, size_t seed)
{
    return qHash(syncModeRawValue(mode), seed);
}
