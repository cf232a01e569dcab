#pragma once

#include "domain/Expected.h"
#include "domain/Project.h"
#include "persistence/StoreError.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The project store.
class ProjectRepository {
public:
    virtual ~ProjectRepository() = default;

    // Active projects by name; with includeArchived, the archived ones follow.
    virtual Expected<QList<Project>, StoreError> list(bool includeArchived) = 0;
    virtual Expected<std::optional<Project>, StoreError> find(const QString &id) = 0;
    virtual Expected<void, StoreError> upsert(const Project &project) = 0;
    // Sets the archive time (none un-archives); updated_at becomes the time of the write.
    virtual Expected<void, StoreError> archive(const QString &id, const std::optional<QDateTime> &at) = 0;
    virtual Expected<void, StoreError> remove(const QString &id) = 0;
};
