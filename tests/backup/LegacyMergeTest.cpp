/*
 * Restores legacy documents through BackupService into a fresh SQLite store and reads the results
 * back through the repositories. SetUp seeds one project, one tag and one entry that the document
 * refers to, so each test can tell what the merge adds, overwrites, clamps, drops or keeps.
 * document() gathers the mapping rules in one input: fallbacks for an empty project name and
 * invalid colours, upper-cased valid colours, duration and rate clamps, and links to projects that
 * may not survive. The helpers fetch stored records by id and an entry's tag ids in sorted order.
 */
#include "BackupTestSupport.h"
#include "TestStore.h"

#include "backup/BackupCoding.h"
#include "backup/LegacyExport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using BackupTestSupport::utc;

namespace {

// Searches what recent(std::nullopt) returns and gives none when no entry has the id. The
// repository call must succeed, since value() is taken without a check.
std::optional<TimeEntry> storedEntry(TestStore &store, const QString &id)
{
    const QList<TimeEntry> entries = store.entries->recent(std::nullopt).value();
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const TimeEntry &e) { return e.id == id; });
    return found == entries.cend() ? std::nullopt : std::optional<TimeEntry>(*found);
}

std::optional<Tag> storedTag(TestStore &store, const QString &id)
{
    const QList<Tag> tags = store.tags->list().value();
    const auto found = std::find_if(tags.cbegin(), tags.cend(), [&](const Tag &t) { return t.id == id; });
    return found == tags.cend() ? std::nullopt : std::optional<Tag>(*found);
}

// Sorted so expectations don't depend on the order the repository returns an entry's tags in.
QStringList linkedTagIDs(TestStore &store, const QString &entryID)
{
    const QList<Tag> tags = store.tags->tags(entryID).value();
    QStringList ids;
    for (const Tag &tag : tags)
        ids.append(tag.id);
    ids.sort();
    return ids;
}

// Every entry built here is billable, has the description "Work on " plus its id, and has the same
// timestamp; MapsEntriesWithTheirClamps checks all three for each case. Tags default to none
// rather than an empty list.
LegacyEntry legacyEntry(const char *id, qint64 duration, qint64 rate, std::optional<QString> projectId,
                        std::optional<QList<LegacyTag>> tags = std::nullopt)
{
    return LegacyEntry{.id = QString::fromLatin1(id),
                       .description = QStringLiteral("Work on ") + QString::fromLatin1(id),
                       .duration = duration,
                       .billable = true,
                       .hourlyRateCents = rate,
                       .projectId = std::move(projectId),
                       .tags = std::move(tags),
                       .timestamp = utc("2024-03-05T10:00:00.000Z")};
}

class LegacyMergeTest : public ::testing::Test {
protected:
    // The database lives in a per-test temporary folder. The seeded records carry old times so
    // values written by the restore can be told apart from kept ones. E-existing has start and end
    // times, which the legacy format has no members for.
    void SetUp() override
    {
        m_store = std::make_unique<TestStore>(m_folder.filePath(QStringLiteral("store.sqlite")));
        const QDateTime longAgo = utc("2023-01-01T00:00:00.000Z");
        ASSERT_TRUE(m_store->projects->upsert(Project{"P-db", "Stored", "#123456", std::nullopt, longAgo, longAgo})
                        .hasValue());
        ASSERT_TRUE(m_store->tags->upsert(Tag{"T-db", "Stored tag", "#123456", longAgo, longAgo}).hasValue());
        ASSERT_TRUE(m_store->entries
                        ->upsert(TimeEntry{.id = "E-existing",
                                           .projectID = QStringLiteral("P-db"),
                                           .description = "Before",
                                           .startedAt = utc("2023-06-01T09:00:00.000Z"),
                                           .endedAt = utc("2023-06-01T09:30:00.000Z"),
                                           .durationSeconds = 1800,
                                           .occurredAt = utc("2023-06-01T09:00:00.000Z"),
                                           .billable = false,
                                           .hourlyRateCents = 0,
                                           .createdAt = longAgo,
                                           .updatedAt = longAgo})
                        .hasValue());
    }

