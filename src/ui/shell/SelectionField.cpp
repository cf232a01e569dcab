/*
 * Keeps a list of choices and an optional selected id, and rebuilds a QMenu from them whenever the
 * choices change. Picking a menu item stores the id and emits selectionChanged, while setSelection
 * from the owner only updates the card's title.
 */
#include "ui/shell/SelectionField.h"

#include "ui/shell/MenuText.h"

#include <QMenu>

SelectionField::SelectionField(const QString &systemImage, const QString &fieldName, const QString &noneTitle,
                               const QString &placeholder, QWidget *parent)
    : PickerShell(systemImage, placeholder, true, parent)
    , m_fieldName(fieldName)
    , m_noneTitle(noneTitle)
    , m_placeholder(placeholder)
    , m_menu(new QMenu(this))
{
    m_menu->setAccessibleName(fieldName);
    setMenu(m_menu);
    // At this point there are no choices yet, so the menu holds only the none item.
    rebuildMenu();
    setTitle(selectedName(), m_fieldName);
}

void SelectionField::setSelection(const std::optional<QString> &selection)
{
    m_selection = selection;
    setTitle(selectedName(), m_fieldName);
}

void SelectionField::setChoices(const QList<Choice> &choices)
{
    m_choices = choices;
    rebuildMenu();
    setTitle(selectedName(), m_fieldName);
}

QString SelectionField::selectedName() const
{
    // No selection shows the placeholder.
    if (!m_selection)
        return m_placeholder;
    for (const Choice &choice : m_choices) {
        // The first choice with a matching id wins; an id that matches no choice also falls back
        // to the placeholder below.
        if (choice.id == *m_selection)
            return choice.name;
    }
    return m_placeholder;
}

void SelectionField::rebuildMenu()
{
    // clear drops every earlier action, so repeated rebuilds never stack items.
    m_menu->clear();
    m_menu->addAction(m_noneTitle, this, [this] { choose(std::nullopt); });
    for (const Choice &choice : m_choices) {
        if (!choice.offered)
            continue;
        // The name is escaped so an ampersand shows as itself; the lambda captures the id by
        // value, so it stays right after m_choices is replaced.
        QAction *action = m_menu->addAction(escapedMenuText(choice.name), this, [this, id = choice.id] { choose(id); });
        action->setData(choice.id);
    }
}

void SelectionField::choose(const std::optional<QString> &selection)
{
    // The title is updated before the signal, so a slot that reads selection() already sees the
    // new value.
    setSelection(selection);
    emit selectionChanged(selection);
}
