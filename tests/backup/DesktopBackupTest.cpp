/*
 * Tests the desktop backup format from both directions: an exact text for one sample document, a
 * round trip of a fuller one, and a table of edited documents that must read or fail with a given
 * error kind. sampleBackup is the base that every test copies or converts with toJson before
 * changing it. Failing cases are built by editing that JSON with withValue, writing it with
 * BackupJsonWriter::write and decoding the bytes. The remaining tests feed raw text to
 * BackupCoding::decode and check the error kind and, where given, the codingPath.
 */
#include "BackupTestSupport.h"

#include "backup/BackupCoding.h"
#include "backup/DesktopBackup.h"

#include <gtest/gtest.h>

#include <optional>

using BackupTestSupport::expectReads;
using BackupTestSupport::ReadCase;
using BackupTestSupport::utc;
using BackupTestSupport::withValue;

namespace {

// Builds the document that sampleBackupText must match key for key, so any field changed here must
// also change in that text.
DesktopBackup sampleBackup()
{
    DesktopBackup document;
    document.schemaVersion = 1;
    document.exportedAt = utc("2024-03-07T12:00:00.000Z");
    // The "/" in the name is what makes "Alpha\/Beta" appear in the expected text, and the null
    // archivedAt is why no "archived_at" key is written.
    document.projects = {Project{.id = QStringLiteral("P-1"),
                                 .name = QStringLiteral("Alpha/Beta"),
                                 .colorHex = QStringLiteral("#AABBCC"),
                                 .archivedAt = std::nullopt,
                                 .createdAt = utc("2024-03-05T14:07:09.250Z"),
                                 .updatedAt = utc("2024-03-06T08:00:00.000Z")}};
    // The entry leaves projectID, startedAt and endedAt absent, so none of their keys are written,
    // while the empty description and the zero rate still appear as "" and 0. The .001 and .999
    // timestamps show that milliseconds are written in full.
    document.timeEntries = {TimeEntry{.id = QStringLiteral("E-1"),
                                      .projectID = std::nullopt,
                                      .description = QString(),
                                      .startedAt = std::nullopt,
                                      .endedAt = std::nullopt,
                                      .durationSeconds = 90,
                                      .occurredAt = utc("2024-03-05T10:00:00.000Z"),
                                      .billable = true,
                                      .hourlyRateCents = 0,
                                      .createdAt = utc("2024-03-05T10:01:30.001Z"),
                                      .updatedAt = utc("2024-03-05T10:01:30.999Z")}};
    document.tags = {Tag{.id = QStringLiteral("T-1"),
                         .name = QStringLiteral("Deep work"),
                         .colorHex = QStringLiteral("#64748b"),
                         .createdAt = utc("2024-01-01T00:00:00.000Z"),
                         .updatedAt = utc("2024-01-02T00:00:00.000Z")}};
    document.timeEntryTags = {TimeEntryTag{.timeEntryID = QStringLiteral("E-1"), .tagID = QStringLiteral("T-1")}};
    // An empty list must still be written, as "timer_sessions" : [].
    document.timerSessions = {};
    // The enum values are expected to be written as "dark", "12h" and "sunday".
    document.settings = AppSettings{.id = QStringLiteral("default"),
                                    .theme = AppTheme::dark,
                                    .timeFormat = TimeFormat::twelveHour,
                                    .weekStart = WeekStart::sunday,
                                    .updatedAt = utc("2024-02-01T09:30:00.500Z")};
    return document;
}

// The layout the file has always had: keys sorted at every level, "/" escaped,
// absent optionals left out, empty arrays kept.
const char *const sampleBackupText = R"({
  "exported_at" : "2024-03-07T12:00:00.000Z",
  "projects" : [
    {
      "color_hex" : "#AABBCC",
      "created_at" : "2024-03-05T14:07:09.250Z",
      "id" : "P-1",
      "name" : "Alpha\/Beta",
      "updated_at" : "2024-03-06T08:00:00.000Z"
    }
  ],
  "schema_version" : 1,
  "settings" : {
    "id" : "default",
    "theme" : "dark",
    "time_format" : "12h",
    "updated_at" : "2024-02-01T09:30:00.500Z",
    "week_start" : "sunday"
  },
  "tags" : [
    {
      "color_hex" : "#64748b",
      "created_at" : "2024-01-01T00:00:00.000Z",
      "id" : "T-1",
      "name" : "Deep work",
      "updated_at" : "2024-01-02T00:00:00.000Z"
    }
  ],
  "time_entries" : [
    {
      "billable" : true,
      "created_at" : "2024-03-05T10:01:30.001Z",
      "description" : "",
      "duration_seconds" : 90,
      "hourly_rate_cents" : 0,
      "id" : "E-1",
      "occurred_at" : "2024-03-05T10:00:00.000Z",
      "updated_at" : "2024-03-05T10:01:30.999Z"
    }
  ],
  "time_entry_tags" : [
    {
      "tag_id" : "T-1",
      "time_entry_id" : "E-1"
    }
  ],
  "timer_sessions" : []
})";

