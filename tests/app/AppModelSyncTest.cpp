/*
 * Exercises AppModel's sign-in, refresh, polling, sign-out and workspace choice against the fake
 * service. Each test starts a model through startModel or signedInModel, waits with waitUntil for
 * a signal or a request count, then checks three things: the signal order SignalLog recorded, the
 * requests the fake recorded, and what reached the defaults file and the credential store. Looping
 * tests call model.reset() and service.clearRequests() per case, so each case gets a fresh model
 * and an empty request record. SilentService accepts connections but never answers them, which
 * lets the parameterised test check that sign-out or a new sign-in closes every request in flight
 * and lets none of them publish.
 */
#include "AppModelTestSupport.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <string>
#include <vector>

namespace {

// Adds nothing to the fixture; it only groups these tests under one suite name.
class AppModelSyncTest : public AppModelFixture {};

TEST_F(AppModelSyncTest, SignInSendsTheCredentialsAsTypedAndStoresTheSignInState)
{
    // code is what is passed to connect; codeSent is whether the sign-in body must carry a "code"
    // key.
    struct Case {
        std::optional<QString> code;
        bool codeSent;
    };
    // An empty code is expected to be left out just like a missing one, so only the third case
    // sends "code".
    const Case cases[] = {{std::nullopt, false}, {QString(), false}, {QStringLiteral("123456"), true}};
    // The account and its two workspaces are added once, before the loop, so every case signs into
    // the same account and gets the same two-item list.
    service.addUser({.email = email, .password = password});
    service.addWorkspace({.name = QStringLiteral("First")});
    service.addWorkspace({.name = QStringLiteral("Second")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.value_or(QStringLiteral("<none>")).toStdString());
        // The previous model is destroyed before the next starts, and the cleared record makes
        // lastRequest see only this case's requests.
        model.reset();
        service.clearRequests();
        // A null value makes startModel remove apiWorkspaceID from the defaults file, so an id
        // stored by an earlier case cannot pre-select a workspace.
        AppModel &m = startModel({{QStringLiteral("apiWorkspaceID"), QVariant()}});
        SignalLog log(m);
        m.connect(email, password, c.code);
        // errorMessage is the last signal of the refresh that follows sign-in, so this waits for
        // both.
        ASSERT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));
        EXPECT_EQ(m.errorMessage(), std::nullopt);
        // The sign-in state first, then the refresh with its automatic choice.
        EXPECT_EQ(log.names.mid(0, log.names.indexOf(QStringLiteral("errorMessage")) + 1),
                  (QStringList{QStringLiteral("apiBaseURL"), QStringLiteral("apiToken"), QStringLiteral("apiEmail"),
                               QStringLiteral("syncMode"), QStringLiteral("apiBaseURL"), QStringLiteral("apiWorkspaces"),
                               QStringLiteral("apiWorkspaceID"), QStringLiteral("projectList"),
                               QStringLiteral("entryList"), QStringLiteral("tagList"), QStringLiteral("timerSession"),
                               QStringLiteral("appSettings"), QStringLiteral("errorMessage")}));

        const auto signIn = lastRequest(QStringLiteral("POST session"));
        ASSERT_TRUE(signIn.has_value());
        const QJsonObject body = signIn->jsonBody();
        EXPECT_EQ(body.value(QStringLiteral("email_address")).toString(), email);
        EXPECT_EQ(body.value(QStringLiteral("password")).toString(), password);
        EXPECT_EQ(body.contains(QStringLiteral("code")), c.codeSent);
        if (c.codeSent) {
            EXPECT_EQ(body.value(QStringLiteral("code")).toString(), *c.code);
        }
        // The session request is the one that yields the token, so it must go out without an
        // Authorization header.
        EXPECT_FALSE(signIn->hasHeader("Authorization"));

