#pragma once

#include <QObject>

class QAbstractButton;

// Lets Return and Enter press a focused button as Space does: desktop users
// move through a form with Tab and confirm with Return, and Qt's buttons
// answer Space alone outside a dialog. Each of the kit's buttons installs it
// on itself, so it has it wherever it is placed; a button of Qt's own (a tool
// button, a toolbar's button) gets it where it is made.
class ReturnKeyPress : public QObject
{
    Q_OBJECT

public:
    static void install(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ReturnKeyPress(QAbstractButton *button);
};
