/*
 * Declares the SQLite timer repository over a shared database queue. It holds a single timer
 * session and can turn it into a stored time entry.
 */
#pragma once

#include "persistence/LocalDatabaseQueue.h"
#include "persistence/TimerRepository.h"

#include <memory>

class SQLiteTimerRepository : public TimerRepository {
public:
    explicit SQLiteTimerRepository(std::shared_ptr<LocalDatabaseQueue> dbQueue) : m_dbQueue(std::move(dbQueue)) {}

    Expected<TimerSession, StoreError> active() override;
    Expected<void, StoreError> upsert(const TimerSession &session) override;
    /* The default time is the current UTC time at the moment of the call. */
    Expected<void, StoreError> clear(const QDateTime &now = QDateTime::currentDateTimeUtc()) override;
    Expected<std::optional<TimeEntry>, StoreError> saveActiveTimer(const QDateTime &now) override;

private:
    const std::shared_ptr<LocalDatabaseQueue> m_dbQueue;
};
