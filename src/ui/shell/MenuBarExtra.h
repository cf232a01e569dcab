#pragma once

#include <QIcon>
#include <QObject>

#include <functional>
#include <memory>

class AppModel;
class QSystemTrayIcon;
class TimerMenuBarLabel;
class TimerMenuBarView;

// The tray item: the brand glyph, in one look while the timer runs or holds
// time and another while it is idle; its tooltip carries the timer's clock;
// both clicks open the timer menu. Without a system tray nothing shows (until
// one appears) and the app is used from its window alone.
class MenuBarExtra : public QObject
{
    Q_OBJECT

public:
    // `openMainWindow` shows, raises and activates the main window.
    MenuBarExtra(AppModel &model, std::function<void()> openMainWindow, QObject *parent = nullptr);
    ~MenuBarExtra() override;

    // Whether the desktop has a tray to show the item in.
    bool isTrayAvailable() const;

    TimerMenuBarLabel *label() const { return m_label.get(); }
    TimerMenuBarView *menu() const { return m_menu.get(); }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    // True while the item shows the look of a timer with time on it.
    bool showsActiveLook() const { return m_activeLook; }

private:
    void followLabel();
    void showMenu();

    std::unique_ptr<TimerMenuBarLabel> m_label;
    std::unique_ptr<TimerMenuBarView> m_menu;
    QSystemTrayIcon *m_tray;
    QIcon m_idleIcon;
    QIcon m_activeIcon;
    bool m_activeLook = false;
};
