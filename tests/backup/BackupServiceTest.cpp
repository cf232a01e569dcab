/*
 * Tests BackupService's export and restore against database files in a temporary folder, each
 * opened through TestStore. seed fills a store with projects, entries, tags and links, a timer
 * session and settings. Exports of both formats are checked for shape, key order, record order and
 * escapes, and restoring one store's export into a fresh store must give back the same document
 * and row counts. A restore of a broken or unreadable document must fail with a given error and
 * leave the file's bytes and row counts as they were, while good documents merge into a store,
 * adding and overwriting but never deleting or duplicating rows.
 */
#include "BackupTestSupport.h"
#include "TestStore.h"

#include "backup/BackupCoding.h"
#include "backup/BackupService.h"

#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using BackupTestSupport::utc;

namespace {

// Seeds a store with a little of everything: active and archived projects,
// entries with and without a project or tags, a tag without links, the timer
// and the settings.
void seed(TestStore &store)
{
    // Every project and tag shares this one creation time.
    const QDateTime created = utc("2024-01-10T08:00:00.000Z");
    // Three projects: two active whose names differ in case, so export order has to ignore case,
    // and one with an archive date.
    const Project projects[] = {
        {"P-beta", "Beta", "#AABBCC", std::nullopt, created, created},
        {"P-alpha", "alpha", "#112233", std::nullopt, created, created},
        {"P-old", "Archived", "#445566", utc("2024-02-01T00:00:00.000Z"), created, created},
    };
    for (const Project &project : projects)
        ASSERT_TRUE(store.projects->upsert(project).hasValue());

    // E-1 has a project, a slash in its description, start and end times and two tags. E-2 has no
    // project, an empty description, no times and no tags. E-3 belongs to the archived project and
    // has one tag.
    const TimeEntry entries[] = {
        {.id = "E-1",
         .projectID = QStringLiteral("P-beta"),
         .description = "a/b",
         .startedAt = utc("2024-03-05T09:00:00.000Z"),
         .endedAt = utc("2024-03-05T10:00:00.000Z"),
         .durationSeconds = 3600,
         .occurredAt = utc("2024-03-05T09:00:00.000Z"),
         .billable = true,
         .hourlyRateCents = 5000,
         .createdAt = utc("2024-03-05T10:00:00.000Z"),
         .updatedAt = utc("2024-03-05T10:00:00.000Z")},
        {.id = "E-2",
         .projectID = std::nullopt,
         .description = "",
         .startedAt = std::nullopt,
         .endedAt = std::nullopt,
         .durationSeconds = 60,
         .occurredAt = utc("2024-03-04T09:00:00.000Z"),
         .billable = false,
         .hourlyRateCents = 0,
         .createdAt = utc("2024-03-04T09:01:00.000Z"),
         .updatedAt = utc("2024-03-04T09:01:00.000Z")},
        {.id = "E-3",
         .projectID = QStringLiteral("P-old"),
         .description = "Review",
         .startedAt = std::nullopt,
         .endedAt = std::nullopt,
         .durationSeconds = 900,
         .occurredAt = utc("2024-03-06T12:00:00.000Z"),
         .billable = true,
         .hourlyRateCents = 12000,
         .createdAt = utc("2024-03-06T12:15:00.000Z"),
         .updatedAt = utc("2024-03-06T12:15:00.000Z")},
    };
    for (const TimeEntry &entry : entries)
        ASSERT_TRUE(store.entries->upsert(entry).hasValue());

    // T-unused gets no link, so the export must list a tag even when no entry names it.
    const Tag tags[] = {
        {"T-focus", "Focus", "#64748B", created, created},
        {"T-admin", "Admin", "#0F0F0F", created, created},
        {"T-unused", "Unused", "#123456", created, created},
    };
    for (const Tag &tag : tags)
        ASSERT_TRUE(store.tags->upsert(tag).hasValue());
    // Three links in all: two on E-1 and one on E-3.
    ASSERT_TRUE(store.tags->setTags({"T-focus", "T-admin"}, "E-1").hasValue());
    ASSERT_TRUE(store.tags->setTags({"T-focus"}, "E-3").hasValue());

    // A single running session with the id active.
    ASSERT_TRUE(store.timer
                    ->upsert(TimerSession{.id = QStringLiteral("active"),
                                          .running = true,
                                          .projectID = QStringLiteral("P-beta"),
                                          .description = QStringLiteral("Writing"),
                                          .startedAt = utc("2024-03-07T08:00:00.000Z"),
                                          .accumulatedSeconds = 120,
                                          .updatedAt = utc("2024-03-07T08:00:00.000Z")})
                    .hasValue());
    // Every setting differs from the defaults that EmptyDatabaseExportsEmptyLists expects, so
    // restored settings can be told from defaults.
    ASSERT_TRUE(store.settings
                    ->save(AppSettings{.id = QStringLiteral("default"),
                                       .theme = AppTheme::dark,
                                       .timeFormat = TimeFormat::twelveHour,
                                       .weekStart = WeekStart::sunday,
                                       .updatedAt = utc("2024-02-02T00:00:00.000Z")})
                    .hasValue());
}

// Counts a table's rows through the store's read queue. Any failure, in the query or in reading
// column n, gives -1, which never equals a real count.
qint64 rowCount(TestStore &store, const QString &table)
{
    const auto count = store.queue->read([&](Database &db) -> Expected<qint64, StoreError> {
        // The table name is joined into the query text; only this file's fixed table names are
        // passed.
        auto row = db.fetchOne(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
        if (!row)
            return Unexpected{StoreError(row.error())};
        auto n = row.value()->get<qint64>(QStringLiteral("n"));
        if (!n)
            return Unexpected{StoreError(n.error())};
        return n.value();
    });
    return count.hasValue() ? count.value() : -1;
}

// The row counts of all six tables keyed by name, so two stores, or one store at two moments, can
// be compared in one check.
QMap<QString, qint64> rowCounts(TestStore &store)
{
    QMap<QString, qint64> counts;
    for (const char *table : {"projects", "time_entries", "tags", "time_entry_tags", "timer_sessions", "settings"})
        counts.insert(QString::fromLatin1(table), rowCount(store, QString::fromLatin1(table)));
    return counts;
}

// Text that is not a JSON object gives an empty object.
QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// A record without an id contributes an empty string.
QStringList idsOf(const QJsonArray &records)
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids.append(record.toObject().value("id").toString());
    return ids;
}

// The keys of the top-level object in the order the text lists them.
QStringList topLevelKeys(const QByteArray &json)
{
    // Matches keys indented by exactly two spaces, which in the writer's layout are only the
    // members of the top-level object; deeper keys have more spaces and fail the anchor.
    static const QRegularExpression key(QStringLiteral("^  \"([^\"]+)\" :"), QRegularExpression::MultilineOption);
    QStringList keys;
    for (auto match = key.globalMatch(QString::fromUtf8(json)); match.hasNext();)
        keys.append(match.next().captured(1));
    return keys;
}

// True when the members of every object in the text come in ascending key
// order. Relies on the writer's layout: one member a line, indented by depth.
bool keysAscendAtEveryLevel(const QByteArray &json, QString *where)
{
    // Captures the indent and key of a member line; an object that is an array element opens with
    // a bare brace and has no key to match.
    static const QRegularExpression member(QStringLiteral("^( *)\"([^\"]*)\" :"));
    // The last key seen at each indent.
    QMap<qsizetype, QString> lastKeyAtIndent;
    for (const QString &line : QString::fromUtf8(json).split(QLatin1Char('\n'))) {
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent) == QLatin1Char(' '))
            ++indent;
        if (line.trimmed().endsWith(QLatin1Char('{'))) {
            // A new object: the keys of objects that came before it at deeper
            // levels are no longer its siblings.
            lastKeyAtIndent.removeIf([indent](const auto &item) { return item.key() > indent; });
        }
        const auto match = member.match(line);
        if (!match.hasMatch())
            continue;
        const qsizetype depth = match.captured(1).size();
        const QString key = match.captured(2);
        // Keys must rise strictly, so a repeated key fails too. Example: after "b" at indent 4, a
        // sibling "a" stops the scan and sets where to "b before a".
        if (lastKeyAtIndent.contains(depth) && !(lastKeyAtIndent.value(depth) < key)) {
            *where = lastKeyAtIndent.value(depth) + QStringLiteral(" before ") + key;
            return false;
        }
        lastKeyAtIndent.insert(depth, key);
    }
    return true;
}