        EXPECT_TRUE(m.isAuthenticated());
        // The token comes from the service's reply, so it must match the fake user's token and be
        // written to the credential store.
        EXPECT_EQ(m.apiToken(), service.users().front().token);
        EXPECT_EQ(credentials->storedToken(), m.apiToken());
        EXPECT_EQ(m.apiEmail(), email);
        EXPECT_EQ(storedDefault(QStringLiteral("apiEmail")).toString(), email);
        // No workspace was chosen, so the first of the list is, and it is kept.
        const qint64 first = service.workspaces().front().id;
        EXPECT_EQ(m.apiWorkspaceID(), first);
        EXPECT_EQ(storedDefault(QStringLiteral("apiWorkspaceID")).toLongLong(), first);
        EXPECT_EQ(m.apiWorkspaces().size(), 2);
        const auto projects = lastRequest(QStringLiteral("GET projects"));
        ASSERT_TRUE(projects.has_value());
        // The refresh sends the chosen workspace in X-Workspace-Id, so this header proves the
        // automatic choice was used.
        EXPECT_EQ(projects->header("X-Workspace-Id"), QByteArray::number(first));
    }
}

TEST_F(AppModelSyncTest, AFailedSignInLeavesTheUserSignedOut)
{
    service.addUser({.email = email, .password = password});
    AppModel &m = startModel();
    // A wrong password must leave the session request as the only one: no refresh follows a failed
    // sign-in.
    m.connect(email, QStringLiteral("wrong"));
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    EXPECT_FALSE(m.isAuthenticated());
    EXPECT_EQ(credentials->storedToken(), std::nullopt);
    EXPECT_EQ(requestLines(), QStringList{QStringLiteral("POST session")});
}

TEST_F(AppModelSyncTest, SignInWithAnUnparsableBaseURLSendsNothing)
{
    AppModel &m = startModel();
    // The space makes the URL unparsable, so connect fails before any request and the fake's
    // record stays empty.
    m.setApiBaseURL(QStringLiteral("http://exa mple.com"));
    m.connect(email, password);
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Invalid API base URL"));
    EXPECT_FALSE(m.isAuthenticated());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AppModelSyncTest, ABaseURLWithoutTheServicePathIsNormalisedByTheNextOperation)
{
    AppModel &m = signedInModel();
    // Strips "/api/v1" from the service URL; with "//" appended, the next operation must rewrite
    // it back to service.baseUrl().
    const QString root = service.baseUrl().chopped(QStringLiteral("/api/v1").size());
    m.setApiBaseURL(root + QStringLiteral("//"));
    m.refreshCurrentMode();
    EXPECT_EQ(m.apiBaseURL(), service.baseUrl());
}

TEST_F(AppModelSyncTest, RefreshPublishesInItsFixedOrderWhateverOrderTheRepliesArriveIn)
{
    // An hour-long interval keeps polls from adding signals while this one refresh is observed.
    pollInterval = std::chrono::hours(1);
    AppModel &m = signedInModel();
    // The projects reply comes last, the settings reply first.
    service.setDelay(QStringLiteral("GET"), QStringLiteral("projects"), std::chrono::milliseconds(150));
    SignalLog log(m);
    m.refreshCurrentMode();
    ASSERT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));

    QStringList published = log.names;
    // apiBaseURL changes are dropped so the comparison covers only the published data and the
    // message.
    published.removeAll(QStringLiteral("apiBaseURL"));
    // projectList still comes right after apiWorkspaces although its reply arrives last, so
    // publication follows this order, not the order of arrival.
    EXPECT_EQ(published, (QStringList{QStringLiteral("apiWorkspaces"), QStringLiteral("projectList"),
                                      QStringLiteral("entryList"), QStringLiteral("tagList"),
                                      QStringLiteral("timerSession"), QStringLiteral("appSettings"),
                                      QStringLiteral("errorMessage")}));
    EXPECT_EQ(m.errorMessage(), std::nullopt);
}