TEST(DesktopBackupTest, WritesTheExactDocument)
{
    // Comparing as QString makes a mismatch print both texts through PrintTo instead of raw bytes.
    EXPECT_EQ(QString::fromUtf8(BackupCoding::encode(sampleBackup())), QString::fromUtf8(sampleBackupText));
}

TEST(DesktopBackupTest, ReadsBackWhatItWrote)
{
    // Starts from the sample and fills every optional the sample left absent, plus a description
    // with a slash, quotes, a newline and a non-ASCII character, so these reach the decoder too.
    DesktopBackup full = sampleBackup();
    full.projects.first().archivedAt = utc("2024-03-06T00:00:00.123Z");
    full.timeEntries.first().projectID = QStringLiteral("P-1");
    full.timeEntries.first().startedAt = utc("2024-03-05T09:58:30.000Z");
    full.timeEntries.first().endedAt = utc("2024-03-05T10:00:00.000Z");
    full.timeEntries.first().description = QStringLiteral("a/b \"quoted\"\nnext line ☕");
    full.timerSessions = {TimerSession{.id = QStringLiteral("active"),
                                       .running = true,
                                       .projectID = QStringLiteral("P-1"),
                                       .description = QStringLiteral("x"),
                                       .startedAt = utc("2024-03-07T11:00:00.000Z"),
                                       .accumulatedSeconds = 42,
                                       .updatedAt = utc("2024-03-07T11:00:00.000Z")}};
    // The bytes from encode go straight back into decode, with no edits to the JSON in between.
    const Expected<DesktopBackup, DecodingError> read = BackupCoding::decode<DesktopBackup>(BackupCoding::encode(full));
    // On failure, debugDescription is printed to explain which part of the document was rejected.
    ASSERT_TRUE(read.hasValue()) << read.error().debugDescription.toStdString();
    // Whole-document equality, so a field lost or changed anywhere on the way fails here.
    EXPECT_EQ(read.value(), full);
}

