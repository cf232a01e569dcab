#pragma once

#include "ui/shell/PickerShell.h"

#include <QList>

#include <optional>

class QMenu;

// A menu field over a list of named records: its card shows the chosen
// record's name (or a placeholder), its menu offers "none" and the records
// that may be chosen. The selection lives with the owner: the field shows
// what it is given and reports what the user picks.
class SelectionField : public PickerShell
{
    Q_OBJECT

public:
    struct Choice {
        QString id;
        QString name;
        // Offered in the menu; a record not offered can still be shown as chosen.
        bool offered = true;
    };

    const std::optional<QString> &selection() const { return m_selection; }
    // Shows the given choice; does not emit selectionChanged.
    void setSelection(const std::optional<QString> &selection);
    // The card's title: the chosen record's name, else the placeholder.
    QString selectedName() const;

signals:
    // The user picked a menu item: a record's id, or none for the first item.
    void selectionChanged(const std::optional<QString> &selection);

protected:
    SelectionField(const QString &systemImage, const QString &fieldName, const QString &noneTitle,
                   const QString &placeholder, QWidget *parent);

    void setChoices(const QList<Choice> &choices);

private:
    void rebuildMenu();
    void choose(const std::optional<QString> &selection);

    QString m_fieldName;
    QString m_noneTitle;
    QString m_placeholder;
    QList<Choice> m_choices;
    std::optional<QString> m_selection;
    QMenu *m_menu;
};
