/*
 * Gives TimeEntry its JSON form, its reading through a shared JsonObjectReader and its hash, with
 * no check that the duration, times and rate agree.
 */
#include "domain/TimeEntry.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

QJsonObject TimeEntry::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("project_id"), projectID)
        .insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("started_at"), startedAt)
        .insert(QStringLiteral("ended_at"), endedAt)
        .insert(QStringLiteral("duration_seconds"), durationSeconds)
        .insert(QStringLiteral("occurred_at"), occurredAt)
        .insert(QStringLiteral("billable"), billable)
        .insert(QStringLiteral("hourly_rate_cents"), hourlyRateCents)
        .insert(QStringLiteral("created_at"), createdAt)
        .insert(QStringLiteral("updated_at"), updatedAt)
        .object();
}

TimeEntry TimeEntry::read(JsonObjectReader &reader)
{
    // An absent or null optional reads as std::nullopt; duration_seconds and hourly_rate_cents
    // must be whole JSON numbers and billable a JSON boolean, or the read fails with TypeMismatch.
    return TimeEntry{
        .id = reader.requiredString(QStringLiteral("id")),
        .projectID = reader.optionalString(QStringLiteral("project_id")),
        .description = reader.requiredString(QStringLiteral("description")),
        .startedAt = reader.optionalDate(QStringLiteral("started_at")),
        .endedAt = reader.optionalDate(QStringLiteral("ended_at")),
        .durationSeconds = reader.requiredInt64(QStringLiteral("duration_seconds")),
        .occurredAt = reader.requiredDate(QStringLiteral("occurred_at")),
        .billable = reader.requiredBool(QStringLiteral("billable")),
        .hourlyRateCents = reader.requiredInt64(QStringLiteral("hourly_rate_cents")),
        .createdAt = reader.requiredDate(QStringLiteral("created_at")),
        .updatedAt = reader.requiredDate(QStringLiteral("updated_at")),
    };
}

Expected<TimeEntry, DecodingError> TimeEntry::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<TimeEntry>(object, codingPath);
}

size_t qHash(const TimeEntry &entry, size_t seed)
{
    // Optional fields add a presence flag first, so a missing projectID and an empty one feed the
    // hash differently.
    return RecordHasher(seed)
        .add(entry.id)
        .add(entry.projectID)
        .add(entry.description)
        .add(entry.startedAt)
        .add(entry.endedAt)
        .add(entry.durationSeconds)
        .add(entry.occurredAt)
        .add(entry.billable)
        .add(entry.hourlyRateCents)
        .add(entry.createdAt)
        .add(entry.updatedAt)
        .result();
}
