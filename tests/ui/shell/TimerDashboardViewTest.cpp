/*
 * Tests the timer dashboard panel against the fake service: which layout it shows for each
 * published session, how the clock and the today and week totals follow ticks, what the start,
 * pause, resume, stop and restart buttons send, how the setup form keeps or replaces its choices
 * when sessions change, and its keyboard and accessibility behaviour. Each test builds a model,
 * publishes a session or seeds the service, then makes a panel that reads time only from the
 * fixture's manual clock, so time moves only when a test sets clock.now and calls tick.
 */
#include "TimerTestSupport.h"
#include "ConfirmingKeys.h"

#include "ui/kit/SoftField.h"
#include "ui/shell/BillableControl.h"
#include "ui/shell/ProjectSelectionField.h"
#include "ui/shell/TagSelectionField.h"
#include "ui/shell/TimerDashboardView.h"
#include "ui/shell/TimerRoundAction.h"
#include "ui/shell/TimerSummaryRows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace {

class TimerDashboardViewTest : public TimerViewTest
{
protected:
    TimerDashboardView &makePanel()
    {
        // Replaces any earlier panel; the fixed size keeps layouts and grabbed pictures the same
        // from run to run.
        panel = std::make_unique<TimerDashboardView>(*model);
        // The panel reads time from the manual clock, not the system one.
        panel->setWallClock(clock.reader());
        panel->resize(670, 860);
        return *panel;
    }

    template <typename T = QWidget>
    T *child(const char *name) const
    {
        // A missing child records a failure naming it and returns null.
        auto *found = panel->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void choose(SelectionField *field, const QString &id)
    {
        for (QAction *action : field->menu()->actions()) {
            // Items are matched by the id in their data, not their text, so names with ampersands
            // need no escaping.
            if (action->data().toString() == id) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item for " << id.toStdString();
    }

    void typeDescription(const QString &text)
    {
        QLineEdit *input = child<SoftField>("descriptionField")->lineEdit();
        // Clearing first and then typing key by key goes through the same edit path a user would.
        input->clear();
        QTest::keyClicks(input, text);
    }

    QString descriptionShown() const { return panel->findChild<SoftField *>(QStringLiteral("descriptionField"))->text(); }

    // Waits until the model has published what followed the request (the entries).
    void waitForRequest(const QString &method, const QString &path, int count = 1)
    {
        // Polls for up to ten seconds until the recorded count equals count exactly; a count that
        // overshoots still fails.
        QTRY_COMPARE_WITH_TIMEOUT(requestCount(method, path), count, 10000);
    }

    QString addProject(const char *name, std::optional<QDateTime> archivedAt = std::nullopt)
    {
        // The service hands back a numeric id; the panel and form work with it as a string.
        return QString::number(service.addProject({.name = QString::fromUtf8(name), .color = QStringLiteral("#3B82F6"),
                                                   .archivedAt = archivedAt})
                                   .id);
    }
    QString addTag(const char *name) { return QString::number(service.addTag({.name = QString::fromUtf8(name)}).id); }

    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::unique_ptr<TimerDashboardView> panel;
};

}

TEST_F(TimerDashboardViewTest, ANewPanelOverAnIdleSessionShowsTheEmptyForm)
{
    makeModel();
    TimerDashboardView &view = makePanel();
    EXPECT_FALSE(view.isShowingRunningLayout());
    EXPECT_EQ(view.projectID(), std::nullopt);
    EXPECT_EQ(view.description(), "");
    EXPECT_EQ(view.tagID(), std::nullopt);
    EXPECT_EQ(view.displaySeconds(), 0);
    EXPECT_EQ(child<ProjectSelectionField>("projectField")->title(), "Select project");
    EXPECT_EQ(child<TagSelectionField>("tagField")->title(), "Add tag (optional)");
    EXPECT_FALSE(child<BillableControl>("billableControl")->isBillable());
    EXPECT_EQ(child<QAbstractButton>("startTimerButton")->accessibleName(), "Start Timer");
    EXPECT_EQ(child<QAbstractButton>("startTimerButton")->toolTip(), "Ctrl ↵");

    view.show();
    // With no saved entry, the recent row is hidden and its placeholder shown.
    EXPECT_FALSE(child<QWidget>("recentEntry")->isVisible());
    EXPECT_EQ(child<QLabel>("recentEmpty")->text(), "Recently saved timers will appear here.");
    EXPECT_TRUE(child<QLabel>("recentEmpty")->isVisible());
}

TEST_F(TimerDashboardViewTest, LayoutFollowsTheSession)
{
    // Cases run in order over one panel, so each published session switches the layout in place: a
    // paused session with only one carried second already gets the running layout, while idle with
    // zero seconds keeps the setup form.
    const struct {
        const char *name;
        bool running;
        qint64 accumulated;
        bool runningLayout;
        const char *pill;
        const char *action;
    } cases[] = {
        {"idle", false, 0, false, "", ""},
        {"running from zero", true, 0, true, "Running", "Pause"},
        {"paused with one second", false, 1, true, "Paused", "Resume"},
        {"running with carried time", true, 30, true, "Running", "Pause"},
    };
    makeModel();
    TimerDashboardView &view = makePanel();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        publishTimer({.accumulatedSeconds = testCase.accumulated,
                      .running = testCase.running,
                      .startedAt = testCase.running ? std::optional(service.now()) : std::nullopt});
        EXPECT_EQ(view.isShowingRunningLayout(), testCase.runningLayout);
        if (!testCase.runningLayout)
            continue;
        EXPECT_EQ(child<QWidget>("statusPill")->accessibleName(), QString::fromLatin1(testCase.pill));
        const auto *action = child<TimerRoundAction>("pauseResumeButton");
        EXPECT_EQ(action->title(), QString::fromLatin1(testCase.action));
        // The icon name follows the action: pause while running, play while paused.
        EXPECT_EQ(action->systemImage(), testCase.running ? "pause.fill" : "play.fill");
    }
}

