/*
 * Drives the API client against an in-process fake service over real loopback HTTP. It covers base
 * URL normalisation, the exact headers and compact JSON bodies sent, how statuses, error envelopes
 * and undecodable or oversized replies become errors, transport failures, sign-in and token
 * storage, each endpoint's encoding and decoding, reuse of an unchanged entry list,
 * percent-encoding of ids, and stopping requests by cancel or abort. The fixture seeds one user
 * and workspace 7 and connects the client before each test. Futures are awaited by spinning this
 * thread's event loop, and assertions then read the fake's recorded requests.
 */
#include "ApiTestSupport.h"

#include "FakeService/FakeHourvaneService.h"
#include "api/HourvaneAPIClient.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("analytical");
// Path the fake scripts replies and delays for, relative to the API root.
const QString timerPath = QStringLiteral("timer");

// Parses an ISO date with milliseconds and converts it to UTC, so it compares equal to dates the
// client decodes.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toUTC();
}

// Wraps a payload in the data envelope the client unwraps on success.
QByteArray dataBody(const QJsonObject &payload)
{
    return compactJson({{QStringLiteral("data"), payload}});
}

// A stopped timer reply with 90 elapsed seconds; updatedAt can be replaced to test date decoding.
QByteArray timerBody(const QJsonValue &updatedAt = QStringLiteral("2026-03-05T14:07:09.250Z"))
{
    return dataBody({{QStringLiteral("timer"),
                      QJsonObject{{QStringLiteral("elapsed_seconds"), 90},
                                  {QStringLiteral("running"), false},
                                  {QStringLiteral("updated_at"), updatedAt}}}});
}

// A loopback port with nothing listening on it.
int closedPort()
{
    // Port 0 lets the system pick a free port; the server closes when it leaves scope on return,
    // so nothing listens there and a connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Each test gets a fresh fake service, one seeded user and workspace, and a client connected with
// that user's token and workspace 7.
class HourvaneAPIClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a listening fake every later request would fail as a transport error, so the
        // test stops here.
        ASSERT_TRUE(service.isListening());
        user = service.addUser({.email = email, .password = password, .name = QStringLiteral("Ada")});
        workspace = service.addWorkspace({.id = 7, .name = QStringLiteral("Studio"), .slug = QStringLiteral("studio")});
        // Base URL, token and workspace id are set together here; later tests change each one on
        // its own.
        client.setConnection({QUrl(service.baseUrl()), user.token, workspace.id});
    }

    // The fake's most recent request, or a default one if none arrived, so a test reads empty
    // fields instead of indexing an empty vector.
    RecordedRequest lastRequest() const
    {
        const std::vector<RecordedRequest> requests = service.requests();
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    // The error of a failed operation; a success fails the test.
    template <typename T>
    APIClientError failure(const APIResult<T> &future)
    {
        const Expected<T, APIClientError> result = await(future);
        // A success is recorded as a test failure, and a placeholder invalid-response error is
        // returned so the caller's further checks still run.
        if (result.hasValue()) {
            ADD_FAILURE() << "the operation succeeded";
            return APIClientError(APIError::invalidResponse());
        }
        return result.error();
    }

    // Declared before the client, so the client is destroyed first and the fake outlives the
    // client's connections.
    FakeHourvaneService service;
    FakeUser user;
    FakeWorkspace workspace;
    HourvaneAPIClient client;
};

// --- Base URL ---

TEST(HourvaneAPIClientBaseURLTest, NormalizesBaseURLs)
{
    // Any number of trailing slashes on a bare host collapse before /api/v1 is added; /api/v1 with
    // or without one slash is kept; /api/v2 and upper-case /API/V1 count as other paths and gain
    // the suffix.
    const struct {
        const char *given;
        const char *expected;
    } cases[] = {
        {"http://localhost:3000", "http://localhost:3000/api/v1"},
        {"http://localhost:3000/", "http://localhost:3000/api/v1"},
        {"http://localhost:3000///", "http://localhost:3000/api/v1"},
        {"https://time.example.com/api/v1", "https://time.example.com/api/v1"},
        {"https://time.example.com/api/v1/", "https://time.example.com/api/v1"},
        {"https://time.example.com/api/v2", "https://time.example.com/api/v2/api/v1"},
        {"https://time.example.com/API/V1", "https://time.example.com/API/V1/api/v1"},
        {"https://time.example.com/api/v1/extra/", "https://time.example.com/api/v1/extra/"},
        {"https://time.example.com/base/", "https://time.example.com/base/api/v1"},
        {"time.example.com", "time.example.com/api/v1"},
    };
    for (const auto &c : cases) {
        // The given URL is printed with a failing case so the cases can be told apart.
        EXPECT_EQ(HourvaneAPIClient::normalizedBaseURL(QUrl(QString::fromLatin1(c.given))).toString(),
                  QString::fromLatin1(c.expected))
            << c.given;
    }
}

TEST(HourvaneAPIClientBaseURLTest, InitialiserNormalizesAndDefaultsToTheDevelopmentServer)
{
    EXPECT_EQ(HourvaneAPIClient(QUrl(QStringLiteral("https://time.example.com/"))).baseURL(),
              QUrl(QStringLiteral("https://time.example.com/api/v1")));
    // A default client points at the local development server, holds no token or workspace and
    // allows 60 s per transfer.
    const HourvaneAPIClient client;
    EXPECT_EQ(client.baseURL(), QUrl(QStringLiteral("http://localhost:3000/api/v1")));
    EXPECT_EQ(client.token(), std::nullopt);
    EXPECT_EQ(client.workspaceID(), std::nullopt);
    EXPECT_EQ(client.transferTimeout(), 60s);
}

TEST(HourvaneAPIClientBaseURLTest, SettingTheBaseURLStoresItUnchanged)
{
    HourvaneAPIClient client;
    // Unlike the constructor, setBaseURL does no normalisation, so later tests can point the
    // client at an exact path.
    client.setBaseURL(QUrl(QStringLiteral("https://time.example.com/")));
    EXPECT_EQ(client.baseURL(), QUrl(QStringLiteral("https://time.example.com/")));
}

// --- Headers and bodies ---

