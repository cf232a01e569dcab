/*
 * Maps one legacy tag to and from JSON and hashes it; all three fields are required strings,
 * written, read and hashed in the order id, name, color.
 */
#include "backup/LegacyTag.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

QJsonObject LegacyTag::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("color"), color)
        .object();
}

LegacyTag LegacyTag::read(JsonObjectReader &reader)
{
    // Each missing or non-string field yields an empty string, and the reader keeps only the first
    // such failure.
    return LegacyTag{
        .id = reader.requiredString(QStringLiteral("id")),
        .name = reader.requiredString(QStringLiteral("name")),
        .color = reader.requiredString(QStringLiteral("color")),
    };
}

Expected<LegacyTag, DecodingError> LegacyTag::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<LegacyTag>(object, codingPath);
}

size_t qHash(const LegacyTag &tag, size_t seed)
{
    return RecordHasher(seed).add(tag.id).add(tag.name).add(tag.color).result();
}
