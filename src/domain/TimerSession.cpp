/*
 * Derives the seconds a timer shows at a given instant and carries a TimerSession to and from JSON
 * and into a Qt hash. toJson and read name the same seven keys, and fromJson leaves the reading to
 * JsonObjectReader::decode with the given coding path.
 */
#include "domain/TimerSession.h"

#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/RecordHash.h"
#include "domain/SaturatingMath.h"

#include <algorithm>

qint64 TimerSession::elapsedSeconds(const QDateTime &at) const
{
    // Without a running stretch the stored total is returned untouched; the floor at zero below
    // applies only to a running session.
    if (!running || !startedAt)
        return accumulatedSeconds;
    // Instants hold whole milliseconds, so integer division (which cuts
    // toward zero) gives the same whole seconds as the interval in double
    // precision would. An invalid instant counts no interval.
    qint64 wholeSeconds = 0;
    if (at.isValid() && startedAt->isValid())
        wholeSeconds = saturatingSubtract(at.toMSecsSinceEpoch(), startedAt->toMSecsSinceEpoch()) / 1000;
    // Example: started 5 s after `at` with 3 s accumulated gives -5000 / 1000 = -5, then 3 - 5 =
    // -2, floored to 0.
    return std::max<qint64>(0, saturatingAdd(accumulatedSeconds, wholeSeconds));
}

QJsonObject TimerSession::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), id)
        .insert(QStringLiteral("running"), running)
        .insert(QStringLiteral("project_id"), projectID)
        .insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("started_at"), startedAt)
        .insert(QStringLiteral("accumulated_seconds"), accumulatedSeconds)
        .insert(QStringLiteral("updated_at"), updatedAt)
        .object();
}

TimerSession TimerSession::read(JsonObjectReader &reader)
{
    // Designated initialisers run in member order, so the keys are asked of the reader in the
    // order of the struct's fields.
    return TimerSession{
        .id = reader.requiredString(QStringLiteral("id")),
        .running = reader.requiredBool(QStringLiteral("running")),
        .projectID = reader.optionalString(QStringLiteral("project_id")),
        .description = reader.requiredString(QStringLiteral("description")),
        .startedAt = reader.optionalDate(QStringLiteral("started_at")),
        .accumulatedSeconds = reader.requiredInt64(QStringLiteral("accumulated_seconds")),
        .updatedAt = reader.requiredDate(QStringLiteral("updated_at")),
    };
}

Expected<TimerSession, DecodingError> TimerSession::fromJson(const QJsonObject &object, const QString &codingPath)
{
    return JsonObjectReader::decode<TimerSession>(object, codingPath);
}

size_t qHash(const TimerSession &session, size_t seed)
{
    // Adds every member the defaulted operator== compares, so equal sessions hash alike; a new
    // field belongs here, in toJson and in read.
    return RecordHasher(seed)
        .add(session.id)
        .add(session.running)
        .add(session.projectID)
        .add(session.description)
        .add(session.startedAt)
        .add(session.accumulatedSeconds)
        .add(session.updatedAt)
        .result();
}