TEST_F(AppModelSyncTest, RefreshStopsAtTheFirstFailureAndKeepsWhatItPublished)
{
    pollInterval = std::chrono::hours(1);
    AppModel &m = signedInModel();
    const TimerSession timerBefore = m.timerSession();
    const QList<Tag> tagsBefore = m.tagList();
    service.addProject({.name = QStringLiteral("New project")});
    // Only tags fails, with a non-JSON body; the expected message is then the generic status text
    // rather than text from the body.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("tags"),
                        {.status = 503, .body = QByteArrayLiteral("<html>busy</html>")});
    SignalLog log(m);
    m.refreshCurrentMode();
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));

    EXPECT_EQ(m.errorMessage(), QStringLiteral("API request failed with HTTP 503"));
    // Four projects, the three sample ones plus "New project", show the refresh published projects
    // before tags failed.
    EXPECT_EQ(m.projectList().size(), 4);
    EXPECT_TRUE(log.names.contains(QStringLiteral("entryList")));
    EXPECT_FALSE(log.names.contains(QStringLiteral("tagList")));
    EXPECT_FALSE(log.names.contains(QStringLiteral("timerSession")));
    EXPECT_FALSE(log.names.contains(QStringLiteral("appSettings")));
    // Nothing from the failed step or after it changes: tags and the timer keep their earlier
    // values.
    EXPECT_EQ(m.tagList(), tagsBefore);
    EXPECT_EQ(m.timerSession(), timerBefore);
}

TEST_F(AppModelSyncTest, EachPollStartsOneIntervalAfterThePreviousEnded)
{
    AppModel &m = signedInModel();
    // Each poll takes far longer than the interval; an interval timer would
    // pile the polls up, a re-armed single shot never overlaps them.
    service.setDelay(QStringLiteral("GET"), QStringLiteral("timer"), std::chrono::milliseconds(120));
    service.clearRequests();
    // PollWatch counts a poll as ended at each entryListChanged and compares that with the number
    // of GET timer requests.
    PollWatch polls(m, [this] { return count(QStringLiteral("GET timer")); });
    ASSERT_TRUE(waitUntil([&] { return polls.ended >= 4; }));
    EXPECT_FALSE(polls.overlapped);
    // The pause runs from one poll's entryListChanged to the next apiBaseURLChanged, which
    // PollWatch treats as the start of the next poll.
    EXPECT_GE(polls.shortestPauseMs, pollInterval.count());
}

TEST_F(AppModelSyncTest, AFailedPollSetsNoMessageAndPollingGoesOn)
{
    AppModel &m = signedInModel();
    // Only two failures are scripted, so the four timer requests waited for include polls after
    // the failures.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("timer"),
                        {.status = 500, .body = FakeHourvaneService::errorBody(QStringLiteral("down")), .times = 2});
    service.clearRequests();
    SignalLog log(m);
    // A failing poll must neither emit errorMessage nor stop the polling; four timer requests show
    // it went on.
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("GET timer")) >= 4; }));
    EXPECT_FALSE(log.names.contains(QStringLiteral("errorMessage")));
    EXPECT_EQ(m.errorMessage(), std::nullopt);
}

TEST_F(AppModelSyncTest, RefreshWhilePollingKeepsOnePoll)
{
    AppModel &m = signedInModel();
    // With the sign-in's own refresh, these two refreshes make three GET settings requests.
    m.refreshCurrentMode();
    m.refreshCurrentMode();
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("GET settings")) == 3; }));
    // Lets both refreshes finish before the record is cleared, so PollWatch sees only the polls
    // that follow.
    spinEventLoop(20);
    service.clearRequests();
    PollWatch polls(m, [this] { return count(QStringLiteral("GET timer")); });
    ASSERT_TRUE(waitUntil([&] { return polls.ended >= 4; }));
    EXPECT_FALSE(polls.overlapped);
}

TEST_F(AppModelSyncTest, SignOutClearsTheStateAndStopsThePoll)
{
    AppModel &m = signedInModel();
    const QString baseURL = m.apiBaseURL();
    SignalLog log(m);
    // Runs without waiting: the signals listed below are expected to have fired by the time it
    // returns.
    m.disconnectRemote();
    // The base URL, the settings, the message and the Dock-icon choice stay.
    EXPECT_EQ(log.names, (QStringList{QStringLiteral("apiToken"), QStringLiteral("apiEmail"),
                                      QStringLiteral("apiWorkspaceID"), QStringLiteral("apiWorkspaces"),
                                      QStringLiteral("syncMode"), QStringLiteral("projectList"),
                                      QStringLiteral("entryList"), QStringLiteral("tagList"),
                                      QStringLiteral("timerSession")}));

    EXPECT_FALSE(m.isAuthenticated());
    EXPECT_EQ(m.apiEmail(), QString());
    EXPECT_EQ(m.apiWorkspaceID(), std::nullopt);
    EXPECT_TRUE(m.apiWorkspaces().isEmpty());
    EXPECT_TRUE(m.projectList().isEmpty());
    EXPECT_TRUE(m.entryList().isEmpty());
    EXPECT_TRUE(m.tagList().isEmpty());
    EXPECT_FALSE(m.timerSession().running);
    EXPECT_EQ(m.apiBaseURL(), baseURL);
    EXPECT_EQ(credentials->storedToken(), std::nullopt);
    EXPECT_EQ(storedDefault(QStringLiteral("apiEmail")).toString(), QString());
    EXPECT_FALSE(storedDefault(QStringLiteral("apiWorkspaceID")).isValid());

    service.clearRequests();
    // Six intervals plus 200 ms with no request at all show that no poll is left armed after
    // sign-out.
    spinEventLoop(6 * int(pollInterval.count()) + 200);
    EXPECT_TRUE(service.requests().empty());
}

