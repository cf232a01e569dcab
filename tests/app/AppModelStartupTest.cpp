/*
 * Tests AppModel start-up: the defaults file is read, the token comes from a CredentialStore, the
 * dock policy is applied, and a stored token starts a refresh followed by polling. The fixture's
 * startModel takes stored defaults and an optional token, and the fake service records each
 * request. A second fixture swaps in DeferredCredentialStore, whose readToken holds its callback
 * until answer() is called. This covers a token arriving after create returns, and a sign-in
 * racing that token.
 */
#include "AppModelTestSupport.h"

#include "api/HourvaneAPIClient.h"

#include <QFile>

namespace {

class AppModelStartupTest : public AppModelFixture {};

TEST_F(AppModelStartupTest, StartsSignedOutWithoutContactingTheServiceWhenNothingIsStored)
{
    // A null apiBaseURL entry means nothing is stored, so the default base URL is shown.
    AppModel &m = startModel({{QStringLiteral("apiBaseURL"), QVariant()}});

    EXPECT_FALSE(m.isAuthenticated());
    EXPECT_TRUE(m.hasReadStoredToken());
    EXPECT_EQ(m.apiBaseURL(), HourvaneAPIClient::defaultBaseURL().toString());
    EXPECT_EQ(m.apiToken(), QString());
    EXPECT_EQ(m.apiEmail(), QString());
    EXPECT_EQ(m.apiWorkspaceID(), std::nullopt);
    EXPECT_FALSE(m.hideDockIcon());
    EXPECT_EQ(m.syncMode(), SyncMode::remote);
    EXPECT_EQ(m.timerSession().id, QStringLiteral("active"));
    EXPECT_FALSE(m.timerSession().running);
    EXPECT_EQ(m.appSettings().id, QStringLiteral("default"));
    EXPECT_EQ(m.appSettings().weekStart, WeekStart::monday);
    EXPECT_TRUE(m.projectList().isEmpty());

    // No request is made across five poll intervals, because no token is stored.
    spinEventLoop(5 * int(pollInterval.count()));
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    // The policy is applied once, and the stored flag is not written back.
    EXPECT_EQ(dock->calls, (QStringList{QStringLiteral("regular"), QStringLiteral("activate")}));
    EXPECT_FALSE(storedDefault(QStringLiteral("hideDockIcon")).isValid());
}

TEST_F(AppModelStartupTest, ReadsTheStoredSignInStateSilently)
{
    struct Case {
        QVariant storedWorkspace;
        std::optional<qint64> expected;
    };
    // An integer or integer text becomes the workspace id. Other text, a fraction or nothing
    // stored gives no workspace.
    const Case cases[] = {
        {QVariant(7), 7},
        {QVariant(QStringLiteral("7")), 7}, // the settings file keeps numbers as text
        {QVariant(QStringLiteral("seven")), std::nullopt},
        {QVariant(QStringLiteral("7.5")), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.storedWorkspace.toString().toStdString());
        model.reset();
        AppModel &m = startModel({{QStringLiteral("apiEmail"), QStringLiteral(" Ada@Example.com ")},
                                  {QStringLiteral("apiWorkspaceID"), c.storedWorkspace},
                                  {QStringLiteral("hideDockIcon"), true}});
        EXPECT_EQ(m.apiWorkspaceID(), c.expected);
        // The email keeps its stored blanks and capitals.
        EXPECT_EQ(m.apiEmail(), QStringLiteral(" Ada@Example.com "));
        EXPECT_TRUE(m.hideDockIcon());
        EXPECT_EQ(dock->calls.last(), QStringLiteral("accessory"));
        // Cleared so that the next case sees only its own dock calls.
        dock->calls.clear();
    }
}

TEST_F(AppModelStartupTest, KeepsAnUnparsableBaseURLAsStoredAndFailsTheFirstOperationWithIt)
{
    // The URL containing a space is kept as stored. The refresh started by the token fails with
    // the message below before any request is sent.
    AppModel &m = startModel({{QStringLiteral("apiBaseURL"), QStringLiteral("http://exa mple.com")}}, QStringLiteral("tok"));

    EXPECT_EQ(m.apiBaseURL(), QStringLiteral("http://exa mple.com"));
    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Invalid API base URL"));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(AppModelStartupTest, WithAStoredTokenRefreshesAndThenPolls)
{
    service.addUser({.email = email, .password = password, .token = QStringLiteral("stored-token")});
    service.addWorkspace({.name = QStringLiteral("Personal")});
    service.addProject({.name = QStringLiteral("Client Work")});
    AppModel &m = startModel({}, QStringLiteral("stored-token"));

    EXPECT_TRUE(m.isAuthenticated());
    // Waits for three timer polls. The workspace lookup is the first request made.
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("GET timer")) >= 3; }));
    const QStringList lines = requestLines();
    EXPECT_EQ(lines.first(), QStringLiteral("GET workspaces"));
    EXPECT_EQ(m.projectList().size(), 1);
    EXPECT_EQ(m.apiWorkspaceID(), service.workspaces().front().id);
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    const auto poll = lastRequest(QStringLiteral("GET timer"));
    ASSERT_TRUE(poll.has_value());
    // Polls carry the stored token as a Bearer header.
    EXPECT_EQ(poll->header("Authorization"), QByteArray("Bearer stored-token"));
}

