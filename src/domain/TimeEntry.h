#pragma once

#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/RecordID.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

class JsonObjectReader;

// One stretch of tracked work. Aggregate initialisation is the initialiser:
// it tests nothing (a zero or negative duration or rate is kept as given).
// Members without a default initialiser must be named (-Wmissing-field-initializers
// under -Werror says so), also the optional ones:
//
//   TimeEntry entry{.projectID = id, .description = text, .startedAt = start, .endedAt = end,
//                   .durationSeconds = seconds, .occurredAt = start, .billable = true};
struct TimeEntry {
    QString id = newRecordID();
    std::optional<QString> projectID;
    QString description = QString();
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> endedAt;
    qint64 durationSeconds = 0;
    // The instant the entry is booked at: lists are ordered and the timesheet
    // places the entry in a day by it.
    QDateTime occurredAt;
    bool billable = false;
    qint64 hourlyRateCents = 0;
    QDateTime createdAt = QDateTime::currentDateTimeUtc();
    QDateTime updatedAt = QDateTime::currentDateTimeUtc();

    // Keys: id, project_id, description, started_at, ended_at, duration_seconds, occurred_at,
    // billable, hourly_rate_cents, created_at, updated_at; the optional ones left out when none.
    QJsonObject toJson() const;
    static Expected<TimeEntry, DecodingError> fromJson(const QJsonObject &object, const QString &codingPath = QString());
    static TimeEntry read(JsonObjectReader &reader);

    bool operator==(const TimeEntry &) const = default;
};

size_t qHash(const TimeEntry &entry, size_t seed = 0);
