/*
 * Turns projects into choices for the shared selection field, keeping each project's id and name
 * and offering only the projects that are not archived.
 */
#include "ui/shell/ProjectSelectionField.h"

ProjectSelectionField::ProjectSelectionField(const std::optional<QString> &selection, const QList<Project> &projects,
                                             QWidget *parent)
    : SelectionField(QStringLiteral("folder"), tr("Project"), tr("No Project"), tr("Select project"), parent)
{
    // The selection is stored before any choices exist, so the card shows the placeholder until
    // setProjects supplies names.
    setSelection(selection);
    setProjects(projects);
}

void ProjectSelectionField::setProjects(const QList<Project> &projects)
{
    QList<Choice> choices;
    choices.reserve(projects.size());
    for (const Project &project : projects)
        choices.append({project.id, project.name, !project.isArchived()});
    setChoices(choices);
}
