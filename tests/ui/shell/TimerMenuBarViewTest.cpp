/*
 * Tests the menu-bar menu built over the model: item titles and enabled states for each timer
 * session, the status line and the disabled header, arrow-key navigation, and the requests the
 * timer, save and reset commands send to the fake service. Each test builds a model, publishes a
 * timer through the service and then builds the menu; its open and quit callbacks only bump
 * counters. Commands reach the service asynchronously, so each trigger is followed by a wait on
 * the service's request log and then on the model's published state.
 */
#include "TimerTestSupport.h"

#include "ui/shell/TimerMenuBarView.h"

#include <QAction>
#include <QJsonObject>
#include <QLabel>

namespace {

class TimerMenuBarViewTest : public TimerViewTest
{
protected:
    // Must run after makeModel, since it dereferences model; each call replaces the previous menu.
    TimerMenuBarView &makeMenu()
    {
        menu = std::make_unique<TimerMenuBarView>(*model, [this] { ++opened; }, [this] { ++quits; });
        return *menu;
    }

    // Waits until the model has taken in what the service answered to the request.
    void waitForReply(const QString &method, const QString &path, int count = 1)
    {
        // Counts every matching request so far, so passing count lets a second call to the same
        // endpoint be awaited; gives up after 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(requestCount(method, path), count, 10000);
    }

    std::unique_ptr<TimerMenuBarView> menu;
    int opened = 0;
    int quits = 0;
};

// Expected timer-item title and the enabled states of Save and Reset; the remaining items are
// checked against fixed values.
struct Items {
    const char *timerTitle;
    bool saveEnabled;
    bool resetEnabled;
};

// Besides the given fields, checks that the timer, open, refresh and quit items are enabled, that
// the fixed titles match, and that no action in the menu carries a keyboard shortcut.
void expectItems(const TimerMenuBarView &menu, const Items &items)
{
    EXPECT_EQ(menu.timerAction()->text(), QString::fromLatin1(items.timerTitle));
    EXPECT_TRUE(menu.timerAction()->isEnabled());
    EXPECT_EQ(menu.saveAction()->text(), "Save Timer");
    EXPECT_EQ(menu.saveAction()->isEnabled(), items.saveEnabled);
    EXPECT_EQ(menu.resetAction()->text(), "Reset Timer");
    EXPECT_EQ(menu.resetAction()->isEnabled(), items.resetEnabled);
    for (const QAction *always : {menu.openAction(), menu.refreshAction(), menu.quitAction()})
        EXPECT_TRUE(always->isEnabled());
    EXPECT_EQ(menu.openAction()->text(), "Open Hourvane");
    EXPECT_EQ(menu.refreshAction()->text(), "Refresh");
    EXPECT_EQ(menu.quitAction()->text(), "Quit");
    for (const QAction *action : menu.actions())
        EXPECT_TRUE(action->shortcut().isEmpty());
}

}

// shortened counts user-visible characters: 30 pass whole, and at 31 the result keeps 27 followed
// by "...", 30 in all. The accented and family characters hold 2 and 5 code points each, so
// cutting by code units or code points would give different output here.
TEST(TimerMenuBarViewShortTest, ShortensByUserVisibleCharacters)
{
    const QString accented = QStringLiteral("e\u0301");                         // e + combining acute
    const QString family = QStringLiteral("\U0001F469\u200D\U0001F467\u200D\U0001F466"); // one emoji of five code points
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {QString(30, QLatin1Char('a')), QString(30, QLatin1Char('a'))},
        {QString(31, QLatin1Char('a')), QString(27, QLatin1Char('a')) + QStringLiteral("...")},
        {accented.repeated(30), accented.repeated(30)},
        {accented.repeated(31), accented.repeated(27) + QStringLiteral("...")},
        {family.repeated(30), family.repeated(30)},
        {family.repeated(31), family.repeated(27) + QStringLiteral("...")},
        {QString(), QString()},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(TimerMenuBarView::shortened(testCase.text), testCase.shown);
    }
}

