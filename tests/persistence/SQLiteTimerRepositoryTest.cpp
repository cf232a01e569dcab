/*
 * Tests the timer repository, which keeps one session row under TimerSession::activeID and can
 * turn it into a time entry. active answers an idle session without writing anything when the row
 * is absent. saveActiveTimer(now) adds the accumulated seconds to the time run since startedAt
 * and, if that reaches one second, stores a new entry; either way it resets the session to idle.
 * clear resets the session without making an entry. SetUp creates project "p" so sessions may
 * refer to it, and the entry repository reads back what a save stored.
 */
#include "persistence/RecordRows.h"
#include "persistence/SQLiteProjectRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"
#include "persistence/SQLiteTimerRepository.h"

#include "PersistenceTestSupport.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace {

// A fixed "now" passed to saveActiveTimer and clear, so durations and timestamps can be compared
// exactly.
const QDateTime kNow = utc(2024, 3, 5, 10, 30);

// Builds an active-id session described as "writing", last updated at 09:00, half an hour before
// kNow.
TimerSession session(bool running, std::optional<QDateTime> startedAt, qint64 accumulated,
                     std::optional<QString> projectID = std::nullopt)
{
    return TimerSession{.id = TimerSession::activeID,
                        .running = running,
                        .projectID = projectID,
                        .description = QStringLiteral("writing"),
                        .startedAt = startedAt,
                        .accumulatedSeconds = accumulated,
                        .updatedAt = utc(2024, 3, 5, 9)};
}

// An idle session has every field empty, false or zero except updatedAt, which the caller passes
// as the time of the reset.
bool isIdle(const TimerSession &s, const QDateTime &updatedAt)
{
    return s == TimerSession{.id = TimerSession::activeID,
                             .running = false,
                             .projectID = std::nullopt,
                             .description = QString(),
                             .startedAt = std::nullopt,
                             .accumulatedSeconds = 0,
                             .updatedAt = updatedAt};
}

} // namespace

class SQLiteTimerRepositoryTest : public FileDatabaseTest {
protected:
    void SetUp() override
    {
        FileDatabaseTest::SetUp();
        m_timer = std::make_unique<SQLiteTimerRepository>(sharedQueue());
        m_entries = std::make_unique<SQLiteTimeEntryRepository>(sharedQueue());
        SQLiteProjectRepository projects(sharedQueue());
        ASSERT_TRUE(projects.upsert(
            Project::make({.id = QStringLiteral("p"), .name = QStringLiteral("P"), .archivedAt = std::nullopt})));
    }
    qint64 storedSessions() { return count(QStringLiteral("SELECT COUNT(*) AS n FROM timer_sessions")); }

    std::unique_ptr<SQLiteTimerRepository> m_timer;
    std::unique_ptr<SQLiteTimeEntryRepository> m_entries;
};

TEST_F(SQLiteTimerRepositoryTest, ActiveOnAnEmptyTableIsIdleAndStoresNothing)
{
    // With no stored row, active stamps the idle session with the current time, so it can't be
    // earlier than a time taken before the call.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const TimerSession idle = m_timer->active().value();
    EXPECT_TRUE(isIdle(idle, idle.updatedAt));
    EXPECT_GE(idle.updatedAt, before);
    EXPECT_EQ(storedSessions(), 0);
}

TEST_F(SQLiteTimerRepositoryTest, StoredSessionComesBackEqual)
{
    const TimerSession stored = session(true, utc(2024, 3, 5, 9, 0, 0, 125), 30, QStringLiteral("p"));
    ASSERT_TRUE(m_timer->upsert(stored));
    EXPECT_EQ(m_timer->active().value(), stored);
}

TEST_F(SQLiteTimerRepositoryTest, SaveOnAnEmptyTableStoresTheIdleSession)
{
    // An empty table gives nothing to turn into an entry, so the save answers nullopt yet still
    // writes the idle row.
    EXPECT_EQ(m_timer->saveActiveTimer(kNow).value(), std::nullopt);
    EXPECT_EQ(storedSessions(), 1);
    EXPECT_TRUE(isIdle(m_timer->active().value(), kNow));
}

