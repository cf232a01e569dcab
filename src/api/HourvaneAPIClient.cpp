#include "api/HourvaneAPIClient.h"

#include "api/ServiceObjects.h"
#include "api/TimeEntriesReply.h"

#include <QFutureWatcher>
#include <QJsonDocument>
#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace {

const QString apiPathSuffix = QStringLiteral("/api/v1");

// How much of a reply's body the network layer holds before it is taken in.
constexpr qint64 readWindow = 256 * 1024;

// What came back from one transfer: a status and a body, or the error that
// ended the transfer before a whole HTTP reply was there.
struct HTTPReply {
    qint64 status = 0;
    QByteArray body;
};
using Transfer = Expected<HTTPReply, APIError>;

QString trimmedSlashes(QString text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char('/'))
        ++start;
    qsizetype end = text.size();
    while (end > start && text.at(end - 1) == QLatin1Char('/'))
        --end;
    return text.mid(start, end - start);
}

APIError::TransportCode transportCode(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return APIError::TransportCode::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return APIError::TransportCode::networkConnectionLost;
    // Qt's HTTP stack reports an unreachable network as an unknown network error.
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return APIError::TransportCode::notConnectedToInternet;
    // The transfer timeout surfaces as a cancelled operation.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return APIError::TransportCode::timedOut;
    default:
        return APIError::TransportCode::other;
    }
}

bool isTransferFailure(QNetworkReply::NetworkError error, bool hasStatus)
{
    // A status 407 that came back as an HTTP reply is a status like any other,
    // although Qt files it with the proxy's errors.
    if (hasStatus && error == QNetworkReply::ProxyAuthenticationRequiredError)
        return false;
    // Qt numbers errors of the connection 1-99 and of a proxy 101-199; the
    // higher ranges only restate an HTTP status, which is read on its own.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

bool isHTTPScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString displayHost(const QUrl &url)
{
    const QString host = url.host();
    return host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
}

int effectivePort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

QUrl requestURL(const QUrl &baseURL, const QString &encodedPath)
{
    QUrl url = baseURL;
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + encodedPath, QUrl::TolerantMode);
    return url;
}

template <typename T>
Expected<T, APIClientError> interpret(const Transfer &transfer,
                                      const std::function<Expected<T, DecodingError>(const QByteArray &)> &decode)
{
    if (!transfer.hasValue())
        return Unexpected{APIClientError(transfer.error())};
    const HTTPReply &reply = transfer.value();
    if (reply.status >= 200 && reply.status <= 299) {
        Expected<T, DecodingError> decoded = decode(reply.body);
        if (!decoded.hasValue())
            return Unexpected{APIClientError(decoded.error())};
        if constexpr (std::is_void_v<T>)
            return {};
        else
            return std::move(decoded).value();
    }
    if (const std::optional<QString> message = errorEnvelopeMessage(reply.body))
        return Unexpected{APIClientError(APIError::server(*message))};
    return Unexpected{APIClientError(APIError::status(reply.status))};
}

template <typename T, typename Payload, typename Convert>
std::function<Expected<T, DecodingError>(const QByteArray &)> payloadDecoder(Convert convert)
{
    return [convert](const QByteArray &body) -> Expected<T, DecodingError> {
        Expected<Payload, DecodingError> payload = decodeEnvelope<Payload>(body);
        if (!payload.hasValue())
            return Unexpected{payload.error()};
        if constexpr (std::is_void_v<T>)
            return {};
        else
            return convert(payload.value());
    };
}

template <typename From, typename To>
QList<To> mapped(const QList<From> &items, To (From::*convert)() const)
{
    QList<To> result;
    result.reserve(items.size());
    for (const From &item : items)
        result.append((item.*convert)());
    return result;
}

} // namespace

struct HourvaneAPIClient::Reply {
    QNetworkRequest request;
    QByteArray method;
    QByteArray body;
    // Reads the transfer into the caller's result; the closure it returns
    // hands that result over and must run on the client's thread.
    std::function<std::function<void()>(const Transfer &)> decode;
    // The caller's future; cancelling it aborts the transfer.
    QFuture<void> future;
    quint64 abortGeneration = 0;
    QNetworkReply *network = nullptr;
    QFutureWatcher<void> *cancellation = nullptr;
    bool tooLarge = false;
    bool abandoned = false;
    // The reply's body as it comes in.
    QByteArray received;
};

