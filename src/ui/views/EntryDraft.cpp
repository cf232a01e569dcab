/*
 * Converts a stored time entry into the form's editable values and builds a new entry from them
 * for saving. The constructor keeps the loaded duration so durationSeconds() can return it
 * unchanged until the minutes are stepped.
 */
#include "ui/views/EntryDraft.h"

#include "domain/RecordID.h"

#include <limits>

EntryDraft::EntryDraft(const TimeEntry &entry)
    : description(entry.description)
    , projectID(entry.projectID)
    , occurredAt(entry.occurredAt)
    , minutes(qMax<qint64>(entry.durationSeconds / 60, minimumStepMinutes))
    , billable(entry.billable)
    , hourlyRateCents(entry.hourlyRateCents)
    , loadedDurationSeconds(entry.durationSeconds)
    , loadedMinutes(minutes)
{
}

qint64 EntryDraft::durationSeconds() const
{
    // A loaded 150 s shows 2 minutes; saving at 2 returns 150, stepping to 3 returns 180.
    if (loadedDurationSeconds && minutes == loadedMinutes)
        return *loadedDurationSeconds;
    qint64 seconds = 0;
    // Minutes times 60, clamped to the qint64 limits instead of wrapping.
    if (__builtin_mul_overflow(minutes, qint64(60), &seconds))
        return minutes < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return seconds;
}

TimeEntry EntryDraft::entry(const std::optional<QString> &id) const
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return TimeEntry{
        .id = id ? *id : newRecordID(),
        .projectID = projectID,
        .description = description,
        .startedAt = std::nullopt,
        .endedAt = std::nullopt,
        .durationSeconds = durationSeconds(),
        .occurredAt = occurredAt,
        .billable = billable,
        .hourlyRateCents = hourlyRateCents,
        .createdAt = now,
        .updatedAt = now,
    };
}
