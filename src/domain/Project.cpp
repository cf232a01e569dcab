/*
 * Gives Project its JSON form, its reading through a shared JsonObjectReader and its hash; only
 * make normalises the colour, while reading keeps it as written.
 */
#include "domain/Project.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

Project Project::make(Project fields)
{
    fields.colorHex = ColorHex::normalized(fields.colorHex, HourvaneDefaults::projectColor);
    return fields;
}

QJsonObject Project::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("color_hex"), colorHex)
        .insert(QStringLiteral("archived_at"), archivedAt)
        .insert(QStringLiteral("created_at"), createdAt)
        .insert(QStringLiteral("updated_at"), updatedAt)
        .object();
}

Project Project::read(JsonObjectReader &reader)
{
    // Designated initialisers run in order, so the id is read first; after a failure, later reads
    // return defaults, and decode returns that first failure instead of the record.
    return Project{
        .id = reader.requiredString(QStringLiteral("id")),
        .name = reader.requiredString(QStringLiteral("name")),
        .colorHex = reader.requiredString(QStringLiteral("color_hex")),
        .archivedAt = reader.optionalDate(QStringLiteral("archived_at")),
        .createdAt = reader.requiredDate(QStringLiteral("created_at")),
        .updatedAt = reader.requiredDate(QStringLiteral("updated_at")),
    };
}

Expected<Project, DecodingError> Project::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<Project>(object, codingPath);
}

size_t qHash(const Project &project, size_t seed)
{
    // Hashes every field that operator== compares, in declaration order, so equal projects hash
    // equally.
    return RecordHasher(seed)
        .add(project.id)
        .add(project.name)
        .add(project.colorHex)
        .add(project.archivedAt)
        .add(project.createdAt)
        .add(project.updatedAt)
        .result();
}