// Where decoded results are sent back to. Workers post to the client under
// the lock, and the client's destructor clears it under the same lock, so no
// worker posts to a client that is being destroyed.
struct HourvaneAPIClient::Mailbox {
    QMutex mutex;
    HourvaneAPIClient *client = nullptr;
};

// The time entries are fetched whole with every poll and seldom change. Their
// list depends on the reply's body alone, so a body equal to the last one is
// answered with the list decoded from that one: the very same shared list,
// which its holders compare with the next without walking 10,000 entries.
struct HourvaneAPIClient::EntriesMemo {
    QMutex mutex;
    QByteArray body;
    QList<TimeEntry> entries;
};

QUrl HourvaneAPIClient::defaultBaseURL()
{
    return QUrl(QStringLiteral("http://%1:%2/api/v1").arg(APIError::developmentHost()).arg(APIError::developmentPort()));
}

QUrl HourvaneAPIClient::normalizedBaseURL(const QUrl &url)
{
    const QString trimmed = trimmedSlashes(url.toString(QUrl::FullyEncoded));
    if (trimmed.endsWith(apiPathSuffix)) {
        const QUrl parsed(trimmed, QUrl::StrictMode);
        return parsed.isValid() ? parsed : url;
    }
    if (trimmed.contains(apiPathSuffix + QLatin1Char('/')))
        return url;
    const QUrl parsed(trimmed + apiPathSuffix, QUrl::StrictMode);
    return parsed.isValid() ? parsed : url;
}

HourvaneAPIClient::HourvaneAPIClient(const QUrl &baseURL, const std::optional<QString> &token,
                                     std::optional<qint64> workspaceID, QObject *parent)
    : QObject(parent),
      m_connection{normalizedBaseURL(baseURL), token, workspaceID},
      m_network(new QNetworkAccessManager(this)),
      m_mailbox(std::make_shared<Mailbox>()),
      m_entriesMemo(std::make_shared<EntriesMemo>())
{
    m_mailbox->client = this;
    // Whatever a thread frees stays with its allocator arena: decoding large
    // replies on any free thread of a shared pool left each of them holding
    // as much memory again as the data itself.
    m_decoding.setMaxThreadCount(1);
}

HourvaneAPIClient::~HourvaneAPIClient()
{
    {
        QMutexLocker locker(&m_mailbox->mutex);
        m_mailbox->client = nullptr;
    }
    // Whoever waits for a request still in flight hears that it was cancelled
    // rather than never hearing anything.
    abortAllRequests();
}

void HourvaneAPIClient::abortAllRequests()
{
    ++m_abortGeneration;
    const QList<std::shared_ptr<Reply>> pending = m_pending;
    for (const std::shared_ptr<Reply> &reply : pending)
        abort(reply);
    // A sign-in's entries are not kept past it.
    QMutexLocker locker(&m_entriesMemo->mutex);
    m_entriesMemo->body = QByteArray();
    m_entriesMemo->entries = QList<TimeEntry>();
}

void HourvaneAPIClient::abort(const std::shared_ptr<Reply> &reply)
{
    // A reply that has finished is no longer listed, and its network reply
    // may be gone already.
    if (!m_pending.contains(reply))
        return;
    reply->abandoned = true;
    reply->network->abort();
}

QUrl HourvaneAPIClient::baseURL() const
{
    QMutexLocker locker(&m_connectionGuard);
    return m_connection.baseURL;
}

void HourvaneAPIClient::setBaseURL(const QUrl &baseURL)
{
    QMutexLocker locker(&m_connectionGuard);
    m_connection.baseURL = baseURL;
}

std::optional<QString> HourvaneAPIClient::token() const
{
    QMutexLocker locker(&m_connectionGuard);
    return m_connection.token;
}

void HourvaneAPIClient::setToken(const std::optional<QString> &token)
{
    QMutexLocker locker(&m_connectionGuard);
    m_connection.token = token;
}

