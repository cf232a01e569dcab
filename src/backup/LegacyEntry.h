#pragma once

#include "backup/LegacyTag.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonObjectReader;

// One time entry as the legacy export carries it, with its tags inside.
// `tags` is none for an entry without tags (the key is left out), which a
// reader tells apart from an empty list.
struct LegacyEntry {
    QString id;
    QString description;
    qint64 duration = 0;
    bool billable = false;
    qint64 hourlyRateCents = 0;
    std::optional<QString> projectId;
    std::optional<QList<LegacyTag>> tags;
    QDateTime timestamp;

    // Keys: id, description, duration, billable, hourlyRateCents, timestamp
    // (required); projectId, tags (left out when none).
    QJsonObject toJson() const;
    static Expected<LegacyEntry, DecodingError> fromJson(const QJsonObject &object,
                                                         const QString &codingPath = QString());
    static LegacyEntry read(JsonObjectReader &reader);

    bool operator==(const LegacyEntry &) const = default;
};

size_t qHash(const LegacyEntry &entry, size_t seed = 0);
