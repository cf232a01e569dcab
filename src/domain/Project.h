#pragma once

#include "domain/ColorHex.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/HourvaneDefaults.h"
#include "domain/RecordID.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

class JsonObjectReader;

// A project that time is booked to. The member defaults are those of a new
// project; Project::make() is the initialiser that also normalises the colour:
//
//   Project p = Project::make({.name = name, .colorHex = colour, .archivedAt = std::nullopt});
//
// Members without a default initialiser (the name, the archive time) must be named.
// Reading from JSON takes every value as written (no normalising).
struct Project {
    QString id = newRecordID();
    QString name;
    QString colorHex = ColorHex::normalized(HourvaneDefaults::projectColor, HourvaneDefaults::projectColor);
    std::optional<QDateTime> archivedAt;
    QDateTime createdAt = QDateTime::currentDateTimeUtc();
    QDateTime updatedAt = QDateTime::currentDateTimeUtc();

    // The given fields with the colour normalised: a valid colour upper-cased,
    // any other text replaced by the default project colour in lower case.
    static Project make(Project fields);

    bool isArchived() const { return archivedAt.has_value(); }

    // Keys: id, name, color_hex, archived_at (left out when none), created_at, updated_at.
    QJsonObject toJson() const;
    static Expected<Project, DecodingError> fromJson(const QJsonObject &object, const QString &codingPath = QString());
    // Reads into a reader that may be part of a larger document; failures stay in the reader.
    static Project read(JsonObjectReader &reader);

    bool operator==(const Project &) const = default;
};

size_t qHash(const Project &project, size_t seed = 0);
