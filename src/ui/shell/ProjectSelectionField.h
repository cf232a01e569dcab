#pragma once

#include "domain/Project.h"
#include "ui/shell/SelectionField.h"

// The timer form's project field: "No Project" and the projects that are not
// archived; the card shows the chosen project's name, archived or not.
class ProjectSelectionField : public SelectionField
{
    Q_OBJECT

public:
    ProjectSelectionField(const std::optional<QString> &selection, const QList<Project> &projects,
                          QWidget *parent = nullptr);

    void setProjects(const QList<Project> &projects);
};
