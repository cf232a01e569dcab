/*
 * Implements the single-instance check over a QLocalSocket at a per-user path. A new launch first
 * calls notifyRunningInstance; when no server answers, it calls listen, which takes the socket
 * path and, on failure, removes a leftover socket once and retries. The server reads
 * newline-terminated messages and emits activationRequested for each exact activate line.
 */
#include "ui/shell/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// Compared against whole lines read by the server, newline included.
const QByteArray activateMessage = QByteArrayLiteral("activate\n");
// Bound on each blocking step of notifyRunningInstance, connecting and then writing, so a silent
// path delays the launch by about two seconds at most.
constexpr int connectMilliseconds = 1000;

}

SingleInstance::SingleInstance(QObject *parent)
    : SingleInstance(defaultSocketPath(), parent)
{
}

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // A platform without a runtime folder uses the temporary folder instead.
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("hourvane.socket"));
}

bool SingleInstance::notifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    // No server within a second counts as no running instance, so this launch goes on to listen.
    if (!socket.waitForConnected(connectMilliseconds))
        return false;
    socket.write(activateMessage);
    // Gives the message up to a second to be written before the disconnect.
    socket.waitForBytesWritten(connectMilliseconds);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    // A second call creates no new server; it reports whether the existing one still listens.
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    // UserAccessOption limits the socket to the current user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        // Nobody answered on the socket, so it is left over from a crash.
        QLocalServer::removeServer(m_socketPath);
        if (!m_server->listen(m_socketPath))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // The socket is deleted once its peer disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one message is understood; anything else is ignored.
            while (socket->canReadLine()) {
                // canReadLine holds back a partial line until its newline arrives; each complete
                // activate line emits once, so two such lines in one connection emit twice.
                if (socket->readLine() == activateMessage)
                    emit activationRequested();
            }
        });
    }
}