TEST_F(HourvaneAPIClientTest, AuthenticatedGetCarriesExactlyTheServiceHeaders)
{
    // Only Accept, the bearer token and the workspace id are expected; a bodyless GET carries no
    // Content-Type.
    ASSERT_TRUE(await(client.workspaces()).hasValue());
    const RecordedRequest request = lastRequest();
    EXPECT_EQ(request.method, QStringLiteral("GET"));
    EXPECT_EQ(request.path, QStringLiteral("/api/v1/workspaces"));
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(request.header("Authorization"), "Bearer " + user.token.toUtf8());
    EXPECT_EQ(request.header("X-Workspace-Id"), QByteArray("7"));
    EXPECT_FALSE(request.hasHeader("Content-Type"));
    EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(HourvaneAPIClientTest, RequestWithoutWorkspaceOmitsItsHeaderAndNegativeIdsKeepTheirSign)
{
    client.setWorkspaceID(std::nullopt);
    ASSERT_TRUE(await(client.workspaces()).hasValue());
    EXPECT_FALSE(lastRequest().hasHeader("X-Workspace-Id"));

    // A negative id is still sent, as its decimal text with the minus sign.
    client.setWorkspaceID(-3);
    (void)await(client.workspaces());
    EXPECT_EQ(lastRequest().header("X-Workspace-Id"), QByteArray("-3"));
}

TEST_F(HourvaneAPIClientTest, SignInSendsNoBearerButTheWorkspaceAndTheCodeOnlyWhenGiven)
{
    // An absent and an empty code both leave the code key out; QJsonObject returns its keys
    // sorted, so each list is alphabetical.
    const struct {
        std::optional<QString> code;
        QStringList keys;
    } cases[] = {
        {std::nullopt, {"email_address", "name", "password"}},
        {QString(), {"email_address", "name", "password"}},
        {QStringLiteral("123456"), {"code", "email_address", "name", "password"}},
    };
    // A stale token is stored to show that sign-in drops the bearer even when one is held, while
    // the workspace header still goes out.
    client.setToken(QStringLiteral("stale-token"));
    for (const auto &c : cases) {
        (void)await(client.login(email, password, c.code));
        const RecordedRequest request = lastRequest();
        EXPECT_EQ(request.method, QStringLiteral("POST"));
        EXPECT_EQ(request.path, QStringLiteral("/api/v1/session"));
        EXPECT_FALSE(request.hasHeader("Authorization"));
        EXPECT_EQ(request.header("X-Workspace-Id"), QByteArray("7"));
        EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
        const QJsonObject body = request.jsonBody();
        EXPECT_EQ(body.keys(), c.keys);
        EXPECT_EQ(body.value(QStringLiteral("email_address")).toString(), email);
        EXPECT_EQ(body.value(QStringLiteral("password")).toString(), password);
        // Every sign-in body names the client with the same fixed device name.
        EXPECT_EQ(body.value(QStringLiteral("name")).toString(), QStringLiteral("Hourvane Linux"));
        if (c.code) {
            EXPECT_EQ(body.value(QStringLiteral("code")).toString(), *c.code);
        }
    }
}

TEST_F(HourvaneAPIClientTest, RequestsWithABodySendCompactJson)
{
    // Compact means no whitespace; a missing project is sent as JSON null rather than left out,
    // the id goes as a string, and pause and reset send an empty object.
    const struct {
        const char *name;
        std::function<QFuture<Expected<TimerSession, APIClientError>>()> call;
        QByteArray body;
    } cases[] = {
        {"start without project", [&] { return client.startTimer(std::nullopt, QString()); },
         R"({"description":"","project_id":null})"},
        {"start with project", [&] { return client.startTimer(QStringLiteral("42"), QStringLiteral("Write")); },
         R"({"description":"Write","project_id":"42"})"},
        {"pause", [&] { return client.pauseTimer(); }, "{}"},
        {"reset", [&] { return client.resetTimer(); }, "{}"},
    };
    for (const auto &c : cases) {
        (void)await(c.call());
        const RecordedRequest request = lastRequest();
        EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json")) << c.name;
        EXPECT_EQ(request.body, c.body) << c.name;
    }
}

// --- Status and error replies ---

TEST_F(HourvaneAPIClientTest, OnlyStatusesFrom200To299Succeed)
{
    // Boundary statuses on both sides of the 2xx range; each failure must be the plain status
    // error with its HTTP code in the text.
    const struct {
        int status;
        bool succeeds;
    } cases[] = {{200, true}, {201, true}, {299, true}, {199, false}, {300, false}, {404, false}, {407, false}, {500, false}};
    for (const auto &c : cases) {
        // Each pass scripts the same timer path with a new status and the standard stopped-timer
        // body, so only the status varies.
        service.scriptReply(QStringLiteral("GET"), timerPath, {.status = c.status, .body = timerBody()});
        const Expected<TimerSession, APIClientError> result = await(client.timer());
        EXPECT_EQ(result.hasValue(), c.succeeds) << c.status;
        // Guarded so that a wrongly succeeding case does not read an error that is not there.
        if (!c.succeeds && !result.hasValue()) {
            EXPECT_EQ(result.error(), APIClientError(APIError::status(c.status))) << c.status;
            EXPECT_EQ(result.error().description(), QStringLiteral("API request failed with HTTP %1").arg(c.status));
        }
    }
}

TEST_F(HourvaneAPIClientTest, FailedRepliesGiveTheEnvelopeMessageOrTheStatus)
{
    // Only an error object with a string message supplies the text, even an empty one; text
    // errors, empty or null messages, other members, HTML and no body all fall back to the 422
    // status text.
    const struct {
        const char *name;
        QByteArray body;
        QString description;
    } cases[] = {
        {"envelope", R"({"error":{"message":"Name can't be blank","field":"name"},"meta":1})", "Name can't be blank"},
        {"empty message", R"({"error":{"message":""}})", ""},
        {"error as text", R"({"error":"Name can't be blank"})", "API request failed with HTTP 422"},
        {"empty error object", R"({"error":{}})", "API request failed with HTTP 422"},
        {"null message", R"({"error":{"message":null}})", "API request failed with HTTP 422"},
        {"no error member", R"({"message":"x"})", "API request failed with HTTP 422"},
        {"html", "<html><body>Unprocessable</body></html>", "API request failed with HTTP 422"},
        {"no body", "", "API request failed with HTTP 422"},
    };
    for (const auto &c : cases) {
        service.scriptReply(QStringLiteral("GET"), timerPath, {.status = 422, .body = c.body});
        const APIClientError error = failure(client.timer());
        ASSERT_TRUE(error.isAPIError()) << c.name;
        EXPECT_EQ(error.description(), c.description) << c.name;
    }
}

TEST_F(HourvaneAPIClientTest, SuccessWithoutADecodableBodyIsTheDecodersError)
{
    // Any 2xx reply goes to the decoder, and the kind tells what went wrong: no parse gives
    // DataCorrupted, a missing key KeyNotFound, a null where an object belongs ValueNotFound, and
    // an array TypeMismatch.
    const struct {
        const char *name;
        int status;
        QByteArray body;
        DecodingError::Kind kind;
    } cases[] = {
        {"204 without body", 204, "", DecodingError::Kind::DataCorrupted},
        {"not json", 200, "<html/>", DecodingError::Kind::DataCorrupted},
        {"no data", 200, R"({"timer":{}})", DecodingError::Kind::KeyNotFound},
        {"data null", 200, R"({"data":null})", DecodingError::Kind::ValueNotFound},
        {"timer null", 200, R"({"data":{"timer":null}})", DecodingError::Kind::ValueNotFound},
        {"data is an array", 200, R"({"data":[]})", DecodingError::Kind::TypeMismatch},
    };
    for (const auto &c : cases) {
        service.scriptReply(QStringLiteral("GET"), timerPath, {.status = c.status, .body = c.body});
        const APIClientError error = failure(client.timer());
        ASSERT_TRUE(error.isDecodingError()) << c.name;
        EXPECT_EQ(error.decodingError().kind, c.kind) << c.name;
        // Each of these errors shows the same text as a default decoding error, so only the kind
        // tells them apart.
        EXPECT_EQ(error.description(), DecodingError{}.description()) << c.name;
    }
}

TEST_F(HourvaneAPIClientTest, ADateThatIsNoDateFailsAsInvalidISO8601)
{
    // The reply is otherwise a valid stopped timer, so only the date text fails.
    service.scriptReply(QStringLiteral("GET"), timerPath, {.body = timerBody(QStringLiteral("yesterday"))});
    const APIClientError error = failure(client.timer());
    ASSERT_TRUE(error.isDecodingError());
    EXPECT_EQ(error.decodingError().kind, DecodingError::Kind::DataCorrupted);
    EXPECT_EQ(error.decodingError().debugDescription, QStringLiteral("Invalid ISO8601 date"));
}

TEST_F(HourvaneAPIClientTest, RepliesAboveTheSizeBoundAreRefused)
{
    // One byte over the bound; the refusal comes back as a server-kind API error with its own
    // message, not as a decoding or transport error.
    QByteArray huge(HourvaneAPIClient::maximumReplySize + 1, ' ');
    service.scriptReply(QStringLiteral("GET"), timerPath, {.body = std::move(huge)});
    const APIClientError error = failure(client.timer());
    ASSERT_TRUE(error.isAPIError());
    EXPECT_EQ(error.apiError().kind, APIError::Kind::server);
    EXPECT_EQ(error.description(), QStringLiteral("The Hourvane API sent a reply larger than 64 MiB."));
}

// --- Transfer failures ---

TEST_F(HourvaneAPIClientTest, ARefusedConnectionCannotReachTheConfiguredAddress)
{
    // The real port appears in the message, and no hint follows, since it is not the development
    // port.
    const int port = closedPort();
    client.setBaseURL(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)));
    const APIClientError error = failure(client.timer());
    ASSERT_TRUE(error.isAPIError());
    EXPECT_EQ(error.apiError().transportCode, APIError::TransportCode::cannotConnectToHost);
    EXPECT_EQ(error.description(), QStringLiteral("Cannot reach the Hourvane API at 127.0.0.1:%1.").arg(port));
}

TEST_F(HourvaneAPIClientTest, ARefusedDevelopmentServerGetsTheHintToStartIt)
{
    QTcpServer probe;
    // The hint needs a refused connection on localhost port 3000; if something holds that port,
    // the refusal cannot happen, so the test is skipped.
    if (!probe.listen(QHostAddress::LocalHost, 3000))
        GTEST_SKIP() << "something listens on port 3000";
    // Closing the probe before the request frees the port again.
    probe.close();
    client.setBaseURL(HourvaneAPIClient::defaultBaseURL());
    const APIClientError error = failure(client.timer());
    EXPECT_EQ(error.description(),
              QStringLiteral("Cannot reach the Hourvane API at localhost:3000. Start the Rails server with "
                             "`RBENV_VERSION=3.2.2 rbenv exec bundle exec rails server -p 3000`."));
}

TEST_F(HourvaneAPIClientTest, ATransferTimeoutCannotReachTheAPI)
{
    // A 150 ms limit against a 5 s delay forces the timeout; the text names the fake's loopback
    // address and port.
    client.setTransferTimeout(150ms);
    service.setDelay(QStringLiteral("GET"), timerPath, 5s);
    const APIClientError error = failure(client.timer());
    ASSERT_TRUE(error.isAPIError());
    EXPECT_EQ(error.apiError().transportCode, APIError::TransportCode::timedOut);
    EXPECT_EQ(error.description(), QStringLiteral("Cannot reach the Hourvane API at 127.0.0.1:%1.").arg(service.port()));
    service.clearScripts();
}

TEST_F(HourvaneAPIClientTest, AnUnresolvableHostShowsTheNetworkLayersOwnText)
{
    // The .invalid suffix is reserved and never resolves, so the network layer's own error text
    // must come through as the message.
    client.setBaseURL(QUrl(QStringLiteral("http://no-such-host.invalid/api/v1")));
    const APIClientError error = failure(client.timer());
    ASSERT_TRUE(error.isAPIError());
    EXPECT_EQ(error.apiError().kind, APIError::Kind::transport);
    EXPECT_EQ(error.apiError().transportCode, APIError::TransportCode::other);
    EXPECT_FALSE(error.description().isEmpty());
    // A resolution failure is not one of the four unreachable codes, so it gets no host-and-port
    // wording.
    EXPECT_FALSE(error.description().startsWith(QStringLiteral("Cannot reach the Hourvane API")));
    EXPECT_EQ(error.description(), error.apiError().message);
}

TEST_F(HourvaneAPIClientTest, AFailedTLSHandshakeShowsTheNetworkLayersOwnText)
{
    // The fake speaks plain HTTP, so no certificate can be checked and nothing may be read.
    client.setBaseURL(QUrl(QStringLiteral("https://127.0.0.1:%1/api/v1").arg(service.port())));
    const APIClientError error = failure(client.timer());
    ASSERT_TRUE(error.isAPIError());
    // Like an unresolvable host, a failed handshake is an other-code transport error whose text is
    // the network layer's.
    EXPECT_EQ(error.apiError().kind, APIError::Kind::transport);
    EXPECT_EQ(error.apiError().transportCode, APIError::TransportCode::other);
    EXPECT_FALSE(error.description().isEmpty());
    EXPECT_EQ(error.description(), error.apiError().message);
}

TEST_F(HourvaneAPIClientTest, BaseURLsThatAreNotHTTP)
{
    // A bare host has no scheme; the network layer names the failure itself.
    client.setBaseURL(HourvaneAPIClient::normalizedBaseURL(QUrl(QStringLiteral("time.example.com"))));
    const APIClientError bare = failure(client.timer());
    ASSERT_TRUE(bare.isAPIError());
    EXPECT_EQ(bare.apiError().kind, APIError::Kind::transport);
    EXPECT_FALSE(bare.description().isEmpty());

    // A local file is never read as a reply.
    client.setBaseURL(QUrl(QStringLiteral("file:///etc/api/v1")));
    // A file URL gives the generic invalid-response error rather than transport text.
    EXPECT_EQ(failure(client.timer()).description(), QStringLiteral("Invalid API response"));
}

// --- Connection state ---

TEST_F(HourvaneAPIClientTest, AWriteWhileARequestWaitsAffectsOnlyLaterRequests)
{
    // The 300 ms delay keeps the first request in flight while the token and workspace change;
    // that request must still carry the values current when it was made.
    service.setDelay(QStringLiteral("GET"), QStringLiteral("workspaces"), 300ms);
    const auto waiting = client.workspaces();
    client.setToken(QStringLiteral("newer-token"));
    client.setWorkspaceID(8);
    (void)await(waiting);
    RecordedRequest first = lastRequest();
    EXPECT_EQ(first.header("Authorization"), "Bearer " + user.token.toUtf8());
    EXPECT_EQ(first.header("X-Workspace-Id"), QByteArray("7"));

    // With the delay removed the second request goes out at once and carries the new values.
    service.clearScripts();
    (void)await(client.workspaces());
    const RecordedRequest second = lastRequest();
    EXPECT_EQ(second.header("Authorization"), QByteArray("Bearer newer-token"));
    EXPECT_EQ(second.header("X-Workspace-Id"), QByteArray("8"));
}

TEST_F(HourvaneAPIClientTest, OperationsCalledFromAnotherThreadCompleteOnTheClientsThread)
{
    QFuture<Expected<QList<APIWorkspace>, APIClientError>> future;
    // The call is made and the thread joined before any result exists, so the future completes
    // only once this thread's loop runs.
    std::thread caller([&] { future = client.workspaces(); });
    caller.join();
    // A synchronous continuation runs where the future was completed.
    const QFuture<QThread *> completedOn =
        future.then(QtFuture::Launch::Sync, [](const Expected<QList<APIWorkspace>, APIClientError> &) {
            return QThread::currentThread();
        });
    const auto result = await(future);
    ASSERT_TRUE(result.hasValue());
    // The fixture's single seeded workspace.
    EXPECT_EQ(result.value().size(), 1);
    // The client was created on this test thread, which is its thread, so that is where the
    // continuation must run.
    EXPECT_EQ(await(completedOn), client.thread());
}

// --- Sign-in ---

TEST_F(HourvaneAPIClientTest, SignInReturnsTheSessionAndStoresItsToken)
{
    // With no token set, sign-in must store the returned one, and the next request must send it.
    client.setToken(std::nullopt);
    const Expected<APIAuthSession, APIClientError> result = await(client.login(email, password));
    ASSERT_TRUE(result.hasValue()) << result.error().description().toStdString();
    EXPECT_EQ(result.value(), (APIAuthSession{user.token, APIUser{user.id, QStringLiteral("Ada"), email}}));
    EXPECT_EQ(client.token(), user.token);

    (void)await(client.timer());
    EXPECT_EQ(lastRequest().header("Authorization"), "Bearer " + user.token.toUtf8());
}

TEST_F(HourvaneAPIClientTest, AFailedSignInKeepsTheTokenAndShowsTheServiceMessage)
{
    client.setToken(QStringLiteral("kept"));
    const APIClientError error = failure(client.login(email, QStringLiteral("wrong")));
    // The fake's rejection message comes through as a server error, and the stored token stays as
    // it was.
    EXPECT_EQ(error, APIClientError(APIError::server(QStringLiteral("Invalid email address or password"))));
    EXPECT_EQ(client.token(), QStringLiteral("kept"));
}

TEST_F(HourvaneAPIClientTest, SignInWithTwoFactorCode)
{
    // This second user needs a code; without one the fake answers with its own required-code
    // message.
    service.addUser({.email = QStringLiteral("grace@example.com"), .password = password, .code = QStringLiteral("246810")});
    EXPECT_TRUE(await(client.login(QStringLiteral("grace@example.com"), password, QStringLiteral("246810"))).hasValue());
    EXPECT_EQ(failure(client.login(QStringLiteral("grace@example.com"), password)).description(),
              QStringLiteral("Two-factor code required"));
}

// --- Endpoints ---

TEST_F(HourvaneAPIClientTest, ReadsWorkspacesInTheServicesOrder)
{
    // A second workspace without a slug or role decodes with both absent and is listed after the
    // seeded one, in insertion order.
    service.addWorkspace({.id = 3, .name = QStringLiteral("Home")});
    const auto seeded = await(client.workspaces());
    ASSERT_TRUE(seeded.hasValue());
    EXPECT_EQ(seeded.value(), (QList<APIWorkspace>{{7, QStringLiteral("Studio"), QStringLiteral("studio"), std::nullopt},
                                                   {3, QStringLiteral("Home"), std::nullopt, std::nullopt}}));

    // A scripted reply shows that order and fields follow the reply: a null slug and a missing
    // slug both decode as absent, and the role is read when present.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("workspaces"),
                        {.body = R"({"data":{"workspaces":[{"id":9,"name":"B","slug":null,"role":"owner"},{"id":2,"name":"A"}]}})"});
    const auto scripted = await(client.workspaces());
    ASSERT_TRUE(scripted.hasValue());
    EXPECT_EQ(scripted.value(), (QList<APIWorkspace>{{9, QStringLiteral("B"), std::nullopt, QStringLiteral("owner")},
                                                     {2, QStringLiteral("A"), std::nullopt, std::nullopt}}));
}