TEST(DesktopBackupTest, ReadsStrictly)
{
    using Kind = DecodingError::Kind;
    // An Undefined value is the marker that makes withValue remove the member instead of setting
    // it.
    const QJsonValue removed(QJsonValue::Undefined);
    // Cases with std::nullopt must read; the rest must fail with that kind. A null optional date
    // reads, but a null required one fails with ValueNotFound. A removed key gives KeyNotFound,
    // and a wrong JSON type gives TypeMismatch. 1.5 for an integer and 1e19 for a duration give
    // DataCorrupted. A colour of "red" and unknown members are accepted.
    const ReadCase cases[] = {
        {"the sample", nullptr, {}, std::nullopt},
        {"schema version 2", "schema_version", 2, std::nullopt},
        {"schema version as text", "schema_version", "1", Kind::TypeMismatch},
        {"schema version with a fraction", "schema_version", 1.5, Kind::DataCorrupted},
        {"schema version missing", "schema_version", removed, Kind::KeyNotFound},
        {"export time missing", "exported_at", removed, Kind::KeyNotFound},
        {"export time null", "exported_at", QJsonValue::Null, Kind::ValueNotFound},
        {"settings missing", "settings", removed, Kind::KeyNotFound},
        {"links missing", "time_entry_tags", removed, Kind::KeyNotFound},
        {"projects as an object", "projects", QJsonObject{}, Kind::TypeMismatch},
        {"timer sessions null", "timer_sessions", QJsonValue::Null, Kind::ValueNotFound},
        {"archive time null", "projects.0.archived_at", QJsonValue::Null, std::nullopt},
        {"project name missing", "projects.0.name", removed, Kind::KeyNotFound},
        {"project id as a number", "projects.0.id", 42, Kind::TypeMismatch},
        {"colour that is no colour", "tags.0.color_hex", "red", std::nullopt},
        {"entry description missing", "time_entries.0.description", removed, Kind::KeyNotFound},
        {"entry project null", "time_entries.0.project_id", QJsonValue::Null, std::nullopt},
        {"billable as 1", "time_entries.0.billable", 1, Kind::TypeMismatch},
        {"duration as text", "time_entries.0.duration_seconds", "90", Kind::TypeMismatch},
        {"duration beyond 64 bits", "time_entries.0.duration_seconds", 1e19, Kind::DataCorrupted},
        {"date without milliseconds", "time_entries.0.occurred_at", "2024-03-05T10:00:00Z", std::nullopt},
        {"date with an offset", "time_entries.0.occurred_at", "2024-03-05T12:00:00.000+02:00", std::nullopt},
        {"date with a space", "time_entries.0.occurred_at", "2024-03-05 10:00:00.000Z", Kind::DataCorrupted},
        {"date without time", "time_entries.0.occurred_at", "2024-03-05", Kind::DataCorrupted},
        {"empty date", "time_entries.0.occurred_at", "", Kind::DataCorrupted},
        {"date as a number", "time_entries.0.occurred_at", 1709632800, Kind::TypeMismatch},
        {"link without its tag", "time_entry_tags.0.tag_id", removed, Kind::KeyNotFound},
        {"theme in other case", "settings.theme", "System", Kind::DataCorrupted},
        {"unknown week start", "settings.week_start", "friday", Kind::DataCorrupted},
        {"undeclared member at the top", "comment", "hello", std::nullopt},
        {"undeclared member in a record", "projects.0.hourly_rate_cents", 5000, std::nullopt},
    };
    // Each case edits a fresh copy of this JSON, so the cases do not affect one another.
    expectReads<DesktopBackup>(sampleBackup().toJson(), cases);
}

TEST(DesktopBackupTest, LargeDocumentReadsBackInOrder)
{
    // Large lists are turned into JSON and written in chunks.
    DesktopBackup document = sampleBackup();
    // Copy of the only sample entry, used as the template for every generated entry.
    const TimeEntry model = document.timeEntries.first();
    document.timeEntries.clear();
    for (int i = 0; i < 20'000; ++i) {
        TimeEntry entry = model;
        entry.id = QStringLiteral("E-%1").arg(i);
        // Each entry gets its own duration, entry i having i + 1 (1 up to 20000), so a reordered
        // list would no longer compare equal below.
        entry.durationSeconds = i + 1;
        document.timeEntries.append(entry);
    }
    const auto read = BackupCoding::decode<DesktopBackup>(BackupCoding::encode(document));
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(read.value(), document);

    // Of several broken elements, the first in the file is the one reported.
    QJsonObject broken = document.toJson();
    // The edits are applied out of file order (17000 first), so the expected error can only come
    // from file position, not from the order of these calls.
    broken = withValue(broken, QStringLiteral("time_entries.17000.billable"), QStringLiteral("yes"));
    // Entry 12000 comes first in the file, so its null id must be the error, ValueNotFound, and
    // not the wrong type at 12001 or 17000.
    broken = withValue(broken, QStringLiteral("time_entries.12000.id"), QJsonValue::Null);
    broken = withValue(broken, QStringLiteral("time_entries.12001.id"), 5);
    const auto failed = BackupCoding::decode<DesktopBackup>(BackupJsonWriter::write(broken));
    ASSERT_FALSE(failed.hasValue());
    EXPECT_EQ(failed.error().kind, DecodingError::Kind::ValueNotFound);
    // The reported path uses bracketed indexes, unlike the dotted steps that withValue takes.
    EXPECT_EQ(failed.error().codingPath, QStringLiteral("time_entries[12000].id"));
}

