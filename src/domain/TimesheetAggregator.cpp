#include "domain/TimesheetAggregator.h"

#include "domain/SaturatingMath.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

constexpr int daysPerWeek = 7;

// The local date of the week's first day.
QDate weekStartDate(const QDateTime &containing, WeekStart weekStart)
{
    const QDate day = containing.toLocalTime().date();
    const int dayOfWeek = day.dayOfWeek(); // Monday 1 ... Sunday 7
    const int daysBack = weekStart == WeekStart::monday ? dayOfWeek - 1 : dayOfWeek % 7;
    return day.addDays(-daysBack);
}

// A day that the zone left out altogether (Samoa skipped 30 December 2011
// to cross the date line) has no first instant; it starts where the next day
// does, as calendar day arithmetic lands there too.
QDateTime startOfLocalDay(const QDate &date)
{
    QDateTime start = date.startOfDay(Qt::LocalTime);
    for (int ahead = 1; !start.isValid() && ahead <= 2; ++ahead)
        start = date.addDays(ahead).startOfDay(Qt::LocalTime);
    return start.toUTC();
}

// Orders texts by Unicode code point. QString compares UTF-16 code units,
// which puts U+E000..U+FFFF after the surrogate pairs of higher code points.
int compareCodePoints(const QString &a, const QString &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y)
            continue;
        const auto fixUp = [](char16_t unit) -> int {
            if (unit >= 0xD800 && unit <= 0xDFFF)
                return unit + 0x2000;
            if (unit >= 0xE000)
                return unit - 0x800;
            return unit;
        };
        return fixUp(x) < fixUp(y) ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

qint64 billableAmount(const TimeEntry &entry)
{
    return saturatingMultiplyDivideRounded(entry.durationSeconds, entry.hourlyRateCents, 3600);
}

struct ProjectSums {
    std::optional<QString> projectID;
    qint64 durationSeconds = 0;
    qint64 billableSeconds = 0;
    qint64 billableAmountCents = 0;
    std::array<qint64, daysPerWeek> daySeconds{};
};

} // namespace

TimesheetAggregator::WeekInterval TimesheetAggregator::weekInterval(const QDateTime &containing,
                                                                    WeekStart weekStart) const
{
    if (!containing.isValid())
        return {};
    const QDate first = weekStartDate(containing, weekStart);
    return {startOfLocalDay(first), startOfLocalDay(first.addDays(daysPerWeek))};
}

TimesheetSummary TimesheetAggregator::summarize(const QList<TimeEntry> &entries, const QDateTime &containing,
                                                WeekStart weekStart) const
{
    TimesheetSummary summary;
    if (!containing.isValid())
        return summary;

    const QDate first = weekStartDate(containing, weekStart);
    // boundaries[k] is the first instant of day k; boundaries[7] is the week's end.
    std::array<QDateTime, daysPerWeek + 1> days;
    std::array<qint64, daysPerWeek + 1> boundaries{};
    for (int k = 0; k <= daysPerWeek; ++k) {
        days[k] = startOfLocalDay(first.addDays(k));
        boundaries[k] = days[k].toMSecsSinceEpoch();
    }
    summary.weekStart = days[0];
    summary.weekEnd = days[daysPerWeek];

    std::array<qint64, daysPerWeek> dayTotals{};
    QList<ProjectSums> groups;
    QHash<QString, qsizetype> groupOfProject;
    qsizetype groupWithoutProject = -1;

    for (const TimeEntry &entry : entries) {
        if (!entry.occurredAt.isValid())
            continue;
        const qint64 at = entry.occurredAt.toMSecsSinceEpoch();
        if (at < boundaries[0] || at >= boundaries[daysPerWeek])
            continue;
        // The last day whose first instant is at or before the entry.
        const int day = int(std::upper_bound(boundaries.begin(), boundaries.end(), at) - boundaries.begin()) - 1;

        qsizetype groupIndex = -1;
        if (entry.projectID) {
            const auto found = groupOfProject.constFind(*entry.projectID);
            if (found != groupOfProject.cend()) {
                groupIndex = *found;
            } else {
                groupIndex = groups.size();
                groupOfProject.insert(*entry.projectID, groupIndex);
                groups.append(ProjectSums{.projectID = entry.projectID});
            }
        } else {
            if (groupWithoutProject < 0) {
                groupWithoutProject = groups.size();
                groups.append(ProjectSums{});
            }
            groupIndex = groupWithoutProject;
        }

        ProjectSums &group = groups[groupIndex];
        const qint64 seconds = entry.durationSeconds;
        group.durationSeconds = saturatingAdd(group.durationSeconds, seconds);
        group.daySeconds[day] = saturatingAdd(group.daySeconds[day], seconds);
        if (entry.billable) {
            group.billableSeconds = saturatingAdd(group.billableSeconds, seconds);
            group.billableAmountCents = saturatingAdd(group.billableAmountCents, billableAmount(entry));
        }
        dayTotals[day] = saturatingAdd(dayTotals[day], seconds);
        summary.totalSeconds = saturatingAdd(summary.totalSeconds, seconds);
    }

    // A day that coincides with the next one (a left-out day) holds that
    // day's entries too, as both are the same local day.
    for (int k = daysPerWeek - 2; k >= 0; --k) {
        if (boundaries[k] == boundaries[k + 1])
            dayTotals[k] = dayTotals[k + 1];
    }

    summary.dayTotals.reserve(daysPerWeek);
    for (int k = 0; k < daysPerWeek; ++k)
        summary.dayTotals.append(TimesheetDayTotal{days[k], dayTotals[k]});

    // Ascending by id, the missing id counting as the empty text; of the two
    // rows that both sort as the empty text, the one without a project comes first.
    // Sorting positions rather than the rows themselves keeps the optional
    // texts from being moved around, which also spares GCC 12 a false
    // "maybe uninitialized" alarm at -O3.
    std::vector<qsizetype> order(groups.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&groups](qsizetype left, qsizetype right) {
        const ProjectSums &a = groups[left];
        const ProjectSums &b = groups[right];
        const int byID = compareCodePoints(a.projectID.value_or(QString()), b.projectID.value_or(QString()));
        if (byID != 0)
            return byID < 0;
        return !a.projectID && b.projectID;
    });

    summary.projectTotals.reserve(groups.size());
    for (const qsizetype position : order) {
        const ProjectSums &group = groups[position];
        TimesheetProjectTotal total{
            .projectID = group.projectID,
            .durationSeconds = group.durationSeconds,
            .billableSeconds = group.billableSeconds,
            .billableAmountCents = group.billableAmountCents,
            .daySeconds = {},
        };
        for (int k = 0; k < daysPerWeek; ++k)
            total.daySeconds.insert(days[k], group.daySeconds[k]);
        summary.projectTotals.append(std::move(total));
    }
    return summary;
}
