/*
 * Keeps the timer's single session row, the row with TimerSession::activeID, and turns it into
 * time entries. lookUpSession reads through whatever handle it is given, so the read path and
 * saveActiveTimer's write closure both use it. Clearing stores an idle session instead of deleting
 * a row.
 */
#include "persistence/SQLiteTimerRepository.h"

#include "persistence/RecordRows.h"

namespace {

// The stored session or, when none is stored, a new idle one (not stored).
Expected<TimerSession, StoreError> lookUpSession(Database &db)
{
    auto stored = fetchRecord<TimerSession>(db, QStringLiteral("SELECT * FROM timer_sessions WHERE id = ?"),
                                            {QString(TimerSession::activeID)});
    if (!stored)
        return Unexpected{stored.error()};
    if (stored.value())
        return *stored.value();
    return TimerSession{};
}

// An idle session is a default TimerSession stamped with now as its update time.
TimerSession idleSession(const QDateTime &now)
{
    return TimerSession{.updatedAt = now};
}

} // namespace

Expected<TimerSession, StoreError> SQLiteTimerRepository::active()
{
    // When no session is stored, a default one comes back and nothing is written.
    return m_dbQueue->read(lookUpSession);
}

Expected<void, StoreError> SQLiteTimerRepository::upsert(const TimerSession &session)
{
    return m_dbQueue->write([&](Database &db) { return ::upsert(session, db); });
}

Expected<void, StoreError> SQLiteTimerRepository::clear(const QDateTime &now)
{
    return upsert(idleSession(now));
}

Expected<std::optional<TimeEntry>, StoreError> SQLiteTimerRepository::saveActiveTimer(const QDateTime &now)
{
    using Result = Expected<std::optional<TimeEntry>, StoreError>;
    return m_dbQueue->write([&](Database &db) -> Result {
        // Read through this write's own handle: calling active() here would
        // re-enter the queue.
        auto session = lookUpSession(db);
        if (!session)
            return Unexpected{session.error()};
        const qint64 elapsed = session.value().elapsedSeconds(now);

        std::optional<TimeEntry> entry;
        // Only a positive elapsed time becomes an entry; with zero elapsed, the session is still
        // reset and none is returned. The entry starts at the session's start, or at now when it
        // has none. It is not billable and its rate is 0.
        if (elapsed > 0) {
            entry = TimeEntry{
                .projectID = session.value().projectID,
                .description = session.value().description,
                .startedAt = session.value().startedAt,
                .endedAt = now,
                .durationSeconds = elapsed,
                .occurredAt = session.value().startedAt.value_or(now),
                .billable = false,
                .hourlyRateCents = 0,
                .createdAt = now,
                .updatedAt = now,
            };
            if (auto stored = ::upsert(*entry, db); !stored)
                return Unexpected{stored.error()};
        }
        // The session is reset only after the entry is stored. If storing the entry fails, the
        // error returns first and no reset statement is issued.
        if (auto cleared = ::upsert(idleSession(now), db); !cleared)
            return Unexpected{cleared.error()};
        return entry;
    });
}