// Each test gets its own temporary folder, and databasePath names a file inside it.
class BackupServiceTest : public ::testing::Test {
protected:
    QString databasePath(const QString &name) const { return m_folder.filePath(name + QStringLiteral(".sqlite")); }

    QTemporaryDir m_folder;
};

TEST_F(BackupServiceTest, BackupRoundTripGivesTheSameDocument)
{
    TestStore source(databasePath("source"));
    seed(source);
    // The export time is passed in, so the two exports can differ only in exported_at, which is
    // checked and then removed before the documents are compared.
    const auto first = source.service->exportBackup(utc("2024-04-01T00:00:00.000Z"));
    ASSERT_TRUE(first.hasValue()) << first.error().description().toStdString();

    // A fresh store, filled only by restoring the first export.
    TestStore copy(databasePath("copy"));
    const auto restored = copy.service->restore(first.value());
    ASSERT_TRUE(restored.hasValue()) << restored.error().description().toStdString();
    const auto second = copy.service->exportBackup(utc("2024-05-01T00:00:00.000Z"));
    ASSERT_TRUE(second.hasValue());

    QJsonObject before = parsed(first.value());
    QJsonObject after = parsed(second.value());
    EXPECT_EQ(after.value("exported_at").toString(), QStringLiteral("2024-05-01T00:00:00.000Z"));
    before.remove("exported_at");
    after.remove("exported_at");
    EXPECT_EQ(before, after);
    // The tables must also hold the same number of rows.
    EXPECT_EQ(rowCounts(copy), rowCounts(source));
}

