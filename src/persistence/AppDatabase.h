#pragma once

#include "domain/Expected.h"
#include "persistence/DatabaseError.h"
#include "persistence/FileSystemError.h"
#include "persistence/LocalDatabaseQueue.h"

#include <QString>

#include <memory>

// The application's one local database: opened with foreign keys enforced and
// migrated to the current schema before anyone else can use its queue.
// Copies share the same queue; the connection closes with its last holder.
class AppDatabase {
public:
    // Opens (creating when missing) and migrates the file at the path.
    static Expected<AppDatabase, DatabaseError> open(const QString &path);
    // A new, private, empty in-memory database, migrated; the flag's value
    // does not matter.
    static Expected<AppDatabase, DatabaseError> openInMemory(bool inMemory = true);

    // "<data home>/Hourvane/hourvane.sqlite", normally
    // ~/.local/share/Hourvane/hourvane.sqlite. Creates the folder Hourvane
    // (owner-only, 0700) when it is missing.
    static Expected<QString, FileSystemError> defaultPath();

    const std::shared_ptr<LocalDatabaseQueue> &dbQueue() const { return m_dbQueue; }

private:
    explicit AppDatabase(std::shared_ptr<LocalDatabaseQueue> queue) : m_dbQueue(std::move(queue)) {}
    static Expected<AppDatabase, DatabaseError>
    migrated(Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError> opened);

    std::shared_ptr<LocalDatabaseQueue> m_dbQueue;
};
