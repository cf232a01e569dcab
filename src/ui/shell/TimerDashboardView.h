#pragma once

#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"
#include "domain/TimerSession.h"
#include "ui/shell/WallClock.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class AppModel;
class BillableControl;
class ProjectSelectionField;
class QAbstractButton;
class QLabel;
class QShortcut;
class QStackedLayout;
class SoftButton;
class SoftTextField;
class TagSelectionField;
class TimerClockText;
class TimerElidedText;
class TimerPill;
class TimerProjectDot;
class TimerRoundAction;
class TimerSummaryRows;

// The signed-in content of the main window. While the timer is idle it shows
// the setup form (project, task text, tag, Start Timer) and the most recent
// entry; while the timer runs or is paused, the clock with Stop and Pause or
// Resume, a summary of what is tracked and today's and this week's totals.
//
// The form keeps what the user chose until the model publishes a timer
// session that differs from the last one the panel saw; then the session's
// project and text replace the choice (the tag stays). The panel's own
// one-second ticker recomputes the shown seconds in both layouts.
class TimerDashboardView : public QWidget
{
    Q_OBJECT

public:
    explicit TimerDashboardView(AppModel &model, QWidget *parent = nullptr);
    ~TimerDashboardView() override;

    // Replaces the clock the panel reads "now" from; recomputes at once.
    void setWallClock(WallClock clock);

    // What the panel holds of the user's choice and shows.
    const std::optional<QString> &projectID() const { return m_projectID; }
    const QString &description() const { return m_description; }
    const std::optional<QString> &tagID() const { return m_tagID; }
    qint64 displaySeconds() const { return m_displaySeconds; }

    // The running layout (clock and controls) rather than the setup form.
    bool isShowingRunningLayout() const;
    QString clockText() const;
    QString todayText() const;
    QString weekText() const;

    // What each tick of the ticker does: recompute the shown seconds.
    void tick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSetupLayout();
    QWidget *buildRunningLayout();
    QWidget *buildRecentStrip();
    QWidget *buildTotalsFooter();

    void sessionPublished();
    void syncFromSession();
    void showLayoutForSession();
    void focusLayout();
    void showSelection();
    void showRunningState();
    void showRecentEntry();
    void showTotals();
    void showDisplaySeconds();

    void startTimer();
    void restartRecentEntry();
    void pauseOrResume();

    std::optional<Project> selectedProject() const;
    std::optional<Tag> selectedTag() const;
    std::optional<Project> projectWithID(const std::optional<QString> &id) const;
    QColor projectColor(const std::optional<QString> &id) const;
    QString projectName(const std::optional<QString> &id) const;
    qint64 todaySeconds() const;
    qint64 weekSeconds() const;

    AppModel &m_model;
    WallClock m_now = systemWallClock();

    std::optional<QString> m_projectID;
    QString m_description;
    std::optional<QString> m_tagID;
    qint64 m_displaySeconds = 0;
    // The last session the panel copied; an equal one published again changes nothing.
    std::optional<TimerSession> m_lastSession;
    // The entries the recent strip and the totals were last shown for.
    std::optional<QList<TimeEntry>> m_shownEntries;
    // The local day the totals were computed for, so they follow midnight.
    QDate m_totalsDay;
    QTimer m_ticker;
    bool m_focusedOnce = false;

    QStackedLayout *m_layouts = nullptr;
    QWidget *m_setupLayout = nullptr;
    QWidget *m_runningLayout = nullptr;

    ProjectSelectionField *m_projectField = nullptr;
    SoftTextField *m_descriptionField = nullptr;
    TagSelectionField *m_tagField = nullptr;
    BillableControl *m_billable = nullptr;
    SoftButton *m_startButton = nullptr;
    QShortcut *m_startShortcut = nullptr;
    QShortcut *m_startShortcutKeypad = nullptr;

    QWidget *m_recentEntry = nullptr;
    TimerProjectDot *m_recentDot = nullptr;
    QLabel *m_recentProject = nullptr;
    TimerElidedText *m_recentDescription = nullptr;
    QLabel *m_recentTime = nullptr;
    QLabel *m_recentEmpty = nullptr;

    TimerPill *m_statusPill = nullptr;
    TimerClockText *m_clock = nullptr;
    TimerPill *m_billableBadge = nullptr;
    TimerSummaryRows *m_summary = nullptr;
    TimerRoundAction *m_pauseResume = nullptr;
    QLabel *m_todayTotal = nullptr;
    QLabel *m_weekTotal = nullptr;
};