TEST_F(TimerDashboardViewTest, ClockAdvancesOnEachTickWhileRunningAndStandsStillWhilePaused)
{
    makeModel();
    publishTimer({.running = true, .startedAt = service.now()});
    // Starting the manual clock at the session's start makes the first reading zero.
    clock.now = *model->timerSession().startedAt;
    TimerDashboardView &view = makePanel();

    // The ticker is found by object name; it fires each second as a precise timer and is active
    // while the session runs.
    auto *ticker = view.findChild<QTimer *>(QStringLiteral("ticker"));
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->interval(), 1000);
    EXPECT_EQ(ticker->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(ticker->isActive());

    EXPECT_EQ(view.clockText(), "00:00:00");
    // Sixty-five one-second ticks give 65 seconds, shown as 00:01:05.
    for (int tick = 0; tick < 65; ++tick) {
        clock.now = clock.now.addSecs(1);
        view.tick();
    }
    EXPECT_EQ(view.clockText(), "00:01:05");
    EXPECT_EQ(view.displaySeconds(), 65);

    // A paused session shows its carried 90 seconds, 00:01:30, and later ticks leave it there.
    publishTimer({.accumulatedSeconds = 90});
    EXPECT_EQ(view.clockText(), "00:01:30");
    for (int tick = 0; tick < 5; ++tick) {
        clock.now = clock.now.addSecs(1);
        view.tick();
    }
    EXPECT_EQ(view.clockText(), "00:01:30");

    // 360000 seconds is 100 hours; the hours field grows to three digits rather than wrapping at a
    // day.
    publishTimer({.accumulatedSeconds = 360000});
    EXPECT_EQ(view.clockText(), "100:00:00");
}

TEST_F(TimerDashboardViewTest, AClockRepaintedCellByCellLooksAsIfPaintedWhole)
{
    makeModel();
    publishTimer({.running = true, .startedAt = service.now()});
    clock.now = *model->timerSession().startedAt;
    TimerDashboardView &view = makePanel();
    view.show();
    // Waits until the window is on screen, so grabs read painted pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QWidget *clockText = child("clockText");
    const QRect area(clockText->mapTo(&view, QPoint(0, 0)), clockText->size());
    // What the window holds, not a fresh rendering of the widget.
    const auto shown = [&] {
        return view.screen()->grabWindow(view.winId(), area.x(), area.y(), area.width(), area.height()).toImage();
    };

    // Through a carry at the minute and one at ten minutes, so one cell and several change at once.
    for (const int seconds : {1, 58, 1, 540}) {
        // Steps of 1, 58, 1 and 540 seconds reach 00:00:01, 00:00:59, 00:01:00 and 00:10:00; the
        // last tick, from 00:09:59, changes four digits at once.
        for (int tick = 0; tick < seconds; ++tick) {
            clock.now = clock.now.addSecs(1);
            view.tick();
            QCoreApplication::processEvents();
        }
        SCOPED_TRACE(view.clockText().toStdString());
        const QImage byCells = shown();
        // A full repaint of the clock is forced, so the second grab shows the widget painted whole
        // to compare with the cell-by-cell result.
        clockText->update();
        QCoreApplication::processEvents();
        EXPECT_EQ(byCells, shown());
    }
    EXPECT_EQ(view.clockText(), "00:10:00");
}