TEST_F(HourvaneAPIClientTest, ReadsAndUpdatesTheSettings)
{
    const QDateTime stamp = utc("2026-03-05T10:00:00.000Z");
    // The service strings dark, 12h and sunday map to the app's enums.
    service.setSettings({.theme = QStringLiteral("dark"), .timeFormat = QStringLiteral("12h"),
                         .weekStart = QStringLiteral("sunday"), .updatedAt = stamp});
    const auto read = await(client.settings());
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(read.value(), (AppSettings{.theme = AppTheme::dark, .timeFormat = TimeFormat::twelveHour,
                                         .weekStart = WeekStart::sunday, .updatedAt = stamp}));

    service.setNow(utc("2026-03-06T08:00:00.000Z"));
    // AppTheme::system goes out as light, and the fields left at their defaults go out as 24h and
    // monday; the compact body lists keys in sorted order.
    const AppSettings wanted{.theme = AppTheme::system, .updatedAt = stamp};
    const auto updated = await(client.update(wanted));
    ASSERT_TRUE(updated.hasValue());
    const RecordedRequest request = lastRequest();
    EXPECT_EQ(request.method, QStringLiteral("PATCH"));
    EXPECT_EQ(request.path, QStringLiteral("/api/v1/settings"));
    EXPECT_EQ(request.body,
              QByteArray(R"({"settings":{"theme":"light","time_format":"24h","updated_at":"2026-03-05T10:00:00.000Z","week_start":"monday"}})"));
    EXPECT_EQ(updated.value().theme, AppTheme::light);
    // The reply's updatedAt is the fake's clock set just above, not the value sent.
    EXPECT_EQ(updated.value().updatedAt, utc("2026-03-06T08:00:00.000Z"));
}

