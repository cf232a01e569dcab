#pragma once

#include "domain/DecodingError.h"
#include "domain/Expected.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>

#include <optional>

class JsonObjectReader;

// The state of the one timer. Aggregate initialisation is the initialiser and
// adjusts nothing; TimerSession{} is the idle session (stamped now).
struct TimerSession {
    // The id of the one session that the system keeps and shows.
    static constexpr QLatin1String activeID{"active"};

    QString id = activeID;
    bool running = false;
    std::optional<QString> projectID = std::nullopt;
    QString description = QString();
    // The instant the current running stretch is counted from.
    std::optional<QDateTime> startedAt = std::nullopt;
    // Whole seconds gathered before startedAt (all of them while paused).
    qint64 accumulatedSeconds = 0;
    QDateTime updatedAt = QDateTime::currentDateTimeUtc();

    // The seconds the timer shows at `at`: accumulatedSeconds while it does
    // not run or has no start; otherwise accumulatedSeconds plus the whole
    // seconds since startedAt (cut toward zero), floored at 0. Saturates
    // rather than overflow.
    qint64 elapsedSeconds(const QDateTime &at) const;

    // Keys: id, running, project_id, description, started_at, accumulated_seconds,
    // updated_at; project_id and started_at left out when none.
    QJsonObject toJson() const;
    static Expected<TimerSession, DecodingError> fromJson(const QJsonObject &object,
                                                          const QString &codingPath = QString());
    static TimerSession read(JsonObjectReader &reader);

    bool operator==(const TimerSession &) const = default;
};

size_t qHash(const TimerSession &session, size_t seed = 0);
