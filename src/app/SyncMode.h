#pragma once

#include <QList>
#include <QString>

#include <optional>

// Where the model's data comes from. The service is the only source today.
enum class SyncMode {
    remote,
};

// The raw text that identifies a mode ("API" for `remote`).
QString syncModeRawValue(SyncMode mode);
// `remote` for "API", none for any other text (case matters).
std::optional<SyncMode> syncModeFromRawValue(const QString &rawValue);
// Every mode, in declaration order.
QList<SyncMode> allSyncModes();

size_t qHash(SyncMode mode, size_t seed = 0);
