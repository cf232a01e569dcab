/*
 * Declares the SQLite-backed project repository. It owns a share of the database queue and
 * implements ProjectRepository by routing each call through that queue.
 */
#pragma once

#include "persistence/LocalDatabaseQueue.h"
#include "persistence/ProjectRepository.h"

#include <memory>

class SQLiteProjectRepository : public ProjectRepository {
public:
    explicit SQLiteProjectRepository(std::shared_ptr<LocalDatabaseQueue> dbQueue) : m_dbQueue(std::move(dbQueue)) {}

    Expected<QList<Project>, StoreError> list(bool includeArchived = false) override;
    Expected<std::optional<Project>, StoreError> find(const QString &id) override;
    Expected<void, StoreError> upsert(const Project &project) override;
    Expected<void, StoreError> archive(const QString &id, const std::optional<QDateTime> &at) override;
    Expected<void, StoreError> remove(const QString &id) override;

private:
    /* Shared ownership keeps the queue alive for as long as any holder uses it. */
    const std::shared_ptr<LocalDatabaseQueue> m_dbQueue;
};
