/*
 * Maps the backup document to and from JSON. key() names each member, toJson writes all eight
 * members through JsonObjectWriter, and read takes them back from the JsonObjectReader that
 * fromJson sets up through JsonObjectReader::decode. The record lists go through BackupCoding's
 * array helpers, with each record type's own read function, and the settings through their own
 * nested reader.
 */
#include "backup/DesktopBackup.h"

#include "backup/BackupCoding.h"
#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"

QString DesktopBackup::key(CodingKeys key)
{
    // Every enumerator has a case, so the empty string after the switch is answered only for a
    // value outside the enum.
    switch (key) {
    case CodingKeys::schemaVersion: return QStringLiteral("schema_version");
    case CodingKeys::exportedAt: return QStringLiteral("exported_at");
    case CodingKeys::projects: return QStringLiteral("projects");
    case CodingKeys::timeEntries: return QStringLiteral("time_entries");
    case CodingKeys::tags: return QStringLiteral("tags");
    case CodingKeys::timeEntryTags: return QStringLiteral("time_entry_tags");
    case CodingKeys::timerSessions: return QStringLiteral("timer_sessions");
    case CodingKeys::settings: return QStringLiteral("settings");
    }
    return QString();
}

QJsonObject DesktopBackup::toJson() const
{
    return JsonObjectWriter()
        .insert(key(CodingKeys::schemaVersion), schemaVersion)
        .insert(key(CodingKeys::exportedAt), exportedAt)
        .insert(key(CodingKeys::projects), BackupCoding::jsonArray(projects))
        .insert(key(CodingKeys::timeEntries), BackupCoding::jsonArray(timeEntries))
        .insert(key(CodingKeys::tags), BackupCoding::jsonArray(tags))
        .insert(key(CodingKeys::timeEntryTags), BackupCoding::jsonArray(timeEntryTags))
        .insert(key(CodingKeys::timerSessions), BackupCoding::jsonArray(timerSessions))
        .insert(key(CodingKeys::settings), settings.toJson())
        .object();
}

DesktopBackup DesktopBackup::read(JsonObjectReader &reader)
{
    DesktopBackup document;
    // Any whole number is taken, and nothing here compares it with currentSchemaVersion.
    document.schemaVersion = reader.requiredInt64(key(CodingKeys::schemaVersion));
    document.exportedAt = reader.requiredDate(key(CodingKeys::exportedAt));
    // Each list is read with the record type's own read function, through the same reader, so that
    // reader collects the failures of the nested records too.
    document.projects = BackupCoding::readArray(reader, key(CodingKeys::projects), &Project::read);
    document.timeEntries = BackupCoding::readArray(reader, key(CodingKeys::timeEntries), &TimeEntry::read);
    document.tags = BackupCoding::readArray(reader, key(CodingKeys::tags), &Tag::read);
    document.timeEntryTags = BackupCoding::readArray(reader, key(CodingKeys::timeEntryTags), &TimeEntryTag::read);
    document.timerSessions = BackupCoding::readArray(reader, key(CodingKeys::timerSessions), &TimerSession::read);
    // AppSettings::read takes a reader for the nested object, so the "settings" member gets its
    // own reader.
    JsonObjectReader settings = reader.requiredObject(key(CodingKeys::settings));
    document.settings = AppSettings::read(settings);
    return document;
}

Expected<DesktopBackup, DecodingError> DesktopBackup::fromJson(const QJsonObject &object)
{
    // decode builds the reader over the object and calls read above.
    return JsonObjectReader::decode<DesktopBackup>(object);
}
