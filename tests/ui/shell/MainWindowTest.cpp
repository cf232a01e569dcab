/*
 * Tests the main window that wraps the content view: its fixed title and size, the File menu with
 * its Refresh and Quit shortcuts, and what closing does to an open settings sheet. Keyboard tests
 * make the window active first so that shortcuts reach it. QuitEndsTheApplication runs a real
 * event loop and expects Ctrl+Q to end it with code 0.
 */
#include "ShellTestSupport.h"

#include "ui/shell/ContentView.h"
#include "ui/shell/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using MainWindowTest = ShellTest;

TEST_F(MainWindowTest, IsTheFixedHourvaneWindow)
{
    MainWindow window(makeModel());
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Hourvane"));
    // The content stays 670 by 860 whatever frame the window adds around it.
    EXPECT_EQ(window.contentView()->size(), QSize(670, 860));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user cannot resize it";

    const QSize before = window.size();
    // Growing the window by 100 in each direction is refused, because its minimum and maximum
    // sizes are equal.
    window.resize(before + QSize(100, 100));
    EXPECT_EQ(window.size(), before);
}

TEST_F(MainWindowTest, KeepsItsSizeWhenTheSettingsButtonComesAndGoes)
{
    AppModel &appModel = makeModel();
    MainWindow window(appModel);
    window.show();
    const QSize signedOut = window.size();
    // Signing in makes the settings action visible; the window must not change size to fit it.
    appModel.connect(QString::fromLatin1(email), QString::fromLatin1(password));
    QTRY_VERIFY(window.contentView()->settingsAction()->isVisible());
    EXPECT_EQ(window.size(), signedOut);
}

TEST_F(MainWindowTest, RefreshWhileSignedOutShowsTheSignInMessage)
{
    MainWindow window(makeModel());
    window.show();
    QApplication::setActiveWindow(&window);
    // The shortcut reaches the window only once it is active, so activation is waited for first.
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
    // Checked straight after close, before deferred deletion runs, so the sheet must already be
    // hidden by then.
    EXPECT_FALSE(sheet && sheet->isVisible()) << "no sheet stays on screen without its window";
    QTRY_VERIFY(sheet.isNull());
}

TEST_F(MainWindowTest, FileMenuHoldsRefreshAndQuitAboveTheFixedContent)
{
    MainWindow window(makeModel());
    window.show();
    auto *file = window.findChild<QMenu *>(QStringLiteral("fileMenu"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    EXPECT_EQ(window.menuBar()->actions(), QList<QAction *>{file->menuAction()});

    const struct {
        const char *title;
        QKeySequence keys;
    } cases[] = {
        {"Refresh", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    QList<QAction *> items = file->actions();
    // Separators are dropped so that only Refresh and Quit are matched, in that order.
    items.removeIf([](const QAction *action) { return action->isSeparator(); });
    ASSERT_EQ(items.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text(), QString::fromLatin1(cases[i].title));
        EXPECT_EQ(items[i]->shortcut(), cases[i].keys) << cases[i].title;
        EXPECT_TRUE(items[i]->isEnabled()) << cases[i].title;
    }
    EXPECT_EQ(file->actions().last(), items.last()) << "Quit ends the menu";

    // The menu bar adds to the window; the content keeps its size below it.
    EXPECT_EQ(window.contentView()->size(), QSize(670, 860));
    // The top of the content, mapped into window coordinates, lies at or below the bottom edge of
    // the menu bar.
    EXPECT_GE(window.contentView()->mapTo(&window, QPoint(0, 0)).y(), window.menuBar()->geometry().bottom());
}

TEST_F(MainWindowTest, QuitEndsTheApplication)
{
    MainWindow window(makeModel());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Queued with a zero timer so that the key press happens only after exec below has started the
    // loop.
    QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // If Ctrl+Q does nothing within 10 seconds, the loop exits with 1, and the test fails instead
    // of hanging.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "Ctrl+Q quits";
}
