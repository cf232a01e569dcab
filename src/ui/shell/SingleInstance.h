#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One Hourvane per user: the local store and the poll assume a single process.
// The first instance listens on a socket in the user's runtime folder; a later
// launch finds it there, asks it to bring its window to the front, and exits.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    // `socketPath` is the full path of the socket; tests pass their own.
    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The default socket: "hourvane.socket" in the user's runtime folder.
    static QString defaultSocketPath();

    // Asks a running instance to show its window. True when one answered, so
    // this process should exit.
    bool notifyRunningInstance();
    // Starts answering later launches. False when the socket cannot be made;
    // the app then runs without the check rather than not at all.
    bool listen();

signals:
    // Another launch asked for the window.
    void activationRequested();

private:
    void acceptConnections();

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
