#pragma once

#include "domain/Expected.h"
#include "domain/TimeEntry.h"
#include "domain/TimerSession.h"
#include "persistence/StoreError.h"

#include <QDateTime>

#include <optional>

// The timer store: the one stored timer session, id "active".
class TimerRepository {
public:
    virtual ~TimerRepository() = default;

    // The stored session, or a new idle one (not stored) when there is none.
    virtual Expected<TimerSession, StoreError> active() = 0;
    virtual Expected<void, StoreError> upsert(const TimerSession &session) = 0;
    // Stores the idle session, updated at `now`.
    virtual Expected<void, StoreError> clear(const QDateTime &now) = 0;
    // In one write: turns the session's elapsed time into a new entry when it
    // is 1 second or more, and stores the idle session. Answers the entry.
    virtual Expected<std::optional<TimeEntry>, StoreError> saveActiveTimer(const QDateTime &now) = 0;
};
