/*
 * Checks how a service timer record converts to the app's timer session. A stopped timer keeps its
 * elapsed seconds as accumulated time and drops its start. A running one takes the conversion
 * moment as its start, so later elapsed time counts on from there rather than from the service's
 * start. An absent description becomes an empty string, a numeric project id becomes its decimal
 * text, and negative or zero values pass through unchanged.
 */
#include "api/APITimer.h"

#include <gtest/gtest.h>

namespace {

// A fixed service timestamp, so the updatedAt passed through can be compared exactly.
const QDateTime serviceUpdate = QDateTime::fromMSecsSinceEpoch(1772719629250, Qt::UTC);

TEST(APITimerTest, AStoppedTimerConvertsWithoutReadingTheClock)
{
    const APITimer timer{.description = std::nullopt, .projectID = std::nullopt, .elapsedSeconds = 90,
                         .startedAt = serviceUpdate, .running = false, .updatedAt = serviceUpdate};
    const TimerSession session = timer.domain();
    EXPECT_EQ(session, (TimerSession{.id = QStringLiteral("active"), .running = false, .projectID = std::nullopt,
                                     .description = QString(), .startedAt = std::nullopt, .accumulatedSeconds = 90,
                                     .updatedAt = serviceUpdate}));
    // A second conversion equals the first, which holds only because the stopped path reads no
    // clock.
    EXPECT_EQ(timer.domain(), session);
}

TEST(APITimerTest, ARunningTimerCountsOnFromTheMomentOfConversion)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const APITimer timer{.description = QStringLiteral("Write"), .projectID = 42, .elapsedSeconds = 30,
                         .startedAt = now.addSecs(-3600), .running = true, .updatedAt = serviceUpdate};
    const TimerSession session = timer.domain(now);
    EXPECT_EQ(session.projectID, QStringLiteral("42"));
    EXPECT_EQ(session.description, QStringLiteral("Write"));
    EXPECT_EQ(session.startedAt, now);
    EXPECT_EQ(session.accumulatedSeconds, 30);
    EXPECT_EQ(session.updatedAt, serviceUpdate);
    // Worked: 30 accumulated seconds plus 5.9 s since the start give 35, so part seconds are
    // dropped, not rounded up.
    EXPECT_EQ(session.elapsedSeconds(now.addMSecs(5900)), 35);

    // Two conversions at two moments differ.
    EXPECT_NE(timer.domain(now), timer.domain(now.addMSecs(1)));
    // Without an argument the current time is used, so the start can be no earlier than the moment
    // read just before.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const TimerSession fresh = timer.domain();
    ASSERT_TRUE(fresh.startedAt.has_value());
    EXPECT_GE(*fresh.startedAt, before);
}

TEST(APITimerTest, ConvertsEdgeValuesUnchanged)
{
    // A negative elapsed value, a negative project id and a zero id all pass through as given; an
    // empty and an absent description both end as an empty string.
    const struct {
        std::optional<QString> description;
        std::optional<qint64> projectID;
        qint64 elapsed;
        QString expectedDescription;
        std::optional<QString> expectedProject;
    } cases[] = {
        {QString(), std::nullopt, -5, QString(), std::nullopt},
        {std::nullopt, -7, 0, QString(), QStringLiteral("-7")},
        {QStringLiteral("x"), 0, 12, QStringLiteral("x"), QStringLiteral("0")},
    };
    for (const auto &c : cases) {
        const APITimer timer{.description = c.description, .projectID = c.projectID, .elapsedSeconds = c.elapsed,
                             .startedAt = std::nullopt, .running = true, .updatedAt = serviceUpdate};
        const TimerSession session = timer.domain(serviceUpdate);
        EXPECT_EQ(session.description, c.expectedDescription);
        EXPECT_EQ(session.projectID, c.expectedProject);
        EXPECT_EQ(session.accumulatedSeconds, c.elapsed);
        // The service gives no start here, yet a running timer still takes the conversion moment.
        EXPECT_EQ(session.startedAt, serviceUpdate);
    }
}

} // namespace
