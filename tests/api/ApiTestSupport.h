#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QJsonDocument>
#include <QJsonObject>

// Runs this thread's event loop until the future is done; the client
// completes its futures there, so nothing else is needed. A hang is ended by
// the test runner's timeout.
template <typename T>
T await(const QFuture<T> &future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return future.result();
}

inline QByteArray compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

inline QJsonObject parsedObject(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}