// Signed out, Start and Refresh still trigger but only set an error message; the empty request log
// shows nothing reached the service.
TEST_F(TimerMenuBarViewTest, IdleSignedOutNeedsASignIn)
{
    makeModel(false);
    TimerMenuBarView &view = makeMenu();
    EXPECT_EQ(view.statusLine(), "Sign in required");
    expectItems(view, {"Start Timer", false, false});

    view.timerAction()->trigger();
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Sign in before starting a timer."));
    view.refreshAction()->trigger();
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Sign in to connect to Hourvane."));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(TimerMenuBarViewTest, FollowsTheTimerSession)
{
    // Status shows the description when running, shortened by the same 30-character rule,
    // "Running" when it is empty, "Ready" when idle and "Paused" when time is held. Save is
    // enabled only in the paused case. Multi-line descriptions are cut at the first line break and
    // end with an ellipsis character.
    const struct {
        const char *name;
        bool running;
        qint64 accumulated;
        QString description;
        QString status;
        Items items;
    } cases[] = {
        {"idle", false, 0, QString(), QStringLiteral("Ready"), {"Start Timer", false, false}},
        {"running, 30 characters", true, 0, QString(30, QLatin1Char('x')), QString(30, QLatin1Char('x')),
         {"Stop Timer", false, true}},
        {"running, 31 characters", true, 0, QString(31, QLatin1Char('y')), QString(27, QLatin1Char('y')) + "...",
         {"Stop Timer", false, true}},
        {"running, no description", true, 0, QString(), QStringLiteral("Running"), {"Stop Timer", false, true}},
        // The status is one line whatever breaks the description holds.
        {"running, two lines", true, 0, QStringLiteral("Design review\nwith the team"),
         QStringLiteral("Design review\u2026"), {"Stop Timer", false, true}},
        {"running, two paragraphs", true, 0, QStringLiteral("Notes\r\n\r\nMore"), QStringLiteral("Notes\u2026"),
         {"Stop Timer", false, true}},
        {"paused", false, 45, QStringLiteral("Paused work"), QStringLiteral("Paused"), {"Resume Timer", true, true}},
    };
    makeModel();
    TimerMenuBarView &view = makeMenu();
    // One menu lives through all cases, so each publish must update it in place, and the QLabel
    // named menuStatusLine must carry the same text as statusLine.
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        publishTimer({.description = testCase.description,
                      .accumulatedSeconds = testCase.accumulated,
                      .running = testCase.running,
                      .startedAt = testCase.running ? std::optional(service.now()) : std::nullopt});
        EXPECT_EQ(view.statusLine(), testCase.status);
        EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("menuStatusLine"))->text(), testCase.status);
        expectItems(view, testCase.items);
    }
}

// The three actions must emit no changed signal when their state is the same after a refresh.
TEST_F(TimerMenuBarViewTest, APollOfTheSameRunningTimerLeavesTheItemsAlone)
{
    makeModel();
    publishTimer({.description = QStringLiteral("Deep work"), .running = true, .startedAt = service.now()});
    TimerMenuBarView &view = makeMenu();
    // Each fetch of a running timer publishes a session with a new start time.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QAction *action : {view.timerAction(), view.saveAction(), view.resetAction()})
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::changed));
    refresh();
    for (const auto &spy : spies)
        EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(view.timerAction()->text(), "Stop Timer");
}

// The status keeps "R&D" as plain text, while the header action doubles the ampersand so QAction
// does not read it as a mnemonic marker.
TEST_F(TimerMenuBarViewTest, HeaderFallbackShowsAnAmpersandAsItself)
{
    makeModel();
    publishTimer({.description = QStringLiteral("R&D"), .running = true, .startedAt = service.now()});
    TimerMenuBarView &view = makeMenu();
    EXPECT_EQ(view.statusLine(), "R&D");
    EXPECT_EQ(view.findChild<QAction *>(QStringLiteral("menuHeader"))->text(), "Hourvane — R&&D");
}