TEST_F(BackupServiceTest, LegacyRoundTripGivesTheSameDocument)
{
    TestStore source(databasePath("source"));
    seed(source);
    // exportLegacy takes no time, so the two legacy texts are compared whole.
    const auto first = source.service->exportLegacy();
    ASSERT_TRUE(first.hasValue()) << first.error().description().toStdString();

    TestStore copy(databasePath("copy"));
    const auto restored = copy.service->restore(first.value());
    ASSERT_TRUE(restored.hasValue()) << restored.error().description().toStdString();
    const auto second = copy.service->exportLegacy();
    ASSERT_TRUE(second.hasValue());
    EXPECT_EQ(QString::fromUtf8(second.value()), QString::fromUtf8(first.value()));
}

TEST_F(BackupServiceTest, EmptyDatabaseExportsEmptyLists)
{
    TestStore store(databasePath("empty"));
    const auto backup = store.service->exportBackup(utc("2024-04-01T00:00:00.000Z"));
    ASSERT_TRUE(backup.hasValue());
    // Even with every list empty, all top-level keys are written, in sorted order.
    EXPECT_EQ(topLevelKeys(backup.value()),
              QStringList({"exported_at", "projects", "schema_version", "settings", "tags", "time_entries",
                           "time_entry_tags", "timer_sessions"}));
    const QJsonObject document = parsed(backup.value());
    EXPECT_EQ(document.value("schema_version").toInteger(), 1);
    EXPECT_EQ(document.value("exported_at").toString(), QStringLiteral("2024-04-01T00:00:00.000Z"));
    for (const char *list : {"projects", "time_entries", "tags", "time_entry_tags", "timer_sessions"}) {
        EXPECT_TRUE(document.value(list).isArray()) << list;
        EXPECT_TRUE(document.value(list).toArray().isEmpty()) << list;
    }
    // With nothing stored, the settings object carries default values.
    const QJsonObject settings = document.value("settings").toObject();
    EXPECT_EQ(settings.value("id").toString(), QStringLiteral("default"));
    EXPECT_EQ(settings.value("theme").toString(), QStringLiteral("system"));
    EXPECT_EQ(settings.value("time_format").toString(), QStringLiteral("24h"));
    EXPECT_EQ(settings.value("week_start").toString(), QStringLiteral("monday"));

    const auto legacy = store.service->exportLegacy();
    ASSERT_TRUE(legacy.hasValue());
    // The legacy export of an empty store holds only two empty lists, in the writer's layout.
    EXPECT_EQ(legacy.value(), QByteArray("{\n  \"entries\" : [],\n  \"projects\" : []\n}"));
}

