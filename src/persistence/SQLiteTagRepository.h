/*
 * Declares the SQLite tag repository, which implements TagRepository over a shared database queue
 * for both tags and their links to entries.
 */
#pragma once

#include "persistence/LocalDatabaseQueue.h"
#include "persistence/TagRepository.h"

#include <memory>

class SQLiteTagRepository : public TagRepository {
public:
    explicit SQLiteTagRepository(std::shared_ptr<LocalDatabaseQueue> dbQueue) : m_dbQueue(std::move(dbQueue)) {}

    Expected<QList<Tag>, StoreError> list() override;
    Expected<void, StoreError> upsert(const Tag &tag) override;
    Expected<void, StoreError> setTags(const QStringList &tagIDs, const QString &entryID) override;
    Expected<QList<Tag>, StoreError> tags(const QString &entryID) override;

private:
    const std::shared_ptr<LocalDatabaseQueue> m_dbQueue;
};
