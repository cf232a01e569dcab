/*
 * Maps one legacy project to and from JSON and hashes it. toJson writes the six fields under
 * camel-case keys, read takes id, name and color as required strings and the rest as optional, and
 * qHash mixes the same six fields in the same order.
 */
#include "backup/LegacyProject.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

QJsonObject LegacyProject::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("name"), name)
        .insert(QStringLiteral("color"), color)
        .insert(QStringLiteral("archivedAt"), archivedAt)
        .insert(QStringLiteral("hourlyRateCents"), hourlyRateCents)
        .insert(QStringLiteral("createdAt"), createdAt)
        .object();
}

LegacyProject LegacyProject::read(JsonObjectReader &reader)
{
    // A missing or null archivedAt, hourlyRateCents or createdAt leaves that field empty without
    // failing. A missing name or color records the failure and yields an empty string.
    return LegacyProject{
        .id = reader.requiredString(QStringLiteral("id")),
        .name = reader.requiredString(QStringLiteral("name")),
        .color = reader.requiredString(QStringLiteral("color")),
        .archivedAt = reader.optionalDate(QStringLiteral("archivedAt")),
        .hourlyRateCents = reader.optionalInt64(QStringLiteral("hourlyRateCents")),
        .createdAt = reader.optionalDate(QStringLiteral("createdAt")),
    };
}

Expected<LegacyProject, DecodingError> LegacyProject::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<LegacyProject>(object, codingPath);
}

size_t qHash(const LegacyProject &project, size_t seed)
{
    return RecordHasher(seed)
        .add(project.id)
        .add(project.name)
        .add(project.color)
        .add(project.archivedAt)
        .add(project.hourlyRateCents)
        .add(project.createdAt)
        .result();
}