// Takes every request and never answers it, so each stays in flight until
// the client ends it; tells which connections the client has closed.
class SilentService {
public:
    // Listens on a port the system picks; each pending connection gets the next index, taken
    // before watch appends its entry.
    SilentService()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                watch(socket, m_connections.size());
        });
    }

    bool isListening() const { return m_server.isListening(); }
    // Points at this server with the service path, so the model sends its requests here.
    QString baseURL() const { return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_server.serverPort()); }
    int connectionCount() const { return int(m_connections.size()); }
    // "POST timer/start", ... of the connections that have sent their request line.
    QStringList requestLines() const
    {
        QStringList lines;
        for (const Connection &connection : m_connections) {
            if (!connection.requestLine.isEmpty())
                lines.append(connection.requestLine);
        }
        return lines;
    }
    // Checks only the first firstConnections entries, so connections opened after that count was
    // taken, such as a new sign-in's, don't matter; firstConnections must not exceed the list
    // size.
    bool allClosed(int firstConnections) const
    {
        for (int i = 0; i < firstConnections; ++i) {
            if (m_connections[size_t(i)].open)
                return false;
        }
        return true;
    }

private:
    struct Connection {
        QString requestLine;
        bool open = true;
    };

    // The handlers capture the index rather than a reference, because later push_back calls may
    // reallocate the vector.
    void watch(QTcpSocket *socket, size_t index)
    {
        m_connections.push_back({});
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
            Connection &connection = m_connections[index];
            // Only the first line is parsed: "POST /api/v1/timer/start HTTP/1.1" becomes "POST
            // timer/start". Until a whole line arrives, the data stays buffered.
            if (connection.requestLine.isEmpty() && socket->canReadLine()) {
                const QList<QByteArray> parts = socket->readLine().trimmed().split(' ');
                const QString path = QString::fromLatin1(parts.value(1)).remove(QStringLiteral("/api/v1/"));
                connection.requestLine = QString::fromLatin1(parts.value(0)) + QLatin1Char(' ') + path;
            }
            // Once the request line is known, the rest is read and dropped so the buffer does not
            // grow.
            if (!connection.requestLine.isEmpty())
                socket->readAll();
        });
        // The socket is the context, so this handler ends with the socket.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, index] { m_connections[index].open = false; });
    }

    std::vector<Connection> m_connections;
    // Last, so that it and its sockets go before what their handlers touch.
    QTcpServer m_server;
};

// name labels the test, interrupt acts on the model, and signsOut says whether the signed-out
// state is checked.
struct InterruptionCase {
    const char *name;
    std::function<void(AppModel &model, const QString &email, const QString &password)> interrupt;
    bool signsOut;
};

// Lets gtest print a parameter by its name rather than its raw bytes.
void PrintTo(const InterruptionCase &c, std::ostream *out)
{
    *out << c.name;
}