std::optional<qint64> HourvaneAPIClient::workspaceID() const
{
    QMutexLocker locker(&m_connectionGuard);
    return m_connection.workspaceID;
}

void HourvaneAPIClient::setWorkspaceID(std::optional<qint64> workspaceID)
{
    QMutexLocker locker(&m_connectionGuard);
    m_connection.workspaceID = workspaceID;
}

APIConnection HourvaneAPIClient::connection() const
{
    QMutexLocker locker(&m_connectionGuard);
    return m_connection;
}

void HourvaneAPIClient::setConnection(const APIConnection &connection)
{
    QMutexLocker locker(&m_connectionGuard);
    m_connection = connection;
}

std::chrono::milliseconds HourvaneAPIClient::transferTimeout() const
{
    QMutexLocker locker(&m_connectionGuard);
    return m_transferTimeout;
}

void HourvaneAPIClient::setTransferTimeout(std::chrono::milliseconds timeout)
{
    QMutexLocker locker(&m_connectionGuard);
    m_transferTimeout = timeout;
}

template <typename T, typename Decode>
APIResult<T> HourvaneAPIClient::send(const QByteArray &method, const QString &path,
                                     const std::optional<QJsonObject> &body, Authentication authentication,
                                     Decode decode)
{
    APIConnection connection;
    std::chrono::milliseconds timeout;
    {
        QMutexLocker locker(&m_connectionGuard);
        connection = m_connection;
        timeout = m_transferTimeout;
    }

    auto reply = std::make_shared<Reply>();
    reply->method = method;
    QNetworkRequest &request = reply->request;
    request.setUrl(requestURL(connection.baseURL, path));
    request.setTransferTimeout(int(std::clamp<qint64>(timeout.count(), 0, std::numeric_limits<int>::max())));
    request.setRawHeader("Accept", "application/json");
    if (authentication == Authentication::bearer && connection.token)
        request.setRawHeader("Authorization", "Bearer " + connection.token->toUtf8());
    if (connection.workspaceID)
        request.setRawHeader("X-Workspace-Id", QByteArray::number(*connection.workspaceID));
    if (body) {
        request.setRawHeader("Content-Type", "application/json");
        reply->body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }

    auto promise = std::make_shared<QPromise<Expected<T, APIClientError>>>();
    QFuture<Expected<T, APIClientError>> future = promise->future();
    promise->start();
    reply->future = QFuture<void>(future);
    reply->abortGeneration = m_abortGeneration.load();
    std::function<Expected<T, DecodingError>(const QByteArray &)> decoder = std::move(decode);
    reply->decode = [promise, decoder](const Transfer &transfer) -> std::function<void()> {
        Expected<T, APIClientError> result = interpret<T>(transfer, decoder);
        return [promise, result = std::move(result)] {
            promise->addResult(result);
            promise->finish();
        };
    };

    if (QThread::currentThread() == thread())
        start(reply);
    else
        QMetaObject::invokeMethod(this, [this, reply] { start(reply); }, Qt::QueuedConnection);
    return future;
}

template <typename T, typename Decode>
APIResult<T> HourvaneAPIClient::sendToRecord(const QByteArray &method, const QString &collection, const QString &id,
                                             const std::optional<QJsonObject> &body, Decode decode)
{
    // The URL class keeps "." unencoded, so the two dot segments would climb
    // out of the collection; no record of the service has such an id.
    if (id == QLatin1String(".") || id == QLatin1String("..")) {
        QPromise<Expected<T, APIClientError>> promise;
        QFuture<Expected<T, APIClientError>> future = promise.future();
        promise.start();
        promise.addResult(Expected<T, APIClientError>(Unexpected{APIClientError(APIError::server(QStringLiteral("Invalid record id")))}));
        promise.finish();
        return future;
    }
    // One id is one segment: "/", "?" and "#" are percent-encoded, so the id
    // cannot reach another resource.
    const QString path = collection + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
    return send<T>(method, path, body, Authentication::bearer, std::move(decode));
}

