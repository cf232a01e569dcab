#include "ui/kit/ReturnKeyPress.h"

#include <QAbstractButton>
#include <QKeyEvent>

ReturnKeyPress::ReturnKeyPress(QAbstractButton *button)
    : QObject(button)
{
}

void ReturnKeyPress::install(QAbstractButton *button)
{
    button->installEventFilter(new ReturnKeyPress(button));
}

bool ReturnKeyPress::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool confirms = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!confirms || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = static_cast<QAbstractButton *>(watched);
    if (!button->isEnabled())
        return false;
    // A held key presses once, as a held Space does: holding Return on
    // "Add Entry" must not add a run of entries.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
