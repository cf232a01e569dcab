/*
 * Resolves an optional project id against a list by a linear scan, returning a pointer into that
 * same list. Both name and colour go through find, so they always agree on which project matched
 * and fall back together.
 */
#include "ui/views/ProjectLookup.h"

#include "domain/ColorHex.h"
#include "ui/kit/Brand.h"

// The returned pointer points into projects, so it is only good while that list stays unchanged.
const Project *ProjectLookup::find(const QList<Project> &projects, const std::optional<QString> &id)
{
    if (!id)
        return nullptr;
    for (const Project &project : projects) {
        if (project.id == *id)
            return &project;
    }
    return nullptr;
}

QString ProjectLookup::name(const QList<Project> &projects, const std::optional<QString> &id)
{
    // Shown as data, like the names it stands beside, so it is not translated.
    const Project *project = find(projects, id);
    return project ? project->name : QStringLiteral("No Project");
}

QColor ProjectLookup::colour(const QList<Project> &projects, const std::optional<QString> &id)
{
    const Project *project = find(projects, id);
    return project ? colorFromHex(project->colorHex) : Brand::slate();
}