void HourvaneAPIClient::start(const std::shared_ptr<Reply> &reply)
{
    // A request cancelled, or caught by abortAllRequests(), while it waited
    // for this thread is never sent.
    const QUrl url = reply->request.url();
    if (reply->future.isCanceled() || reply->abortGeneration != m_abortGeneration.load()) {
        deliver(reply, APIError::transport(APIError::TransportCode::other, displayHost(url), effectivePort(url),
                                           QStringLiteral("Operation canceled")));
        return;
    }
    const QString scheme = url.scheme();
    // Only HTTP answers as the service does; a file or data URL would be read
    // locally, so it is never opened.
    if (!isHTTPScheme(scheme) && m_network->supportedSchemes().contains(scheme)) {
        deliver(reply, APIError::invalidResponse());
        return;
    }

    QNetworkReply *network = nullptr;
    if (reply->method == "GET")
        network = m_network->get(reply->request);
    else if (reply->method == "DELETE")
        network = m_network->deleteResource(reply->request);
    else if (reply->method == "POST")
        network = m_network->post(reply->request, reply->body);
    else
        network = m_network->sendCustomRequest(reply->request, reply->method, reply->body);
    reply->network = network;
    m_pending.append(reply);

    auto refuseWhenTooLarge = [reply](qint64 size) {
        if (size > maximumReplySize && !reply->tooLarge) {
            reply->tooLarge = true;
            reply->network->abort();
        }
    };
    connect(network, &QNetworkReply::metaDataChanged, this, [reply, network, refuseWhenTooLarge] {
        const QVariant length = network->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        refuseWhenTooLarge(length.toLongLong());
        if (!reply->tooLarge)
            reply->received.reserve(length.toLongLong());
    });
    // Taken in as it arrives, into one buffer the size of the whole: the
    // network layer then holds a small window of the body rather than a copy.
    network->setReadBufferSize(readWindow);
    connect(network, &QNetworkReply::readyRead, this, [reply, network] { reply->received.append(network->readAll()); });
    connect(network, &QNetworkReply::downloadProgress, this,
            [refuseWhenTooLarge](qint64 received, qint64) { refuseWhenTooLarge(received); });
    connect(network, &QNetworkReply::finished, this, [this, reply] { finish(reply); });

    // The watcher hears of a cancel() made on any thread, here on the
    // client's thread, where the transfer can be aborted.
    reply->cancellation = new QFutureWatcher<void>(this);
    connect(reply->cancellation, &QFutureWatcherBase::canceled, this, [this, reply] { abort(reply); });
    reply->cancellation->setFuture(reply->future);
}

void HourvaneAPIClient::finish(const std::shared_ptr<Reply> &reply)
{
    m_pending.removeOne(reply);
    QNetworkReply *network = reply->network;
    network->deleteLater();
    // This may run inside the watcher's own signal, so it goes later.
    if (reply->cancellation)
        reply->cancellation->deleteLater();
    reply->cancellation = nullptr;

    const QNetworkReply::NetworkError error = network->error();
    const QVariant status = network->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QUrl url = reply->request.url();
    const QString host = displayHost(url);
    const int port = effectivePort(url);

    if (reply->tooLarge) {
        deliver(reply, APIError::server(QStringLiteral("The Hourvane API sent a reply larger than %1 MiB.")
                                            .arg(maximumReplySize / (1024 * 1024))));
    } else if (reply->abandoned) {
        deliver(reply, APIError::transport(APIError::TransportCode::other, host, port, network->errorString()));
    } else if (isTransferFailure(error, status.isValid())) {
        deliver(reply, APIError::transport(transportCode(error), host, port, network->errorString()));
    } else if (status.isValid()) {
        reply->received.append(network->readAll());
        deliver(reply, status.toLongLong(), std::exchange(reply->received, QByteArray()));
    } else if (error != QNetworkReply::NoError) {
        deliver(reply, APIError::transport(APIError::TransportCode::other, host, port, network->errorString()));
    } else {
        deliver(reply, APIError::invalidResponse());
    }
}

void HourvaneAPIClient::deliver(const std::shared_ptr<Reply> &reply, const APIError &error)
{
    reply->decode(Transfer(Unexpected{error}))();
}

