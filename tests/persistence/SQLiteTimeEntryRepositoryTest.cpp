/*
 * Tests the time-entry repository against an empty file database. It covers round trips of full
 * entries and of entries with empty optional fields, plus ordering and limits of recent and the
 * half-open range of entries. It checks that bad durations are refused by the repository and that
 * bad rates or projects are refused by the schema. Upserts must keep the creation time, deletes
 * must remove tag links, and a whole read fails when one row can't be decoded. The free
 * upsert(entry, db) is also called inside a caller's own write, to show that a refusal rolls back
 * that caller's earlier writes too.
 */
#include "persistence/RecordRows.h"
#include "persistence/SQLiteTimeEntryRepository.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a billable entry at rate 12500 whose endedAt lies duration seconds after occurredAt, with
// createdAt and updatedAt both set to createdAt, so tests change only the fields they care about.
TimeEntry entry(const QString &id, const QDateTime &occurredAt, qint64 duration = 60,
                const QDateTime &createdAt = utc(2024, 1, 1))
{
    return TimeEntry{.id = id,
                     .projectID = std::nullopt,
                     .description = QStringLiteral("work ") + id,
                     .startedAt = occurredAt,
                     .endedAt = occurredAt.addSecs(duration),
                     .durationSeconds = duration,
                     .occurredAt = occurredAt,
                     .billable = true,
                     .hourlyRateCents = 12500,
                     .createdAt = createdAt,
                     .updatedAt = createdAt};
}

} // namespace

class SQLiteTimeEntryRepositoryTest : public FileDatabaseTest {
protected:
    void SetUp() override
    {
        FileDatabaseTest::SetUp();
        m_entries = std::make_unique<SQLiteTimeEntryRepository>(sharedQueue());
    }
    qint64 storedEntries() { return count(QStringLiteral("SELECT COUNT(*) AS n FROM time_entries")); }
    std::unique_ptr<SQLiteTimeEntryRepository> m_entries;
};

TEST_F(SQLiteTimeEntryRepositoryTest, EmptyDatabaseAnswersEmptyLists)
{
    EXPECT_TRUE(m_entries->recent(std::nullopt).value().isEmpty());
    EXPECT_TRUE(m_entries->recent(200).value().isEmpty());
    EXPECT_TRUE(m_entries->entries(utc(2000, 1, 1), utc(2100, 1, 1)).value().isEmpty());
}

TEST_F(SQLiteTimeEntryRepositoryTest, StoredEntryReadsBackEqual)
{
    TimeEntry stored = entry(QStringLiteral("e"), utc(2024, 3, 5, 14, 7, 9, 250));
    // Clearing projectID and startedAt checks that empty optionals come back empty rather than as
    // some default.
    stored.projectID = std::nullopt;
    stored.startedAt = std::nullopt;
    ASSERT_TRUE(m_entries->upsert(stored));
    TimeEntry full = entry(QStringLiteral("f"), utc(2024, 3, 6, 1, 2, 3, 4));
    ASSERT_TRUE(m_entries->upsert(full));
    // "f" is listed before "e" because it occurred a day later.
    EXPECT_EQ(m_entries->recent(std::nullopt).value(), (QList<TimeEntry>{full, stored}));
}

