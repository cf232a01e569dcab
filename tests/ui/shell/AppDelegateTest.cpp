/*
 * Tests how AppDelegate applies the stored hideDockIcon preference at launch and how activation
 * shows or restores the attached window. Preferences are written to an INI file in a temporary
 * folder, so no real settings are read.
 */
#include "ui/shell/AppDelegate.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class AppDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QSettings defaultsWith(std::optional<bool> hideDockIcon)
    {
        QSettings defaults(m_folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
        // Cleared first because every case in a test reuses the same file, and the nullopt case
        // must see no key at all.
        defaults.clear();
        if (hideDockIcon)
            defaults.setValue(QStringLiteral("hideDockIcon"), *hideDockIcon);
        return QSettings(m_folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    }

private:
    QTemporaryDir m_folder;
};

}

TEST_F(AppDelegateTest, LaunchBringsTheWindowForwardUnlessTheIconIsHidden)
{
    // An absent or false preference keeps the regular policy and shows the window; only true
    // switches to accessory and leaves the window hidden.
    struct Case {
        std::optional<bool> stored;
        DockIconPolicy::ActivationPolicy policy;
        bool shown;
    } cases[] = {
        {std::nullopt, DockIconPolicy::ActivationPolicy::regular, true},
        {false, DockIconPolicy::ActivationPolicy::regular, true},
        {true, DockIconPolicy::ActivationPolicy::accessory, false},
    };
    for (const Case &c : cases) {
        QWidget window;
        AppDelegate delegate;
        delegate.attachWindow(&window);
        QSettings defaults = defaultsWith(c.stored);
        delegate.applicationDidFinishLaunching(defaults);
        EXPECT_EQ(delegate.activationPolicy(), c.policy);
        EXPECT_EQ(window.isVisible(), c.shown);
    }
}

TEST_F(AppDelegateTest, HidingIsRefusedWhereTheWindowCouldNotComeBack)
{
    // The test platform has neither a tray nor the X11 taskbar hint.
    ASSERT_FALSE(AppDelegate::canLeaveTaskbar());
    QWidget window;
    AppDelegate delegate;
    delegate.attachWindow(&window);
    delegate.setActivationPolicy(DockIconPolicy::ActivationPolicy::accessory);
    // Neither policy turns on skipping the taskbar here, because the platform offers no way back
    // to a window that left it.
    EXPECT_FALSE(delegate.isSkippingTaskbar());
    delegate.setActivationPolicy(DockIconPolicy::ActivationPolicy::regular);
    EXPECT_FALSE(delegate.isSkippingTaskbar());
}

TEST_F(AppDelegateTest, ActivationBeforeTheWindowExistsWaitsForIt)
{
    AppDelegate delegate;
    // Activation asked for before any window is attached is remembered, and attachWindow then
    // carries it out.
    delegate.activateIgnoringOtherApps();
    QWidget window;
    EXPECT_FALSE(window.isVisible());
    delegate.attachWindow(&window);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(AppDelegateTest, ActivationRestoresAMinimisedWindow)
{
    QWidget window;
    AppDelegate delegate;
    delegate.attachWindow(&window);
    window.showMinimized();
    delegate.activateIgnoringOtherApps();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}