TEST_F(TimerDashboardViewTest, TicksAlsoReachTheSetupForm)
{
    makeModel();
    TimerDashboardView &view = makePanel();
    ASSERT_FALSE(view.isShowingRunningLayout());
    clock.now = clock.now.addSecs(10);
    view.tick();
    // The setup form's clock stays at zero however far the manual clock moves, since an idle
    // session has nothing running.
    EXPECT_EQ(view.displaySeconds(), 0);
    EXPECT_EQ(view.clockText(), "00:00:00");
}

TEST_F(TimerDashboardViewTest, AnEqualSessionKeepsTheFormAndADifferentOneReplacesProjectAndText)
{
    // Projects and the tag are added to the service before the model starts, so its first load
    // lists them.
    const QString first = addProject("Client Work");
    const QString second = addProject("Internal");
    const QString focus = addTag("focus");
    makeModel();
    TimerDashboardView &view = makePanel();

    choose(child<ProjectSelectionField>("projectField"), first);
    typeDescription(QStringLiteral("Draft the plan"));
    choose(child<TagSelectionField>("tagField"), focus);
    ASSERT_EQ(view.projectID(), first);
    ASSERT_EQ(view.description(), "Draft the plan");
    // Choosing this project turns billable on in the form.
    EXPECT_TRUE(child<BillableControl>("billableControl")->isBillable());

    // The model publishes the same idle session again: nothing changes.
    refresh();
    EXPECT_EQ(view.projectID(), first);
    EXPECT_EQ(view.description(), "Draft the plan");
    EXPECT_EQ(descriptionShown(), "Draft the plan");
    EXPECT_EQ(view.tagID(), focus);

    // A different session: its project and text replace the choice, the tag stays.
    publishTimer({.description = QStringLiteral("Review"), .projectId = second.toLongLong(), .accumulatedSeconds = 5});
    EXPECT_EQ(view.projectID(), second);
    EXPECT_EQ(view.description(), "Review");
    EXPECT_EQ(descriptionShown(), "Review");
    EXPECT_EQ(child<ProjectSelectionField>("projectField")->title(), "Internal");
    EXPECT_EQ(view.tagID(), focus);
    // The summary rows read the project name, the task text and the tag kept in the form.
    EXPECT_EQ(child<TimerSummaryRows>("summaryCard")->titles(), (QStringList{"Internal", "Review", "focus"}));

    // A reset to idle brings the form back with the session's (empty) values and the tag.
    publishTimer({});
    EXPECT_FALSE(view.isShowingRunningLayout());
    EXPECT_EQ(view.projectID(), std::nullopt);
    EXPECT_EQ(view.description(), "");
    EXPECT_EQ(view.tagID(), focus);
    EXPECT_EQ(child<TagSelectionField>("tagField")->title(), "focus");
}

TEST_F(TimerDashboardViewTest, StartSendsTheChosenProjectAndTextOnce)
{
    const QString project = addProject("Client Work");
    const QString tag = addTag("focus");
    makeModel();
    TimerDashboardView &view = makePanel();
    choose(child<ProjectSelectionField>("projectField"), project);
    typeDescription(QStringLiteral("  Write docs  "));
    choose(child<TagSelectionField>("tagField"), tag);

    child<QAbstractButton>("startTimerButton")->click();
    // Waits for the second recorded entries fetch, which comes after the start, so the running
    // session has reached the view before the checks below.
    waitForRequest(QStringLiteral("GET"), QStringLiteral("time_entries"), 2);
    EXPECT_EQ(requestCount(QStringLiteral("POST"), QStringLiteral("timer/start")), 1);
    const QJsonObject body = lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody();
    EXPECT_EQ(body.value(QStringLiteral("project_id")).toVariant().toString(), project);
    // The text goes out as typed, with its surrounding spaces kept.
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(), "  Write docs  ");
    // Only these two keys are sent; the chosen tag stays in the form and is not part of the start
    // request.
    EXPECT_EQ(body.keys(), (QStringList{"description", "project_id"}));

    // The service's running session brings the running layout, the tag still chosen.
    EXPECT_TRUE(view.isShowingRunningLayout());
    EXPECT_TRUE(child<QWidget>("billableBadge")->isVisibleTo(&view));
    EXPECT_EQ(child<TimerSummaryRows>("summaryCard")->titles(), (QStringList{"Client Work", "  Write docs  ", "focus"}));
}

