#pragma once

#include "ui/shell/SelectionField.h"

#include <QAction>
#include <QMenu>

// The titles of a selection field's menu items, as the menu holds them.
inline QStringList menuTexts(const SelectionField &field)
{
    QStringList texts;
    for (const QAction *action : field.menu()->actions())
        texts << action->text();
    return texts;
}

inline QAction *menuAction(const SelectionField &field, const QString &text)
{
    for (QAction *action : field.menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