TEST_F(HourvaneAPIClientTest, ReadsProjectsAndTags)
{
    const QDateTime created = utc("2026-01-02T03:04:05.678Z");
    // Colours stored in lower case come back in upper case in the domain records.
    service.addProject({.id = 17, .name = QStringLiteral("Atlas"), .color = QStringLiteral("#1a2b3c"),
                        .hourlyRateCents = 9000, .createdAt = created, .updatedAt = created});
    service.addProject({.id = 18, .name = QStringLiteral("Boreal"), .archivedAt = created, .createdAt = created,
                        .updatedAt = created});
    service.addTag({.id = 4, .name = QStringLiteral("deep work"), .color = QStringLiteral("#abcdef"),
                    .createdAt = created, .updatedAt = created});

    const auto projects = await(client.projects());
    ASSERT_TRUE(projects.hasValue());
    ASSERT_EQ(projects.value().size(), 2);
    EXPECT_EQ(projects.value()[0], (Project{.id = QStringLiteral("17"), .name = QStringLiteral("Atlas"),
                                            .colorHex = QStringLiteral("#1A2B3C"), .archivedAt = std::nullopt,
                                            .createdAt = created, .updatedAt = created}));
    EXPECT_EQ(projects.value()[1].id, QStringLiteral("18"));
    // An archivedAt date is what marks the second project as archived.
    EXPECT_TRUE(projects.value()[1].isArchived());

    const auto tags = await(client.tags());
    ASSERT_TRUE(tags.hasValue());
    EXPECT_EQ(tags.value(), (QList<Tag>{{.id = QStringLiteral("4"), .name = QStringLiteral("deep work"),
                                        .colorHex = QStringLiteral("#ABCDEF"), .createdAt = created,
                                        .updatedAt = created}}));
}

