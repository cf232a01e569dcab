#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One local day of the week.
struct TimesheetDayTotal {
    // The first instant of the local day.
    QDateTime day;
    qint64 durationSeconds = 0;

    const QDateTime &id() const { return day; }

    bool operator==(const TimesheetDayTotal &) const = default;
};

// One project's row of the week.
struct TimesheetProjectTotal {
    // None for the entries without a project.
    std::optional<QString> projectID;
    qint64 durationSeconds = 0;
    qint64 billableSeconds = 0;
    qint64 billableAmountCents = 0;
    // Seconds per day, keyed by each of the seven days (0 where the project has none).
    QMap<QDateTime, qint64> daySeconds;

    // The project id, or "none" for the row without a project.
    QString id() const { return projectID.value_or(QStringLiteral("none")); }

    bool operator==(const TimesheetProjectTotal &) const = default;
};

// The time entries of one week, summed by day and by project.
struct TimesheetSummary {
    QDateTime weekStart;
    // The first instant after the week; the week holds [weekStart, weekEnd).
    QDateTime weekEnd;
    QList<TimesheetDayTotal> dayTotals;
    // Sorted by project id, the row without a project first.
    QList<TimesheetProjectTotal> projectTotals;
    qint64 totalSeconds = 0;

    bool operator==(const TimesheetSummary &) const = default;
};
