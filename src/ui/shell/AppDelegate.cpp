/*
 * Carries the regular or accessory activation policy to the main window on X11 by setting the
 * skip-taskbar window state through direct XCB calls. attachWindow, setActivationPolicy and
 * applicationDidFinishLaunching all end in applyToWindow. That method decides whether to skip the
 * taskbar and records the choice in m_skippingTaskbar. The event filter reapplies that state each
 * time the window is shown. A policy or an activation requested before any window is attached is
 * held and applied by attachWindow.
 */
#include "ui/shell/AppDelegate.h"

#include "app/AppModel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstring>
#include <vector>

namespace {

bool isX11()
{
    // The skip-taskbar state is an X11 window property, so on any other platform plugin this is
    // false and hiding is refused.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t *x11Connection()
{
    // Null off X11 or before the application exists; setSkipTaskbar then does nothing.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // Blocks until the server replies; an error yields no reply, which becomes XCB_ATOM_NONE and
    // is treated by callers as failure.
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // XCB replies are allocated with malloc and belong to the caller, hence free rather than
    // delete.
    std::free(reply);
    return atom;
}

// Sets or clears _NET_WM_STATE_SKIP_TASKBAR. A mapped window asks the window
// manager through the root window; an unmapped one carries the state in its
// property, which the window manager reads when the window is mapped.
void setSkipTaskbar(QWidget *window, bool skip)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection || !window)
        return;
    // winId() creates the native window if there is none yet, so the property can be set before
    // the window is first shown.
    const auto windowId = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;

    if (window->isVisible()) {
        // Uses the first screen's root window, where the window manager listens for substructure
        // events.
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (!screen)
            return;
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = windowId;
        message.type = state;
        message.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
        message.data.data32[1] = skipTaskbar;
        message.data.data32[2] = 0;
        message.data.data32[3] = 1; // from a normal application
        // propagate is 0. The two substructure masks are the ones the window-manager specification
        // asks state-change messages to use, so the window manager receives the message.
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    }

    // Keep the property in step too, so the state survives the window being
    // hidden and shown again from the tray.
    std::vector<xcb_atom_t> atoms;
    // The length argument counts 32-bit units, so up to 64 atoms of the current state are read.
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, windowId, state, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            // The value length comes back in bytes, so dividing by the atom size gives the number
            // of atoms.
            const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
            for (int i = 0; i < count; ++i) {
                // Drops any existing skip atom and keeps every other state, so after the append
                // below the atom appears at most once.
                if (values[i] != skipTaskbar)
                    atoms.push_back(values[i]);
            }
        }
        std::free(reply);
    }
    if (skip)
        atoms.push_back(skipTaskbar);
    // REPLACE writes the filtered list back; when clearing with no other states, this writes an
    // empty list.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowId, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    // Flushes so that the requests reach the server now rather than at the next event-loop pass.
    xcb_flush(connection);
}

}

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
{
}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::canLeaveTaskbar()
{
    // Both X11 and a system tray are required, so the window leaves the taskbar only while a tray
    // exists to bring it back.
    return isX11() && QSystemTrayIcon::isSystemTrayAvailable();
}

void AppDelegate::attachWindow(QWidget *window)
{
    // Only one window is watched at a time; the previous one's filter is removed before switching.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!m_window)
        return;
    m_window->installEventFilter(this);
    applyToWindow();
    // An activation requested before any window existed runs now.
    if (m_activatePending)
        activateIgnoringOtherApps();
}

void AppDelegate::applicationDidFinishLaunching(QSettings &userDefaults)
{
    const bool hide = userDefaults.value(AppModel::hideDockIconKey(), false).toBool();
    // A missing setting reads as false, which gives the regular policy and raises the window.
    setActivationPolicy(hide ? ActivationPolicy::accessory : ActivationPolicy::regular);
    if (!hide)
        activateIgnoringOtherApps();
}

void AppDelegate::setActivationPolicy(ActivationPolicy policy)
{
    m_policy = policy;
    applyToWindow();
}

void AppDelegate::activateIgnoringOtherApps()
{
    if (!m_window) {
        // Remembered so that attachWindow can show the window once it exists.
        m_activatePending = true;
        return;
    }
    m_activatePending = false;
    // A minimised window needs showNormal; show alone would leave it minimised.
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void AppDelegate::applyToWindow()
{
    // Accessory is honoured only where canLeaveTaskbar holds; otherwise the window stays on the
    // taskbar.
    const bool wantSkip = m_policy == ActivationPolicy::accessory && canLeaveTaskbar();
    if (!m_window) {
        // Without a window, only the intended state is recorded; attachWindow calls back here to
        // apply it.
        m_skippingTaskbar = wantSkip;
        return;
    }
    // Skipping is sent every time it is wanted, even if nothing changed, because a newly attached
    // window needs it. Clearing is sent only when the state moves off skipping.
    if (wantSkip != m_skippingTaskbar || wantSkip)
        setSkipTaskbar(m_window, wantSkip);
    m_skippingTaskbar = wantSkip;
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // A window manager drops the state of a window that is hidden; give it back
    // each time the window is shown again.
    if (watched == m_window && event->type() == QEvent::Show && m_skippingTaskbar)
        setSkipTaskbar(m_window, true);
    // Observes only and never consumes the event.
    return QObject::eventFilter(watched, event);
}
