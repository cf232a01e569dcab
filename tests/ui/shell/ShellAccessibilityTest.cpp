/*
 * Checks the accessible name a screen reader announces for each named control of the sign-in form,
 * the settings sheet and the main window's toolbar. Each case names a view factory, the control's
 * object name and the expected text. Every iteration builds a fresh view over one shared model,
 * finds the control and asks Qt's accessibility layer for its name.
 */
#include "ShellTestSupport.h"

#include "ui/shell/CompactSettingsView.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/MainWindow.h"

#include <QAccessible>
#include <QComboBox>

#include <functional>

using ShellAccessibilityTest = ShellTest;

// What a screen reader says for each control of the sign-in form, the
// settings sheet and the toolbar.
TEST_F(ShellAccessibilityTest, EveryControlHasItsName)
{
    AppModel &appModel = makeModel(QStringLiteral("stored-token"));
    const std::function<std::unique_ptr<QWidget>()> login = [&] { return std::make_unique<LoginView>(appModel); };
    const std::function<std::unique_ptr<QWidget>()> settings = [&] {
        return std::make_unique<CompactSettingsView>(appModel);
    };
    const std::function<std::unique_ptr<QWidget>()> window = [&] { return std::make_unique<MainWindow>(appModel); };
    const struct {
        // Held by reference because the factories above outlive the table; each call builds a new
        // view that is destroyed at the end of its iteration.
        const std::function<std::unique_ptr<QWidget>()> &make;
        const char *control;
        const char *name;
    } cases[] = {
        {login, "emailField", "Email address"},
        {login, "passwordField", "Password"},
        {login, "twoFactorField", "2FA code (optional)"},
        {login, "advancedToggle", "Advanced"},
        {login, "baseURLField", "API base URL"},
        {login, "signInButton", "Sign In"},
        {settings, "closeButton", "Close"},
        {settings, "workspacePicker", "Workspace"},
        {settings, "baseURLField", "API base URL"},
        {settings, "hideDockIconCheckBox", "Hide taskbar icon and use tray only"},
        {settings, "refreshButton", "Refresh"},
        {settings, "signOutButton", "Sign Out"},
        {window, "settingsButton", "Settings"},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QWidget> view = c.make();
        auto *control = view->findChild<QWidget *>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << c.control;
        QString name = accessible->text(QAccessible::Name);
        // A combo box reads out its choice on Linux and takes its name from its label.
        if (qobject_cast<QComboBox *>(control)) {
            // The first label relation gives the label's interface; with no label the name is
            // empty, and the comparison below reports the control.
            const auto labels = accessible->relations(QAccessible::Label);
            name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        }
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.control;
    }
}
