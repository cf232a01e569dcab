/*
 * Checks the legacy export format through BackupCoding. Encoding a fixed sample must give exactly
 * the expected text, and encoding then decoding must give back an equal document. Decoding must
 * accept or reject altered documents by the rules in ReadsStrictly. sampleLegacy and
 * sampleLegacyText describe the same document, so a change to one needs the same change in the
 * other. The last test feeds backup-format documents to the legacy decoder and checks where it
 * stops.
 */
#include "BackupTestSupport.h"

#include "backup/BackupCoding.h"
#include "backup/LegacyExport.h"

#include <gtest/gtest.h>

#include <optional>

using BackupTestSupport::expectReads;
using BackupTestSupport::ReadCase;
using BackupTestSupport::utc;
using BackupTestSupport::withValue;

namespace {

// Covers both shapes of each optional member. P-1 has no archive time and P-2 has one. E-1 has a
// project and one tag; E-2 has neither, with an empty description and a zero rate. No project has
// a rate, so that member never appears in the text.
LegacyExport sampleLegacy()
{
    LegacyExport document;
    document.projects = {
        LegacyProject{.id = QStringLiteral("P-1"),
                      .name = QStringLiteral("Client/Site"),
                      .color = QStringLiteral("#AABBCC"),
                      .archivedAt = std::nullopt,
                      .hourlyRateCents = std::nullopt,
                      .createdAt = utc("2024-03-05T14:07:09.250Z")},
        LegacyProject{.id = QStringLiteral("P-2"),
                      .name = QStringLiteral("Old"),
                      .color = QStringLiteral("#112233"),
                      .archivedAt = utc("2024-03-06T00:00:00.000Z"),
                      .hourlyRateCents = std::nullopt,
                      .createdAt = utc("2024-01-01T00:00:00.000Z")},
    };
    document.entries = {
        LegacyEntry{.id = QStringLiteral("E-1"),
                    .description = QStringLiteral("Write"),
                    .duration = 3600,
                    .billable = true,
                    .hourlyRateCents = 12000,
                    .projectId = QStringLiteral("P-1"),
                    .tags = QList<LegacyTag>{
                        {QStringLiteral("T-1"), QStringLiteral("Focus"), QStringLiteral("#64748B")},
                    },
                    .timestamp = utc("2024-03-05T10:00:00.000Z")},
        LegacyEntry{.id = QStringLiteral("E-2"),
                    .description = QString(),
                    .duration = 60,
                    .billable = false,
                    .hourlyRateCents = 0,
                    .projectId = std::nullopt,
                    .tags = std::nullopt,
                    .timestamp = utc("2024-03-04T10:00:00.000Z")},
    };
    return document;
}

// The exact text encode must produce: members sorted by key, two-space indents, " : " separators
// and the slash in "Client/Site" escaped. Empty optionals are left out rather than written as
// null, while E-2's empty description is kept as "".
const char *const sampleLegacyText = R"({
  "entries" : [
    {
      "billable" : true,
      "description" : "Write",
      "duration" : 3600,
      "hourlyRateCents" : 12000,
      "id" : "E-1",
      "projectId" : "P-1",
      "tags" : [
        {
          "color" : "#64748B",
          "id" : "T-1",
          "name" : "Focus"
        }
      ],
      "timestamp" : "2024-03-05T10:00:00.000Z"
    },
    {
      "billable" : false,
      "description" : "",
      "duration" : 60,
      "hourlyRateCents" : 0,
      "id" : "E-2",
      "timestamp" : "2024-03-04T10:00:00.000Z"
    }
  ],
  "projects" : [
    {
      "color" : "#AABBCC",
      "createdAt" : "2024-03-05T14:07:09.250Z",
      "id" : "P-1",
      "name" : "Client\/Site"
    },
    {
      "archivedAt" : "2024-03-06T00:00:00.000Z",
      "color" : "#112233",
      "createdAt" : "2024-01-01T00:00:00.000Z",
      "id" : "P-2",
      "name" : "Old"
    }
  ]
})";

TEST(LegacyExportTest, WritesTheExactDocument)
{
    EXPECT_EQ(QString::fromUtf8(BackupCoding::encode(sampleLegacy())), QString::fromUtf8(sampleLegacyText));
}

TEST(LegacyExportTest, ReadsBackWhatItWrote)
{
    LegacyExport full = sampleLegacy();
    // Sets the two values the sample leaves empty, a project rate and an empty tag list, so the
    // round trip covers them too.
    full.projects.first().hourlyRateCents = 9000;
    full.entries.last().tags = QList<LegacyTag>{};
    const Expected<LegacyExport, DecodingError> read = BackupCoding::decode<LegacyExport>(BackupCoding::encode(full));
    ASSERT_TRUE(read.hasValue()) << read.error().debugDescription.toStdString();
    EXPECT_EQ(read.value(), full);
    // An empty tag list is not the same as no tags.
    EXPECT_EQ(read->entries.last().tags, QList<LegacyTag>{});
}

