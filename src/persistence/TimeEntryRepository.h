#pragma once

#include "domain/Expected.h"
#include "domain/TimeEntry.h"
#include "persistence/StoreError.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The time-entry store.
class TimeEntryRepository {
public:
    virtual ~TimeEntryRepository() = default;

    // Newest occurred_at first (then newest created_at); none reads every entry.
    virtual Expected<QList<TimeEntry>, StoreError> recent(std::optional<qint64> limit) = 0;
    // from <= occurred_at < to, oldest first.
    virtual Expected<QList<TimeEntry>, StoreError> entries(const QDateTime &from, const QDateTime &to) = 0;
    // Refuses an entry that does not last at least one second.
    virtual Expected<void, StoreError> upsert(const TimeEntry &entry) = 0;
    virtual Expected<void, StoreError> remove(const QString &id) = 0;
};
