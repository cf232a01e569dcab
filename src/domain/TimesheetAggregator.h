#pragma once

#include "domain/TimeEntry.h"
#include "domain/TimesheetSummary.h"
#include "domain/WeekStart.h"

#include <QDateTime>
#include <QList>

// The local week that holds a moment, and the week's time entries summed by
// day and project. Always works in the system's current time zone; a day
// across a daylight-saving change is still one day (23 or 25 hours).
class TimesheetAggregator {
public:
    struct WeekInterval {
        QDateTime start;
        // The first instant after the week.
        QDateTime end;

        bool operator==(const WeekInterval &) const = default;
    };

    // From the first instant of the most recent Monday (or Sunday) on or
    // before the moment's local day, to the same instant seven local days on.
    // Both ends are UTC instants.
    WeekInterval weekInterval(const QDateTime &containing, WeekStart weekStart) const;

    // Entries with occurredAt in [start, end) of the week holding `containing`;
    // durations are summed as they are (zero and negative ones included), each
    // billable entry's amount is rounded (halves away from zero) before the sum,
    // and sums hold at the 64-bit limits rather than overflow.
    TimesheetSummary summarize(const QList<TimeEntry> &entries, const QDateTime &containing,
                               WeekStart weekStart) const;
};
