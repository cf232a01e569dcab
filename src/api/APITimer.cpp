/*
 * Turns the service's timer reply into the app's TimerSession and hashes a reply over all of its
 * fields. The no-argument domain() reads the clock and defers to domain(now).
 */
#include "api/APITimer.h"

#include "domain/RecordHash.h"

TimerSession APITimer::domain() const
{
    // The clock is read only for a running timer, so converting a stopped one
    // twice gives equal sessions.
    return domain(running ? QDateTime::currentDateTimeUtc() : QDateTime());
}

// The project id becomes its decimal text, for example 42 becomes "42", and a missing description
// becomes an empty string. The reply's startedAt is not used: a running session starts at now, and
// a stopped one has no start.
TimerSession APITimer::domain(const QDateTime &now) const
{
    return TimerSession{
        .id = TimerSession::activeID,
        .running = running,
        .projectID = projectID ? std::optional<QString>(QString::number(*projectID)) : std::nullopt,
        .description = description.value_or(QString()),
        .startedAt = running ? std::optional<QDateTime>(now) : std::nullopt,
        .accumulatedSeconds = elapsedSeconds,
        .updatedAt = updatedAt,
    };
}

// Hashes all six fields, the same ones the defaulted operator== compares.
size_t qHash(const APITimer &timer, size_t seed)
{
    return RecordHasher(seed)
        .add(timer.description)
        .add(timer.projectID)
        .add(timer.elapsedSeconds)
        .add(timer.startedAt)
        .add(timer.running)
        .add(timer.updatedAt)
        .result();
}
