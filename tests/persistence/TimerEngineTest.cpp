/*
 * Tests for the engine that drives the single stored timer session, run against a file-backed
 * SQLite database. Each test seeds the session through the repository, calls the engine with
 * explicit timestamps, and then reads the stored session back. The stored session is compared with
 * one built by stored(). The time_entries row count shows whether save or reset wrote any work.
 */
#include "persistence/SQLiteProjectRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"
#include "persistence/SQLiteTimerRepository.h"
#include "persistence/TimerEngine.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every timestamp is an offset from this one instant, so the expected sessions can be written out
// exactly.
const QDateTime T = utc(2024, 3, 5, 9);

// Builds both seeded and expected sessions under the one active id. The default project "p" and
// description "design" match what most tests start the engine with.
TimerSession stored(bool running, std::optional<QDateTime> startedAt, qint64 accumulated, const QDateTime &updatedAt,
                    std::optional<QString> projectID = QStringLiteral("p"),
                    const QString &description = QStringLiteral("design"))
{
    return TimerSession{.id = TimerSession::activeID,
                        .running = running,
                        .projectID = projectID,
                        .description = description,
                        .startedAt = startedAt,
                        .accumulatedSeconds = accumulated,
                        .updatedAt = updatedAt};
}

} // namespace

// SetUp creates projects "p" and "q", so sessions can refer to them. Any other project id, such as
// "nobody", has no matching row.
class TimerEngineTest : public FileDatabaseTest {
protected:
    void SetUp() override
    {
        FileDatabaseTest::SetUp();
        m_timer = std::make_shared<SQLiteTimerRepository>(sharedQueue());
        // The engine and the tests share one repository object, so session() reads back exactly
        // what the engine wrote.
        m_engine = std::make_unique<TimerEngine>(m_timer);
        SQLiteProjectRepository projects(sharedQueue());
        // ASSERT_TRUE here aborts SetUp when a project cannot be stored, so no test runs against a
        // half-built database.
        for (const char *id : {"p", "q"})
            ASSERT_TRUE(projects.upsert(Project::make(
                {.id = QString::fromUtf8(id), .name = QString::fromUtf8(id), .archivedAt = std::nullopt})));
    }

    // Relies on the active session being readable; each test either seeds it or has the engine
    // write it first.
    TimerSession session() { return m_timer->active().value(); }
    qint64 entryCount() { return count(QStringLiteral("SELECT COUNT(*) AS n FROM time_entries")); }

    std::shared_ptr<SQLiteTimerRepository> m_timer;
    std::unique_ptr<TimerEngine> m_engine;
};

// Covers three earlier states: idle, running since T-500, and paused with 300 seconds gathered. In
// each case start at T+10 yields running from T+10 with 0 accumulated, so earlier time is dropped
// rather than saved as an entry.
TEST_F(TimerEngineTest, StartRunsFromNowWhateverWasStored)
{
    const TimerSession before[] = {
        stored(false, std::nullopt, 0, T),
        stored(true, T.addSecs(-500), 0, T),
        stored(false, std::nullopt, 300, T),
    };
    for (const TimerSession &s : before) {
        ASSERT_TRUE(m_timer->upsert(s));
        ASSERT_TRUE(m_engine->start(QStringLiteral("q"), QStringLiteral("review"), T.addSecs(10)));
        EXPECT_EQ(session(),
                  stored(true, T.addSecs(10), 0, T.addSecs(10), QStringLiteral("q"), QStringLiteral("review")));
    }
    EXPECT_EQ(entryCount(), 0);
}

TEST_F(TimerEngineTest, PauseHoldsTheElapsedSeconds)
{
    ASSERT_TRUE(m_engine->start(QStringLiteral("p"), QStringLiteral("design"), T));
    // Gives 90.4 seconds of running; the expected 90 shows that partial seconds are dropped when
    // pausing.
    const QDateTime pausedAt = T.addMSecs(90400);
    ASSERT_TRUE(m_engine->pause(pausedAt));
    EXPECT_EQ(session(), stored(false, std::nullopt, 90, pausedAt));
}

// Pausing an idle or already paused session, or resuming a running one, must leave the stored row
// untouched. This holds even for updatedAt, and even when resume names a different project and
// description.
TEST_F(TimerEngineTest, PauseAndResumeThatDoNothingWriteNothing)
{
    struct Case {
        const char *name;
        TimerSession before;
        bool pause;
    };
    const Case cases[] = {
        {"pause idle", stored(false, std::nullopt, 0, T), true},
        {"pause paused", stored(false, std::nullopt, 90, T), true},
        {"resume running", stored(true, T, 12, T), false},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(m_timer->upsert(c.before));
        if (c.pause)
            ASSERT_TRUE(m_engine->pause(T.addSecs(60))) << c.name;
        else
            ASSERT_TRUE(m_engine->resume(QStringLiteral("q"), QStringLiteral("other"), T.addSecs(60))) << c.name;
        // Comparing the whole session, updatedAt included (still T, not T+60), shows that nothing
        // was written.
        EXPECT_EQ(session(), c.before) << c.name;
    }
}

