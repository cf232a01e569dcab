/*
 * Checks that each listed button accepts Tab focus and that Return on the focused button emits
 * exactly one click. Each case builds its own view over one shared model, shows it and makes it
 * the active window, so focus and key events reach the button.
 */
#include "ShellTestSupport.h"

#include "ui/shell/CompactSettingsView.h"
#include "ui/shell/LoginView.h"
#include "ui/shell/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using ShellKeyboardTest = ShellTest;

// Every button of the sign-in form, the settings sheet and the toolbar can be
// reached with Tab and pressed with Return.
TEST_F(ShellKeyboardTest, FocusedButtonsPressWithReturn)
{
    AppModel &appModel = makeModel(QStringLiteral("stored-token"));
    struct Case {
        const char *button;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        {"signInButton", [&] { return std::make_unique<LoginView>(appModel); }},
        {"advancedToggle", [&] { return std::make_unique<LoginView>(appModel); }},
        {"closeButton", [&] { return std::make_unique<CompactSettingsView>(appModel); }},
        {"refreshButton", [&] { return std::make_unique<CompactSettingsView>(appModel); }},
        {"signOutButton", [&] { return std::make_unique<CompactSettingsView>(appModel); }},
        {"settingsButton", [&] { return std::make_unique<MainWindow>(appModel); }},
    };
    for (const Case &c : cases) {
        const std::unique_ptr<QWidget> widget = c.make();
        widget->show();
        // Focus set on a widget only takes hold in the active window, and the key click below
        // relies on the button holding focus.
        QApplication::setActiveWindow(widget.get());
        auto *button = widget->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        // Enabling the button keeps the check on key handling, apart from whatever form state
        // would otherwise enable it.
        button->setEnabled(true);
        EXPECT_NE(button->focusPolicy() & Qt::TabFocus, 0) << c.button << " is reachable with Tab";
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicks.count(), 1) << c.button;
    }
}
