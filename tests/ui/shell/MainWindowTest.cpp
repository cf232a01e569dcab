#include "ShellTestSupport.h"

#include "ui/shell/ContentView.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QMessageBox>
#include <QTest>
#include <QToolBar>

using MainWindowTest = ShellTest;

TEST_F(MainWindowTest, IsTheFixedHourvaneWindow)
{
    MainWindow window(makeModel());
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Hourvane"));
    EXPECT_EQ(window.contentView()->size(), QSize(670, 860));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user cannot resize it";

    const QSize before = window.size();
    window.resize(before + QSize(100, 100));
    EXPECT_EQ(window.size(), before);
}

TEST_F(MainWindowTest, KeepsItsSizeWhenTheSettingsButtonComesAndGoes)
{
    AppModel &appModel = makeModel();
    MainWindow window(appModel);
    window.show();
    const QSize signedOut = window.size();
    appModel.connect(QString::fromLatin1(email), QString::fromLatin1(password));
    QTRY_VERIFY(window.contentView()->settingsAction()->isVisible());
    EXPECT_EQ(window.size(), signedOut);
}

TEST_F(MainWindowTest, RefreshWhileSignedOutShowsTheSignInMessage)
{
    MainWindow window(makeModel());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    ASSERT_NE(window.contentView()->errorAlert(), nullptr);
    EXPECT_EQ(window.contentView()->errorAlert()->text(), QStringLiteral("Sign in to connect to Hourvane."));
    EXPECT_TRUE(service.requests().empty()) << "nothing is sent while signed out";
}

TEST_F(MainWindowTest, ClosingTheWindowToTheTrayClosesTheSettingsSheet)
{
    MainWindow window(makeModel(QStringLiteral("stored-token")));
    window.show();
    window.contentView()->settingsAction()->trigger();
    QPointer<QDialog> sheet = window.contentView()->settingsSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isVisible());

    window.close();
    EXPECT_FALSE(sheet && sheet->isVisible()) << "no sheet stays on screen without its window";
    QTRY_VERIFY(sheet.isNull());
}
