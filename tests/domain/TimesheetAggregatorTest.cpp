/*
 * Checks how TimesheetAggregator places time entries into local weeks and days, and how it sums
 * durations and billable amounts. The zone tests run each case under two zones that change for
 * daylight saving, and compare the returned bounds with local midnights. A separate test covers a
 * calendar day that the zone skipped. The sums tests fix the zone to UTC, so only the arithmetic
 * is at stake: per-entry rounding, saturation at the qint64 limits, and the order of project rows.
 */
#include "domain/TimesheetAggregator.h"

#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <time.h>

#include <limits>

namespace {

// Builds a wall-clock time in whatever zone the process has at the moment, so one date gives a
// different instant under each parameter. QDateTime equality compares instants, so these values
// match the aggregator's results whatever their time spec.
QDateTime local(QDate date, QTime time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::LocalTime);
}

qint64 hoursBetween(const QDateTime &from, const QDateTime &to)
{
    // Integer division; every span measured here is a whole number of hours, e.g. 601200 seconds
    // for a 167-hour week.
    return from.secsTo(to) / 3600;
}

// Start and end stay empty, so occurredAt in UTC is the only instant an entry carries. Every entry
// shares the id "E", so any sum that counts two entries shows that equal ids are not merged.
TimeEntry entry(std::optional<QString> projectID, qint64 seconds, const QDateTime &at, bool billable = false,
                qint64 rate = 0)
{
    return TimeEntry{.id = QStringLiteral("E"), .projectID = std::move(projectID), .startedAt = std::nullopt,
                     .endedAt = std::nullopt, .durationSeconds = seconds, .occurredAt = at.toUTC(),
                     .billable = billable, .hourlyRateCents = rate};
}

// Weeks across the spring and autumn changes of one zone.
struct ZoneCase {
    const char *zone;
    QDate springMonday; // the Monday of the week whose Sunday loses an hour
    QDate springSunday; // the day that loses an hour
    QDate autumnMonday; // the Monday of the week whose Sunday gains an hour
};

class TimesheetZoneTest : public ::testing::TestWithParam<ZoneCase> {
protected:
    // Holding a ScopedTimeZone for the parameter's zone keeps that zone for the whole test body.
    // Resetting it in TearDown ends its scope before the next parameter's SetUp.
    void SetUp() override { m_zone = std::make_unique<ScopedTimeZone>(GetParam().zone); }
    void TearDown() override { m_zone.reset(); }

private:
    std::unique_ptr<ScopedTimeZone> m_zone;
};

struct WeekCase {
    const char *name;
    // The instant whose week is asked for, written as local time and converted to UTC at the call.
    QDateTime containing;
    WeekStart weekStart;
    // The local date whose midnight must start the week; the week ends at the midnight seven local
    // days later.
    QDate firstDay;
    // Length of the week in hours: 167 when it holds the spring Sunday, 169 when it holds the
    // autumn one, 168 otherwise.
    qint64 hours;
};

TEST_P(TimesheetZoneTest, WeekIntervalRunsFromLocalMidnightForSevenLocalDays)
{
    const ZoneCase &zone = GetParam();
    // Qt must see the zone set above, or nothing below means anything.
    ASSERT_EQ(local(zone.springSunday).secsTo(local(zone.springSunday.addDays(1))), 23 * 3600);

    // "last instant before Monday" is one millisecond before Monday midnight, so it falls in the
    // previous Monday week, which holds no change and lasts 168 hours. The last Sunday-week case
    // starts the day before autumnMonday and ends at the long Sunday's midnight, before the extra
    // hour.
    const WeekCase cases[] = {
        {"midweek", local(zone.springMonday.addDays(2), QTime(12, 0)), WeekStart::monday, zone.springMonday, 167},
        {"Sunday in a Monday week", local(zone.springSunday, QTime(12, 0)), WeekStart::monday, zone.springMonday, 167},
        {"Sunday starts its own Sunday week", local(zone.springSunday, QTime(12, 0)), WeekStart::sunday,
         zone.springSunday, 167},
        {"first instant of a Monday", local(zone.springMonday), WeekStart::monday, zone.springMonday, 167},
        {"last instant before Monday", local(zone.springMonday).addMSecs(-1), WeekStart::monday,
         zone.springMonday.addDays(-7), 168},
        {"autumn", local(zone.autumnMonday.addDays(6), QTime(23, 59)), WeekStart::monday, zone.autumnMonday, 169},
        {"autumn, Sunday start on the long day", local(zone.autumnMonday.addDays(6), QTime(12, 0)), WeekStart::sunday,
         zone.autumnMonday.addDays(6), 169},
        {"the Sunday week before the long day", local(zone.autumnMonday.addDays(1), QTime(1, 0)), WeekStart::sunday,
         zone.autumnMonday.addDays(-1), 168},
    };
    const TimesheetAggregator aggregator;
    for (const WeekCase &c : cases) {
        SCOPED_TRACE(c.name);
        // weekInterval receives a UTC instant, so the local week has to come from converting it
        // back in the current zone.
        const TimesheetAggregator::WeekInterval week = aggregator.weekInterval(c.containing.toUTC(), c.weekStart);
        EXPECT_EQ(week.start, local(c.firstDay));
        EXPECT_EQ(week.end, local(c.firstDay.addDays(7)));
        // A bound computed as start plus 168 hours would be an hour off on both the spring and the
        // autumn weeks; this line catches that.
        EXPECT_EQ(hoursBetween(week.start, week.end), c.hours);
    }
}

