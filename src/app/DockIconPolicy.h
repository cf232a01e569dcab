#pragma once

// How the application presents itself to the desktop. "Hiding the Dock icon"
// on Linux means the main window leaves the taskbar and lives in the tray; the
// real policy belongs to the window shell, the model only says which one.
class DockIconPolicy {
public:
    enum class ActivationPolicy {
        regular,   // the main window is on the taskbar
        accessory, // the main window leaves the taskbar
    };

    virtual ~DockIconPolicy() = default;

    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    // Shows, raises and activates the main window in front of other windows.
    virtual void activateIgnoringOtherApps() = 0;
};
