/*
 * Gives Tag its JSON form, its reading through a shared JsonObjectReader and its hash; only make
 * normalises the colour.
 */
#include "domain/Tag.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

Tag Tag::make(Tag fields)
{
    fields.colorHex = ColorHex::normalized(fields.colorHex, HourvaneDefaults::tagColor);
    return fields;
}

QJsonObject Tag::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("color_hex"), colorHex)
        .insert(QStringLiteral("created_at"), createdAt)
        .insert(QStringLiteral("updated_at"), updatedAt)
        .object();
}

Tag Tag::read(JsonObjectReader &reader)
{
    // Fields are read in declared order, so the first failing key in that order is the one
    // reported; a missing color_hex fails rather than taking the default.
    return Tag{
        .id = reader.requiredString(QStringLiteral("id")),
        .name = reader.requiredString(QStringLiteral("name")),
        .colorHex = reader.requiredString(QStringLiteral("color_hex")),
        .createdAt = reader.requiredDate(QStringLiteral("created_at")),
        .updatedAt = reader.requiredDate(QStringLiteral("updated_at")),
    };
}

Expected<Tag, DecodingError> Tag::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<Tag>(object, codingPath);
}

size_t qHash(const Tag &tag, size_t seed)
{
    // Takes every field operator== compares, so equal tags hash equally; the given seed starts the
    // chain.
    return RecordHasher(seed)
        .add(tag.id)
        .add(tag.name)
        .add(tag.colorHex)
        .add(tag.createdAt)
        .add(tag.updatedAt)
        .result();
}