TEST_P(TimesheetZoneTest, DaysAreLocalDaysAndTheWeekIsHalfOpen)
{
    const ZoneCase &zone = GetParam();
    const QDateTime start = local(zone.springMonday);
    const QDateTime end = local(zone.springMonday.addDays(7));
    const QList<TimeEntry> entries = {
        entry("P1", 100, start),                                       // first instant: day 0
        entry("P1", 200, end),                                         // the next week's
        entry("P1", 400, end.addMSecs(-1)),                            // last instant: day 6
        entry("P1", 800, start.addMSecs(-1)),                          // the week before
        entry("P1", 1600, local(zone.springSunday, QTime(23, 30))),    // late on the short day: day 6
        entry("P1", 3200, local(zone.springMonday.addDays(5), QTime(23, 59, 59))), // Saturday: day 5
    };
    // The reference instant is Thursday midnight of the same week, so the result must not depend
    // on it being the week's start.
    const TimesheetSummary summary = TimesheetAggregator().summarize(entries, start.addDays(3), WeekStart::monday);

    EXPECT_EQ(summary.weekStart, start);
    EXPECT_EQ(summary.weekEnd, end);
    ASSERT_EQ(summary.dayTotals.size(), 7);
    // Day 0 gets only the 100 at the start. The 200 at the end and the 800 just before the start
    // lie outside the half-open week. Day 5 gets the 3200 at Saturday 23:59:59. Day 6 gets 400 +
    // 1600 = 2000, because the short Sunday still ends at the next Monday's midnight.
    const qint64 expectedDays[7] = {100, 0, 0, 0, 0, 3200, 400 + 1600};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(summary.dayTotals[k].day, local(zone.springMonday.addDays(k))) << k;
        // Each day row is identified by its own start instant.
        EXPECT_EQ(summary.dayTotals[k].id(), summary.dayTotals[k].day);
        EXPECT_EQ(summary.dayTotals[k].durationSeconds, expectedDays[k]) << k;
    }
    // 5300 seconds: the two entries outside the week add nothing to the total either.
    EXPECT_EQ(summary.totalSeconds, 100 + 400 + 1600 + 3200);
    ASSERT_EQ(summary.projectTotals.size(), 1);
    // A project's per-day seconds are keyed by the same local day starts as the day rows.
    EXPECT_EQ(summary.projectTotals[0].daySeconds.value(local(zone.springSunday)), 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimesheetZoneTest,
    ::testing::Values(ZoneCase{"Europe/Berlin", QDate(2024, 3, 25), QDate(2024, 3, 31), QDate(2024, 10, 21)},
                      ZoneCase{"America/New_York", QDate(2024, 3, 4), QDate(2024, 3, 10), QDate(2024, 10, 28)}),
    [](const ::testing::TestParamInfo<ZoneCase> &info) {
        // gtest parameter names may hold only letters, digits and underscores, so "Europe/Berlin"
        // becomes "Europe_Berlin".
        return QString::fromLatin1(info.param.zone).replace('/', '_').toStdString();
    });