class AppModelInterruptionTest : public AppModelFixture, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(AppModelInterruptionTest, AbortsTheRepliesInFlightAndTheyPublishNothing)
{
    AppModel &m = signedInModel();
    SilentService silent;
    ASSERT_TRUE(silent.isListening());
    // From here on no request is ever answered: only the client can end one.
    m.setApiBaseURL(silent.baseURL());
    // Starting a timer and refreshing leaves a timer-start request and a refresh in flight, and
    // neither will ever be answered.
    m.startTimer(std::nullopt, QStringLiteral("Late"));
    m.refreshCurrentMode();
    ASSERT_TRUE(waitUntil([&] {
        const QStringList lines = silent.requestLines();
        return lines.contains(QStringLiteral("POST timer/start")) && lines.contains(QStringLiteral("GET workspaces"));
    }));
    // Counts the connections opened before the interruption; only these must be closed by it.
    const int inFlight = silent.connectionCount();

    GetParam().interrupt(m, email, password);
    // Created after the interruption, so signals the interruption itself emits are not logged;
    // only signals from the aborted replies would be.
    SignalLog log(m);

    ASSERT_TRUE(waitUntil([&] { return silent.allClosed(inFlight); }));
    // Gives late handlers 200 ms more to publish anything, which must not happen.
    spinEventLoop(200);
    EXPECT_TRUE(log.names.isEmpty()) << log.names.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    // A new sign-in also goes to the silent server and never completes, so only the sign-out case
    // has a changed state to check.
    if (GetParam().signsOut) {
        EXPECT_FALSE(m.timerSession().running);
        EXPECT_EQ(m.apiWorkspaceID(), std::nullopt);
        EXPECT_FALSE(storedDefault(QStringLiteral("apiWorkspaceID")).isValid());
    }
}

// The lambda names each instance after its case, for example ".../SignOut" and ".../NewSignIn".
INSTANTIATE_TEST_SUITE_P(
    SignOutAndSignIn, AppModelInterruptionTest,
    ::testing::Values(InterruptionCase{"SignOut", [](AppModel &m, const QString &, const QString &) { m.disconnectRemote(); }, true},
                      InterruptionCase{"NewSignIn",
                                       [](AppModel &m, const QString &email, const QString &password) { m.connect(email, password); },
                                       false}),
    [](const ::testing::TestParamInfo<InterruptionCase> &info) { return std::string(info.param.name); });

TEST_F(AppModelSyncTest, ChoosingAWorkspaceStoresItAndRefreshesWithIt)
{
    AppModel &m = signedInModel();
    // The new workspace is not yet in the model's list, yet selectWorkspace stores it at once and
    // the following refresh sends it.
    const qint64 second = service.addWorkspace({.name = QStringLiteral("Team")}).id;
    m.selectWorkspace(second);
    EXPECT_EQ(storedDefault(QStringLiteral("apiWorkspaceID")).toLongLong(), second);
    ASSERT_TRUE(waitUntil([&] {
        const auto projects = lastRequest(QStringLiteral("GET projects"));
        return projects && projects->header("X-Workspace-Id") == QByteArray::number(second);
    }));

    // Choosing none while signed in ends with the first workspace chosen again.
    m.selectWorkspace(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return m.apiWorkspaceID() == service.workspaces().front().id; }));
}

TEST_F(AppModelSyncTest, TheAutomaticWorkspaceChoiceTakesOnlyTheFirstOfAListWhenNoneIsSelected)
{
    struct Case {
        const char *name;
        std::optional<qint64> stored;
        bool serviceHasWorkspace;
        std::optional<qint64> selected; // 0 stands for the service's first workspace
    };
    // The middle case shows that a stored id stays chosen even when the list lacks it; only an
    // empty choice takes the first workspace.
    const Case cases[] = {
        {"empty list selects nothing", std::nullopt, false, std::nullopt},
        {"a stored id the list lacks stays", 999, true, 999},
        {"none selected takes the first", std::nullopt, true, 0},
    };
    pollInterval = std::chrono::hours(1);
    // A user with a known token lets startModel start signed in from the stored token, without
    // calling connect.
    service.addUser({.email = email, .password = password, .token = QStringLiteral("stored-token")});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The workspace is added only when the first case needing it comes, so the first case sees
        // an empty list and later cases reuse it.
        if (c.serviceHasWorkspace && service.workspaces().empty())
            service.addWorkspace({.name = QStringLiteral("Personal")});
        model.reset();
        service.clearRequests();
        // A null value removes the key, so "nothing stored" really means no apiWorkspaceID in the
        // file.
        QVariantMap defaults{{QStringLiteral("apiWorkspaceID"), c.stored ? QVariant(*c.stored) : QVariant()}};
        AppModel &m = startModel(defaults, QStringLiteral("stored-token"));
        SignalLog log(m);
        // The fake refuses a missing or unknown workspace; the model sends what it has.
        ASSERT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));
        // A selected value of 0 maps to the id of the service's first workspace.
        const std::optional<qint64> expected =
            c.selected == 0 ? std::optional<qint64>(service.workspaces().front().id) : c.selected;
        EXPECT_EQ(m.apiWorkspaceID(), expected);
        const QVariant stored = storedDefault(QStringLiteral("apiWorkspaceID"));
        EXPECT_EQ(stored.isValid(), expected.has_value());
        if (expected) {
            EXPECT_EQ(stored.toLongLong(), *expected);
        }
        const auto projects = lastRequest(QStringLiteral("GET projects"));
        ASSERT_TRUE(projects.has_value());
        // With nothing selected, the projects request must carry no X-Workspace-Id header at all.
        EXPECT_EQ(projects->header("X-Workspace-Id"),
                  expected ? std::optional<QByteArray>(QByteArray::number(*expected)) : std::nullopt);
    }
}

