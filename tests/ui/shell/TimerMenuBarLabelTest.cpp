/*
 * Tests the menu-bar clock label against timer sessions published through the fake service. Each
 * case builds a fresh label over the model and points it at a hand-moved clock placed relative to
 * the session's start. It then checks whether the clock shows and what it reads. The label reads
 * time only through the injected wall clock, so setWallClock must come before the checks, and the
 * tests call updateDisplay by hand in place of the ticker.
 */
#include "TimerTestSupport.h"

#include "ui/shell/TimerMenuBarLabel.h"

#include <QTimer>

namespace {

class TimerMenuBarLabelTest : public TimerViewTest
{
};

}

TEST_F(TimerMenuBarLabelTest, ClockShowsWhileTheTimerRunsOrHoldsTime)
{
    // Each case gives the published running flag and carried seconds, the clock's offset, and the
    // expected visibility and text. "paused at 100 h" checks that the hours field grows past two
    // digits: 360000 s gives 100:00:00.
    const struct {
        const char *name;
        bool running;
        qint64 accumulated;
        // Seconds after the session's start (or after now when it has none).
        qint64 at;
        bool visible;
        const char *clock;
    } cases[] = {
        {"idle", false, 0, 0, false, ""},
        {"just started", true, 0, 0, true, "00:00:00"},
        {"running for 75 s", true, 0, 75, true, "00:01:15"},
        {"running with carried time", true, 60, 5, true, "00:01:05"},
        {"start still ahead", true, 0, -10, true, "00:00:00"},
        {"paused at 90 s", false, 90, 500, true, "00:01:30"},
        {"paused at 100 h", false, 360000, 0, true, "100:00:00"},
    };
    makeModel();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        publishTimer({.accumulatedSeconds = testCase.accumulated,
                      .running = testCase.running,
                      .startedAt = testCase.running ? std::optional(service.now()) : std::nullopt});
        // For a running session the clock sits at startedAt plus the offset, so "running with
        // carried time" reads 60 + 5 = 65 s, 00:01:05, and a negative offset shows 00:00:00. A
        // paused session has no start, so the offset is added to the current time and must leave
        // the held value unchanged.
        ManualClock clock{model->timerSession().startedAt.value_or(QDateTime::currentDateTimeUtc()).addSecs(testCase.at)};
        TimerMenuBarLabel label(*model);
        label.setWallClock(clock.reader());
        EXPECT_EQ(label.isClockVisible(), testCase.visible);
        EXPECT_EQ(label.clockText(), QString::fromLatin1(testCase.clock));
    }
}

TEST_F(TimerMenuBarLabelTest, SignedOutIdleShowsTheGlyphAlone)
{
    makeModel(false);
    TimerMenuBarLabel label(*model);
    EXPECT_FALSE(label.isClockVisible());
    EXPECT_TRUE(label.clockText().isEmpty());
}

TEST_F(TimerMenuBarLabelTest, EachTickRecomputesTheSecondsFromTheSession)
{
    makeModel();
    publishTimer({.running = true, .startedAt = service.now()});
    ManualClock clock{*model->timerSession().startedAt};
    TimerMenuBarLabel label(*model);
    label.setWallClock(clock.reader());

    // The ticker is found by its object name, so the label must keep that name for this lookup to
    // succeed.
    auto *ticker = label.findChild<QTimer *>(QStringLiteral("ticker"));
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->interval(), 1000);
    EXPECT_EQ(ticker->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(ticker->isActive());

    // Three one-second steps from the start give 00:00:03, and each step changes the text, so
    // displayChanged fires once per step.
    QSignalSpy changes(&label, &TimerMenuBarLabel::displayChanged);
    for (int tick = 1; tick <= 3; ++tick) {
        clock.now = clock.now.addSecs(1);
        label.updateDisplay();
    }
    EXPECT_EQ(label.clockText(), "00:00:03");
    EXPECT_EQ(changes.count(), 3);

    // Paused: the same value on every tick, and nothing to report.
    publishTimer({.accumulatedSeconds = 42});
    // Paused at 42 s, moving the clock leaves the text unchanged, and the spy shows no signal is
    // sent when nothing changed.
    changes.clear();
    for (int tick = 1; tick <= 3; ++tick) {
        clock.now = clock.now.addSecs(1);
        label.updateDisplay();
    }
    EXPECT_EQ(label.clockText(), "00:00:42");
    EXPECT_EQ(changes.count(), 0);

    // A reset brings the idle session and takes the clock away.
    publishTimer({});
    EXPECT_FALSE(label.isClockVisible());
}