TEST_F(TimerDashboardViewTest, TheTaskTextFollowsTextSetWithoutKeys)
{
    makeModel();
    TimerDashboardView &view = makePanel();
    QLineEdit *input = child<SoftField>("descriptionField")->lineEdit();
    // Setting the value through the accessibility interface changes the text without key events,
    // and the panel still follows it.
    QAccessible::queryAccessibleInterface(input)->setText(QAccessible::Value, QStringLiteral("Told by a screen reader"));
    EXPECT_EQ(view.description(), "Told by a screen reader");
}

TEST_F(TimerDashboardViewTest, AnEmptyFormStartsWithoutProjectOrText)
{
    makeModel();
    makePanel();
    child<QAbstractButton>("startTimerButton")->click();
    waitForRequest(QStringLiteral("POST"), QStringLiteral("timer/start"));
    const QJsonObject body = lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody();
    // With nothing chosen, the project id is sent as JSON null and the description as an empty
    // string.
    EXPECT_TRUE(body.value(QStringLiteral("project_id")).isNull());
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(), "");
    QTRY_VERIFY(panel->isShowingRunningLayout());
    EXPECT_FALSE(child<QWidget>("billableBadge")->isVisibleTo(panel.get()));
    // Placeholders fill each summary row that has no value.
    EXPECT_EQ(child<TimerSummaryRows>("summaryCard")->titles(),
              (QStringList{"No project", "No task / activity", "No tag"}));
}

TEST_F(TimerDashboardViewTest, KeyboardStartsWithCtrlReturnAndPausesWithSpace)
{
    makeModel();
    TimerDashboardView &view = makePanel();
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    // Typing starts in the task field.
    QLineEdit *input = child<SoftField>("descriptionField")->lineEdit();
    // The panel puts focus in the task field when it first shows.
    EXPECT_TRUE(input->hasFocus());
    QTest::keyClicks(input, QStringLiteral("Keyboard only"));

    QTest::keyClick(input, Qt::Key_Return, Qt::ControlModifier);
    waitForRequest(QStringLiteral("POST"), QStringLiteral("timer/start"));
    EXPECT_EQ(lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody().value("description"),
              "Keyboard only");
    QTRY_VERIFY(view.isShowingRunningLayout());

    // The running layout offers no start: the keys do nothing there.
    auto *pause = child<TimerRoundAction>("pauseResumeButton");
    // After the switch to the running layout, focus is on Pause.
    EXPECT_TRUE(pause->hasFocus());
    QTest::keyClick(pause, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(requestCount(QStringLiteral("POST"), QStringLiteral("timer/start")), 1);

    // Space presses the focused Pause.
    QTest::keyClick(pause, Qt::Key_Space);
    waitForRequest(QStringLiteral("POST"), QStringLiteral("timer/pause"));
}

TEST_F(TimerDashboardViewTest, ReturnEnterAndSpacePressEachFocusedButton)
{
    // A saved entry gives the recent row, and with it the restart button, something to show.
    service.addTimeEntry({.description = QStringLiteral("Earlier"), .durationSeconds = 300});
    const struct {
        const char *button;
        bool running;
    } cases[] = {
        {"startTimerButton", false},
        {"restartButton", false},
        {"pauseResumeButton", true},
        {"stopButton", true},
    };
    for (const auto &c : cases) {
        // A new model each time: the presses run no event loop, so what they
        // send goes with the old one and leaves the layout as it is.
        panel.reset();
        makeModel();
        if (c.running)
            publishTimer({.running = true, .startedAt = service.now()});
        makePanel().show();
        auto *button = child<QAbstractButton>(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible()) << c.button;
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        pressWithConfirmingKeys(button);
        // Three clicks are expected, one per confirming key press.
        EXPECT_EQ(clicks.count(), 3) << c.button;
    }
}

TEST_F(TimerDashboardViewTest, PauseAndResumeReadTheSessionAtThePress)
{
    const QString project = addProject("Client Work");
    makeModel();
    publishTimer({.description = QStringLiteral("Deep work"), .projectId = project.toLongLong(), .running = true,
                  .startedAt = service.now()});
    makePanel();
    auto *action = child<TimerRoundAction>("pauseResumeButton");
    ASSERT_EQ(action->title(), "Pause");

    // Pause is sent; the title turns to Resume only once the service's paused session is
    // published, so it is polled.
    action->click();
    waitForRequest(QStringLiteral("POST"), QStringLiteral("timer/pause"));
    QTRY_COMPARE(action->title(), "Resume");
    EXPECT_EQ(child<QWidget>("statusPill")->accessibleName(), "Paused");

    // The service's session changed meanwhile; Resume sends what it holds now.
    publishTimer({.description = QStringLiteral("Other work"), .accumulatedSeconds = 40});
    action->click();
    waitForRequest(QStringLiteral("POST"), QStringLiteral("timer/start"));
    const QJsonObject body = lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody();
    // Resume sends the published session's values, here no project and "Other work", not those
    // held when the timer first started.
    EXPECT_TRUE(body.value(QStringLiteral("project_id")).isNull());
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(), "Other work");
    QTRY_COMPARE(action->title(), "Pause");
    // The resume went out as a start, leaving a single pause request.
    EXPECT_EQ(requestCount(QStringLiteral("POST"), QStringLiteral("timer/pause")), 1);
}

