#pragma once

#include "backup/LegacyEntry.h"
#include "backup/LegacyProject.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"

#include <QJsonObject>
#include <QList>

class JsonObjectReader;

// The legacy export document: every project and every time entry, each entry
// with its tags inside. Keys are lower camel case, unlike the backup file.
struct LegacyExport {
    QList<LegacyProject> projects;
    QList<LegacyEntry> entries;

    // Keys: projects, entries; both required, empty arrays written as such.
    QJsonObject toJson() const;
    static Expected<LegacyExport, DecodingError> fromJson(const QJsonObject &object);
    static LegacyExport read(JsonObjectReader &reader);

    bool operator==(const LegacyExport &) const = default;
};
