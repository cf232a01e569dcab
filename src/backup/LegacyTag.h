#pragma once

#include "domain/DecodingError.h"
#include "domain/Expected.h"

#include <QJsonObject>
#include <QString>

class JsonObjectReader;

// One tag as the legacy export carries it, inside every entry it is linked to.
// Values are taken as written; the merge settles colours.
struct LegacyTag {
    QString id;
    QString name;
    QString color;

    // Keys: id, name, color; all required.
    QJsonObject toJson() const;
    static Expected<LegacyTag, DecodingError> fromJson(const QJsonObject &object,
                                                       const QString &codingPath = QString());
    static LegacyTag read(JsonObjectReader &reader);

    bool operator==(const LegacyTag &) const = default;
};

size_t qHash(const LegacyTag &tag, size_t seed = 0);