TEST_F(AppModelStartupTest, WithAStoredTokenWhoseRefreshFailsShowsTheFailureAndDoesNotPoll)
{
    service.addUser({.email = email, .password = password, .token = QStringLiteral("stored-token")});
    // The message from the scripted error body becomes the model's errorMessage.
    service.scriptReply(QStringLiteral("GET"), QStringLiteral("workspaces"),
                        {.status = 500, .body = FakeHourvaneService::errorBody(QStringLiteral("Workspace lookup failed"))});
    AppModel &m = startModel({}, QStringLiteral("stored-token"));

    ASSERT_TRUE(waitUntil([&] { return m.errorMessage().has_value(); }));
    EXPECT_EQ(m.errorMessage(), QStringLiteral("Workspace lookup failed"));
    spinEventLoop(6 * int(pollInterval.count()));
    // After the failed refresh no polls follow, though the model stays signed in.
    EXPECT_EQ(requestLines(), QStringList{QStringLiteral("GET workspaces")});
    EXPECT_TRUE(m.isAuthenticated());
}

TEST_F(AppModelStartupTest, ATokenOfBlanksCountsAsSignedIn)
{
    // A token made only of blanks is not trimmed away.
    AppModel &m = startModel({{QStringLiteral("apiBaseURL"), QStringLiteral("http://exa mple.com")}}, QStringLiteral("  "));
    EXPECT_TRUE(m.isAuthenticated());
}

TEST_F(AppModelStartupTest, NeverStoresTheTokenInTheSettingsFile)
{
    AppModel &m = signedInModel();
    ASSERT_TRUE(m.isAuthenticated());
    // The token lives only in the credential store.
    EXPECT_EQ(credentials->storedToken(), m.apiToken());
    QFile file(defaultsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains(m.apiToken().toUtf8()));
    EXPECT_FALSE(text.contains("apiToken"));
}