TEST_F(BackupServiceTest, DocumentsHaveTheirShape)
{
    TestStore store(databasePath("store"));
    seed(store);
    const auto backup = store.service->exportBackup(utc("2024-04-01T00:00:00.000Z"));
    const auto legacy = store.service->exportLegacy();
    ASSERT_TRUE(backup.hasValue());
    ASSERT_TRUE(legacy.hasValue());

    // Both formats keep sorted keys at every level, write no null, and escape the slash in E-1's
    // description.
    for (const QByteArray &text : {backup.value(), legacy.value()}) {
        QString where;
        EXPECT_TRUE(keysAscendAtEveryLevel(text, &where)) << where.toStdString();
        EXPECT_FALSE(text.contains("null"));
        EXPECT_TRUE(text.contains("\"a\\/b\""));
        EXPECT_FALSE(text.contains("a/b"));
    }

    const QJsonObject document = parsed(backup.value());
    // Active projects by name regardless of case, archived ones after them.
    EXPECT_EQ(idsOf(document.value("projects").toArray()), QStringList({"P-alpha", "P-beta", "P-old"}));
    // The expected entry order is newest occurred_at first: E-3 on the 6th, E-1 on the 5th, E-2 on
    // the 4th.
    EXPECT_EQ(idsOf(document.value("time_entries").toArray()), QStringList({"E-3", "E-1", "E-2"}));
    EXPECT_EQ(idsOf(document.value("tags").toArray()), QStringList({"T-admin", "T-focus", "T-unused"}));
    // All three links are exported.
    EXPECT_EQ(document.value("time_entry_tags").toArray().size(), 3);
    EXPECT_EQ(idsOf(document.value("timer_sessions").toArray()), QStringList({"active"}));
    EXPECT_EQ(document.value("settings").toObject().value("theme").toString(), QStringLiteral("dark"));
    const QJsonObject active = document.value("projects").toArray().at(0).toObject();
    // An active project has no archived_at member at all, not a null one.
    EXPECT_FALSE(active.contains("archived_at"));
    EXPECT_TRUE(document.value("projects").toArray().at(2).toObject().contains("archived_at"));
    // E-2, the entry with no project, no times and no tags: those members are left out, while the
    // empty description is kept.
    const QJsonObject bare = document.value("time_entries").toArray().at(2).toObject();
    EXPECT_EQ(bare.keys(), QStringList({"billable", "created_at", "description", "duration_seconds",
                                        "hourly_rate_cents", "id", "occurred_at", "updated_at"}));
    EXPECT_EQ(bare.value("description").toString(), QString());

    // The legacy form lists the same projects, with createdAt and without hourlyRateCents, and
    // nests each entry's tags inside the entry.
    const QJsonObject legacyDocument = parsed(legacy.value());
    EXPECT_EQ(idsOf(legacyDocument.value("projects").toArray()), QStringList({"P-alpha", "P-beta", "P-old"}));
    for (const QJsonValue &project : legacyDocument.value("projects").toArray()) {
        EXPECT_FALSE(project.toObject().contains("hourlyRateCents"));
        EXPECT_TRUE(project.toObject().contains("createdAt"));
    }
    const QJsonArray entries = legacyDocument.value("entries").toArray();
    EXPECT_EQ(idsOf(entries), QStringList({"E-3", "E-1", "E-2"}));
    EXPECT_EQ(idsOf(entries.at(0).toObject().value("tags").toArray()), QStringList({"T-focus"}));
    // Sorted first, because the order of an entry's nested tags is not checked.
    QStringList firstTags = idsOf(entries.at(1).toObject().value("tags").toArray());
    firstTags.sort();
    EXPECT_EQ(firstTags, QStringList({"T-admin", "T-focus"}));
    // No tags means no member, not an empty list; no project means no member.
    EXPECT_EQ(entries.at(2).toObject().keys(),
              QStringList({"billable", "description", "duration", "hourlyRateCents", "id", "timestamp"}));
    // The legacy timestamp is E-1's occurred_at.
    EXPECT_EQ(entries.at(1).toObject().value("timestamp").toString(), QStringLiteral("2024-03-05T09:00:00.000Z"));
}