TEST(LegacyExportTest, ReadsStrictly)
{
    using Kind = DecodingError::Kind;
    // Stands for taking the member at the case's path out, rather than setting a value there.
    const QJsonValue removed(QJsonValue::Undefined);
    // Each case gives a name, a dotted path into the sample's JSON, the value put there, and the
    // failure kind expected; no kind means the read must succeed. A missing required member fails
    // with KeyNotFound, a null one with ValueNotFound, a wrong JSON type with TypeMismatch and an
    // unreadable date with DataCorrupted. An absent or null optional reads as none, and undeclared
    // members are ignored. Zero durations and negative rates are read as they are.
    const ReadCase cases[] = {
        {"the sample", nullptr, {}, std::nullopt},
        {"empty lists", "projects", QJsonArray{}, std::nullopt},
        {"entries missing", "entries", removed, Kind::KeyNotFound},
        {"projects null", "projects", QJsonValue::Null, Kind::ValueNotFound},
        {"project without creation time", "projects.0.createdAt", removed, std::nullopt},
        {"project creation time null", "projects.0.createdAt", QJsonValue::Null, std::nullopt},
        {"project rate", "projects.0.hourlyRateCents", 5000, std::nullopt},
        {"project rate as text", "projects.0.hourlyRateCents", "5000", Kind::TypeMismatch},
        {"project with color_hex only", "projects.0.color", removed, Kind::KeyNotFound},
        {"project archive time bad", "projects.1.archivedAt", "yesterday", Kind::DataCorrupted},
        {"entry without tags", "entries.0.tags", removed, std::nullopt},
        {"entry tags null", "entries.0.tags", QJsonValue::Null, std::nullopt},
        {"entry tags as an object", "entries.0.tags", QJsonObject{}, Kind::TypeMismatch},
        {"entry without project", "entries.0.projectId", removed, std::nullopt},
        {"entry without rate", "entries.0.hourlyRateCents", removed, Kind::KeyNotFound},
        {"entry without description", "entries.0.description", removed, Kind::KeyNotFound},
        {"entry billable as text", "entries.0.billable", "true", Kind::TypeMismatch},
        {"entry duration 0", "entries.0.duration", 0, std::nullopt},
        {"entry rate negative", "entries.0.hourlyRateCents", -5, std::nullopt},
        {"tag without id", "entries.0.tags.0.id", removed, Kind::KeyNotFound},
        {"tag without colour", "entries.0.tags.0.color", removed, Kind::KeyNotFound},
        {"tag null in the list", "entries.0.tags.0", QJsonValue::Null, Kind::ValueNotFound},
        {"timestamp without milliseconds", "entries.0.timestamp", "2024-03-05T10:00:00Z", std::nullopt},
        {"timestamp as a number", "entries.0.timestamp", 1709632800, Kind::TypeMismatch},
        {"timestamp empty", "entries.0.timestamp", "", Kind::DataCorrupted},
        {"undeclared member at the top", "schema_version", 1, std::nullopt},
        {"undeclared member in an entry", "entries.1.started_at", "x", std::nullopt},
    };
    expectReads<LegacyExport>(sampleLegacy().toJson(), cases);
}

TEST(LegacyExportTest, BackupDocumentFailsAsLegacy)
{
    // Documents in the backup format, with schema_version and color_hex, fed to the legacy
    // decoder. failingPath uses the decoder's bracketed form, projects[0].color, not the dotted
    // form used in ReadsStrictly.
    const struct {
        const char *name;
        QByteArray text;
        const char *failingPath;
    } cases[] = {
        {"with a project", R"({"schema_version": 1, "projects": [{"id": "P", "name": "n", "color_hex": "#AABBCC"}]})",
         "projects[0].color"},
        {"without projects", R"({"schema_version": 1, "projects": []})", "entries"},
    };
    // In the first case entries is missing too, yet the error names projects[0].color: projects
    // are read before entries and only the first failure is reported. With an empty project list
    // nothing fails there, so the missing entries member is reported instead.
    for (const auto &c : cases) {
        const Expected<LegacyExport, DecodingError> read = BackupCoding::decode<LegacyExport>(c.text);
        ASSERT_FALSE(read.hasValue()) << c.name;
        EXPECT_EQ(read.error().kind, DecodingError::Kind::KeyNotFound) << c.name;
        EXPECT_EQ(read.error().codingPath, QString::fromLatin1(c.failingPath)) << c.name;
    }
}

} // namespace
