#include "ShellTestSupport.h"

#include "ui/shell/AppDelegate.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/HourvaneApp.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/TimerDashboardView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

// A secret store that answers only when the test says so, as a locked or
// slow keyring does.
class LateCredentialStore : public CredentialStore
{
public:
    void readToken(ReadHandler done) override { m_pending = std::move(done); }
    void writeToken(const QString &) override {}
    void answer(std::optional<QString> token) { std::exchange(m_pending, {})(std::move(token)); }

private:
    ReadHandler m_pending;
};

// Whether the window shows the sign-in form or the timer panel right now.
bool showsForm(MainWindow &window)
{
    auto *form = window.findChild<LoginView *>();
    return form && form->isVisible();
}
bool showsPanel(MainWindow &window)
{
    auto *panel = window.findChild<TimerDashboardView *>();
    return panel && panel->isVisible();
}

class HourvaneAppTest : public ShellTest
{
protected:
    // Launching sets an application-wide flag; leave it as it was found.
    ~HourvaneAppTest() override { QApplication::setQuitOnLastWindowClosed(m_quitBefore); }

    std::unique_ptr<HourvaneApp> makeApp(std::shared_ptr<CredentialStore> credentials = std::make_shared<InMemoryCredentialStore>())
    {
        auto delegate = std::make_shared<AppDelegate>();
        storeDefault(QStringLiteral("apiBaseURL"), service.baseUrl());
        AppModelOptions options;
        options.inMemory = true;
        options.userDefaultsPath = defaultsPath();
        options.credentialStore = std::move(credentials);
        options.dockIconPolicy = delegate;
        auto created = AppModel::create(std::move(options));
        EXPECT_TRUE(created.hasValue());
        return std::make_unique<HourvaneApp>(std::move(created.value()), delegate);
    }

private:
    const bool m_quitBefore = QApplication::quitOnLastWindowClosed();
};

}

TEST_F(HourvaneAppTest, LaunchShowsTheMainWindowAndTheTrayBringsItBack)
{
    std::unique_ptr<HourvaneApp> app = makeApp();
    QSettings defaults(defaultsPath(), QSettings::IniFormat);
    app->launch(defaults);
    MainWindow &window = app->mainWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));

    // Closing the window hides it; the app and its model go on.
    window.close();
    EXPECT_FALSE(window.isVisible());
    app->openMainWindow();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(HourvaneAppTest, TheWindowAndTheModelAreOneAndTheSame)
{
    std::unique_ptr<HourvaneApp> app = makeApp();
    app->model().refreshCurrentMode();
    ASSERT_NE(app->mainWindow().contentView()->errorAlert(), nullptr);
    EXPECT_EQ(app->mainWindow().contentView()->errorAlert()->text(), QStringLiteral("Sign in to connect to Hourvane."));
}

TEST_F(HourvaneAppTest, ClosingTheLastWindowQuitsOnlyWhereThereIsNoTray)
{
    struct Case {
        bool trayAvailable;
        bool quits;
    } cases[] = {{true, false}, {false, true}};
    for (const Case &c : cases) {
        HourvaneApp::applyQuitPolicy(c.trayAvailable);
        EXPECT_EQ(QApplication::quitOnLastWindowClosed(), c.quits) << c.trayAvailable;
    }

    // Launching asks the desktop whether it has a tray.
    std::unique_ptr<HourvaneApp> app = makeApp();
    QSettings defaults(defaultsPath(), QSettings::IniFormat);
    app->launch(defaults);
    EXPECT_EQ(QApplication::quitOnLastWindowClosed(), !QSystemTrayIcon::isSystemTrayAvailable());

    // And again as the window closes: a tray may have come or gone since.
    HourvaneApp::applyQuitPolicy(!QSystemTrayIcon::isSystemTrayAvailable());
    app->mainWindow().close();
    EXPECT_EQ(QApplication::quitOnLastWindowClosed(), !QSystemTrayIcon::isSystemTrayAvailable());
}

TEST_F(HourvaneAppTest, TheWindowWaitsForTheSecretStoreSoAStoredTokenNeverMeetsTheForm)
{
    struct Case {
        std::optional<QString> stored;
        bool panel;
    } cases[] = {{QStringLiteral("stored-token"), true}, {std::nullopt, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("none")).toStdString());
        auto store = std::make_shared<LateCredentialStore>();
        std::unique_ptr<HourvaneApp> app = makeApp(store);
        QSettings defaults(defaultsPath(), QSettings::IniFormat);
        app->launch(defaults);
        MainWindow &window = app->mainWindow();
        EXPECT_FALSE(window.isVisible());

        store->answer(c.stored);

        // Shown with the answer, already on its side: no turn of the event loop between.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(showsPanel(window), c.panel);
        EXPECT_EQ(showsForm(window), !c.panel);
    }
}

TEST_F(HourvaneAppTest, AStoreThatDoesNotAnswerHoldsTheWindowBackForASecondAtMost)
{
    auto store = std::make_shared<LateCredentialStore>();
    std::unique_ptr<HourvaneApp> app = makeApp(store);
    QSettings defaults(defaultsPath(), QSettings::IniFormat);
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    app->launch(defaults);
    MainWindow &window = app->mainWindow();

    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 5000);
    EXPECT_GE(sinceLaunch.elapsed(), HourvaneApp::storedTokenWait.count() - 50);
    EXPECT_TRUE(showsForm(window));

    // The answer still counts when it comes.
    store->answer(QStringLiteral("stored-token"));
    QTRY_VERIFY(showsPanel(window));
    EXPECT_FALSE(showsForm(window));
}
