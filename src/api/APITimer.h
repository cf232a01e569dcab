#pragma once

#include "domain/TimerSession.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

// The service's one timer as a single reply describes it.
struct APITimer {
    std::optional<QString> description;
    std::optional<qint64> projectID;
    qint64 elapsedSeconds = 0;
    std::optional<QDateTime> startedAt;
    bool running = false;
    QDateTime updatedAt;

    bool operator==(const APITimer &) const = default;

    // The session the app shows. A running timer counts on locally from the
    // moment of this conversion: the service's own start time would mix its
    // clock with ours, while its elapsed seconds already cover everything up
    // to the reply.
    TimerSession domain() const;
    // As domain(), with the conversion moment given.
    TimerSession domain(const QDateTime &now) const;
};

size_t qHash(const APITimer &timer, size_t seed = 0);
