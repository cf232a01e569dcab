/*
 * Drives the single stored timer session through start, pause, resume, reset and save. Each call
 * either writes a session built from scratch, or reads the stored session through the
 * TimerRepository, changes it and writes it back. Reset and save hand the whole job to the
 * repository. Each call answers the repository's result as it stands.
 */
#include "persistence/TimerEngine.h"

TimerEngine::TimerEngine(std::shared_ptr<TimerRepository> timerRepository)
    : m_timerRepository(std::move(timerRepository))
{
}

Expected<void, StoreError> TimerEngine::start(const std::optional<QString> &projectID, const QString &description,
                                              const QDateTime &now)
{
    // The session is keyed by TimerSession::activeID, so it overwrites the stored one. Its
    // gathered seconds start again from 0.
    return m_timerRepository->upsert(TimerSession{
        .id = TimerSession::activeID,
        .running = true,
        .projectID = projectID,
        .description = description,
        .startedAt = now,
        .accumulatedSeconds = 0,
        .updatedAt = now,
    });
}

Expected<void, StoreError> TimerEngine::pause(const QDateTime &now)
{
    auto stored = m_timerRepository->active();
    // A failed read returns before any write, so the stored session is left as it was.
    if (!stored)
        return Unexpected{stored.error()};
    TimerSession session = stored.value();
    // Pausing an idle timer succeeds without writing.
    if (!session.running)
        return {};
    session.accumulatedSeconds = session.elapsedSeconds(now);
    session.running = false;
    // A paused session keeps no start time. Resume sets a new one.
    session.startedAt.reset();
    session.updatedAt = now;
    return m_timerRepository->upsert(session);
}

Expected<void, StoreError> TimerEngine::resume(const std::optional<QString> &projectID,
                                               const std::optional<QString> &description, const QDateTime &now)
{
    auto stored = m_timerRepository->active();
    if (!stored)
        return Unexpected{stored.error()};
    TimerSession session = stored.value();
    if (session.running)
        return {};
    // An absent argument keeps the stored value, so resume cannot clear a stored project.
    if (projectID)
        session.projectID = projectID;
    if (description)
        session.description = *description;
    session.running = true;
    session.startedAt = now;
    session.updatedAt = now;
    return m_timerRepository->upsert(session);
}

Expected<void, StoreError> TimerEngine::reset(const QDateTime &now)
{
    return m_timerRepository->clear(now);
}

Expected<std::optional<TimeEntry>, StoreError> TimerEngine::save(const QDateTime &now)
{
    return m_timerRepository->saveActiveTimer(now);
}
