/*
 * Maps the settings record to and from JSON with snake-case keys and hashes it. read asks for
 * every key through a required getter, so a file missing id or updated_at is an error rather than
 * falling back to the defaults of AppSettings{}.
 */
#include "domain/AppSettings.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"

QJsonObject AppSettings::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("theme"), theme)
        .insert(QStringLiteral("time_format"), timeFormat)
        .insert(QStringLiteral("week_start"), weekStart)
        .insert(QStringLiteral("updated_at"), updatedAt)
        .object();
}

AppSettings AppSettings::read(JsonObjectReader &reader)
{
    // Braced initialisers are evaluated in order and the reader keeps only its first failure, so
    // an error names the earliest bad key in this list.
    return AppSettings{
        .id = reader.requiredString(QStringLiteral("id")),
        .theme = reader.requiredEnum<AppTheme>(QStringLiteral("theme")),
        .timeFormat = reader.requiredEnum<TimeFormat>(QStringLiteral("time_format")),
        .weekStart = reader.requiredEnum<WeekStart>(QStringLiteral("week_start")),
        .updatedAt = reader.requiredDate(QStringLiteral("updated_at")),
    };
}

Expected<AppSettings, DecodingError> AppSettings::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<AppSettings>(object, codingPath);
}

// Hashes the same five fields that the defaulted operator== compares, so equal settings hash
// alike.
size_t qHash(const AppSettings &settings, size_t seed)
{
    return RecordHasher(seed)
        .add(settings.id)
        .add(settings.theme)
        .add(settings.timeFormat)
        .add(settings.weekStart)
        .add(settings.updatedAt)
        .result();
}