TEST_F(TimerDashboardViewTest, StopSavesAndTheSavedEntryShowsUnderRecent)
{
    const QString project = addProject("Client Work");
    const QString tag = addTag("focus");
    makeModel();
    TimerDashboardView &view = makePanel();
    // The tag is chosen on the form before the paused session arrives and is still chosen after
    // the save.
    choose(child<TagSelectionField>("tagField"), tag);
    // A paused session with 600 carried seconds gets the running layout, which holds the Stop
    // button.
    publishTimer({.description = QStringLiteral("Ship it"), .projectId = project.toLongLong(),
                  .accumulatedSeconds = 600});
    view.show();

    child<QAbstractButton>("stopButton")->click();
    waitForRequest(QStringLiteral("POST"), QStringLiteral("timer/save"));
    // After the save the panel goes back to the setup form and the saved entry fills the recent
    // row.
    QTRY_VERIFY(!view.isShowingRunningLayout());
    QTRY_VERIFY(child<QWidget>("recentEntry")->isVisible());
    EXPECT_EQ(child<QLabel>("recentProject")->text(), "Client Work");
    EXPECT_EQ(child<QWidget>("recentDescription")->accessibleName(), "Ship it");
    EXPECT_EQ(view.tagID(), tag);
}

TEST_F(TimerDashboardViewTest, RecentEntryRestartsWithItsOwnProjectAndText)
{
    // An archived project still names a recent entry made with it.
    const QString archived = addProject("Old Site", QDateTime::currentDateTimeUtc());
    service.addTimeEntry({.description = QString(), .durationSeconds = 300, .projectId = archived.toLongLong()});
    makeModel();
    TimerDashboardView &view = makePanel();
    // Typed text that the restart must replace.
    typeDescription(QStringLiteral("Something else"));
    view.show();

    EXPECT_EQ(child<QLabel>("recentProject")->text(), "Old Site");
    // An entry with no description reads as "No task" to assistive technology.
    EXPECT_EQ(child<QWidget>("recentDescription")->accessibleName(), "No task");

    // Restart fills the form from the recent entry, replacing the typed text.
    child<QAbstractButton>("restartButton")->click();
    // The form shows the entry's values before the service answers.
    EXPECT_EQ(view.projectID(), archived);
    EXPECT_EQ(view.description(), "");
    EXPECT_EQ(child<ProjectSelectionField>("projectField")->title(), "Old Site");
    // Billable is on again with the entry's project set.
    EXPECT_TRUE(child<BillableControl>("billableControl")->isBillable());
    waitForRequest(QStringLiteral("POST"), QStringLiteral("timer/start"));
    const QJsonObject body = lastRequest(QStringLiteral("POST"), QStringLiteral("timer/start"))->jsonBody();
    EXPECT_EQ(body.value(QStringLiteral("project_id")).toVariant().toString(), archived);
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(), "");
}

