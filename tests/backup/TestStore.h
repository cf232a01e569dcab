/*
 * Opens a database file at a path and builds each SQLite repository and the backup service on one
 * shared queue, for tests that need a real store. fileBytes reads the file back as raw bytes.
 */
#pragma once

#include "backup/BackupService.h"
#include "persistence/AppDatabase.h"
#include "persistence/SQLiteProjectRepository.h"
#include "persistence/SQLiteSettingsRepository.h"
#include "persistence/SQLiteTagRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"
#include "persistence/SQLiteTimerRepository.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// A database file with the repositories and the backup service over it, wired
// the way the application wires them.
struct TestStore {
    QString path;
    std::shared_ptr<LocalDatabaseQueue> queue;
    std::unique_ptr<SQLiteProjectRepository> projects;
    std::unique_ptr<SQLiteTimeEntryRepository> entries;
    std::unique_ptr<SQLiteTagRepository> tags;
    std::unique_ptr<SQLiteTimerRepository> timer;
    std::unique_ptr<SQLiteSettingsRepository> settings;
    std::unique_ptr<BackupService> service;

    explicit TestStore(const QString &filePath) : path(filePath)
    {
        auto database = AppDatabase::open(filePath);
        // If opening fails, a non-fatal test failure is recorded and every member except path
        // stays empty.
        if (!database) {
            ADD_FAILURE() << database.error().description().toStdString();
            return;
        }
        queue = database->dbQueue();
        projects = std::make_unique<SQLiteProjectRepository>(queue);
        entries = std::make_unique<SQLiteTimeEntryRepository>(queue);
        tags = std::make_unique<SQLiteTagRepository>(queue);
        timer = std::make_unique<SQLiteTimerRepository>(queue);
        settings = std::make_unique<SQLiteSettingsRepository>(queue);
        // The service takes four repositories by reference. It is declared last, so it is
        // destroyed before them. The timer repository is not passed to it.
        service = std::make_unique<BackupService>(queue, *projects, *entries, *tags, *settings);
    }

    // The database file as it lies on disk.
    QByteArray fileBytes() const
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array.
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }
};
