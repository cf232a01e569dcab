#pragma once

#include <QIcon>
#include <QMenu>

#include <functional>
#include <optional>

class AppModel;
class QLabel;
class QWidgetAction;

// The tray's menu: a header with the product name and the timer's status,
// the timer commands, opening the main window, a refresh and quitting. It
// follows the model's timer and sign-in state and acts only through the
// model and the two callbacks it is given.
class TimerMenuBarView : public QMenu
{
    Q_OBJECT

public:
    TimerMenuBarView(AppModel &model, std::function<void()> openMainWindow, std::function<void()> quit,
                     QWidget *parent = nullptr);

    // The line under the product name, as shown: one line.
    QString statusLine() const;
    // The timer has a value worth saving or resetting.
    bool hasTimerValue() const;

    // The text shortened to 30 user-visible characters: the first 27 and "...".
    static QString shortened(const QString &text);

    QAction *timerAction() const { return m_timerAction; }
    QAction *saveAction() const { return m_saveAction; }
    QAction *resetAction() const { return m_resetAction; }
    QAction *openAction() const { return m_openAction; }
    QAction *refreshAction() const { return m_refreshAction; }
    QAction *quitAction() const { return m_quitAction; }

private:
    enum class TimerCommand { stop, resume, start };

    void rebuild();
    void runTimerCommand();
    QIcon symbolIcon(const QString &name) const;

    AppModel &m_model;
    std::function<void()> m_openMainWindow;
    std::function<void()> m_quit;
    // Unset until the first rebuild names the timer item.
    std::optional<TimerCommand> m_timerCommand;
    QIcon m_stopIcon;
    QIcon m_playIcon;

    QWidgetAction *m_header;
    QLabel *m_statusLabel;
    QAction *m_timerAction;
    QAction *m_saveAction;
    QAction *m_resetAction;
    QAction *m_openAction;
    QAction *m_refreshAction;
    QAction *m_quitAction;
};
