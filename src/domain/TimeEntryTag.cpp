/*
 * Writes, reads and hashes the link between an entry and a tag; both ids are required when
 * reading, and nothing checks that they name existing records.
 */
#include "domain/TimeEntryTag.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

QJsonObject TimeEntryTag::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("time_entry_id"), timeEntryID)
        .insert(QStringLiteral("tag_id"), tagID)
        .object();
}

TimeEntryTag TimeEntryTag::read(JsonObjectReader &reader)
{
    return TimeEntryTag{
        .timeEntryID = reader.requiredString(QStringLiteral("time_entry_id")),
        .tagID = reader.requiredString(QStringLiteral("tag_id")),
    };
}

Expected<TimeEntryTag, DecodingError> TimeEntryTag::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<TimeEntryTag>(object, codingPath);
}

size_t qHash(const TimeEntryTag &link, size_t seed)
{
    // Order counts: swapping the two ids feeds the hash in another order, so a link is not hashed
    // as its reverse.
    return RecordHasher(seed).add(link.timeEntryID).add(link.tagID).result();
}