TEST_F(AppModelSyncTest, ASignInWhoseRefreshFailsStaysSignedInAndPollsAfterTheNextGoodRefresh)
{
    service.seedSampleData(email, password);
    AppModel &m = startModel();
    // The refresh that follows sign-in meets this scripted failure on settings.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("settings"),
                        {.status = 500, .body = FakeHourvaneService::errorBody(QStringLiteral("Settings down"))});
    m.connect(email, password);
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Settings down"));
    // Sign-in itself succeeded, so the token and email stay stored even though its refresh failed.
    EXPECT_TRUE(m.isAuthenticated());
    EXPECT_EQ(credentials->storedToken(), m.apiToken());
    EXPECT_EQ(storedDefault(QStringLiteral("apiEmail")).toString(), email);
    service.clearRequests();
    // Five intervals without a GET timer show that a failed refresh leaves polling unarmed.
    spinEventLoop(5 * int(pollInterval.count()));
    EXPECT_EQ(count(QStringLiteral("GET timer")), 0) << "no poll after a failed refresh";

    m.refreshCurrentMode();
    // A good refresh arms polling; three timer requests show it runs.
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("GET timer")) >= 3; }));
    EXPECT_EQ(m.errorMessage(), std::nullopt);
}

TEST_F(AppModelSyncTest, APollWhoseEntriesFailKeepsTheNewTimerAndSaysNothing)
{
    AppModel &m = signedInModel();
    const QList<TimeEntry> entriesBefore = m.entryList();
    service.addTimeEntry({.description = QStringLiteral("Not yet seen")});
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("time_entries"),
                        {.status = 500, .body = FakeHourvaneService::errorBody(QStringLiteral("down")), .times = -1});
    service.clearRequests();
    SignalLog log(m);
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("GET time_entries")) >= 2; }));
    spinEventLoop(20);
    // The timer is published but the entries are not, and the failure raises no message.
    EXPECT_TRUE(log.names.contains(QStringLiteral("timerSession")));
    EXPECT_FALSE(log.names.contains(QStringLiteral("entryList")));
    EXPECT_FALSE(log.names.contains(QStringLiteral("errorMessage")));
    EXPECT_EQ(m.entryList(), entriesBefore);
}

TEST_F(AppModelSyncTest, SignedOutRefreshAndWorkspaceChoiceAskForASignIn)
{
    AppModel &m = startModel();
    m.refreshCurrentMode();
    // Signed out, refreshCurrentMode only sets this message; nothing is sent.
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Sign in to connect to Hourvane."));
    m.setErrorMessage(std::nullopt);
    m.selectWorkspace(3);
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Sign in to connect to Hourvane."));
    // Though nothing is sent, the chosen id is still stored for a later sign-in.
    EXPECT_EQ(storedDefault(QStringLiteral("apiWorkspaceID")).toLongLong(), 3);
    spinEventLoop(50);
    EXPECT_TRUE(service.requests().empty());
}

} // namespace
