/*
 * Drives MonotonicClock through a hand-moved time source and checks the whole seconds it reports,
 * then checks the real boot-time source. Each case builds a fresh ManualClock and MonotonicClock,
 * so no state carries between cases. It then runs the steps in order: an optional reset, an
 * advance of the source, and a reading compared with the expected count.
 */
#include "domain/MonotonicClock.h"

#include <gtest/gtest.h>

#include <QList>

#include <limits>

namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct ManualClock {
    // Shared so the lambda from source() and advance() see one counter. It starts at 5h, so a step
    // of -5s still leaves the source positive.
    std::shared_ptr<std::chrono::nanoseconds> now = std::make_shared<std::chrono::nanoseconds>(5h);
    MonotonicClock::Now source() const
    {
        return [now = now] { return *now; };
    }
    void advance(std::chrono::nanoseconds by) { *now += by; }
};

struct Step {
    std::optional<qint64> resetTo; // reset before advancing
    std::chrono::nanoseconds advance;
    qint64 expected;
};

struct ClockCase {
    const char *name;
    QList<Step> steps;
};

TEST(MonotonicClockTest, CountsWholeSecondsFromTheBaseCount)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    // Readings add whole elapsed seconds to the reset count and stay within 0..max. For example, a
    // reset to -10 then 13s gives -10+13 = 3, max-1 plus 10s stays max, and 2 minus 5s gives 0.
    const ClockCase cases[] = {
        {"new clock", {{std::nullopt, 0ns, 0}, {std::nullopt, 999ms, 0}, {std::nullopt, 1ms, 1}, {std::nullopt, 999ms, 1}}},
        {"reset to 120", {{120, 0ns, 120}, {std::nullopt, 5s, 125}}},
        {"reset to -10", {{-10, 0ns, 0}, {std::nullopt, 10s, 0}, {std::nullopt, 3s, 3}}},
        {"reset restarts the base instant", {{std::nullopt, 50s, 50}, {7, 0ns, 7}, {std::nullopt, 1500ms, 8}}},
        {"near the limit it holds", {{max - 1, 0ns, max - 1}, {std::nullopt, 10s, max}}},
        {"clock going back reads no lower than 0", {{2, 0ns, 2}, {std::nullopt, -5s, 0}}},
    };
    for (const ClockCase &c : cases) {
        ManualClock manual;
        MonotonicClock clock(manual.source());
        for (qsizetype i = 0; i < c.steps.size(); ++i) {
            const Step &step = c.steps[i];
            if (step.resetTo)
                clock.reset(*step.resetTo);
            manual.advance(step.advance);
            EXPECT_EQ(clock.elapsedSeconds(), step.expected) << c.name << ", step " << i;
        }
    }
}

TEST(MonotonicClockTest, BootTimeClockNeverGoesBack)
{
    const auto first = MonotonicClock::bootTimeNow();
    const auto second = MonotonicClock::bootTimeNow();
    EXPECT_GT(first.count(), 0);
    EXPECT_LE(first, second);
    const MonotonicClock clock;
    EXPECT_GE(clock.elapsedSeconds(), 0);
}

} // namespace