    // Projects with every mapping rule, entries with every clamp, and one tag
    // that two entries share.
    static LegacyExport document()
    {
        // badColour's "blue" is not a valid seven-character hex text, so its stored tag falls back
        // to #64748b. shared is linked from two entries to check that it is stored only once.
        const LegacyTag shared{QStringLiteral("T-shared"), QStringLiteral("Shared"), QStringLiteral("#abcdef")};
        const LegacyTag badColour{QStringLiteral("T-blue"), QStringLiteral("Blue"), QStringLiteral("blue")};
        LegacyExport legacy;
        // P-empty has an empty name, an invalid colour, a rate and no creation time. P-lower has a
        // lower-case colour and both times.
        legacy.projects = {
            LegacyProject{.id = "P-empty", .name = "", .color = "red", .archivedAt = std::nullopt,
                          .hourlyRateCents = 7000, .createdAt = std::nullopt},
            LegacyProject{.id = "P-lower", .name = "Lower", .color = "#a1b2c3",
                          .archivedAt = utc("2024-02-01T00:00:00.000Z"), .hourlyRateCents = std::nullopt,
                          .createdAt = utc("2024-01-01T00:00:00.000Z")},
        };
        // E-zero has a zero duration and a negative rate. E-negative has a negative duration and a
        // project that exists only in the store. E-unknown has a project found nowhere, and E-none
        // has no project. E-existing reuses the seeded entry's id, so it updates that row.
        legacy.entries = {
            legacyEntry("E-zero", 0, -100, QStringLiteral("P-lower"), QList<LegacyTag>{shared}),
            legacyEntry("E-negative", -5, 3000, QStringLiteral("P-db")),
            legacyEntry("E-unknown", 100, 0, QStringLiteral("P-nowhere"), QList<LegacyTag>{}),
            legacyEntry("E-none", 100, 0, std::nullopt),
            legacyEntry("E-existing", 200, 4500, QStringLiteral("P-empty"), QList<LegacyTag>{shared, badColour}),
        };
        return legacy;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<TestStore> m_store;
};

TEST_F(LegacyMergeTest, MapsProjects)
{
    // before and after bracket the restore. P-empty has no creation time, so both its times must
    // fall inside this window, with one millisecond of slack below.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(m_store->service->restore(BackupCoding::encode(document())).hasValue());
    const QDateTime after = QDateTime::currentDateTimeUtc();

    const Project empty = m_store->projects->find("P-empty").value().value();
    EXPECT_EQ(empty.name, QStringLiteral("Untitled Project"));
    // Case is not checked here. "red" is invalid, so the colour is the fallback #ff7143.
    EXPECT_EQ(empty.colorHex.toLower(), QStringLiteral("#ff7143"));
    EXPECT_EQ(empty.archivedAt, std::nullopt);
    EXPECT_TRUE(empty.createdAt >= before.addMSecs(-1) && empty.createdAt <= after);
    EXPECT_TRUE(empty.updatedAt >= before.addMSecs(-1) && empty.updatedAt <= after);

    const Project lower = m_store->projects->find("P-lower").value().value();
    EXPECT_EQ(lower.name, QStringLiteral("Lower"));
    // The valid lower-case #a1b2c3 is stored upper-cased.
    EXPECT_EQ(lower.colorHex, QStringLiteral("#A1B2C3"));
    EXPECT_EQ(lower.archivedAt, utc("2024-02-01T00:00:00.000Z"));
    EXPECT_EQ(lower.createdAt, utc("2024-01-01T00:00:00.000Z"));
}

TEST_F(LegacyMergeTest, MapsEntriesWithTheirClamps)
{
    ASSERT_TRUE(m_store->service->restore(BackupCoding::encode(document())).hasValue());

    // Expected stored values per entry. Durations below one become 1 (0 and -5), and a negative
    // rate becomes 0 (-100). A project id is kept only when the document lists that project, so
    // P-db, P-nowhere and a missing id all give none. Tag ids come back sorted.
    const struct {
        const char *id;
        qint64 duration;
        qint64 rate;
        std::optional<QString> projectID;
        QStringList tagIDs;
    } cases[] = {
        {"E-zero", 1, 0, QStringLiteral("P-lower"), {"T-shared"}},
        // Stored, but not among the document's projects: dropped.
        {"E-negative", 1, 3000, std::nullopt, {}},
        {"E-unknown", 100, 0, std::nullopt, {}},
        {"E-none", 100, 0, std::nullopt, {}},
        {"E-existing", 200, 4500, QStringLiteral("P-empty"), {"T-blue", "T-shared"}},
    };
    for (const auto &c : cases) {
        const std::optional<TimeEntry> entry = storedEntry(*m_store, QString::fromLatin1(c.id));
        ASSERT_TRUE(entry.has_value()) << c.id;
        EXPECT_EQ(entry->durationSeconds, c.duration) << c.id;
        EXPECT_EQ(entry->hourlyRateCents, c.rate) << c.id;
        EXPECT_EQ(entry->projectID, c.projectID) << c.id;
        EXPECT_EQ(entry->occurredAt, utc("2024-03-05T10:00:00.000Z")) << c.id;
        EXPECT_EQ(entry->description, QStringLiteral("Work on ") + QString::fromLatin1(c.id)) << c.id;
        EXPECT_TRUE(entry->billable) << c.id;
        EXPECT_EQ(linkedTagIDs(*m_store, entry->id), c.tagIDs) << c.id;
    }
    // A new entry takes its creation time from the legacy timestamp and gets no start or end time.
    const TimeEntry fresh = storedEntry(*m_store, "E-zero").value();
    EXPECT_EQ(fresh.createdAt, utc("2024-03-05T10:00:00.000Z"));
    EXPECT_EQ(fresh.startedAt, std::nullopt);
    EXPECT_EQ(fresh.endedAt, std::nullopt);
}

TEST_F(LegacyMergeTest, KeepsWhatTheFormatDoesNotCarry)
{
    ASSERT_TRUE(m_store->service->restore(BackupCoding::encode(document())).hasValue());
    // Updating an existing entry overwrites what the legacy entry carries, here turning "Before"
    // into "Work on E-existing". Its start, end and creation times are kept.
    const TimeEntry existing = storedEntry(*m_store, "E-existing").value();
    EXPECT_EQ(existing.startedAt, utc("2023-06-01T09:00:00.000Z"));
    EXPECT_EQ(existing.endedAt, utc("2023-06-01T09:30:00.000Z"));
    EXPECT_EQ(existing.createdAt, utc("2023-01-01T00:00:00.000Z"));
    EXPECT_EQ(existing.description, QStringLiteral("Work on E-existing"));
}

TEST_F(LegacyMergeTest, UpsertsSharedTagsOnceAndMergesIdempotently)
{
    // The same bytes are restored twice. The second restore must leave the counts of tags, entries
    // and projects, and E-existing's links, unchanged.
    const QByteArray bytes = BackupCoding::encode(document());
    ASSERT_TRUE(m_store->service->restore(bytes).hasValue());

    const QList<Tag> tags = m_store->tags->list().value();
    // T-shared appears in two entries but is stored once, with its valid colour upper-cased;
    // T-blue's invalid colour falls back.
    EXPECT_EQ(std::count_if(tags.cbegin(), tags.cend(), [](const Tag &t) { return t.id == "T-shared"; }), 1);
    EXPECT_EQ(storedTag(*m_store, "T-shared")->colorHex, QStringLiteral("#ABCDEF"));
    EXPECT_EQ(storedTag(*m_store, "T-blue")->colorHex.toLower(), QStringLiteral("#64748b"));
    const qsizetype tagCount = tags.size();
    const qsizetype entryCount = m_store->entries->recent(std::nullopt).value().size();
    const qsizetype projectCount = m_store->projects->list(true).value().size();

    ASSERT_TRUE(m_store->service->restore(bytes).hasValue());
    EXPECT_EQ(m_store->tags->list().value().size(), tagCount);
    EXPECT_EQ(m_store->entries->recent(std::nullopt).value().size(), entryCount);
    EXPECT_EQ(m_store->projects->list(true).value().size(), projectCount);
    EXPECT_EQ(linkedTagIDs(*m_store, "E-existing"), QStringList({"T-blue", "T-shared"}));
}

TEST_F(LegacyMergeTest, EachEntryUpsertsItsTagsSoTheLastCopyWins)
{
    LegacyExport legacy;
    // Both entries carry tag T-x with different names and colours. Tags are upserted entry by
    // entry in document order, so the stored tag has E-second's values and both entries link it.
    legacy.entries = {
        legacyEntry("E-first", 60, 0, std::nullopt,
                    QList<LegacyTag>{{QStringLiteral("T-x"), QStringLiteral("First"), QStringLiteral("#111111")}}),
        legacyEntry("E-second", 60, 0, std::nullopt,
                    QList<LegacyTag>{{QStringLiteral("T-x"), QStringLiteral("Second"), QStringLiteral("#222222")}}),
    };
    ASSERT_TRUE(m_store->service->restore(BackupCoding::encode(legacy)).hasValue());
    const std::optional<Tag> tag = storedTag(*m_store, "T-x");
    ASSERT_TRUE(tag.has_value());
    EXPECT_EQ(tag->name, QStringLiteral("Second"));
    EXPECT_EQ(tag->colorHex, QStringLiteral("#222222"));
    EXPECT_EQ(linkedTagIDs(*m_store, "E-first"), QStringList({"T-x"}));
    EXPECT_EQ(linkedTagIDs(*m_store, "E-second"), QStringList({"T-x"}));
}

TEST_F(LegacyMergeTest, KeepsStoredLinksBesideTheDocumentsOnes)
{
    // Links a stored tag to E-existing before the restore. Afterwards T-db is still linked beside
    // the document's T-blue and T-shared, so the merge adds links without replacing existing ones.
    ASSERT_TRUE(m_store->tags->setTags({"T-db"}, "E-existing").hasValue());
    ASSERT_TRUE(m_store->service->restore(BackupCoding::encode(document())).hasValue());
    EXPECT_EQ(linkedTagIDs(*m_store, "E-existing"), QStringList({"T-blue", "T-db", "T-shared"}));
}

} // namespace