// Samoa crossed the date line by leaving out Friday 30 December 2011: that
// day has no first instant, so it takes the one of the day after it.
TEST(TimesheetSkippedDayTest, ADayTheZoneLeftOutCoincidesWithTheNextDay)
{
    const ScopedTimeZone zone("Pacific/Apia");
    // Makes sure the zone data really lacks the day; otherwise the expectations below would not
    // exercise the skip.
    ASSERT_FALSE(QDate(2011, 12, 30).startOfDay(Qt::LocalTime).isValid());

    const QDateTime saturday = local(QDate(2011, 12, 31));
    const QList<TimeEntry> entries = {
        entry("P1", 100, local(QDate(2011, 12, 29), QTime(12, 0))),
        entry("P1", 200, local(QDate(2011, 12, 31), QTime(12, 0))),
    };
    // Wednesday 28 December, passed in UTC, selects the week from Monday 26 December to Monday 2
    // January.
    const TimesheetSummary summary =
        TimesheetAggregator().summarize(entries, local(QDate(2011, 12, 28)).toUTC(), WeekStart::monday);

    EXPECT_EQ(summary.weekStart, local(QDate(2011, 12, 26)));
    EXPECT_EQ(summary.weekEnd, local(QDate(2012, 1, 2)));
    ASSERT_EQ(summary.dayTotals.size(), 7);
    // Thursday (index 3) holds the 100. Friday (index 4) has the same start as Saturday (index 5),
    // so both rows report the 200 of the Saturday entry.
    const qint64 expectedDays[7] = {0, 0, 0, 100, 200, 200, 0};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(summary.dayTotals[k].day.isValid());
        EXPECT_EQ(summary.dayTotals[k].durationSeconds, expectedDays[k]);
    }
    EXPECT_EQ(summary.dayTotals[4].day, saturday);
    EXPECT_EQ(summary.dayTotals[5].day, saturday);
    // The total counts the Saturday entry once: 100 + 200 = 300, not the 500 that the day rows add
    // up to.
    EXPECT_EQ(summary.totalSeconds, 300);
    ASSERT_EQ(summary.projectTotals.size(), 1);
    // Per-day seconds hold one key per distinct day start. Two of the seven days share a start
    // here, which leaves six keys instead of the seven every row has in an ordinary week.
    EXPECT_EQ(summary.projectTotals[0].daySeconds.size(), 6);
    EXPECT_EQ(summary.projectTotals[0].daySeconds.value(saturday), 200);
}

// The sums do not depend on the zone; UTC keeps the days plain.
class TimesheetSumsTest : public ::testing::Test {
protected:
    ScopedTimeZone m_zone{"UTC"};
    // Monday 3 June 2024 at 09:00, not at midnight, so the week bounds have to be computed rather
    // than copied.
    const QDateTime monday = QDateTime(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC);
};