// A valid backup document of the seeded store with `extra` new entries, then
// `spoil` applied.
QByteArray backupWith(TestStore &store, int extra, const std::function<void(DesktopBackup &)> &spoil)
{
    // Starts from a decoded export of the store taken at a fixed time.
    auto exported = store.service->exportBackup(utc("2024-04-01T00:00:00.000Z"));
    DesktopBackup document = BackupCoding::decode<DesktopBackup>(exported.value()).value();
    // Each extra entry copies the first exported entry under a new id, NEW-0, NEW-1 and so on, and
    // is linked to T-focus, so a restore has many inserts to make before it reaches a spoiled
    // record.
    for (int i = 0; i < extra; ++i) {
        TimeEntry entry = document.timeEntries.first();
        entry.id = QStringLiteral("NEW-%1").arg(i);
        document.timeEntries.append(entry);
        document.timeEntryTags.append(TimeEntryTag{entry.id, QStringLiteral("T-focus")});
    }
    // Stored rows change too, so that a rollback has updates to undo as well as inserts.
    document.projects.first().name += QStringLiteral(" (renamed)");
    document.settings.theme = AppTheme::light;
    // spoil runs last, so anything it appends comes after every extra row.
    spoil(document);
    return BackupCoding::encode(document);
}

// The seeded store's backup whose last entry is a new one changed by `spoil`.
std::function<QByteArray(TestStore &)> withLastEntry(void (*spoil)(TimeEntry &))
{
    // Each case's document: 300 extra entries, then a copy of the first entry with the id BROKEN,
    // changed by spoil and appended last.
    return [spoil](TestStore &store) {
        return backupWith(store, 300, [spoil](DesktopBackup &document) {
            TimeEntry broken = document.timeEntries.first();
            broken.id = QStringLiteral("BROKEN");
            spoil(broken);
            document.timeEntries.append(broken);
        });
    };
}

// A restore that must fail, with a test of the error it must give.
struct FailingMergeCase {
    const char *name;
    std::function<QByteArray(TestStore &)> document;
    std::function<bool(const BackupError &)> expectedError;
};

// Accepts only an error whose store error carries a database error with result code 19. The cases
// below use it for a missing project or tag, a negative rate or negative seconds, and a tag name
// already taken.
bool isConstraintFailure(const BackupError &error)
{
    const StoreError *store = error.storeError();
    return store && store->databaseError() && store->databaseError()->resultCode() == 19;
}

