#pragma once

#include "domain/TimeEntry.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the entry form holds while the user adds or changes a time entry.
struct EntryDraft {
    // The stepper moves the minutes only within these bounds; a loaded entry
    // may hold more.
    static constexpr qint64 minimumStepMinutes = 1;
    static constexpr qint64 maximumStepMinutes = 1440;

    QString description;
    std::optional<QString> projectID;
    QDateTime occurredAt = QDateTime::currentDateTimeUtc();
    qint64 minutes = 30;
    bool billable = false;
    qint64 hourlyRateCents = 0;

    // The loaded entry's own duration and its minute count: while the minutes
    // still read that count, saving keeps the exact seconds instead of
    // rounding them down to whole minutes.
    std::optional<qint64> loadedDurationSeconds;
    qint64 loadedMinutes = 0;

    // A fresh draft: the current time, 30 minutes, nothing else set.
    EntryDraft() = default;
    // The draft that edits `entry`; at least one minute.
    explicit EntryDraft(const TimeEntry &entry);

    // The entry the draft describes: the given id (even an empty one), else a
    // fresh upper-case UUID; no start or end; created and updated now.
    TimeEntry entry(const std::optional<QString> &id) const;

    // The draft's duration in seconds, as entry() saves it.
    qint64 durationSeconds() const;
};