TEST_F(TimesheetSumsTest, EmptyWeekHasSevenEmptyDaysAndNoRows)
{
    // With a Sunday start, this Monday falls in the week that begins the day before, 2 to 9 June.
    const TimesheetSummary summary = TimesheetAggregator().summarize({}, monday, WeekStart::sunday);
    EXPECT_EQ(summary.weekStart, QDateTime(QDate(2024, 6, 2), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(summary.weekEnd, QDateTime(QDate(2024, 6, 9), QTime(0, 0), Qt::UTC));
    ASSERT_EQ(summary.dayTotals.size(), 7);
    for (const TimesheetDayTotal &day : summary.dayTotals)
        EXPECT_EQ(day.durationSeconds, 0);
    // No entries means no project rows, while the seven day rows are still present.
    EXPECT_TRUE(summary.projectTotals.isEmpty());
    EXPECT_EQ(summary.totalSeconds, 0);
}

struct AmountCase {
    const char *name;
    QList<TimeEntry> entries;
    // Expected sum of the entries' seconds that count as billable.
    qint64 billableSeconds;
    // Expected amount in cents, after rounding and saturation.
    qint64 amount;
};

TEST_F(TimesheetSumsTest, BillableAmountIsRoundedPerEntryHalvesAwayFromZero)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    // Each amount is seconds × rate / 3600, rounded half away from zero for each entry on its own.
    // For example, 61 × 100 / 3600 ≈ 1.69 gives 2, and 90 × 100 / 3600 = 2.5 gives 3. Two entries
    // of 18 seconds at 100 are 0.5 cent each and round to 1 each, giving 2, where rounding their
    // 36-second sum would give 1. Entries that are not billable add neither seconds nor amount.
    const AmountCase cases[] = {
        {"half an hour at 50.00", {entry("P", 1800, monday, true, 5000)}, 1800, 2500},
        {"1.69 rounds to 2", {entry("P", 61, monday, true, 100)}, 61, 2},
        {"2.5 rounds up", {entry("P", 90, monday, true, 100)}, 90, 3},
        {"-2.5 rounds away from zero", {entry("P", -90, monday, true, 100)}, -90, -3},
        {"under half a cent", {entry("P", 1, monday, true, 1)}, 1, 0},
        {"two halves make two", {entry("P", 18, monday, true, 100), entry("P", 18, monday, true, 100)}, 36, 2},
        {"rate 0", {entry("P", 3600, monday, true, 0)}, 3600, 0},
        {"not billable", {entry("P", 3600, monday, false, 5000)}, 0, 0},
        {"amount saturates", {entry("P", max, monday, true, max), entry("P", max, monday, true, max)}, max, max},
        {"negative amount saturates", {entry("P", -max, monday, true, max)}, -max, std::numeric_limits<qint64>::min()},
        // 2^53 + 1 cents: a double would lose the last cent
        {"exact past 53 bits", {entry("P", 9007199254740993, monday, true, 3600)}, 9007199254740993,
         9007199254740993},
    };
    // Max seconds at max rate overflows and clamps to the qint64 maximum, and two such entries
    // also clamp the billable seconds. -max at max rate clamps to the minimum. In the last case
    // the product (2^53 + 1) × 3600, about 3.2e19, lies past the qint64 range. Its exact result
    // therefore needs arithmetic that neither goes through doubles nor saturates that product.
    for (const AmountCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TimesheetSummary summary = TimesheetAggregator().summarize(c.entries, monday, WeekStart::monday);
        ASSERT_EQ(summary.projectTotals.size(), 1);
        EXPECT_EQ(summary.projectTotals[0].billableSeconds, c.billableSeconds);
        EXPECT_EQ(summary.projectTotals[0].billableAmountCents, c.amount);
    }
}

TEST_F(TimesheetSumsTest, RowsAreSortedByProjectIdWithTheRowWithoutAProjectFirst)
{
    // Each duration is a distinct power of two, so every row's sum shows which entries landed in
    // it; P1 collects 4 on Monday and 64 on Tuesday.
    const QList<TimeEntry> entries = {
        entry("b", 1, monday),         entry("9", 2, monday),
        entry("P1", 4, monday),        entry(std::nullopt, 8, monday),
        entry("10", 16, monday),       entry("B", 32, monday),
        entry("P1", 64, monday.addDays(1)), entry(QString::fromUtf16(u"\U0001F600"), 128, monday),
        entry(QString::fromUtf16(u"\uFFFD"), 256, monday), entry(QString(), 512, monday),
        entry("none", 1024, monday),
    };
    const TimesheetSummary summary = TimesheetAggregator().summarize(entries, monday, WeekStart::monday);
    QStringList ids;
    QList<qint64> seconds;
    for (const TimesheetProjectTotal &row : summary.projectTotals) {
        // The row without a project reports the id "none", the same id as the project literally
        // named "none", yet the two remain separate rows.
        ids.append(row.id());
        seconds.append(row.durationSeconds);
        // Every project row carries a value for each of the seven days, zeros included.
        EXPECT_EQ(row.daySeconds.size(), 7);
    }
    // After the row without a project comes case-sensitive text order: the empty id before digits,
    // "10" before "9", upper case before lower case. U+FFFD comes before U+1F600, which is
    // code-point order; comparing UTF-16 code units would put the emoji's surrogate pair first.
    EXPECT_EQ(ids, (QStringList{"none", "", "10", "9", "B", "P1", "b", "none", QString::fromUtf16(u"\uFFFD"), QString::fromUtf16(u"\U0001F600")}));
    EXPECT_EQ(seconds, (QList<qint64>{8, 512, 16, 2, 32, 68, 1, 1024, 256, 128}));
    // Confirms that the first row is the one without a project, not the project named "none".
    EXPECT_FALSE(summary.projectTotals[0].projectID.has_value());
    const TimesheetProjectTotal &p1 = summary.projectTotals[5];
    EXPECT_EQ(p1.daySeconds.value(summary.dayTotals[0].day), 4);
    EXPECT_EQ(p1.daySeconds.value(summary.dayTotals[1].day), 64);
    EXPECT_EQ(p1.daySeconds.value(summary.dayTotals[2].day), 0);
    // 2047 is 1 + 2 + … + 1024, so every entry is counted exactly once.
    EXPECT_EQ(summary.totalSeconds, 2047);
}

TEST_F(TimesheetSumsTest, DurationsAreSummedAsTheyAreAndSaturate)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    // Durations are not clamped at zero: 0 − 30 + 100 = 70.
    const TimesheetSummary negative = TimesheetAggregator().summarize(
        {entry("P", 0, monday), entry("P", -30, monday), entry("P", 100, monday)}, monday, WeekStart::monday);
    EXPECT_EQ(negative.totalSeconds, 70);
    EXPECT_EQ(negative.dayTotals[0].durationSeconds, 70);

    // P receives max twice and Q adds one more second; every sum clamps at the qint64 maximum
    // instead of wrapping. Row 0 is P because "P" sorts before "Q".
    const TimesheetSummary huge = TimesheetAggregator().summarize(
        {entry("P", max, monday, true), entry("P", max, monday, true), entry("Q", 1, monday)}, monday, WeekStart::monday);
    EXPECT_EQ(huge.totalSeconds, max);
    EXPECT_EQ(huge.dayTotals[0].durationSeconds, max);
    EXPECT_EQ(huge.projectTotals[0].durationSeconds, max);
    EXPECT_EQ(huge.projectTotals[0].billableSeconds, max);
}

} // namespace
