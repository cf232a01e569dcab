/*
 * Declares the SQLite settings repository, which routes load through the queue's read side and
 * save through its write side.
 */
#pragma once

#include "persistence/LocalDatabaseQueue.h"
#include "persistence/SettingsRepository.h"

#include <memory>

class SQLiteSettingsRepository : public SettingsRepository {
public:
    explicit SQLiteSettingsRepository(std::shared_ptr<LocalDatabaseQueue> dbQueue) : m_dbQueue(std::move(dbQueue)) {}

    Expected<AppSettings, StoreError> load() override;
    Expected<void, StoreError> save(const AppSettings &settings) override;

private:
    const std::shared_ptr<LocalDatabaseQueue> m_dbQueue;
};