// The header is a disabled action, so arrow keys skip it: Down from the popup lands on the timer
// item, and Up does not stop on the header. The palette check shows its labels use the active text
// colour in the disabled state.
TEST_F(TimerMenuBarViewTest, TheHeaderIsNoStopOfTheArrowKeys)
{
    makeModel();
    TimerMenuBarView &view = makeMenu();
    auto *header = view.findChild<QAction *>(QStringLiteral("menuHeader"));
    EXPECT_FALSE(header->isEnabled());
    EXPECT_EQ(header->text(), "Hourvane — Ready");
    // Disabled, it still reads as the header: its texts keep their colours.
    for (const char *name : {"menuTitle", "menuStatusLine"}) {
        const QPalette palette = view.findChild<QLabel *>(QString::fromLatin1(name))->palette();
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText),
                  palette.color(QPalette::Active, QPalette::WindowText))
            << name;
    }

    view.popup(QPoint(0, 0));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.activeAction(), view.timerAction());
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_NE(view.activeAction(), header);
    view.close();
}

// Resuming a paused session starts a new timer with the session's own project id and description;
// the id is compared as a string, so either a JSON number or a string passes.
TEST_F(TimerMenuBarViewTest, ResumePassesTheSessionsOwnProjectAndText)
{
    const qint64 projectID = service.addProject({.name = QStringLiteral("Client Work")}).id;
    makeModel();
    publishTimer({.description = QStringLiteral("Write & review"), .projectId = projectID, .accumulatedSeconds = 45});
    TimerMenuBarView &view = makeMenu();
    ASSERT_EQ(view.timerAction()->text(), "Resume Timer");

    view.timerAction()->trigger();
    waitForReply(QStringLiteral("POST"), QStringLiteral("timer/start"));
    const QJsonObject body = lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody();
    EXPECT_EQ(body.value(QStringLiteral("project_id")).toVariant().toString(), QString::number(projectID));
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(), "Write & review");
    QTRY_VERIFY(model->timerSession().running);
    EXPECT_EQ(view.timerAction()->text(), "Stop Timer");
}

TEST_F(TimerMenuBarViewTest, ResumeWithoutAProjectSendsNone)
{
    makeModel();
    publishTimer({.description = QStringLiteral("Loose ends"), .accumulatedSeconds = 45});
    TimerMenuBarView &view = makeMenu();
    view.timerAction()->trigger();
    waitForReply(QStringLiteral("POST"), QStringLiteral("timer/start"));
    const QJsonObject body = lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody();
    // With no project, the body carries project_id as JSON null rather than leaving it out or
    // sending zero.
    EXPECT_TRUE(body.value(QStringLiteral("project_id")).isNull());
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(), "Loose ends");
}

TEST_F(TimerMenuBarViewTest, CommandsReachTheModelAndTheCallbacks)
{
    makeModel();
    TimerMenuBarView &view = makeMenu();

    // Starting from idle sends a null project and an empty description.
    view.timerAction()->trigger();
    waitForReply(QStringLiteral("POST"), QStringLiteral("timer/start"));
    const QJsonObject started = lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody();
    EXPECT_TRUE(started.value(QStringLiteral("project_id")).isNull());
    EXPECT_EQ(started.value(QStringLiteral("description")).toString(), "");
    QTRY_COMPARE(view.timerAction()->text(), "Stop Timer");

    view.resetAction()->trigger();
    waitForReply(QStringLiteral("POST"), QStringLiteral("timer/reset"));
    QTRY_COMPARE(view.timerAction()->text(), "Start Timer");

    // Save is enabled only while paused, so a paused session is published before triggering it.
    publishTimer({.accumulatedSeconds = 120});
    view.saveAction()->trigger();
    waitForReply(QStringLiteral("POST"), QStringLiteral("timer/save"));

    publishTimer({.running = true, .startedAt = service.now()});
    // Triggering the timer item while running sends a second timer/save request, so the wait is
    // for a count of 2.
    view.timerAction()->trigger();
    waitForReply(QStringLiteral("POST"), QStringLiteral("timer/save"), 2);

    // Open and Quit do not touch the service; each runs its callback once.
    view.openAction()->trigger();
    view.quitAction()->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(quits, 1);
}