TEST(DesktopBackupTest, TakesValuesAsWritten)
{
    // Each value set here also appears in the ReadsStrictly table as accepted; this test checks
    // what they decode to.
    QJsonObject object = sampleBackup().toJson();
    object = withValue(object, QStringLiteral("schema_version"), 2);
    object = withValue(object, QStringLiteral("projects.0.archived_at"), QJsonValue::Null);
    object = withValue(object, QStringLiteral("tags.0.color_hex"), QStringLiteral("red"));
    object = withValue(object, QStringLiteral("time_entries.0.duration_seconds"), 0);
    // This date has an offset and no milliseconds.
    object = withValue(object, QStringLiteral("time_entries.0.occurred_at"),
                       QStringLiteral("2024-03-05T12:00:00+02:00"));
    const auto read = BackupCoding::decode<DesktopBackup>(BackupJsonWriter::write(object));
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(read->schemaVersion, 2);
    EXPECT_EQ(read->projects.first().archivedAt, std::nullopt);
    EXPECT_EQ(read->tags.first().colorHex, QStringLiteral("red"));
    EXPECT_EQ(read->timeEntries.first().durationSeconds, 0);
    // 12:00 at +02:00 must come back as the same instant in UTC, 10:00:00.000Z.
    EXPECT_EQ(read->timeEntries.first().occurredAt, utc("2024-03-05T10:00:00.000Z"));
}

// Input that is empty, is not JSON, is cut off or has trailing content must fail with
// DataCorrupted, while valid JSON whose top level is not an object must fail with TypeMismatch.
TEST(DesktopBackupTest, RefusesWhatIsNoObject)
{
    const struct {
        const char *text;
        DecodingError::Kind kind;
    } cases[] = {
        {"", DecodingError::Kind::DataCorrupted},
        {"not json", DecodingError::Kind::DataCorrupted},
        {"{\"schema_version\": 1,", DecodingError::Kind::DataCorrupted},
        {"[]", DecodingError::Kind::TypeMismatch},
        {"42", DecodingError::Kind::TypeMismatch},
        {" \"backup\" ", DecodingError::Kind::TypeMismatch},
        {"null", DecodingError::Kind::TypeMismatch},
        {"true", DecodingError::Kind::TypeMismatch},
        {"1, 2", DecodingError::Kind::DataCorrupted},
        {"1] [2", DecodingError::Kind::DataCorrupted},
    };
    for (const auto &c : cases) {
        // The text goes to decode directly, so no writer changes it first.
        const Expected<DesktopBackup, DecodingError> read = BackupCoding::decode<DesktopBackup>(QByteArray(c.text));
        ASSERT_FALSE(read.hasValue()) << c.text;
        EXPECT_EQ(read.error().kind, c.kind) << c.text;
    }
}

TEST(DesktopBackupTest, LegacyDocumentFailsOnTheMissingSchemaVersion)
{
    // An older layout with "entries" and no "schema_version", "exported_at" or "settings".
    const QByteArray legacy = R"({"entries": [], "projects": []})";
    const Expected<DesktopBackup, DecodingError> read = BackupCoding::decode<DesktopBackup>(legacy);
    ASSERT_FALSE(read.hasValue());
    EXPECT_EQ(read.error().kind, DecodingError::Kind::KeyNotFound);
    // Although several required keys are absent, the test expects "schema_version" to be the one
    // named.
    EXPECT_EQ(read.error().codingPath, QStringLiteral("schema_version"));
}

} // namespace
