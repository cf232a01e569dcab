#pragma once

#include "domain/AppSettings.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"
#include "domain/TimeEntryTag.h"
#include "domain/TimerSession.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

class JsonObjectReader;

// The backup file: the whole local database with a schema version and the
// moment of the export. Records travel in their own JSON form.
struct DesktopBackup {
    enum class CodingKeys {
        schemaVersion,
        exportedAt,
        projects,
        timeEntries,
        tags,
        timeEntryTags,
        timerSessions,
        settings,
    };
    static QString key(CodingKeys key);

    static constexpr qint64 currentSchemaVersion = 1;

    qint64 schemaVersion = currentSchemaVersion;
    QDateTime exportedAt;
    QList<Project> projects;
    QList<TimeEntry> timeEntries;
    QList<Tag> tags;
    QList<TimeEntryTag> timeEntryTags;
    QList<TimerSession> timerSessions;
    AppSettings settings;

    // All eight members, always; the five lists as arrays even when empty.
    QJsonObject toJson() const;
    // Reads the members in field order; the schema version is read but not
    // examined, so any whole number is accepted.
    static Expected<DesktopBackup, DecodingError> fromJson(const QJsonObject &object);
    static DesktopBackup read(JsonObjectReader &reader);

    bool operator==(const DesktopBackup &) const = default;
};