TEST_F(BackupServiceTest, FailedMergeLeavesTheFileUntouched)
{
    // Every case breaks only the document's last record, after hundreds of good inserts and the
    // updates from backupWith, so a passing case shows that all of them were undone.
    const FailingMergeCase cases[] = {
        {"backup whose last entry lasts 0 seconds",
         withLastEntry([](TimeEntry &entry) { entry.durationSeconds = 0; }),
         [](const BackupError &error) {
             // The zero duration is reported as a repository error with the invalidDuration case,
             // not as a database result code.
             return error.storeError() && error.storeError()->repositoryError() &&
                    error.storeError()->repositoryError()->errorCase == RepositoryError::invalidDuration;
         }},
        {"backup whose last entry names a missing project",
         withLastEntry([](TimeEntry &entry) { entry.projectID = QStringLiteral("P-missing"); }),
         isConstraintFailure},
        {"backup whose last entry has a negative rate",
         withLastEntry([](TimeEntry &entry) { entry.hourlyRateCents = -1; }),
         isConstraintFailure},
        {"backup whose last link names a missing tag",
         [](TestStore &store) {
             return backupWith(store, 300, [](DesktopBackup &document) {
                 document.timeEntryTags.append(TimeEntryTag{QStringLiteral("E-1"), QStringLiteral("T-missing")});
             });
         },
         isConstraintFailure},
        {"backup whose last timer session has negative seconds",
         [](TestStore &store) {
             return backupWith(store, 300, [](DesktopBackup &document) {
                 TimerSession broken = document.timerSessions.first();
                 broken.id = QStringLiteral("other");
                 broken.accumulatedSeconds = -1;
                 document.timerSessions.append(broken);
             });
         },
         isConstraintFailure},
        {"legacy whose last tag takes a stored tag's name",
         [](TestStore &store) {
             LegacyExport document = BackupCoding::decode<LegacyExport>(store.service->exportLegacy().value()).value();
             LegacyEntry &last = document.entries.last();
             // The last legacy entry carries a new tag, then a tag named Focus under another id;
             // T-focus already holds that name, so the second tag clashes.
             last.tags = QList<LegacyTag>{
                 {QStringLiteral("T-new"), QStringLiteral("Fresh"), QStringLiteral("#000000")},
                 {QStringLiteral("T-clash"), QStringLiteral("Focus"), QStringLiteral("#000000")},
             };
             return BackupCoding::encode(document);
         },
         isConstraintFailure},
    };
    for (const FailingMergeCase &c : cases) {
        // Each case gets its own file, named after the case with blanks turned into dashes.
        const QString path = databasePath(QString::fromLatin1(c.name).replace(' ', '-'));
        TestStore store(path);
        seed(store);
        const QByteArray document = c.document(store);
        const QMap<QString, qint64> countsBefore = rowCounts(store);
        // The raw file bytes after seeding must equal the bytes after the failed restore; the
        // non-empty check makes sure the comparison has something to compare.
        const QByteArray before = store.fileBytes();
        ASSERT_FALSE(before.isEmpty()) << c.name;

        const auto restored = store.service->restore(document);
        ASSERT_FALSE(restored.hasValue()) << c.name;
        EXPECT_TRUE(c.expectedError(restored.error()))
            << c.name << ": " << restored.error().description().toStdString();
        EXPECT_EQ(store.fileBytes(), before) << c.name;
        EXPECT_EQ(rowCounts(store), countsBefore) << c.name;
    }
}

TEST_F(BackupServiceTest, BytesOfNeitherFormatFailWithTheLegacyReadersError)
{
    TestStore store(databasePath("store"));
    seed(store);
    // An export in which one entry's occurred_at is replaced by text that is no date.
    QJsonObject brokenBackup = parsed(store.service->exportBackup().value());
    brokenBackup = BackupTestSupport::withValue(brokenBackup, "time_entries.0.occurred_at", "yesterday");

    // Whatever the input, the error reported is the legacy reader's: a non-object fails on its
    // type, an empty object lacks projects, and the backup with the bad date fails on the missing
    // key projects[0].color rather than on the date.
    const struct {
        const char *name;
        QByteArray bytes;
        DecodingError::Kind kind;
        const char *path;
    } cases[] = {
        {"no JSON", "hello", DecodingError::Kind::DataCorrupted, ""},
        {"an array", "[]", DecodingError::Kind::TypeMismatch, ""},
        {"a lone number", "7", DecodingError::Kind::TypeMismatch, ""},
        {"an empty object", "{}", DecodingError::Kind::KeyNotFound, "projects"},
        {"a backup with one bad date", BackupJsonWriter::write(brokenBackup), DecodingError::Kind::KeyNotFound,
         "projects[0].color"},
    };
    for (const auto &c : cases) {
        const QByteArray before = store.fileBytes();
        const auto restored = store.service->restore(c.bytes);
        ASSERT_FALSE(restored.hasValue()) << c.name;
        const DecodingError *error = restored.error().decodingError();
        ASSERT_NE(error, nullptr) << c.name;
        EXPECT_EQ(error->kind, c.kind) << c.name;
        EXPECT_EQ(error->codingPath, QString::fromLatin1(c.path)) << c.name;
        // The description equals a default DecodingError's, so it depends neither on kind nor on
        // path.
        EXPECT_EQ(restored.error().description(), DecodingError{}.description()) << c.name;
        EXPECT_EQ(store.fileBytes(), before) << c.name;
    }
}