TEST_F(TimerDashboardViewTest, RecentTimeIsTheShortTimeWithoutSeconds)
{
    // With the zone fixed, 13:30:45 UTC shows as 13:30 in the C locale and as 1:30 PM in the US
    // English locale, seconds dropped in both.
    ScopedTimeZone zone("UTC");
    service.addTimeEntry({.description = QStringLiteral("Review"), .durationSeconds = 300,
                          .occurredAt = QDateTime(QDate(2026, 3, 10), QTime(13, 30, 45), Qt::UTC)});
    const struct {
        QLocale locale;
        const char *shown;
    } cases[] = {
        {QLocale::c(), "13:30"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1:30 PM"},
    };
    makeModel();
    const QLocale previous;
    for (const auto &c : cases) {
        QLocale::setDefault(c.locale);
        // A new panel for each locale, built after the default changes, so its label is formatted
        // under that locale.
        makePanel();
        EXPECT_EQ(child<QLabel>("recentTime")->text(), QString::fromUtf8(c.shown));
    }
    // The earlier default is put back so later tests format as before.
    QLocale::setDefault(previous);
}

TEST_F(TimerDashboardViewTest, TotalsCountTodayAndThisWeekAcrossMidnightAndADaylightSavingChange)
{
    // In Berlin the clocks go forward on Sunday 29 March 2026.
    ScopedTimeZone zone("Europe/Berlin");
    // Converts a Berlin wall-clock time in 2026 to UTC, the form the service stores.
    const auto local = [](int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::LocalTime).toUTC();
    };
    // Entries sit on each side of the day and week boundaries around the change: Sunday 29 March
    // has only 23 hours, so Monday's local midnight comes 23 hours after Sunday's.
    const struct {
        QDateTime occurredAt;
        qint64 seconds;
    } entries[] = {
        {local(3, 22, 23, 59, 59), 3600}, // Sunday before the Monday week
        {local(3, 23, 0, 0, 0), 1800},    // Monday, the Monday week's first instant
        {local(3, 28, 23, 59, 59), 1200}, // Saturday
        {local(3, 29, 0, 0, 0), 600},     // Sunday, the Sunday week's first instant
        {local(3, 30, 0, 0, 0), 7200},    // Monday after
    };
    for (const auto &entry : entries)
        service.addTimeEntry({.durationSeconds = entry.seconds, .occurredAt = entry.occurredAt});

    // Worked totals: on Sunday 29 March with Monday weeks, the week runs from Monday 23 and holds
    // 1800 + 1200 + 600 = 3600 s, "1h 0m", leaving out the 3600 s on Sunday 22; with Sunday weeks
    // it runs from Sunday 29 and holds 600 + 7200 = 7800 s, "2h 10m", since the later Monday entry
    // falls within the same seven days. Today on that Sunday is 600 s, "10m".
    const struct {
        const char *name;
        const char *weekStart;
        QDateTime now;
        const char *today;
        const char *week;
    } cases[] = {
        {"Sunday night, weeks from Monday", "monday", local(3, 29, 23, 59, 59), "10m", "1h 0m"},
        {"Sunday night, weeks from Sunday", "sunday", local(3, 29, 23, 59, 59), "10m", "2h 10m"},
        {"Monday midnight, weeks from Monday", "monday", local(3, 30, 0, 0, 0), "2h 0m", "2h 0m"},
        {"Monday midnight, weeks from Sunday", "sunday", local(3, 30, 0, 0, 0), "2h 0m", "2h 10m"},
        {"Wednesday, weeks from Sunday", "sunday", local(4, 1, 12, 0, 0), "0m", "2h 10m"},
        {"Wednesday, weeks from Monday", "monday", local(4, 1, 12, 0, 0), "0m", "2h 0m"},
        {"Saturday, weeks from Monday", "monday", local(3, 28, 12, 0, 0), "20m", "1h 0m"},
    };
    makeModel();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The week start comes from the service's settings, so each case sets it and refreshes the
        // model before building its panel.
        service.setSettings({.weekStart = QString::fromLatin1(testCase.weekStart)});
        refresh();
        // The panel reads the clock when built, so the time is set first.
        clock.now = testCase.now;
        TimerDashboardView &view = makePanel();
        EXPECT_EQ(view.todayText(), QString::fromLatin1(testCase.today));
        EXPECT_EQ(view.weekText(), QString::fromLatin1(testCase.week));
    }
}