TEST_F(SQLiteTimerRepositoryTest, SaveTurnsTheElapsedTimeIntoAnEntry)
{
    struct Case {
        const char *name;
        TimerSession session;
        qint64 duration;
        std::optional<QDateTime> startedAt;
        QDateTime occurredAt;
    };
    // Running: 90.4 s elapsed plus 30 accumulated is 120.4 s, giving 120, with start and
    // occurrence at the start time. Paused: only the 45 accumulated seconds count, there is no
    // start, and the entry occurs at now. Resumed: 10:00 to 10:30 is 1800 s, plus 600 gives 2400.
    const QDateTime runningSince = kNow.addMSecs(-90400);
    const Case cases[] = {
        {"running", session(true, runningSince, 30, QStringLiteral("p")), 120, runningSince, runningSince},
        {"paused", session(false, std::nullopt, 45), 45, std::nullopt, kNow},
        {"resumed", session(true, utc(2024, 3, 5, 10), 600), 2400, utc(2024, 3, 5, 10), utc(2024, 3, 5, 10)},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(m_timer->upsert(c.session)) << c.name;
        auto saved = m_timer->saveActiveTimer(kNow);
        ASSERT_TRUE(saved.hasValue()) << c.name;
        ASSERT_TRUE(saved.value().has_value()) << c.name;
        const TimeEntry &entry = *saved.value();
        // The new entry's id must be an uppercase 36-character UUID string.
        EXPECT_EQ(entry.id.size(), 36) << c.name;
        EXPECT_EQ(entry.id, entry.id.toUpper()) << c.name;
        EXPECT_FALSE(QUuid::fromString(entry.id).isNull()) << c.name;
        // The entry takes the session's project and description, is not billable, has rate zero,
        // and uses now as its end, creation and update time.
        EXPECT_EQ(entry, (TimeEntry{.id = entry.id,
                                    .projectID = c.session.projectID,
                                    .description = QStringLiteral("writing"),
                                    .startedAt = c.startedAt,
                                    .endedAt = kNow,
                                    .durationSeconds = c.duration,
                                    .occurredAt = c.occurredAt,
                                    .billable = false,
                                    .hourlyRateCents = 0,
                                    .createdAt = kNow,
                                    .updatedAt = kNow}))
            << c.name;
        const QList<TimeEntry> stored = m_entries->recent(1).value();
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0], entry) << c.name;
        EXPECT_TRUE(isIdle(m_timer->active().value(), kNow)) << c.name;
        // Removed so that recent(1) in the next case sees only that case's entry.
        ASSERT_TRUE(m_entries->remove(entry.id));
    }
}

TEST_F(SQLiteTimerRepositoryTest, SaveUnderOneSecondMakesNoEntry)
{
    // 0.6 s elapsed with nothing accumulated is under one second, so no entry is made, but the
    // session is still reset to idle.
    ASSERT_TRUE(m_timer->upsert(session(true, kNow.addMSecs(-600), 0)));
    EXPECT_EQ(m_timer->saveActiveTimer(kNow).value(), std::nullopt);
    EXPECT_TRUE(m_entries->recent(std::nullopt).value().isEmpty());
    EXPECT_TRUE(isIdle(m_timer->active().value(), kNow));
}

TEST_F(SQLiteTimerRepositoryTest, FailedSaveStoresNothing)
{
    // A session that names a project deleted behind the store's back (foreign
    // keys were off) cannot become an entry; the session must stay as it was.
    const TimerSession orphan = session(true, kNow.addSecs(-100), 0, QStringLiteral("gone"));
    // This runs outside a transaction because SQLite ignores a change to foreign_keys inside one;
    // enforcement is turned back on before the result is returned.
    auto planted = queue().writeWithoutTransaction([&](Database &db) -> Expected<void, StoreError> {
        if (auto off = db.execute(QStringLiteral("PRAGMA foreign_keys = OFF")); !off)
            return Unexpected{off.error()};
        auto stored = upsert(orphan, db);
        if (auto on = db.execute(QStringLiteral("PRAGMA foreign_keys = ON")); !on)
            return Unexpected{on.error()};
        return stored;
    });
    ASSERT_TRUE(planted);

    // The entry would refer to "gone" and fails its foreign key check; nothing is stored and the
    // planted session is left exactly as it was.
    auto saved = m_timer->saveActiveTimer(kNow);
    ASSERT_FALSE(saved.hasValue());
    EXPECT_NE(saved.error().databaseError(), nullptr);
    EXPECT_TRUE(m_entries->recent(std::nullopt).value().isEmpty());
    EXPECT_EQ(m_timer->active().value(), orphan);
}

TEST_F(SQLiteTimerRepositoryTest, ClearLeavesTheIdleSession)
{
    ASSERT_TRUE(m_timer->upsert(session(true, kNow.addSecs(-500), 10)));
    ASSERT_TRUE(m_timer->clear(kNow));
    EXPECT_TRUE(isIdle(m_timer->active().value(), kNow));
    EXPECT_TRUE(m_entries->recent(std::nullopt).value().isEmpty());

    const QDateTime before = QDateTime::currentDateTimeUtc();
    // Without an argument, clear stamps the current time.
    ASSERT_TRUE(m_timer->clear());
    EXPECT_GE(m_timer->active().value().updatedAt, before);
}

TEST_F(SQLiteTimerRepositoryTest, StorageRefusalsOfASession)
{
    // Both refusals come from the schema: an unknown project by foreign key, and a negative
    // accumulated time by a CHECK constraint.
    auto unknownProject = m_timer->upsert(session(false, std::nullopt, 0, QStringLiteral("nobody")));
    ASSERT_FALSE(unknownProject.hasValue());
    EXPECT_EQ(unknownProject.error().databaseError()->message, QStringLiteral("FOREIGN KEY constraint failed"));
    auto negative = m_timer->upsert(session(false, std::nullopt, -1));
    ASSERT_FALSE(negative.hasValue());
    EXPECT_EQ(negative.error().databaseError()->message,
              QStringLiteral("CHECK constraint failed: accumulated_seconds >= 0"));
    EXPECT_EQ(storedSessions(), 0);
}

TEST_F(SQLiteTimerRepositoryTest, ActiveReadsOnlyTheActiveRow)
{
    // A row stored under another id is ignored by active, which answers an idle session rather
    // than that running one.
    TimerSession other = session(true, kNow, 5);
    other.id = QStringLiteral("other");
    ASSERT_TRUE(m_timer->upsert(other));
    EXPECT_EQ(storedSessions(), 1);
    EXPECT_FALSE(m_timer->active().value().running);
}
