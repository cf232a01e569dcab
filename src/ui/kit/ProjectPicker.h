#pragma once

#include "domain/Project.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

// A labelled choice of one project, or none, for a time entry: "No Project"
// and then each project that is not archived, in the caller's order, behind a
// dot of its colour. The picker holds the caller's selection but never changes
// it by itself: an id it does not list (an archived project's, or one unknown)
// stays selected, with no row shown, until the user picks a row.
class ProjectPicker : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectPicker(QWidget *parent = nullptr);

    const std::optional<QString> &selection() const { return m_selection; }
    // Shows the caller's selection; emits nothing.
    void setSelection(const std::optional<QString> &selection);

    const QList<Project> &projects() const { return m_projects; }
    // Rebuilds the rows; the selection is kept as it is, listed or not.
    void setProjects(const QList<Project> &projects);

    QComboBox *comboBox() const { return m_combo; }

signals:
    // Only for a choice the user made: none for "No Project", else the project's id.
    void selectionChanged(const std::optional<QString> &selection);

private:
    void rebuildRows();
    void showSelection();

    QLabel *m_title;
    QComboBox *m_combo;
    std::optional<QString> m_selection;
    QList<Project> m_projects;
};