TEST_F(HourvaneAPIClientTest, CreatesUpdatesAndDeletesProjectsWithoutWipingTheirRate)
{
    service.addProject({.id = 17, .name = QStringLiteral("Atlas"), .archivedAt = utc("2026-01-01T00:00:00.000Z"),
                        .hourlyRateCents = 9000});

    const auto created = await(client.create(Project{.name = QStringLiteral("Comet"), .colorHex = QStringLiteral("#00AA00"), .archivedAt = std::nullopt}));
    ASSERT_TRUE(created.hasValue());
    EXPECT_EQ(created.value().name, QStringLiteral("Comet"));
    // A new project goes out with a rate of 0 cents and no archived_at key.
    EXPECT_EQ(lastRequest().body, QByteArray(R"({"project":{"color":"#00AA00","hourly_rate_cents":0,"name":"Comet"}})"));

    // Un-archiving says so, and the rate the record does not hold stays on the service.
    const auto updated = await(client.update(Project{.id = QStringLiteral("17"), .name = QStringLiteral("Atlas II"),
                                                     .colorHex = QStringLiteral("#FF7143"), .archivedAt = std::nullopt}));
    ASSERT_TRUE(updated.hasValue()) << updated.error().description().toStdString();
    const RecordedRequest request = lastRequest();
    EXPECT_EQ(request.method, QStringLiteral("PATCH"));
    EXPECT_EQ(request.path, QStringLiteral("/api/v1/projects/17"));
    // The update body has no hourly_rate_cents key, so the fake's 9000 cents survive; archived_at
    // null clears the archive date.
    EXPECT_EQ(request.body, QByteArray(R"({"project":{"archived_at":null,"color":"#FF7143","name":"Atlas II"}})"));
    EXPECT_FALSE(updated.value().isArchived());
    EXPECT_EQ(service.project(17)->hourlyRateCents, 9000);
    EXPECT_FALSE(service.project(17)->archivedAt.has_value());

    // Delete sends no body, and afterwards the fake no longer holds project 17.
    EXPECT_TRUE(await(client.deleteProject(QStringLiteral("17"))).hasValue());
    EXPECT_EQ(lastRequest().method, QStringLiteral("DELETE"));
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/v1/projects/17"));
    EXPECT_TRUE(lastRequest().body.isEmpty());
    EXPECT_FALSE(service.project(17).has_value());
}

TEST_F(HourvaneAPIClientTest, ReadsCreatesUpdatesAndDeletesTimeEntries)
{
    service.addProject({.id = 5, .name = QStringLiteral("Atlas")});
    const QDateTime occurred = utc("2026-03-02T09:00:00.000Z");
    service.addTag({.id = 4, .name = QStringLiteral("deep work")});
    // An entry of zero seconds with no start or end decodes as such, with both times absent.
    service.addTimeEntry({.id = 9, .description = QStringLiteral("Draft"), .durationSeconds = 0, .billable = true,
                          .hourlyRateCents = 5000, .occurredAt = occurred, .projectId = 5, .tagIds = {4},
                          .createdAt = occurred, .updatedAt = occurred});

    const auto entries = await(client.timeEntries());
    ASSERT_TRUE(entries.hasValue());
    EXPECT_EQ(entries.value(), (QList<TimeEntry>{{.id = QStringLiteral("9"), .projectID = QStringLiteral("5"),
                                                  .description = QStringLiteral("Draft"), .startedAt = std::nullopt,
                                                  .endedAt = std::nullopt, .durationSeconds = 0, .occurredAt = occurred,
                                                  .billable = true, .hourlyRateCents = 5000, .createdAt = occurred,
                                                  .updatedAt = occurred}}));

    const TimeEntry fresh{.projectID = QStringLiteral("5"), .description = QStringLiteral("Review"),
                          .startedAt = occurred, .endedAt = occurred.addSecs(600), .durationSeconds = 600,
                          .occurredAt = occurred, .billable = false, .hourlyRateCents = 0};
    // Start and end are not sent on create, and the reply's entry has no startedAt: only
    // duration_seconds and occurred_at carry the time.
    const auto created = await(client.create(fresh));
    ASSERT_TRUE(created.hasValue()) << created.error().description().toStdString();
    EXPECT_EQ(lastRequest().body,
              QByteArray(R"({"time_entry":{"billable":false,"description":"Review","duration_seconds":600,)"
                         R"("hourly_rate_cents":0,"occurred_at":"2026-03-02T09:00:00.000Z","project_id":"5"}})"));
    EXPECT_EQ(created.value().projectID, QStringLiteral("5"));
    EXPECT_EQ(created.value().startedAt, std::nullopt);

    // Removing the project from an entry reaches the service.
    TimeEntry changed = entries.value().front();
    changed.projectID = std::nullopt;
    const auto updated = await(client.update(changed));
    ASSERT_TRUE(updated.hasValue()) << updated.error().description().toStdString();
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/v1/time_entries/9"));
    // An entry without a project is sent with an explicit JSON null, not a missing key, so the
    // fake clears it.
    EXPECT_EQ(lastRequest().jsonBody()[QStringLiteral("time_entry")].toObject().value(QStringLiteral("project_id")),
              QJsonValue(QJsonValue::Null));
    EXPECT_EQ(updated.value().projectID, std::nullopt);
    EXPECT_FALSE(service.timeEntry(9)->projectId.has_value());

    EXPECT_TRUE(await(client.deleteEntry(QStringLiteral("9"))).hasValue());
    EXPECT_EQ(lastRequest().path, QStringLiteral("/api/v1/time_entries/9"));
    EXPECT_FALSE(service.timeEntry(9).has_value());
}

TEST_F(HourvaneAPIClientTest, AnUnchangedEntryListIsTheLastListItselfAndAChangedOneIsReadAfresh)
{
    service.addTimeEntry({.id = 9, .description = QStringLiteral("Draft"), .durationSeconds = 60});
    const auto first = await(client.timeEntries());
    const auto again = await(client.timeEntries());
    ASSERT_TRUE(first.hasValue());
    ASSERT_TRUE(again.hasValue());
    EXPECT_EQ(again.value(), first.value());
    // A second read of an unchanged list returns the same shared list data, not merely an equal
    // copy, as the equal constData pointers show.
    EXPECT_EQ(again.value().constData(), first.value().constData());

    // A failure in between does not stand for the list.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("time_entries"), {.status = 500});
    EXPECT_FALSE(await(client.timeEntries()).hasValue());

    service.addTimeEntry({.id = 10, .description = QStringLiteral("Review"), .durationSeconds = 60});
    const auto changed = await(client.timeEntries());
    ASSERT_TRUE(changed.hasValue());
    ASSERT_EQ(changed.value().size(), 2);
    // The later-added entry comes first in the fake's list, so entry 10 precedes entry 9.
    EXPECT_EQ(changed.value().first().id, QStringLiteral("10"));
    EXPECT_EQ(changed.value().last(), first.value().first());

    const auto unchanged = await(client.timeEntries());
    ASSERT_TRUE(unchanged.hasValue());
    // Reading again with no change returns the list just read, so the kept list follows each
    // successful read.
    EXPECT_EQ(unchanged.value().constData(), changed.value().constData());

    // A sign-in's list is not kept past the end of its requests.
    client.abortAllRequests();
    const auto afterAbort = await(client.timeEntries());
    ASSERT_TRUE(afterAbort.hasValue());
    EXPECT_EQ(afterAbort.value(), changed.value());
    // After abortAllRequests the list is equal but freshly decoded, with new data.
    EXPECT_NE(afterAbort.value().constData(), changed.value().constData());
}

// A long history arrives in many pieces; the list is the whole of it.
TEST_F(HourvaneAPIClientTest, AReplyLargerThanTheReadWindowArrivesWhole)
{
    // 3000 entries with 200 characters of padding make a reply of several hundred kilobytes.
    const QString padding(200, QLatin1Char('x'));
    for (int i = 1; i <= 3000; ++i)
        service.addTimeEntry({.id = i, .description = QStringLiteral("Entry %1 %2").arg(i).arg(padding), .durationSeconds = i});
    const auto entries = await(client.timeEntries());
    ASSERT_TRUE(entries.hasValue()) << entries.error().description().toStdString();
    ASSERT_EQ(entries.value().size(), 3000);
    for (const TimeEntry &entry : entries.value())
        ASSERT_EQ(entry.description, QStringLiteral("Entry %1 %2").arg(entry.durationSeconds).arg(padding));
}

TEST_F(HourvaneAPIClientTest, IdsTravelAsOnePercentEncodedSegment)
{
    // Slash, question mark, hash, space and percent are all percent-encoded, so the id stays one
    // path segment; an empty id leaves a trailing slash, and no query string ever forms.
    const struct {
        QString id;
        QString path;
    } cases[] = {
        {QStringLiteral("17"), QStringLiteral("/api/v1/time_entries/17")},
        {QStringLiteral(""), QStringLiteral("/api/v1/time_entries/")},
        {QStringLiteral("1/../../settings"), QStringLiteral("/api/v1/time_entries/1%2F..%2F..%2Fsettings")},
        {QStringLiteral("1?admin=1#x"), QStringLiteral("/api/v1/time_entries/1%3Fadmin%3D1%23x")},
        {QStringLiteral("a b%"), QStringLiteral("/api/v1/time_entries/a%20b%25")},
    };
    for (const auto &c : cases) {
        (void)await(client.deleteEntry(c.id));
        const RecordedRequest request = lastRequest();
        EXPECT_EQ(request.path, c.path) << c.id.toStdString();
        EXPECT_TRUE(request.query.isEmpty()) << c.id.toStdString();
    }
}

TEST_F(HourvaneAPIClientTest, DotSegmentIdsAreRefusedUnsent)
{
    // Recorded requests are cleared first, so the final check sees only what these calls sent.
    service.clearRequests();
    // A dot or double-dot segment would be resolved away in a URL path, so such ids fail on the
    // client with Invalid record id.
    for (const QString &id : {QStringLiteral("."), QStringLiteral("..")}) {
        EXPECT_EQ(failure(client.deleteProject(id)).description(), QStringLiteral("Invalid record id"));
        EXPECT_EQ(failure(client.update(TimeEntry{.id = id, .projectID = std::nullopt, .startedAt = std::nullopt,
                                                         .endedAt = std::nullopt, .occurredAt = QDateTime::currentDateTimeUtc()})).description(), QStringLiteral("Invalid record id"));
    }
    // Neither the deletes nor the updates reached the fake.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(HourvaneAPIClientTest, DeletionRepliesNeedADataEnvelope)
{
    // A delete succeeds only with a data object whose message, if present, is a string or null; a
    // numeric message or a 204 without a body is a decoding error.
    const struct {
        int status;
        QByteArray body;
        bool succeeds;
    } cases[] = {
        {200, R"({"data":{}})", true},
        {200, R"({"data":{"message":null}})", true},
        {200, R"({"data":{"message":"Deleted"}})", true},
        {200, R"({"data":{"message":3}})", false},
        {204, "", false},
    };
    for (const auto &c : cases) {
        // Each case scripts the reply for entry 9's path, so the entry need not exist in the fake.
        service.scriptReply(QStringLiteral("DELETE"), QStringLiteral("time_entries/9"), {.status = c.status, .body = c.body});
        const Expected<void, APIClientError> result = await(client.deleteEntry(QStringLiteral("9")));
        EXPECT_EQ(result.hasValue(), c.succeeds) << c.body.constData();
        if (!result.hasValue()) {
            EXPECT_TRUE(result.error().isDecodingError()) << c.body.constData();
        }
    }
}

TEST_F(HourvaneAPIClientTest, RunsTheTimerAndConvertsItAtTheMomentOfTheReply)
{
    service.addProject({.id = 42, .name = QStringLiteral("Atlas")});
    // The service's clock runs an hour behind ours: its start time must not be used.
    service.setNow(QDateTime::currentDateTimeUtc().addSecs(-3600));

    // Before any start the fake reports a stopped timer with no start time.
    const auto idle = await(client.timer());
    ASSERT_TRUE(idle.hasValue());
    EXPECT_FALSE(idle.value().running);
    EXPECT_EQ(idle.value().startedAt, std::nullopt);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto started = await(client.startTimer(QStringLiteral("42"), QStringLiteral("Write")));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(started.hasValue()) << started.error().description().toStdString();
    const TimerSession &session = started.value();
    EXPECT_EQ(session.id, QStringLiteral("active"));
    EXPECT_TRUE(session.running);
    EXPECT_EQ(session.projectID, QStringLiteral("42"));
    EXPECT_EQ(session.description, QStringLiteral("Write"));
    ASSERT_TRUE(session.startedAt.has_value());
    // The start lies between two local clock reads, so it was taken when the reply arrived on this
    // machine, not from the service's clock an hour behind.
    EXPECT_GE(*session.startedAt, before);
    EXPECT_LE(*session.startedAt, after);
    EXPECT_EQ(session.accumulatedSeconds, 0);
    // updatedAt, unlike startedAt, is the service's own time.
    EXPECT_EQ(session.updatedAt, service.now());

    // Advancing the fake's clock by 95 s makes the pause report exactly 95 accumulated seconds and
    // drop the start.
    service.advanceClock(95s);
    const auto paused = await(client.pauseTimer());
    ASSERT_TRUE(paused.hasValue());
    EXPECT_FALSE(paused.value().running);
    EXPECT_EQ(paused.value().accumulatedSeconds, 95);
    EXPECT_EQ(paused.value().startedAt, std::nullopt);

    // Saving turns the 95 s into a new entry on project 42, the last one the fake holds, and
    // leaves a stopped timer at zero.
    const auto saved = await(client.saveTimer());
    ASSERT_TRUE(saved.hasValue()) << saved.error().description().toStdString();
    EXPECT_EQ(saved.value().timeEntry.durationSeconds, 95);
    EXPECT_EQ(saved.value().timeEntry.projectID, QStringLiteral("42"));
    EXPECT_EQ(saved.value().timeEntry.id, QString::number(service.timeEntries().back().id));
    EXPECT_FALSE(saved.value().timer.running);
    EXPECT_EQ(saved.value().timer.accumulatedSeconds, 0);

    (void)await(client.startTimer(std::nullopt, QString()));
    // A reset after a fresh start returns a stopped timer at zero.
    const auto reset = await(client.resetTimer());
    ASSERT_TRUE(reset.hasValue());
    EXPECT_FALSE(reset.value().running);
    EXPECT_EQ(reset.value().accumulatedSeconds, 0);
}

TEST_F(HourvaneAPIClientTest, ATimerSaveReplyWithoutItsEntryFailsWhole)
{
    // The scripted save reply has a timer but no entry, so the whole reply fails with KeyNotFound
    // rather than returning the timer alone.
    service.scriptReply(QStringLiteral("POST"), QStringLiteral("timer/save"),
                        {.body = R"({"data":{"timer":{"elapsed_seconds":0,"running":false,"updated_at":"2026-03-05T14:07:09.250Z"}}})"});
    const APIClientError error = failure(client.saveTimer());
    ASSERT_TRUE(error.isDecodingError());
    EXPECT_EQ(error.decodingError().kind, DecodingError::Kind::KeyNotFound);
}

// --- Stopping requests ---

// Runs the event loop until the future is done; false when `limit` passes first.
template <typename T>
bool finishesWithin(const QFuture<T> &future, std::chrono::milliseconds limit)
{
    // Unlike await, this polls in 10 ms slices, so the deadline is checked even when no events
    // arrive.
    QDeadlineTimer deadline(limit);
    while (!future.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return future.isFinished();
}

// The two ways a caller stops a request: cancelling its future stops that
// one, cancelled and without a result; abortAllRequests() stops every one at
// once, each with a transfer error.
struct StopWay {
    const char *name;
    void (*stop)(HourvaneAPIClient &client, QFuture<void> future);
    // True when the stopped future ends cancelled with no result; false when it ends holding an
    // error result.
    bool cancels;
};

// Both stop functions take the request's future as QFuture<void>, so the two ways share one
// signature; the abort ignores the future.
const StopWay stopWays[] = {
    {"cancel", [](HourvaneAPIClient &, QFuture<void> future) { future.cancel(); }, true},
    {"abortAllRequests", [](HourvaneAPIClient &client, QFuture<void>) { client.abortAllRequests(); }, false},
};

template <typename T>
void expectStopped(const StopWay &way, const APIResult<T> &future)
{
    EXPECT_EQ(future.isCanceled(), way.cancels);
    if (way.cancels) {
        EXPECT_EQ(future.resultCount(), 0);
        return;
    }
    // An aborted request still delivers exactly one result, a transport-kind API error.
    ASSERT_EQ(future.resultCount(), 1);
    const Expected<T, APIClientError> result = future.result();
    ASSERT_FALSE(result.hasValue());
    ASSERT_TRUE(result.error().isAPIError());
    EXPECT_EQ(result.error().apiError().kind, APIError::Kind::transport);
}

TEST_F(HourvaneAPIClientTest, AStoppedRequestFinishesLongBeforeItsReplyOrTimeout)
{
    // Neither the service nor the client would end the transfer while the test waits.
    client.setTransferTimeout(10min);
    service.setDelay(QStringLiteral("GET"), timerPath, 10min);
    for (const StopWay &way : stopWays) {
        SCOPED_TRACE(way.name);
        service.clearRequests();
        // Two requests on the same path show whether a stop reaches only its own request or all of
        // them.
        auto waiting = client.timer();
        auto other = client.timer();
        // Waits until the fake has seen both requests, so the stop hits transfers that are already
        // under way.
        while (service.requests().size() < 2)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        // A QFuture<void> made from the typed future shares its state, so cancelling it cancels
        // waiting itself.
        way.stop(client, QFuture<void>(waiting));
        // An abort ends the transfer and its future within the call.
        if (!way.cancels) {
            // An abort must finish both futures at once, before any further events are processed.
            EXPECT_TRUE(waiting.isFinished());
            EXPECT_TRUE(other.isFinished());
        }
        // 20 s is far below the 10 min delay and timeout, so finishing here shows that the stop
        // ended the request.
        ASSERT_TRUE(finishesWithin(waiting, 20s));
        expectStopped(way, waiting);
        // A cancel stops only its own request.
        if (way.cancels) {
            EXPECT_FALSE(other.isFinished());
            // Cancelled here, so the abort pass starts with no request left running.
            other.cancel();
        }
        ASSERT_TRUE(finishesWithin(other, 20s));
    }
    service.clearScripts();
    // The client goes on working after its requests were stopped.
    EXPECT_TRUE(await(client.timer()).hasValue());
}

TEST_F(HourvaneAPIClientTest, ARequestStoppedBeforeItsTransferStartsIsNeverSent)
{
    for (const StopWay &way : stopWays) {
        SCOPED_TRACE(way.name);
        service.clearRequests();
        // Made on another thread, the request starts only when this thread's loop runs.
        APIResult<TimerSession> future;
        std::thread caller([&] { future = client.timer(); });
        caller.join();
        // Stopped before this thread's loop runs, so the transfer never starts.
        way.stop(client, QFuture<void>(future));
        ASSERT_TRUE(finishesWithin(future, 20s));
        expectStopped(way, future);
        (void)await(client.workspaces());
        const std::vector<RecordedRequest> requests = service.requests();
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests.front().path, QStringLiteral("/api/v1/workspaces"));
    }
}

TEST_F(HourvaneAPIClientTest, PendingRequestsHearOfTheClientsEnd)
{
    // A 5 s delay keeps the request pending when its client is destroyed.
    service.setDelay(QStringLiteral("GET"), timerPath, 5s);
    // A separate client that can be destroyed mid-request without touching the fixture's client.
    auto other = std::make_unique<HourvaneAPIClient>(QUrl(service.baseUrl()), user.token);
    const auto pending = other->timer();
    // One pass of the event loop lets the request get under way before its client goes.
    QCoreApplication::processEvents();
    other.reset();
    // Destroying the client completes its pending future with an API error rather than leaving it
    // unfinished, so await returns.
    const auto result = await(pending);
    ASSERT_FALSE(result.hasValue());
    EXPECT_TRUE(result.error().isAPIError());
    service.clearScripts();
}

} // namespace
