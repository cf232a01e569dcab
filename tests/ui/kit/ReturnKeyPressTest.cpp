/*
 * Checks ReturnKeyPress's key handling with a fresh button per case, sending each key event to it
 * directly. An unmodified or keypad Return or Enter that is not a repeat must click an enabled
 * button once; Ctrl, held-key repeats, a disabled button and other keys must give no click.
 */
#include "ui/kit/ReturnKeyPress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(ReturnKeyPressTest, ReturnAndEnterPressOnceAndOtherKeysPassThrough)
{
    struct Case {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        bool enabled;
        int clicks;
    } cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, false, true, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false, true, 1},
        {"held Return", Qt::Key_Return, Qt::NoModifier, true, true, 0},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false, true, 0},
        {"Return on a disabled button", Qt::Key_Return, Qt::NoModifier, false, false, 0},
        {"a letter", Qt::Key_A, Qt::NoModifier, false, true, 0},
    };
    for (const Case &c : cases) {
        QPushButton button(QStringLiteral("Press"));
        ReturnKeyPress::install(&button);
        button.setEnabled(c.enabled);
        QSignalSpy clicks(&button, &QAbstractButton::clicked);
        // The fifth argument marks the event as an auto-repeat, as a held key produces; the
        // event's text is empty.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString(), c.autoRepeat);
        QApplication::sendEvent(&button, &press);
        EXPECT_EQ(clicks.count(), c.clicks) << c.what;
    }
}
