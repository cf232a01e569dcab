#pragma once

#include "domain/DecodingError.h"
#include "domain/Expected.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

class JsonObjectReader;

// One project as the legacy export carries it. The export never fills
// hourlyRateCents and the merge ignores it; older files may still carry it.
struct LegacyProject {
    QString id;
    QString name;
    QString color;
    std::optional<QDateTime> archivedAt;
    std::optional<qint64> hourlyRateCents;
    std::optional<QDateTime> createdAt;

    // Keys: id, name, color (required); archivedAt, hourlyRateCents, createdAt
    // (left out when none, missing or null on reading means none).
    QJsonObject toJson() const;
    static Expected<LegacyProject, DecodingError> fromJson(const QJsonObject &object,
                                                           const QString &codingPath = QString());
    static LegacyProject read(JsonObjectReader &reader);

    bool operator==(const LegacyProject &) const = default;
};

size_t qHash(const LegacyProject &project, size_t seed = 0);