void HourvaneAPIClient::deliver(const std::shared_ptr<Reply> &reply, qint64 status, const QByteArray &body)
{
    m_decoding.start(
        [decode = reply->decode, transfer = Transfer(HTTPReply{status, body}), mailbox = m_mailbox] {
            std::function<void()> publish = decode(transfer);
            QMutexLocker locker(&mailbox->mutex);
            if (mailbox->client)
                QMetaObject::invokeMethod(mailbox->client, std::move(publish), Qt::QueuedConnection);
            else
                publish();
        });
}

APIResult<APIAuthSession> HourvaneAPIClient::login(const QString &email, const QString &password,
                                                    const std::optional<QString> &code)
{
    // "name" tells the service which client signed in, so it names this platform.
    QJsonObject body{
        {QStringLiteral("email_address"), email},
        {QStringLiteral("password"), password},
        {QStringLiteral("name"), QStringLiteral("Hourvane Linux")},
    };
    if (code && !code->isEmpty())
        body.insert(QStringLiteral("code"), *code);
    // The token is stored, on the decoding worker, before the caller hears of
    // the success; the mailbox's lock keeps the client alive meanwhile.
    return send<APIAuthSession>(
        "POST", QStringLiteral("session"), body, Authentication::none,
        payloadDecoder<APIAuthSession, AuthPayload>([mailbox = m_mailbox](const AuthPayload &payload) {
            QMutexLocker locker(&mailbox->mutex);
            if (mailbox->client)
                mailbox->client->setToken(payload.token);
            return APIAuthSession{payload.token, payload.user};
        }));
}

APIResult<QList<APIWorkspace>> HourvaneAPIClient::workspaces()
{
    return send<QList<APIWorkspace>>(
        "GET", QStringLiteral("workspaces"), std::nullopt, Authentication::bearer,
        payloadDecoder<QList<APIWorkspace>, WorkspacesPayload>(
            [](const WorkspacesPayload &payload) { return payload.workspaces; }));
}

namespace {

auto settingsDecoder()
{
    return payloadDecoder<AppSettings, SettingsPayload>(
        [](const SettingsPayload &payload) { return payload.settings.domain(); });
}

} // namespace

APIResult<AppSettings> HourvaneAPIClient::settings()
{
    return send<AppSettings>("GET", QStringLiteral("settings"), std::nullopt, Authentication::bearer,
                             settingsDecoder());
}

APIResult<AppSettings> HourvaneAPIClient::update(const AppSettings &settings)
{
    const QJsonObject body{{QStringLiteral("settings"), APISettings(settings).toJson()}};
    return send<AppSettings>("PATCH", QStringLiteral("settings"), body, Authentication::bearer,
                             settingsDecoder());
}

APIResult<QList<Project>> HourvaneAPIClient::projects()
{
    return send<QList<Project>>("GET", QStringLiteral("projects"), std::nullopt, Authentication::bearer,
                                payloadDecoder<QList<Project>, ProjectsPayload>([](const ProjectsPayload &payload) {
                                    return mapped(payload.projects, &APIProject::domain);
                                }));
}

APIResult<QList<Tag>> HourvaneAPIClient::tags()
{
    return send<QList<Tag>>(
        "GET", QStringLiteral("tags"), std::nullopt, Authentication::bearer,
        payloadDecoder<QList<Tag>, TagsPayload>([](const TagsPayload &payload) { return mapped(payload.tags, &APITag::domain); }));
}

namespace {

auto projectDecoder()
{
    return payloadDecoder<Project, ProjectPayload>([](const ProjectPayload &payload) { return payload.project.domain(); });
}

auto entryDecoder()
{
    return payloadDecoder<TimeEntry, EntryPayload>([](const EntryPayload &payload) { return payload.timeEntry.domain(); });
}

// A deletion's message is read, so that a malformed reply still fails, and dropped.
auto deletionDecoder()
{
    return payloadDecoder<void, MessagePayload>([](const MessagePayload &) {});
}

QJsonObject wrapped(const QString &key, const QJsonObject &object)
{
    return QJsonObject{{key, object}};
}

} // namespace

