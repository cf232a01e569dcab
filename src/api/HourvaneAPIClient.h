#pragma once

#include "api/APIAuthSession.h"
#include "api/APIClientError.h"
#include "api/APIWorkspace.h"
#include "domain/AppSettings.h"
#include "domain/Expected.h"
#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"
#include "domain/TimerSession.h"

#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// Every client operation completes with its value or the error that stopped it.
template <typename T>
using APIResult = QFuture<Expected<T, APIClientError>>;

// The reply to saving the timer: the entry the service made, then its timer.
struct TimerSaveResult {
    TimeEntry timeEntry;
    TimerSession timer;

    bool operator==(const TimerSaveResult &) const = default;
};

// The connection state that every request reads, taken as one unit.
struct APIConnection {
    QUrl baseURL;
    std::optional<QString> token;
    std::optional<qint64> workspaceID;

    bool operator==(const APIConnection &) const = default;
};

// The one client of the Hourvane service's JSON API. Operations may be called
// from any thread; the transfer runs on the network stack of the thread that
// owns the client, the reply is decoded on a worker thread, and every returned
// future completes back on the owning thread, so a caller continues it with
// `.then(context, ...)` on its own thread. Nothing blocks.
//
// Cancelling a returned future aborts its transfer; the future still finishes,
// cancelled and without a result, so no continuation is left waiting.
class HourvaneAPIClient : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};
    // Replies above this size are refused rather than held in memory.
    static constexpr qint64 maximumReplySize = qint64(64) * 1024 * 1024;

    // http://localhost:3000/api/v1, the local development server.
    static QUrl defaultBaseURL();
    // Trims "/" at both ends and makes sure the URL ends in "/api/v1". Never fails.
    static QUrl normalizedBaseURL(const QUrl &url);

    explicit HourvaneAPIClient(const QUrl &baseURL = defaultBaseURL(),
                               const std::optional<QString> &token = std::nullopt,
                               std::optional<qint64> workspaceID = std::nullopt,
                               QObject *parent = nullptr);
    ~HourvaneAPIClient() override;

    // Each write replaces its field under the guard and affects only the
    // requests that start afterwards. setBaseURL stores the URL unchanged.
    QUrl baseURL() const;
    void setBaseURL(const QUrl &baseURL);
    std::optional<QString> token() const;
    void setToken(const std::optional<QString> &token);
    std::optional<qint64> workspaceID() const;
    void setWorkspaceID(std::optional<qint64> workspaceID);
    // All three at once, as one write.
    APIConnection connection() const;
    void setConnection(const APIConnection &connection);

    // Tests shorten this; the client keeps the default otherwise.
    std::chrono::milliseconds transferTimeout() const;
    void setTransferTimeout(std::chrono::milliseconds timeout);

    // POST "session", unauthenticated; a success also stores the token.
    APIResult<APIAuthSession> login(const QString &email, const QString &password,
                                    const std::optional<QString> &code = std::nullopt);
    APIResult<QList<APIWorkspace>> workspaces();
    APIResult<AppSettings> settings();
    APIResult<AppSettings> update(const AppSettings &settings);
    APIResult<QList<Project>> projects();
    APIResult<QList<Tag>> tags();
    APIResult<Project> create(const Project &project);
    APIResult<Project> update(const Project &project);
    APIResult<void> deleteProject(const QString &id);
    APIResult<QList<TimeEntry>> timeEntries();
    APIResult<TimeEntry> create(const TimeEntry &entry);
    APIResult<TimeEntry> update(const TimeEntry &entry);
    APIResult<void> deleteEntry(const QString &id);
    APIResult<TimerSession> timer();
    // Also resumes a paused timer.
    APIResult<TimerSession> startTimer(const std::optional<QString> &projectID,
                                       const QString &description);
    APIResult<TimerSession> pauseTimer();
    APIResult<TimerSession> resetTimer();
    APIResult<TimerSaveResult> saveTimer();

    // Aborts every request made before the call that has not finished yet;
    // each of their futures finishes at once with a transfer error. Call it on
    // the client's thread.
    void abortAllRequests();

private:
    enum class Authentication { none, bearer };
    struct Reply;
    struct Mailbox;
    struct EntriesMemo;

    template <typename T, typename Decode>
    APIResult<T> send(const QByteArray &method, const QString &path,
                      const std::optional<QJsonObject> &body, Authentication authentication,
                      Decode decode);
    // The same, to the record `id` of a collection; an id that cannot be one
    // path segment fails unsent.
    template <typename T, typename Decode>
    APIResult<T> sendToRecord(const QByteArray &method, const QString &collection, const QString &id,
                              const std::optional<QJsonObject> &body, Decode decode);
    void start(const std::shared_ptr<Reply> &reply);
    void finish(const std::shared_ptr<Reply> &reply);
    void abort(const std::shared_ptr<Reply> &reply);
    // Hands a failed transfer to its waiter at once, and a whole reply to a
    // worker that decodes it.
    void deliver(const std::shared_ptr<Reply> &reply, const APIError &error);
    void deliver(const std::shared_ptr<Reply> &reply, qint64 status, const QByteArray &body);

    mutable QMutex m_connectionGuard;
    APIConnection m_connection;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
    QNetworkAccessManager *m_network = nullptr;
    QList<std::shared_ptr<Reply>> m_pending;
    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<EntriesMemo> m_entriesMemo;
    // Decodes the replies one at a time, on one thread of its own.
    QThreadPool m_decoding;
    // Moves on with every abortAllRequests(); a request made under an older
    // value that has not started yet is never sent.
    std::atomic<quint64> m_abortGeneration{0};
};
