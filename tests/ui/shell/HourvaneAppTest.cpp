#include "ShellTestSupport.h"

#include "ui/shell/AppDelegate.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/HourvaneApp.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

class HourvaneAppTest : public ShellTest
{
protected:
    // Launching sets an application-wide flag; leave it as it was found.
    ~HourvaneAppTest() override { QApplication::setQuitOnLastWindowClosed(m_quitBefore); }

    std::unique_ptr<HourvaneApp> makeApp()
    {
        auto delegate = std::make_shared<AppDelegate>();
        storeDefault(QStringLiteral("apiBaseURL"), service.baseUrl());
        AppModelOptions options;
        options.inMemory = true;
        options.userDefaultsPath = defaultsPath();
        options.credentialStore = std::make_shared<InMemoryCredentialStore>();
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
