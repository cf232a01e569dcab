/*
 * Checks DurationFormatter's two texts. clock gives hours:minutes:seconds, with hours not wrapped
 * at 24. compact gives whole minutes, with an hours part from one hour up.
 */
#include "domain/DurationFormatter.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct DurationCase {
    qint64 seconds;
    const char *clock;
    const char *compact;
};

// Negative input, down to the qint64 minimum, reads as zero. 7500 is 2×3600 + 5×60, so it gives
// "02:05:00" and "2h 5m"; compact drops the seconds. 7730941132800 / 3600 = 2147483648 hours. The
// qint64 maximum, 9223372036854775807, is 2562047788015215 hours plus 1807 seconds, that is 30
// minutes 7 seconds.
const DurationCase durationCases[] = {
    {-5, "00:00:00", "0m"},
    {std::numeric_limits<qint64>::min(), "00:00:00", "0m"},
    {0, "00:00:00", "0m"},
    {59, "00:00:59", "0m"},
    {60, "00:01:00", "1m"},
    {119, "00:01:59", "1m"},
    {3599, "00:59:59", "59m"},
    {3600, "01:00:00", "1h 0m"},
    {3660, "01:01:00", "1h 1m"},
    {7500, "02:05:00", "2h 5m"},
    {86399, "23:59:59", "23h 59m"},
    {86400, "24:00:00", "24h 0m"},
    {90061, "25:01:01", "25h 1m"},
    {360000, "100:00:00", "100h 0m"},
    // Past 2^31 hours the hours are still written in full.
    {7730941132800, "2147483648:00:00", "2147483648h 0m"},
    {std::numeric_limits<qint64>::max(), "2562047788015215:30:07", "2562047788015215h 30m"},
};

TEST(DurationFormatterTest, ClockAndCompactTexts)
{
    const DurationFormatter formatter;
    for (const DurationCase &c : durationCases) {
        EXPECT_EQ(formatter.clock(c.seconds), QLatin1String(c.clock)) << c.seconds;
        EXPECT_EQ(formatter.compact(c.seconds), QLatin1String(c.compact)) << c.seconds;
    }
}

} // namespace