APIResult<Project> HourvaneAPIClient::create(const Project &project)
{
    return send<Project>("POST", QStringLiteral("projects"),
                         wrapped(QStringLiteral("project"), APIProjectWrite(project).toJson(WriteKind::create)),
                         Authentication::bearer, projectDecoder());
}

APIResult<Project> HourvaneAPIClient::update(const Project &project)
{
    return sendToRecord<Project>("PATCH", QStringLiteral("projects"), project.id,
                                 wrapped(QStringLiteral("project"), APIProjectWrite(project).toJson(WriteKind::update)),
                                 projectDecoder());
}

APIResult<void> HourvaneAPIClient::deleteProject(const QString &id)
{
    return sendToRecord<void>("DELETE", QStringLiteral("projects"), id, std::nullopt, deletionDecoder());
}

APIResult<QList<TimeEntry>> HourvaneAPIClient::timeEntries()
{
    return send<QList<TimeEntry>>(
        "GET", QStringLiteral("time_entries"), std::nullopt, Authentication::bearer,
        [memo = m_entriesMemo](const QByteArray &body) -> Expected<QList<TimeEntry>, DecodingError> {
            {
                QMutexLocker locker(&memo->mutex);
                if (!memo->body.isNull() && memo->body == body)
                    return memo->entries;
            }
            Expected<QList<TimeEntry>, DecodingError> decoded = TimeEntriesReply::decode(body);
            if (decoded.hasValue()) {
                QMutexLocker locker(&memo->mutex);
                memo->body = body;
                memo->entries = decoded.value();
            }
            return decoded;
        });
}

APIResult<TimeEntry> HourvaneAPIClient::create(const TimeEntry &entry)
{
    return send<TimeEntry>("POST", QStringLiteral("time_entries"),
                           wrapped(QStringLiteral("time_entry"), APIEntryWrite(entry).toJson(WriteKind::create)),
                           Authentication::bearer, entryDecoder());
}

APIResult<TimeEntry> HourvaneAPIClient::update(const TimeEntry &entry)
{
    return sendToRecord<TimeEntry>("PATCH", QStringLiteral("time_entries"), entry.id,
                                   wrapped(QStringLiteral("time_entry"), APIEntryWrite(entry).toJson(WriteKind::update)),
                                   entryDecoder());
}

APIResult<void> HourvaneAPIClient::deleteEntry(const QString &id)
{
    return sendToRecord<void>("DELETE", QStringLiteral("time_entries"), id, std::nullopt, deletionDecoder());
}

namespace {

auto timerDecoder()
{
    return payloadDecoder<TimerSession, TimerPayload>([](const TimerPayload &payload) { return payload.timer.domain(); });
}

} // namespace

APIResult<TimerSession> HourvaneAPIClient::timer()
{
    return send<TimerSession>("GET", QStringLiteral("timer"), std::nullopt, Authentication::bearer, timerDecoder());
}

APIResult<TimerSession> HourvaneAPIClient::startTimer(const std::optional<QString> &projectID,
                                                      const QString &description)
{
    const QJsonObject body{
        {QStringLiteral("project_id"), projectID ? QJsonValue(*projectID) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("description"), description},
    };
    return send<TimerSession>("POST", QStringLiteral("timer/start"), body, Authentication::bearer, timerDecoder());
}

APIResult<TimerSession> HourvaneAPIClient::pauseTimer()
{
    return send<TimerSession>("POST", QStringLiteral("timer/pause"), emptyBody(), Authentication::bearer,
                              timerDecoder());
}

APIResult<TimerSession> HourvaneAPIClient::resetTimer()
{
    return send<TimerSession>("POST", QStringLiteral("timer/reset"), emptyBody(), Authentication::bearer,
                              timerDecoder());
}

APIResult<TimerSaveResult> HourvaneAPIClient::saveTimer()
{
    return send<TimerSaveResult>("POST", QStringLiteral("timer/save"), emptyBody(), Authentication::bearer,
                                 payloadDecoder<TimerSaveResult, TimerSavePayload>([](const TimerSavePayload &payload) {
                                     TimeEntry entry = payload.timeEntry.domain();
                                     return TimerSaveResult{std::move(entry), payload.timer.domain()};
                                 }));
}
