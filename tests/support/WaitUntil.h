#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>

#include <functional>

// Runs the event loop until `condition` holds or the generous limit passes;
// the answer, not the time taken, is what a test asserts. Deferred deletions
// run too, as they would in the application's own loop.
inline bool waitUntil(const std::function<bool()> &condition, int limitMilliseconds = 10000)
{
    QDeadlineTimer deadline(limitMilliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
