/*
 * Declares the SQLite time-entry repository, which implements TimeEntryRepository over a shared
 * database queue for recent entries, range queries, upserts and deletion.
 */
#pragma once

#include "persistence/LocalDatabaseQueue.h"
#include "persistence/TimeEntryRepository.h"

#include <memory>

class SQLiteTimeEntryRepository : public TimeEntryRepository {
public:
    explicit SQLiteTimeEntryRepository(std::shared_ptr<LocalDatabaseQueue> dbQueue) : m_dbQueue(std::move(dbQueue)) {}

    Expected<QList<TimeEntry>, StoreError> recent(std::optional<qint64> limit) override;
    Expected<QList<TimeEntry>, StoreError> entries(const QDateTime &from, const QDateTime &to) override;
    Expected<void, StoreError> upsert(const TimeEntry &entry) override;
    Expected<void, StoreError> remove(const QString &id) override;

private:
    const std::shared_ptr<LocalDatabaseQueue> m_dbQueue;
};
