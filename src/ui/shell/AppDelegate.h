#pragma once

#include "app/DockIconPolicy.h"

#include <QObject>
#include <QPointer>

class QSettings;
class QWidget;

// The desktop side of the "hide the Dock icon" choice. Linux has no Dock: a
// hidden icon means the main window leaves the taskbar and the app lives in the
// tray. Where that cannot work (no tray to come back through, or a platform
// without the skip-taskbar hint) hiding is refused and the window stays on the
// taskbar, so the user is never left without a way back to it.
class AppDelegate : public QObject, public DockIconPolicy
{
    Q_OBJECT

public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The window the policy acts on. A policy applied before the window exists
    // is remembered and applied when it is attached.
    void attachWindow(QWidget *window);

    // At launch: reads "hideDockIcon" from the user defaults (false when
    // missing), applies the policy, and brings the window to the front unless
    // the icon is hidden.
    void applicationDidFinishLaunching(QSettings &userDefaults);

    void setActivationPolicy(ActivationPolicy policy) override;
    void activateIgnoringOtherApps() override;

    ActivationPolicy activationPolicy() const { return m_policy; }
    // Whether the window is kept off the taskbar right now.
    bool isSkippingTaskbar() const { return m_skippingTaskbar; }
    // Whether this desktop lets the window leave the taskbar safely.
    static bool canLeaveTaskbar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyToWindow();

    QPointer<QWidget> m_window;
    ActivationPolicy m_policy = ActivationPolicy::regular;
    bool m_activatePending = false;
    bool m_skippingTaskbar = false;
};
