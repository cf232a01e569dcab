/*
 * Converts the legacy export between its two record lists and JSON: toJson writes projects and
 * entries as arrays under their keys, and read fills both lists in turn from one reader, each
 * element decoded by its record's own read.
 */
#include "backup/LegacyExport.h"

#include "backup/BackupCoding.h"
#include "domain/JsonObjectReader.h"

QJsonObject LegacyExport::toJson() const
{
    return QJsonObject{
        {QStringLiteral("projects"), BackupCoding::jsonArray(projects)},
        {QStringLiteral("entries"), BackupCoding::jsonArray(entries)},
    };
}

LegacyExport LegacyExport::read(JsonObjectReader &reader)
{
    LegacyExport document;
    document.projects = BackupCoding::readArray(reader, QStringLiteral("projects"), &LegacyProject::read);
    document.entries = BackupCoding::readArray(reader, QStringLiteral("entries"), &LegacyEntry::read);
    return document;
}

Expected<LegacyExport, DecodingError> LegacyExport::fromJson(const QJsonObject &object)
{
    return JsonObjectReader::decode<LegacyExport>(object);
}