// What the reader takes, the writer writes back: a text that no UTF-8 can
// hold as it is, or a date the fixed-width date text cannot hold, fails the
// whole document, and nothing is written.
TEST_F(BackupServiceTest, TextsAndDatesThatCannotBeWrittenBackFailTheDocument)
{
    TestStore store(databasePath("store"));
    seed(store);
    const QByteArray backup = store.service->exportBackup().value();
    const QByteArray legacy = store.service->exportLegacy().value();
    // Each case swaps one unique piece of an export for a JSON escape that decodes to a lone or
    // misordered surrogate, or for a date whose zone carries it past the year 9999. Example: 23:59
    // at offset -00:01 is midnight UTC on 1 January 10000. The path names the record where the
    // first bad value sits.
    const struct {
        const char *name;
        const QByteArray &document;
        const char *from;
        const char *to;
        const char *path;
        const char *debugDescription;
    } cases[] = {
        {"a lone high surrogate in a project's name", backup, R"("Beta")", R"("\ud800")", "projects[1].name",
         "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a lone surrogate after an escaped backslash", backup, R"("Beta")", R"("\\\ud800")", "projects[1].name",
         "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a high surrogate before a pair", backup, R"("Beta")", R"("\ud83d\ud83d\ude00")", "projects[1].name",
         "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a high surrogate before an escaped backslash", backup, R"("Beta")", R"("\ud83d\\ude00")",
         "projects[1].name", "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a lone low surrogate in an entry's description", backup, R"("Review")", R"("Re\uDC00view")",
         "time_entries[0].description", "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a pair the wrong way round in a tag's name", backup, R"("Unused")", R"("\ude00\ud83d")", "tags[2].name",
         "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a high surrogate before text in the timer", backup, R"("Writing")", R"("\ud83dWriting")",
         "timer_sessions[0].description", "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a lone surrogate in a key", backup, R"("name" : "Beta")", R"("\ud800" : 1, "name" : "Beta")", "projects[1]",
         "A key of the object holds a lone surrogate, which no UTF-8 text can hold."},
        {"a lone surrogate in a legacy entry", legacy, R"("Review")", R"("\ud800")", "entries[0].description",
         "The text holds a lone surrogate, which no UTF-8 text can hold."},
        {"a legacy timestamp moved past the year 9999 by its zone", legacy, R"("2024-03-06T12:00:00.000Z")",
         R"("9999-12-31T23:59:00-00:01")", "entries[0].timestamp", "Invalid ISO8601 date"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each edit must hit exactly one place, so the path it expects is the only one changed.
        ASSERT_EQ(c.document.count(c.from), 1);
        // QByteArray::replace changes its object in place, so the shared export is copied first.
        const QByteArray document = QByteArray(c.document).replace(c.from, c.to);
        const QByteArray before = store.fileBytes();
        const auto restored = store.service->restore(document);
        ASSERT_FALSE(restored.hasValue());
        const DecodingError *error = restored.error().decodingError();
        ASSERT_NE(error, nullptr);
        // Both the surrogates and the late date fail as corrupted data.
        EXPECT_EQ(error->kind, DecodingError::Kind::DataCorrupted);
        EXPECT_EQ(error->codingPath, QString::fromLatin1(c.path));
        EXPECT_EQ(error->debugDescription, QString::fromLatin1(c.debugDescription));
        EXPECT_EQ(store.fileBytes(), before);
    }

    // A backup project created at a moment the zone moves past the year 9999
    // is no backup file; read as a legacy export, it fails there too.
    const QByteArray lateProject = QByteArray(backup).replace(R"("2024-01-10T08:00:00.000Z")",
                                                              R"("9999-12-31T23:59:00-00:01")");
    // A failure in either reader must still leave the file as it was.
    const QByteArray before = store.fileBytes();
    EXPECT_FALSE(store.service->restore(lateProject).hasValue());
    EXPECT_EQ(store.fileBytes(), before);

    // A surrogate pair is whole, and an escaped backslash before "ud800" is
    // plain text: both come back as written.
    const QByteArray whole = QByteArray(backup)
                                 .replace(R"("Beta")", R"("Beta \ud83d\ude00")")
                                 .replace(R"("Unused")", R"("\\ud800")");
    ASSERT_TRUE(store.service->restore(whole).hasValue());
    const QJsonObject restored = parsed(store.service->exportBackup().value());
    // Finds a record's name by id in the re-export; an unknown id gives an empty string.
    const auto nameOf = [&](const char *list, const char *id) {
        for (const QJsonValue &record : restored.value(list).toArray()) {
            if (record.toObject().value("id").toString() == QLatin1String(id))
                return record.toObject().value("name").toString();
        }
        return QString();
    };
    // The pair comes back as the one character it encodes, written here as its UTF-8 bytes.
    EXPECT_EQ(nameOf("projects", "P-beta"), QString::fromUtf8("Beta \xF0\x9F\x98\x80"));
    EXPECT_EQ(nameOf("tags", "T-unused"), QStringLiteral("\\ud800"));
}

TEST_F(BackupServiceTest, BackupMergeOverwritesAndAddsNothingTwice)
{
    TestStore source(databasePath("source"));
    seed(source);
    DesktopBackup document = BackupCoding::decode<DesktopBackup>(source.service->exportBackup().value()).value();
    // A schema version other than the exported one still restores.
    document.schemaVersion = 2;
    document.timerSessions.first().running = false;
    document.timerSessions.first().accumulatedSeconds = 999;
    document.settings.theme = AppTheme::light;
    document.projects.first().colorHex = QStringLiteral("not a colour");
    const QByteArray bytes = BackupCoding::encode(document);

    TestStore target(databasePath("target"));
    seed(target);
    // The target holds the same rows, so each backup record overwrites a row with its id; the
    // counts must not change after two restores of the same bytes.
    const QMap<QString, qint64> counts = rowCounts(target);
    ASSERT_TRUE(target.service->restore(bytes).hasValue());
    ASSERT_TRUE(target.service->restore(bytes).hasValue());
    EXPECT_EQ(rowCounts(target), counts);
    // The timer and the settings take the backup's values.
    EXPECT_EQ(target.timer->active().value().accumulatedSeconds, 999);
    EXPECT_FALSE(target.timer->active().value().running);
    EXPECT_EQ(target.settings->load().value().theme, AppTheme::light);
    // Stored as the default colour; reading passes it through the initialiser, which upper-cases it.
    EXPECT_EQ(target.projects->find(document.projects.first().id).value()->colorHex, QStringLiteral("#FF7143"));
}

TEST_F(BackupServiceTest, BackupMergeDeletesNothing)
{
    TestStore store(databasePath("store"));
    seed(store);
    // A backup with every list empty and the store's own settings.
    DesktopBackup document;
    document.exportedAt = utc("2024-04-01T00:00:00.000Z");
    document.settings = store.settings->load().value();
    // The rows the backup leaves out remain: a merge adds and overwrites but never deletes, so
    // each table keeps its three seeded rows.
    ASSERT_TRUE(store.service->restore(BackupCoding::encode(document)).hasValue());
    EXPECT_EQ(rowCount(store, "projects"), 3);
    EXPECT_EQ(rowCount(store, "time_entries"), 3);
    EXPECT_EQ(rowCount(store, "time_entry_tags"), 3);
}

} // namespace