TEST_F(AppModelStartupTest, RemovesATokenLeftInTheSettingsFileBeforeAnythingReadsIt)
{
    struct Case {
        const char *name;
        bool databaseOpens;
    };
    const Case cases[] = {{"start-up succeeds", true}, {"the database cannot be opened", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings(defaultsPath, QSettings::IniFormat).setValue(QStringLiteral("apiToken"), QStringLiteral("token-in-the-clear"));
        AppModelOptions options;
        // An in-memory database opens; otherwise a folder is passed as the path.
        options.inMemory = c.databaseOpens;
        if (!c.databaseOpens)
            options.databasePath = folder.path(); // a folder is no database file
        options.userDefaultsPath = defaultsPath;
        options.credentialStore = credentials;

        auto created = AppModel::create(options);

        ASSERT_EQ(created.hasValue(), c.databaseOpens);
        if (created.hasValue()) {
            // The token left in the file is not used to sign in.
            EXPECT_FALSE(created.value()->isAuthenticated());
        }
        QFile file(defaultsPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_FALSE(text.contains("apiToken"));
        EXPECT_FALSE(text.contains("token-in-the-clear"));
    }
}

TEST_F(AppModelStartupTest, HideDockIconStoresAndAppliesOnEveryWriteEvenUnchanged)
{
    AppModel &m = startModel();
    SignalLog log(m);
    dock->calls.clear();

    m.setHideDockIcon(false);
    m.setHideDockIcon(true);

    EXPECT_EQ(log.names, (QStringList{QStringLiteral("hideDockIcon"), QStringLiteral("hideDockIcon")}));
    // false applies the regular policy and activates; true applies accessory. Each write notifies
    // whether or not the value changed.
    EXPECT_EQ(dock->calls, (QStringList{QStringLiteral("regular"), QStringLiteral("activate"), QStringLiteral("accessory")}));
    EXPECT_EQ(storedDefault(QStringLiteral("hideDockIcon")).toBool(), true);
}

TEST_F(AppModelStartupTest, EveryAssignmentNotifiesAlsoWhenTheValueIsUnchanged)
{
    AppModel &m = startModel();
    SignalLog log(m);
    const QString url = m.apiBaseURL();

    m.setApiBaseURL(url);
    m.setErrorMessage(std::nullopt);
    m.setErrorMessage(QString());

    EXPECT_EQ(log.names, (QStringList{QStringLiteral("apiBaseURL"), QStringLiteral("errorMessage"), QStringLiteral("errorMessage")}));
    // An empty text is a message, not the absence of one.
    EXPECT_EQ(m.errorMessage(), std::optional<QString>(QString()));
}

} // namespace

namespace {

// A secret store that answers later, as the desktop's secret service does.
class DeferredCredentialStore : public CredentialStore {
public:
    explicit DeferredCredentialStore(QString token) : m_token(std::move(token)) {}
    // Only the latest callback is kept; the read is answered later by answer().
    void readToken(ReadHandler done) override { m_pending = std::move(done); }
    // A write replaces the token that a later answer() delivers.
    void writeToken(const QString &token) override { m_token = token; }
    // std::exchange empties m_pending before the handler runs, so each held callback is called
    // once.
    void answer() { std::exchange(m_pending, {})(m_token); }

private:
    QString m_token;
    ReadHandler m_pending;
};

class AppModelDeferredTokenTest : public AppModelFixture {
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        // The stored token matches a user on the fake service.
        service.addUser({.email = email, .password = password, .token = QStringLiteral("stored-token")});
        service.addWorkspace({.name = QStringLiteral("Personal")});
    }

    AppModel &startWithDeferredStore(const QString &storedToken = QStringLiteral("stored-token"))
    {
        deferred = std::make_shared<DeferredCredentialStore>(storedToken);
        AppModelOptions options;
        options.inMemory = true;
        options.userDefaultsPath = defaultsPath;
        options.credentialStore = deferred;
        options.pollInterval = std::chrono::hours(1);
        {
            // The scope ends before create, so QSettings has written the base URL by the time the
            // model reads it.
            QSettings settings(defaultsPath, QSettings::IniFormat);
            settings.setValue(QStringLiteral("apiBaseURL"), service.baseUrl());
        }
        // value() assumes creation succeeds with an in-memory database.
        model = std::move(AppModel::create(options)).value();
        return *model;
    }

    std::shared_ptr<DeferredCredentialStore> deferred;
};

TEST_F(AppModelDeferredTokenTest, ATokenThatArrivesAfterStartUpSignsInAndRefreshes)
{
    AppModel &m = startWithDeferredStore();
    EXPECT_FALSE(m.isAuthenticated());
    SignalLog log(m);

    deferred->answer();

    EXPECT_TRUE(m.isAuthenticated());
    // The token is published first, then the refresh it starts clears the error.
    EXPECT_EQ(log.names.first(), QStringLiteral("apiToken"));
    ASSERT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    EXPECT_EQ(requestLines().first(), QStringLiteral("GET workspaces"));
}

TEST_F(AppModelDeferredTokenTest, TellsWhenTheStoreHasAnsweredAfterPublishingWhatItHolds)
{
    for (const QString &stored : {QStringLiteral("stored-token"), QString()}) {
        SCOPED_TRACE(stored.toStdString());
        model.reset();
        AppModel &m = startWithDeferredStore(stored);
        EXPECT_FALSE(m.hasReadStoredToken());
        std::optional<bool> signedInWhenRead;
        QObject context;
        // Records the sign-in state at the moment storedTokenRead fires. With an empty stored
        // token, the model is still signed out then.
        QObject::connect(&m, &AppModel::storedTokenRead, &context, [&] { signedInWhenRead = m.isAuthenticated(); });

        deferred->answer();

        EXPECT_TRUE(m.hasReadStoredToken());
        EXPECT_EQ(signedInWhenRead, !stored.isEmpty());
    }
}

TEST_F(AppModelDeferredTokenTest, ASignInMadeBeforeTheStoreAnswersWins)
{
    AppModel &m = startWithDeferredStore();
    SignalLog log(m);
    m.connect(email, password);
    ASSERT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));
    const QString signedInToken = m.apiToken();
    service.clearRequests();

    // The late answer neither replaces the token from the sign-in nor starts any request.
    deferred->answer();

    EXPECT_TRUE(m.hasReadStoredToken());
    EXPECT_EQ(m.apiToken(), signedInToken);
    spinEventLoop(50);
    EXPECT_TRUE(service.requests().empty());
}

} // namespace
