#pragma once

#include "domain/Project.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// How the views name and colour a project id: the first project of the list
// with that id, archived ones included; no id, or an id no project has,
// reads "No Project" in slate.
class ProjectLookup
{
public:
    ProjectLookup() = delete;

    static const Project *find(const QList<Project> &projects, const std::optional<QString> &id);
    static QString name(const QList<Project> &projects, const std::optional<QString> &id);
    static QColor colour(const QList<Project> &projects, const std::optional<QString> &id);
};
