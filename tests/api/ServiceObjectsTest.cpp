/*
 * Checks how the API service objects are read from and written to JSON. Reply texts are built with
 * `$D` placeholders, wrapped in a `data` envelope and passed through `decodeEnvelope`. They are
 * then compared either by the kind of decoding failure or by the domain values their `domain()`
 * conversions produce. The write tests check the exact compact JSON each writer emits for create
 * and update requests. The remaining tests cover error-envelope messages and the equality and hash
 * rules of workspaces.
 */
#include "ApiTestSupport.h"

#include "api/ServiceObjects.h"

#include <gtest/gtest.h>

namespace {

using Kind = DecodingError::Kind;

const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(1772719629250, Qt::UTC); // 2026-03-05T14:07:09.250Z

// "$D" stands for a valid date text.
QByteArray json(const char *text)
{
    // Every `$D` becomes the same quoted timestamp, so each date a payload carries decodes to
    // `stamp`. Writing a placeholder keeps the raw-string payloads short and avoids escaping
    // quotes inside them.
    return QByteArray(text).replace("$D", "\"2026-03-05T14:07:09.250Z\"");
}

QByteArray envelope(const char *payload)
{
    // Wraps the expanded payload as the value of a top-level `data` member. For example, `{}`
    // becomes `{"data":{}}`. Every reply in these tests is read through this envelope.
    return "{\"data\":" + json(payload) + "}";
}

template <typename Payload>
Expected<Payload, DecodingError> decode(const char *payload)
{
    // Expands the placeholders, wraps the payload and decodes it as `Payload`, so the tests only
    // write the inner object.
    return decodeEnvelope<Payload>(envelope(payload));
}

template <typename Payload>
std::optional<Kind> failureKind(const char *payload)
{
    // Shares the signature `std::optional<Kind>(const char *)` with every instantiation, so
    // different payload types can sit in one table as plain function pointers.
    const Expected<Payload, DecodingError> result = decode<Payload>(payload);
    // An empty optional means the payload decoded. Otherwise it holds only the error kind, so a
    // case can pass on the category of the refusal without depending on the error's message text.
    return result.hasValue() ? std::nullopt : std::optional<Kind>(result.error().kind);
}

// Holds the project members that cases may not vary, without braces, so each case can append
// `hourly_rate_cents`, `description` or `archived_at` before closing the object.
#define PROJECT_FIELDS R"("id":17,"name":"Atlas","color":"#1a2b3c","created_at":$D,"updated_at":$D)"
// Unlike the two field lists, this is a complete tag object and can be dropped straight into a
// `tags` array.
#define TAG R"({"id":4,"name":"deep","color":"teal","created_at":$D,"updated_at":$D})"
// Holds the entry members shared by every entry case, again without braces. `description` and
// `tags` are left out so each case can omit them, null them or give them the wrong type.
#define ENTRY_FIELDS                                                                                              \
    R"("id":9,"billable":true,"duration_seconds":0,"hourly_rate_cents":5000,"occurred_at":$D,"created_at":$D,)" \
    R"("updated_at":$D)"

// The expectations follow one pattern. A missing required key gives KeyNotFound, and a null
// required value gives ValueNotFound. A wrong JSON type gives TypeMismatch, even when the number
// is 1 for a boolean. A value of the right type that still cannot be accepted gives DataCorrupted:
// a fraction, a number past the signed 64-bit range, a text that is not a date, or an unknown enum
// spelling. Optional members accept both absence and null, and unknown extra members are ignored.
TEST(ServiceObjectsTest, ReadsOrRefusesEachReplyByTheReadingRules)
{
    const struct {
        const char *name;
        // Each row picks its own reader, so workspaces, entries, settings and timers share one
        // loop.
        std::optional<Kind> (*read)(const char *);
        const char *payload;
        std::optional<Kind> expected;
    } cases[] = {
        // Envelopes
        {"extra members everywhere", &failureKind<WorkspacesPayload>,
         R"({"workspaces":[{"id":1,"name":"A","extra":true}],"meta":{}})", std::nullopt},
        {"empty workspace list", &failureKind<WorkspacesPayload>, R"({"workspaces":[]})", std::nullopt},
        {"payload without its key", &failureKind<WorkspacesPayload>, R"({})", Kind::KeyNotFound},
        {"payload key null", &failureKind<WorkspacesPayload>, R"({"workspaces":null})", Kind::ValueNotFound},
        {"data is the list itself", &failureKind<WorkspacesPayload>, R"([{"id":1,"name":"A"}])", Kind::TypeMismatch},
        {"entries under another spelling", &failureKind<EntriesPayload>, R"({"timeEntries":[]})", Kind::KeyNotFound},
        {"timer save without entry", &failureKind<TimerSavePayload>,
         R"({"timer":{"elapsed_seconds":0,"running":false,"updated_at":$D}})", Kind::KeyNotFound},
        {"message absent", &failureKind<MessagePayload>, R"({})", std::nullopt},
        {"message null", &failureKind<MessagePayload>, R"({"message":null})", std::nullopt},
        {"message a number", &failureKind<MessagePayload>, R"({"message":3})", Kind::TypeMismatch},
        // Workspaces and users
        {"workspace slug and role null", &failureKind<WorkspacesPayload>,
         R"({"workspaces":[{"id":1,"name":"A","slug":null,"role":null}]})", std::nullopt},
        {"workspace without name", &failureKind<WorkspacesPayload>, R"({"workspaces":[{"id":1},{"id":2,"name":"B"}]})",
         Kind::KeyNotFound},
        {"workspace name null", &failureKind<WorkspacesPayload>, R"({"workspaces":[{"id":1,"name":null}]})",
         Kind::ValueNotFound},
        {"workspace id as text", &failureKind<WorkspacesPayload>, R"({"workspaces":[{"id":"1","name":"A"}]})",
         Kind::TypeMismatch},
        {"user without name", &failureKind<AuthPayload>,
         R"({"token":"t","user":{"id":1,"email_address":"a@b.c"}})", std::nullopt},
        {"user email in camel case", &failureKind<AuthPayload>,
         R"({"token":"t","user":{"id":1,"emailAddress":"a@b.c"}})", Kind::KeyNotFound},
        {"sign-in without user", &failureKind<AuthPayload>, R"({"token":"t"})", Kind::KeyNotFound},
        // Projects
        {"project without description", &failureKind<ProjectsPayload>,
         R"({"projects":[{)" PROJECT_FIELDS R"(,"hourly_rate_cents":0}]})", std::nullopt},
        {"project description null", &failureKind<ProjectsPayload>,
         R"({"projects":[{)" PROJECT_FIELDS R"(,"hourly_rate_cents":0,"description":null}]})", std::nullopt},
        {"project without rate", &failureKind<ProjectsPayload>, R"({"projects":[{)" PROJECT_FIELDS R"(}]})",
         Kind::KeyNotFound},
        {"project rate not whole", &failureKind<ProjectsPayload>,
         R"({"projects":[{)" PROJECT_FIELDS R"(,"hourly_rate_cents":1.5}]})", Kind::DataCorrupted},
        {"project rate beyond 64 bits", &failureKind<ProjectsPayload>,
         R"({"projects":[{)" PROJECT_FIELDS R"(,"hourly_rate_cents":9223372036854775808}]})", Kind::DataCorrupted},
        {"project archive not a date", &failureKind<ProjectsPayload>,
         R"({"projects":[{)" PROJECT_FIELDS R"(,"hourly_rate_cents":0,"archived_at":""}]})", Kind::DataCorrupted},
        // Entries and their tags
        {"entry with empty description", &failureKind<EntriesPayload>,
         R"({"time_entries":[{)" ENTRY_FIELDS R"(,"description":"","tags":[]}]})", std::nullopt},
        {"entry description null", &failureKind<EntriesPayload>,
         R"({"time_entries":[{)" ENTRY_FIELDS R"(,"description":null,"tags":[]}]})", Kind::ValueNotFound},
        {"entry without tags", &failureKind<EntriesPayload>,
         R"({"time_entries":[{)" ENTRY_FIELDS R"(,"description":""}]})", Kind::KeyNotFound},
        {"entry tags null", &failureKind<EntriesPayload>,
         R"({"time_entries":[{)" ENTRY_FIELDS R"(,"description":"","tags":null}]})", Kind::ValueNotFound},
        {"entry tags not a list", &failureKind<EntriesPayload>,
         R"({"time_entries":[{)" ENTRY_FIELDS R"(,"description":"","tags":{}}]})", Kind::TypeMismatch},
        {"entry tag without colour", &failureKind<EntriesPayload>,
         R"({"time_entries":[{)" ENTRY_FIELDS R"(,"description":"","tags":[{"id":4,"name":"x","created_at":$D,"updated_at":$D}]}]})",
         Kind::KeyNotFound},
        {"entry billable as number", &failureKind<EntriesPayload>,
         R"({"time_entries":[{"id":9,"billable":1,"duration_seconds":0,"hourly_rate_cents":0,"occurred_at":$D,)"
         R"("created_at":$D,"updated_at":$D,"description":"","tags":[]}]})",
         Kind::TypeMismatch},
        // Settings
        {"settings theme auto", &failureKind<SettingsPayload>,
         R"({"settings":{"theme":"auto","time_format":"24h","week_start":"monday"}})", Kind::DataCorrupted},
        {"settings time format in capitals", &failureKind<SettingsPayload>,
         R"({"settings":{"theme":"dark","time_format":"24H","week_start":"monday"}})", Kind::DataCorrupted},
        // Timer
        {"timer project id as text", &failureKind<TimerPayload>,
         R"({"timer":{"project_id":"42","elapsed_seconds":0,"running":false,"updated_at":$D}})", Kind::TypeMismatch},
        {"timer running as number", &failureKind<TimerPayload>,
         R"({"timer":{"elapsed_seconds":0,"running":1,"updated_at":$D}})", Kind::TypeMismatch},
        {"timer start not a date", &failureKind<TimerPayload>,
         R"({"timer":{"elapsed_seconds":0,"running":true,"started_at":"soon","updated_at":$D}})", Kind::DataCorrupted},
        {"timer without update time", &failureKind<TimerPayload>, R"({"timer":{"elapsed_seconds":0,"running":false}})",
         Kind::KeyNotFound},
    };
    // Streams the case name into any failure message, because the loop would otherwise report
    // failures without saying which payload broke.
    for (const auto &c : cases)
        EXPECT_EQ(c.read(c.payload), c.expected) << c.name;
}

TEST(ServiceObjectsTest, ConvertsProjectsAndTagsWithTheirColourRules)
{
    // The first project carries a null `archived_at`. The second has a negative id, a named colour
    // instead of a hex code, and a real archive date.
    const auto projects = decode<ProjectsPayload>(
        R"({"projects":[{)" PROJECT_FIELDS R"(,"hourly_rate_cents":9000,"description":"x","archived_at":null},)"
        R"({"id":-7,"name":"B","color":"teal","hourly_rate_cents":0,"archived_at":$D,"created_at":$D,"updated_at":$D}]})");
    ASSERT_TRUE(projects.hasValue());
    const Project first = projects.value().projects[0].domain();
    // Shows three conversions: the numeric id 17 becomes the text "17", the lowercase `#1a2b3c` is
    // upper-cased to `#1A2B3C`, and a null `archived_at` becomes an empty optional.
    EXPECT_EQ(first, (Project{.id = QStringLiteral("17"), .name = QStringLiteral("Atlas"),
                              .colorHex = QStringLiteral("#1A2B3C"), .archivedAt = std::nullopt, .createdAt = stamp,
                              .updatedAt = stamp}));
    const Project second = projects.value().projects[1].domain();
    EXPECT_EQ(second.id, QStringLiteral("-7"));
    // The project colour name "teal" does not come back as that name. It comes back as the
    // lowercase hex `#ff7143`, unlike the upper-cased form a hex input gets.
    EXPECT_EQ(second.colorHex, QStringLiteral("#ff7143"));
    EXPECT_EQ(second.archivedAt, stamp);

    const auto tags = decode<TagsPayload>("{\"tags\":[" TAG "]}");
    ASSERT_TRUE(tags.hasValue());
    // The same name "teal" on a tag converts to `#64748b`, so projects and tags follow different
    // colour rules.
    EXPECT_EQ(tags.value().tags[0].domain().colorHex, QStringLiteral("#64748b"));
}

TEST(ServiceObjectsTest, ConvertsEntriesWithoutTimedStretchOrTags)
{
    // The first entry sends a `started_at` and a tag. The second sends a null `project_id` and an
    // empty tag list.
    const auto entries = decode<EntriesPayload>(
        R"({"time_entries":[{)" ENTRY_FIELDS R"(,"description":"Draft","project_id":5,"started_at":$D,"tags":[)" TAG R"(]},)"
        R"({)" ENTRY_FIELDS R"(,"description":"","project_id":null,"tags":[]}]})");
    // Prints the decoder's debug description on failure, since the later accesses depend on a
    // decoded value.
    ASSERT_TRUE(entries.hasValue()) << entries.error().debugDescription.toStdString();
    const TimeEntry first = entries.value().timeEntries[0].domain();
    // Although the reply carried `started_at`, the domain entry has no start or end. The TimeEntry
    // has no tag member, so the tag never reaches it. The project id 5 arrives as the text "5".
    EXPECT_EQ(first, (TimeEntry{.id = QStringLiteral("9"), .projectID = QStringLiteral("5"),
                                .description = QStringLiteral("Draft"), .startedAt = std::nullopt,
                                .endedAt = std::nullopt, .durationSeconds = 0, .occurredAt = stamp, .billable = true,
                                .hourlyRateCents = 5000, .createdAt = stamp, .updatedAt = stamp}));
    EXPECT_EQ(entries.value().timeEntries[1].domain().projectID, std::nullopt);
}

TEST(ServiceObjectsTest, ConvertsSettings)
{
    // Spells out every enum value, so the test checks the mapping from "system", "12h" and
    // "sunday" to the domain cases.
    const auto withStamp = decode<SettingsPayload>(
        R"({"settings":{"theme":"system","time_format":"12h","week_start":"sunday","updated_at":$D}})");
    ASSERT_TRUE(withStamp.hasValue());
    // The domain settings always take the id "default", because the reply carries no id at all.
    EXPECT_EQ(withStamp.value().settings.domain(),
              (AppSettings{.id = QStringLiteral("default"), .theme = AppTheme::system,
                           .timeFormat = TimeFormat::twelveHour, .weekStart = WeekStart::sunday, .updatedAt = stamp}));

    // This instant is taken before decoding. An `updatedAt` filled in from the clock during
    // conversion therefore cannot be earlier than it.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto withoutStamp =
        decode<SettingsPayload>(R"({"settings":{"theme":"dark","time_format":"24h","week_start":"monday"}})");
    ASSERT_TRUE(withoutStamp.hasValue());
    // Without `updated_at`, the conversion uses the current time rather than failing. The test can
    // only bound that time from below.
    EXPECT_GE(withoutStamp.value().settings.domain().updatedAt, before);
}

TEST(ServiceObjectsTest, WritesProjectsForCreationAndUpdate)
{
    // Leaves `hourlyRateCents` at its default. The create bodies below therefore send 0, which
    // shows the writer always includes the rate when creating.
    const Project active{.name = QStringLiteral("Atlas"), .colorHex = QStringLiteral("#1A2B3C"),
                         .archivedAt = std::nullopt};
    Project archived = active;
    archived.archivedAt = stamp;
    const struct {
        const char *name;
        Project project;
        WriteKind kind;
        QByteArray expected;
    } cases[] = {
        {"new", active, WriteKind::create, R"({"color":"#1A2B3C","hourly_rate_cents":0,"name":"Atlas"})"},
        {"new archived", archived, WriteKind::create,
         R"({"archived_at":"2026-03-05T14:07:09.250Z","color":"#1A2B3C","hourly_rate_cents":0,"name":"Atlas"})"},
        {"un-archived", active, WriteKind::update, R"({"archived_at":null,"color":"#1A2B3C","name":"Atlas"})"},
        {"archived", archived, WriteKind::update,
         R"({"archived_at":"2026-03-05T14:07:09.250Z","color":"#1A2B3C","name":"Atlas"})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compactJson(APIProjectWrite(c.project).toJson(c.kind)), c.expected) << c.name;
}

TEST(ServiceObjectsTest, WritesEntriesForCreationAndUpdate)
{
    // Includes `startedAt` and `endedAt`, yet none of the expected bodies contain them, so the
    // writer sends only the `common` members and `project_id`.
    TimeEntry entry{.projectID = QStringLiteral("42"), .description = QStringLiteral("Draft"), .startedAt = stamp,
                    .endedAt = stamp, .durationSeconds = 60, .occurredAt = stamp, .billable = true,
                    .hourlyRateCents = 100};
    const QByteArray common =
        R"("billable":true,"description":"Draft","duration_seconds":60,"hourly_rate_cents":100,"occurred_at":"2026-03-05T14:07:09.250Z")";
    // The project id "42" is written as the text "42", not converted back to a number.
    EXPECT_EQ(compactJson(APIEntryWrite(entry).toJson(WriteKind::create)), "{" + common + R"(,"project_id":"42"})");
    entry.projectID = std::nullopt;
    // When creating, a missing project is left out of the body entirely.
    EXPECT_EQ(compactJson(APIEntryWrite(entry).toJson(WriteKind::create)), "{" + common + "}");
    // When updating, the same missing project is written as null, which clears it on the service
    // side instead of leaving it unchanged.
    EXPECT_EQ(compactJson(APIEntryWrite(entry).toJson(WriteKind::update)), "{" + common + R"(,"project_id":null})");
}

TEST(ServiceObjectsTest, WritesSettingsWithoutTheSystemTheme)
{
    const struct {
        AppTheme theme;
        const char *sent;
    } cases[] = {{AppTheme::system, "light"}, {AppTheme::light, "light"}, {AppTheme::dark, "dark"}};
    for (const auto &c : cases) {
        // Only the theme and stamp are set here, and the `updated_at` value is written back in the
        // same text form the reader accepts.
        const QJsonObject written = APISettings(AppSettings{.theme = c.theme, .updatedAt = stamp}).toJson();
        EXPECT_EQ(written.value(QStringLiteral("theme")).toString(), QLatin1String(c.sent));
        EXPECT_EQ(written.value(QStringLiteral("updated_at")).toString(), QStringLiteral("2026-03-05T14:07:09.250Z"));
    }
}

TEST(ServiceObjectsTest, WritesThePublicObjectsWithoutEmptyOptionals)
{
    // The slug is an empty optional and does not appear in the output at all, rather than
    // appearing as null.
    EXPECT_EQ(compactJson(toJson(APIWorkspace{1, QStringLiteral("A"), std::nullopt, QStringLiteral("owner")})),
              QByteArray(R"({"id":1,"name":"A","role":"owner"})"));
    EXPECT_EQ(compactJson(toJson(APITimer{.description = std::nullopt, .projectID = std::nullopt, .elapsedSeconds = 5,
                                          .startedAt = std::nullopt, .running = false, .updatedAt = stamp})),
              QByteArray(R"({"elapsed_seconds":5,"running":false,"updated_at":"2026-03-05T14:07:09.250Z"})"));
    // The empty request body is an empty JSON object, not empty bytes.
    EXPECT_EQ(compactJson(emptyBody()), QByteArray("{}"));
}

TEST(ServiceObjectsTest, ReadsTheErrorEnvelope)
{
    EXPECT_EQ(errorEnvelopeMessage(R"({"error":{"message":"No","code":3},"x":1})"), QStringLiteral("No"));
    // An empty message yields an empty QString rather than an empty optional, so callers can tell
    // "error with no text" from "no error envelope".
    EXPECT_EQ(errorEnvelopeMessage(R"({"error":{"message":""}})"), QString());
    // An empty optional comes back for text that is not JSON, an object without `error`, an
    // `error` that is not an object, a message that is not text, and a top-level array.
    for (const char *body : {"", "{}", R"({"error":"No"})", R"({"error":{"message":4}})", "[1]"})
        EXPECT_EQ(errorEnvelopeMessage(body), std::nullopt) << body;
}

TEST(ServiceObjectsTest, WorkspacesShareIdentityButNotEquality)
{
    const APIWorkspace a{1, QStringLiteral("A"), std::nullopt, std::nullopt};
    const APIWorkspace b{1, QStringLiteral("B"), std::nullopt, std::nullopt};
    // Equality compares more than the id, because two workspaces with id 1 and different names are
    // unequal.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id, b.id);
    // Hashing a copy gives the same value, so equal workspaces land in the same bucket of a Qt
    // hash container.
    EXPECT_EQ(qHash(a), qHash(APIWorkspace(a)));
}

} // namespace
