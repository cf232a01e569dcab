#pragma once

#include "domain/ColorHex.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/HourvaneDefaults.h"
#include "domain/RecordID.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class JsonObjectReader;

// A tag that time entries can carry. The member defaults are those of a new
// tag; Tag::make() is the initialiser that also normalises the colour.
// Members without a default initialiser (the name) must be named.
// Reading from JSON takes every value as written (no normalising).
struct Tag {
    QString id = newRecordID();
    QString name;
    QString colorHex = ColorHex::normalized(HourvaneDefaults::tagColor, HourvaneDefaults::tagColor);
    QDateTime createdAt = QDateTime::currentDateTimeUtc();
    QDateTime updatedAt = QDateTime::currentDateTimeUtc();

    // The given fields with the colour normalised: a valid colour upper-cased,
    // any other text replaced by the default tag colour in lower case.
    static Tag make(Tag fields);

    // Keys: id, name, color_hex, created_at, updated_at.
    QJsonObject toJson() const;
    static Expected<Tag, DecodingError> fromJson(const QJsonObject &object, const QString &codingPath = QString());
    static Tag read(JsonObjectReader &reader);

    bool operator==(const Tag &) const = default;
};

size_t qHash(const Tag &tag, size_t seed = 0);