TEST_F(TimerDashboardViewTest, TotalsMoveOnAtMidnightWithTheTicks)
{
    ScopedTimeZone zone("Europe/Berlin");
    // The 90-second entry, begun a minute before 23:59:59, shows as "1m": seconds are cut down to
    // whole minutes.
    const QDateTime lateSunday = QDateTime(QDate(2026, 3, 29), QTime(23, 59, 59), Qt::LocalTime).toUTC();
    service.addTimeEntry({.durationSeconds = 90, .occurredAt = lateSunday.addSecs(-60)});
    makeModel();
    clock.now = lateSunday;
    TimerDashboardView &view = makePanel();
    EXPECT_EQ(view.todayText(), "1m");
    EXPECT_EQ(view.weekText(), "1m");

    clock.now = clock.now.addSecs(1);
    // One tick moves the clock to Monday 00:00; today empties and, with the week start in force
    // here, so does the week.
    view.tick();
    EXPECT_EQ(view.todayText(), "0m");
    EXPECT_EQ(view.weekText(), "0m");
}

TEST_F(TimerDashboardViewTest, EmptyEntriesShowNoTime)
{
    makeModel();
    TimerDashboardView &view = makePanel();
    EXPECT_EQ(view.todayText(), "0m");
    EXPECT_EQ(view.weekText(), "0m");
    // Assistive technology reads each figure, with its title as the description.
    const struct {
        const char *name;
        const char *title;
    } totals[] = {{"todayTotal", "Today"}, {"weekTotal", "This week"}};
    for (const auto &total : totals) {
        SCOPED_TRACE(total.name);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(child<QLabel>(total.name));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), "0m");
        EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromLatin1(total.title));
    }
}

TEST_F(TimerDashboardViewTest, AProjectMissingFromTheListStillShowsTheBadge)
{
    makeModel();
    // No project with id 999 is in the service's list.
    publishTimer({.description = QStringLiteral("Orphan"), .projectId = 999, .running = true,
                  .startedAt = service.now()});
    // A panel shown anew while the timer runs knows no tag.
    TimerDashboardView &view = makePanel();
    EXPECT_EQ(view.projectID(), QStringLiteral("999"));
    // The billable badge still shows for an unlisted project, while the summary row falls back to
    // "No project".
    EXPECT_TRUE(child<QWidget>("billableBadge")->isVisibleTo(&view));
    EXPECT_EQ(child<TimerSummaryRows>("summaryCard")->titles(), (QStringList{"No project", "Orphan", "No tag"}));
}

// Pictures of each layout for a person to look at, written next to the test program.
TEST_F(TimerDashboardViewTest, RendersEachLayoutIntoTheBuildFolder)
{
    const QString project = addProject("Client Work & Research");
    const QString tag = addTag("focus");
    service.addTimeEntry({.description = QStringLiteral("Draft the quarterly plan"), .durationSeconds = 3660,
                          .projectId = project.toLongLong()});
    makeModel();
    TimerDashboardView &view = makePanel();
    view.show();

    const struct {
        const char *file;
        FakeTimer timer;
    } layouts[] = {
        {"timer-panel-setup.png", {}},
        {"timer-panel-running.png",
         {.description = QStringLiteral("Draft the quarterly plan"), .projectId = project.toLongLong(),
          .accumulatedSeconds = 4000, .running = true, .startedAt = service.now()}},
        {"timer-panel-paused.png", {.accumulatedSeconds = 90}},
    };
    // The tag is chosen once, before the loop, and stays chosen as each session is published.
    choose(child<TagSelectionField>("tagField"), tag);
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.file);
        publishTimer(layout.timer);
        // grab renders the widget itself, unlike the window grab used for the clock comparison.
        const QImage picture = view.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                 + QString::fromLatin1(layout.file)));
    }
}
