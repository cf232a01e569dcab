/*
 * Checks TimerSession's idle defaults, elapsedSeconds for running and paused sessions, and its
 * JSON keys and reading. elapsedSeconds adds the whole seconds since startedAt to
 * accumulatedSeconds only while running with a start. It cuts fractions toward zero, saturates at
 * the qint64 maximum, and holds a running total with a start at zero or above.
 */
#include "domain/TimerSession.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'709'647'629'000, Qt::UTC);

TEST(TimerSessionTest, IdleSessionShowsNothing)
{
    const TimerSession idle;
    EXPECT_EQ(idle.id, QStringLiteral("active"));
    EXPECT_EQ(idle.id, TimerSession::activeID);
    EXPECT_FALSE(idle.running);
    EXPECT_EQ(idle.projectID, std::nullopt);
    EXPECT_EQ(idle.description, QString());
    EXPECT_EQ(idle.startedAt, std::nullopt);
    EXPECT_EQ(idle.accumulatedSeconds, 0);
    // updatedAt is taken from the clock at construction, so it is only checked to lie within a
    // minute of now.
    EXPECT_LE(qAbs(idle.updatedAt.msecsTo(QDateTime::currentDateTimeUtc())), 60'000);
    // An idle session is not running, so its reading stays 0 even decades away from t0.
    for (const QDateTime &at : {t0, t0.addYears(-30), t0.addYears(30)})
        EXPECT_EQ(idle.elapsedSeconds(at), 0);
}

struct ElapsedCase {
    const char *name;
    bool running;
    std::optional<QDateTime> startedAt;
    qint64 accumulatedSeconds;
    QDateTime at;
    qint64 expected;
};

TEST(TimerSessionTest, ElapsedSecondsOfRunningAndPausedSessions)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    // Traced: 120 + 59.9 s gives 179, and 10 - 2.7 s gives 8 where a floor would give 7. 10 - 15 s
    // gives -5, held at 0. The far-apart instants span about max milliseconds, roughly max/1000
    // seconds, which pushes max-1 to max.
    const ElapsedCase cases[] = {
        {"running, 59.9 s counts 59", true, t0, 120, t0.addMSecs(59'900), 179},
        {"running, 60 s", true, t0, 120, t0.addSecs(60), 180},
        {"start after now cuts toward zero", true, t0, 10, t0.addMSecs(-2'700), 8},
        {"floor at zero", true, t0, 10, t0.addSecs(-15), 0},
        {"fraction before start", true, t0, 0, t0.addMSecs(-400), 0},
        {"paused ignores its start", false, t0, 300, t0.addSecs(1000), 300},
        {"running without a start", true, std::nullopt, 42, t0.addSecs(1000), 42},
        {"paused negative stays", false, std::nullopt, -5, t0, -5},
        {"sum saturates", true, t0, max, t0.addSecs(10), max},
        {"instants far apart", true, QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 2, Qt::UTC), max - 1,
         QDateTime::fromMSecsSinceEpoch(max / 2, Qt::UTC), max},
        {"invalid instant counts no interval", true, t0, 7, QDateTime(), 7},
    };
    for (const ElapsedCase &c : cases) {
        const TimerSession session{.running = c.running, .startedAt = c.startedAt, .accumulatedSeconds = c.accumulatedSeconds};
        EXPECT_EQ(session.elapsedSeconds(c.at), c.expected) << c.name;
    }
}

TEST(TimerSessionTest, IdleSessionWritesOnlyItsPresentKeys)
{
    EXPECT_EQ(TimerSession().toJson().keys(),
              (QStringList{"accumulated_seconds", "description", "id", "running", "updated_at"}));
}

TEST(TimerSessionTest, ReadsNullProjectAndMissingStartAsNone)
{
    // Written from a running session with a project and a start, then edited so the project is
    // null and the start missing.
    QJsonObject object = TimerSession{.running = true, .projectID = "P1", .startedAt = t0, .updatedAt = t0}.toJson();
    object.insert(QStringLiteral("project_id"), QJsonValue::Null);
    object.remove(QStringLiteral("started_at"));
    const Expected<TimerSession, DecodingError> read = TimerSession::fromJson(object);
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(read->projectID, std::nullopt);
    EXPECT_EQ(read->startedAt, std::nullopt);
    EXPECT_TRUE(read->running); // a running session without a start is taken as written

    // The integer 1 in place of a boolean makes the whole read fail.
    object.insert(QStringLiteral("running"), 1);
    EXPECT_FALSE(TimerSession::fromJson(object).hasValue());
}

} // namespace
