#pragma once

#include "domain/Expected.h"
#include "domain/TimeEntry.h"
#include "persistence/StoreError.h"
#include "persistence/TimerRepository.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

// Runs the locally stored timer. It keeps no session of its own: every
// operation reads and writes the stored one, so the timer outlives the
// process. Every failure is the repository's, passed on unchanged.
class TimerEngine {
public:
    explicit TimerEngine(std::shared_ptr<TimerRepository> timerRepository);

    // Replaces whatever session was stored with one running from now; the
    // time of the replaced one is dropped.
    Expected<void, StoreError> start(const std::optional<QString> &projectID, const QString &description,
                                     const QDateTime &now = QDateTime::currentDateTimeUtc());
    // Folds the running stretch into the gathered seconds; nothing happens
    // when the timer does not run.
    Expected<void, StoreError> pause(const QDateTime &now = QDateTime::currentDateTimeUtc());
    // Runs the timer again from now, keeping the gathered seconds; a given
    // project or description replaces the stored one. Nothing happens when
    // it already runs.
    Expected<void, StoreError> resume(const std::optional<QString> &projectID,
                                      const std::optional<QString> &description,
                                      const QDateTime &now = QDateTime::currentDateTimeUtc());
    // Back to idle without an entry.
    Expected<void, StoreError> reset(const QDateTime &now = QDateTime::currentDateTimeUtc());
    // Back to idle; the elapsed time becomes a new entry when it is 1 second or more.
    Expected<std::optional<TimeEntry>, StoreError> save(const QDateTime &now = QDateTime::currentDateTimeUtc());

private:
    const std::shared_ptr<TimerRepository> m_timerRepository;
};
