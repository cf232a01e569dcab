#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;

// Lets Return and Enter press a focused button as Space does: desktop users
// move through a form with Tab and confirm with Return, and Qt's buttons
// answer Space alone outside a dialog. The kit's buttons take the keys in
// their own key handling, so each of them has it wherever it is placed; a
// button of Qt's own (a tool button, a toolbar's button) gets it through
// install().
class ReturnKeyPress : public QObject
{
    Q_OBJECT

public:
    // Presses the button for a plain Return or Enter; true when the key is
    // taken, false when it is left to the button's own handling.
    static bool handle(QAbstractButton &button, const QKeyEvent &key);

    static void install(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReturnKeyPress(QAbstractButton *button);
};