TEST_F(SQLiteTimeEntryRepositoryTest, RecentOrdersAndLimits)
{
    // "early" and "late" share one occurrence time and differ only in creation time; "late" coming
    // first shows ties are broken by the newer creation time.
    ASSERT_TRUE(m_entries->upsert(entry(QStringLiteral("old"), utc(2024, 1, 1, 8))));
    ASSERT_TRUE(m_entries->upsert(entry(QStringLiteral("early"), utc(2024, 1, 2, 8), 60, utc(2024, 1, 2, 9))));
    ASSERT_TRUE(m_entries->upsert(entry(QStringLiteral("late"), utc(2024, 1, 2, 8), 60, utc(2024, 1, 2, 10))));

    struct Case {
        std::optional<qint64> limit;
        QStringList expected;
    };
    // No limit and a limit above the row count both answer all three; zero and negative limits
    // answer nothing rather than everything.
    const Case cases[] = {
        {std::nullopt, {QStringLiteral("late"), QStringLiteral("early"), QStringLiteral("old")}},
        {1, {QStringLiteral("late")}},
        {200, {QStringLiteral("late"), QStringLiteral("early"), QStringLiteral("old")}},
        {0, {}},
        {-3, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fieldOf(m_entries->recent(c.limit).value(), &TimeEntry::id), c.expected) << c.limit.value_or(999);
}

TEST_F(SQLiteTimeEntryRepositoryTest, EntriesInRangeIncludeFromAndExcludeTo)
{
    // Entries are stored out of time order so any order in the result comes from the query; the
    // range [10:00, 12:00) gives 10 and 11, and 12 is left out because it equals the end.
    for (int hour : {12, 10, 11})
        ASSERT_TRUE(m_entries->upsert(entry(QString::number(hour), utc(2024, 1, 1, hour))));
    EXPECT_EQ(fieldOf(m_entries->entries(utc(2024, 1, 1, 10), utc(2024, 1, 1, 12)).value(), &TimeEntry::id),
              (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    // A reversed range answers an empty list rather than an error.
    EXPECT_TRUE(m_entries->entries(utc(2024, 1, 1, 12), utc(2024, 1, 1, 10)).value().isEmpty());
}

TEST_F(SQLiteTimeEntryRepositoryTest, RefusesDurationsBelowOneSecond)
{
    // Zero and negative durations are refused as a repository error before anything reaches the
    // table; one second is the smallest accepted, as the upsert after the loop shows.
    for (qint64 duration : {0, -5}) {
        auto refused = m_entries->upsert(entry(QStringLiteral("e"), utc(2024, 1, 1), duration));
        ASSERT_FALSE(refused.hasValue());
        ASSERT_NE(refused.error().repositoryError(), nullptr);
        EXPECT_EQ(refused.error().repositoryError()->errorCase, RepositoryError::invalidDuration);
    }
    EXPECT_EQ(storedEntries(), 0);
    EXPECT_TRUE(m_entries->upsert(entry(QStringLiteral("e"), utc(2024, 1, 1), 1)));
    EXPECT_EQ(storedEntries(), 1);
}

TEST_F(SQLiteTimeEntryRepositoryTest, StorageRefusalsStoreNothing)
{
    TimeEntry negativeRate = entry(QStringLiteral("r"), utc(2024, 1, 1));
    negativeRate.hourlyRateCents = -1;
    TimeEntry unknownProject = entry(QStringLiteral("p"), utc(2024, 1, 1));
    unknownProject.projectID = QStringLiteral("nobody");
    struct Case {
        TimeEntry entry;
        const char *message;
    };
    // These entries pass the repository's own checks and are refused by the schema with SQLite
    // code 19; the error keeps SQLite's message and its description prefixes it with the code and
    // appends the statement.
    const Case cases[] = {
        {negativeRate, "CHECK constraint failed: hourly_rate_cents >= 0"},
        {unknownProject, "FOREIGN KEY constraint failed"},
    };
    for (const Case &c : cases) {
        auto refused = m_entries->upsert(c.entry);
        ASSERT_FALSE(refused.hasValue());
        ASSERT_NE(refused.error().databaseError(), nullptr);
        EXPECT_EQ(refused.error().databaseError()->message, QString::fromUtf8(c.message));
        EXPECT_TRUE(refused.error().description().startsWith(
            QStringLiteral("SQLite error 19: %1 - while executing `INSERT INTO time_entries (id, project_id, ")
                .arg(QString::fromUtf8(c.message))));
    }
    EXPECT_EQ(storedEntries(), 0);
}

TEST_F(SQLiteTimeEntryRepositoryTest, UpsertKeepsCreationTime)
{
    ASSERT_TRUE(m_entries->upsert(entry(QStringLiteral("e"), utc(2024, 1, 1), 60, utc(2024, 1, 1))));
    // The second upsert of "e" carries a 2031 creation time; the stored 2024 one must win while
    // every other field, including duration and billable, is replaced.
    TimeEntry changed = entry(QStringLiteral("e"), utc(2024, 2, 1), 90, utc(2031, 1, 1));
    changed.billable = false;
    ASSERT_TRUE(m_entries->upsert(changed));
    const TimeEntry stored = m_entries->recent(std::nullopt).value().at(0);
    EXPECT_EQ(stored.createdAt, utc(2024, 1, 1));
    changed.createdAt = utc(2024, 1, 1);
    EXPECT_EQ(stored, changed);
}

TEST_F(SQLiteTimeEntryRepositoryTest, DeleteRemovesTheEntryAndItsLinks)
{
    ASSERT_TRUE(m_entries->upsert(entry(QStringLiteral("e"), utc(2024, 1, 1))));
    // The tag and its link are planted as raw SQL, so the link's removal on delete doesn't depend
    // on the tag repository.
    ASSERT_EQ(failureOf(QStringLiteral("INSERT INTO tags VALUES ('t', 'T', '#112233', '2024-01-01', '2024-01-01');"
                                       "INSERT INTO time_entry_tags VALUES ('e', 't')")),
              QString());
    ASSERT_TRUE(m_entries->remove(QStringLiteral("e")));
    EXPECT_EQ(storedEntries(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM time_entry_tags")), 0);
    // Removing an id that no longer exists still succeeds.
    EXPECT_TRUE(m_entries->remove(QStringLiteral("e")));
}

TEST_F(SQLiteTimeEntryRepositoryTest, UnreadableOccurrenceFailsEveryRead)
{
    ASSERT_TRUE(m_entries->upsert(entry(QStringLiteral("good"), utc(2024, 1, 1))));
    // The "bad" row's occurred_at can't be parsed, so both reads fail outright instead of skipping
    // it and returning only "good".
    ASSERT_EQ(failureOf(QStringLiteral("INSERT INTO time_entries (id, duration_seconds, occurred_at, created_at, "
                                       "updated_at) VALUES ('bad', 5, '2024-01-01 soon', '2024-01-01', '2024-01-01')")),
              QString());
    EXPECT_FALSE(m_entries->recent(std::nullopt).hasValue());
    EXPECT_FALSE(m_entries->entries(utc(2023, 1, 1), utc(2025, 1, 1)).hasValue());
}

TEST_F(SQLiteTimeEntryRepositoryTest, RowReadingRefusesTextInNumberColumns)
{
    // SQLite keeps a text that does not look like a number as text even in
    // an INTEGER column; reading must not take it as 0.
    ASSERT_EQ(failureOf(QStringLiteral("INSERT INTO time_entries (id, duration_seconds, billable, occurred_at, "
                                       "created_at, updated_at) VALUES ('x', 'long', 0, '2024-01-01', '2024-01-01', "
                                       "'2024-01-01')")),
              QString());
    auto listed = m_entries->recent(std::nullopt);
    ASSERT_FALSE(listed.hasValue());
    EXPECT_EQ(listed.error().rowDecodingError()->column, QStringLiteral("duration_seconds"));
}

TEST_F(SQLiteTimeEntryRepositoryTest, RefusedUpsertInsideACallersWriteRollsItAllBack)
{
    // Within one write transaction "a" is stored, then "b" is refused for its zero duration;
    // returning that refusal rolls back "a" as well, so no row remains and the error stays a
    // repository error.
    auto merged = queue().write([](Database &db) -> Expected<void, StoreError> {
        if (auto first = upsert(entry(QStringLiteral("a"), utc(2024, 1, 1)), db); !first)
            return first;
        return upsert(entry(QStringLiteral("b"), utc(2024, 1, 1), 0), db);
    });
    ASSERT_FALSE(merged.hasValue());
    EXPECT_NE(merged.error().repositoryError(), nullptr);
    EXPECT_EQ(storedEntries(), 0);
}
