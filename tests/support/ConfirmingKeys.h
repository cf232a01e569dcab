#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

// Presses the button with Return, keypad Enter and Space while it has focus,
// then holds Return down: a button that answers the keys as a desktop user
// expects is clicked three times, once for each key and once for the held one.
inline void pressWithConfirmingKeys(QAbstractButton *button)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        button->setFocus();
        QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &held);
}
