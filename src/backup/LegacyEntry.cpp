/*
 * Converts a legacy entry to and from its JSON form and hashes it. Every member is written under
 * its camelCase key, except tags, which appears only when the entry has them. read mirrors that
 * layout, and qHash folds in the same members, so entries that compare equal hash alike.
 */
#include "backup/LegacyEntry.h"

#include "backup/BackupCoding.h"
#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

QJsonObject LegacyEntry::toJson() const
{
    JsonObjectWriter writer;
    writer.insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("duration"), duration)
        .insert(QStringLiteral("billable"), billable)
        .insert(QStringLiteral("hourlyRateCents"), hourlyRateCents)
        .insert(QStringLiteral("projectId"), projectId)
        .insert(QStringLiteral("timestamp"), timestamp);
    // A missing tags list leaves the key out, while an empty one is still written as [], so the
    // two stay apart in the file.
    if (tags)
        writer.insert(QStringLiteral("tags"), BackupCoding::jsonArray(*tags));
    return writer.object();
}

LegacyEntry LegacyEntry::read(JsonObjectReader &reader)
{
    LegacyEntry entry{
        .id = reader.requiredString(QStringLiteral("id")),
        .description = reader.requiredString(QStringLiteral("description")),
        .duration = reader.requiredInt64(QStringLiteral("duration")),
        .billable = reader.requiredBool(QStringLiteral("billable")),
        .hourlyRateCents = reader.requiredInt64(QStringLiteral("hourlyRateCents")),
        .projectId = reader.optionalString(QStringLiteral("projectId")),
        .tags = std::nullopt,
        .timestamp = QDateTime(),
    };
    // An absent "tags" member leaves tags empty, so absent and empty lists stay distinct through a
    // round trip.
    if (std::optional<JsonArrayReader> tags = reader.optionalArray(QStringLiteral("tags")))
        entry.tags = tags->mapObjects(&LegacyTag::read);
    // The timestamp starts as a null QDateTime in the initializer and is filled in here, after the
    // tags.
    entry.timestamp = reader.requiredDate(QStringLiteral("timestamp"));
    return entry;
}

Expected<LegacyEntry, DecodingError> LegacyEntry::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<LegacyEntry>(object, codingPath);
}

size_t qHash(const LegacyEntry &entry, size_t seed)
{
    RecordHasher hasher(seed);
    // has_value is added on its own, so a missing list (false) and an empty list (true plus an
    // empty range) feed the hasher different input.
    hasher.add(entry.id)
        .add(entry.description)
        .add(entry.duration)
        .add(entry.billable)
        .add(entry.hourlyRateCents)
        .add(entry.projectId)
        .add(entry.tags.has_value());
    if (entry.tags)
        hasher.add(qHashRange(entry.tags->cbegin(), entry.tags->cend()));
    return hasher.add(entry.timestamp).result();
}