// Resume at u = T+3600 keeps the 90 gathered seconds and counts again from u, so ten seconds later
// elapsedSeconds gives 90 + 10 = 100.
TEST_F(TimerEngineTest, ResumeRunsAgainKeepingTheGatheredSeconds)
{
    ASSERT_TRUE(m_timer->upsert(stored(false, std::nullopt, 90, T)));
    const QDateTime u = T.addSecs(3600);
    ASSERT_TRUE(m_engine->resume(std::nullopt, std::nullopt, u));
    EXPECT_EQ(session(), stored(true, u, 90, u));
    EXPECT_EQ(session().elapsedSeconds(u.addSecs(10)), 100);
}

// A nullopt argument leaves that field as stored, and a value replaces it. The third case shows
// that an empty QString is a value and clears the description, unlike nullopt.
TEST_F(TimerEngineTest, ResumeReplacesOnlyWhatIsGiven)
{
    struct Case {
        std::optional<QString> projectID;
        std::optional<QString> description;
        std::optional<QString> expectedProject;
        QString expectedDescription;
    };
    const Case cases[] = {
        {QStringLiteral("q"), std::nullopt, QStringLiteral("q"), QStringLiteral("design")},
        {std::nullopt, QStringLiteral("notes"), QStringLiteral("p"), QStringLiteral("notes")},
        {QStringLiteral("q"), QString(), QStringLiteral("q"), QString()},
        {std::nullopt, std::nullopt, QStringLiteral("p"), QStringLiteral("design")},
    };
    for (const Case &c : cases) {
        // Reseeding on every pass makes each case start from project "p", description "design" and
        // 5 seconds.
        ASSERT_TRUE(m_timer->upsert(stored(false, std::nullopt, 5, T)));
        ASSERT_TRUE(m_engine->resume(c.projectID, c.description, T.addSecs(1)));
        EXPECT_EQ(session().projectID, c.expectedProject);
        EXPECT_EQ(session().description, c.expectedDescription);
    }
}

// A session with nothing gathered resumes exactly as a fresh start would: from the resume time
// with 0 accumulated.
TEST_F(TimerEngineTest, ResumeOnAnIdleSessionStartsFromZero)
{
    ASSERT_TRUE(m_timer->upsert(stored(false, std::nullopt, 0, T)));
    ASSERT_TRUE(m_engine->resume(std::nullopt, std::nullopt, T.addSecs(5)));
    EXPECT_EQ(session(), stored(true, T.addSecs(5), 0, T.addSecs(5)));
}

// Reset clears the project to nullopt and the description to empty, stamps updatedAt with the
// reset time, and writes no entry.
TEST_F(TimerEngineTest, ResetLeavesIdleWithoutAnEntry)
{
    ASSERT_TRUE(m_engine->start(QStringLiteral("p"), QStringLiteral("design"), T));
    ASSERT_TRUE(m_engine->reset(T.addSecs(600)));
    EXPECT_EQ(session(), stored(false, std::nullopt, 0, T.addSecs(600), std::nullopt, QString()));
    EXPECT_EQ(entryCount(), 0);
}

// A 999 ms run truncates to 0 seconds. Save then succeeds holding no entry, yet still clears the
// session. A 75 second run yields one 75 second entry, and the entry repository returns that same
// entry.
TEST_F(TimerEngineTest, SaveMakesAnEntryOnlyForOneSecondOrMore)
{
    ASSERT_TRUE(m_engine->start(QStringLiteral("p"), QStringLiteral("design"), T));
    // The outer value() is the successful result; the inner optional is empty because no entry was
    // made.
    EXPECT_EQ(m_engine->save(T.addMSecs(999)).value(), std::nullopt);
    EXPECT_EQ(entryCount(), 0);
    EXPECT_EQ(session(), stored(false, std::nullopt, 0, T.addMSecs(999), std::nullopt, QString()));

    ASSERT_TRUE(m_engine->start(QStringLiteral("p"), QStringLiteral("design"), T));
    auto saved = m_engine->save(T.addSecs(75));
    ASSERT_TRUE(saved.hasValue());
    ASSERT_TRUE(saved.value().has_value());
    EXPECT_EQ(saved.value()->durationSeconds, 75);
    EXPECT_EQ(SQLiteTimeEntryRepository(sharedQueue()).recent(std::nullopt).value(), QList<TimeEntry>{*saved.value()});
}

// Starting with a project that has no row fails. The failure carries the database's own result
// code, and the stored session stays as it was.
TEST_F(TimerEngineTest, FailuresArePassedOnAndStoreNothing)
{
    ASSERT_TRUE(m_engine->start(QStringLiteral("p"), QStringLiteral("design"), T));
    const TimerSession before = session();
    auto started = m_engine->start(QStringLiteral("nobody"), QStringLiteral("x"), T.addSecs(5));
    ASSERT_FALSE(started.hasValue());
    EXPECT_EQ(started.error().databaseError()->resultCode(), 19);
    ASSERT_TRUE(m_engine->pause(T.addSecs(6)));
    auto resumed = m_engine->resume(QStringLiteral("nobody"), std::nullopt, T.addSecs(7));
    ASSERT_FALSE(resumed.hasValue());
    // The failed resume leaves the session as pause wrote it: paused with the 6 seconds run from T
    // to T+6.
    EXPECT_EQ(session(), stored(false, std::nullopt, 6, T.addSecs(6)));
    // Shows that the successful pause between the two failures did change the stored session.
    EXPECT_NE(before, session());
}
