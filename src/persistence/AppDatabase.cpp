/*
 * Locates, opens and migrates the application's SQLite store. Both open paths hand the queue to
 * migrated, which runs the v1_initial schema through SchemaMigrator before an AppDatabase is
 * built, so no AppDatabase holds an unmigrated queue. defaultPath only computes and prepares the
 * folder and opens nothing.
 */
#include "persistence/AppDatabase.h"

#include "persistence/SchemaMigrator.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

const QString kFolderName = QStringLiteral("Hourvane");
const QString kFileName = QStringLiteral("hourvane.sqlite");

LocalDatabaseQueue::Configuration configuration()
{
    LocalDatabaseQueue::Configuration configuration;
    // SQLite leaves foreign keys off unless a connection turns them on; without this the schema's
    // ON DELETE SET NULL and CASCADE clauses would not act.
    configuration.prepareDatabase = [](Database &db) { return db.execute(QStringLiteral("PRAGMA foreign_keys = ON")); };
    return configuration;
}

// The schema "v1_initial", in the order its tables and indexes are created.
const std::array<const char *, 9> kInitialSchema = {
    "CREATE TABLE projects ("
    "id TEXT PRIMARY KEY, "
    "name TEXT NOT NULL, "
    "color_hex TEXT NOT NULL, "
    "archived_at DATETIME, "
    "created_at DATETIME NOT NULL, "
    "updated_at DATETIME NOT NULL, "
    "CHECK (color_hex GLOB '#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]'))",

    "CREATE INDEX idx_projects_archived_at ON projects (archived_at)",

    "CREATE TABLE time_entries ("
    "id TEXT PRIMARY KEY, "
    "project_id TEXT REFERENCES projects (id) ON DELETE SET NULL, "
    "description TEXT NOT NULL DEFAULT '', "
    "started_at DATETIME, "
    "ended_at DATETIME, "
    "duration_seconds INTEGER NOT NULL, "
    "occurred_at DATETIME NOT NULL, "
    "billable BOOLEAN NOT NULL DEFAULT 0, "
    "hourly_rate_cents INTEGER NOT NULL DEFAULT 0, "
    "created_at DATETIME NOT NULL, "
    "updated_at DATETIME NOT NULL, "
    "CHECK (duration_seconds >= 0), "
    "CHECK (hourly_rate_cents >= 0))",

    "CREATE INDEX idx_time_entries_occurred_at ON time_entries (occurred_at)",

    "CREATE INDEX idx_time_entries_project_id ON time_entries (project_id)",

    "CREATE TABLE tags ("
    "id TEXT PRIMARY KEY, "
    "name TEXT NOT NULL, "
    "color_hex TEXT NOT NULL, "
    "created_at DATETIME NOT NULL, "
    "updated_at DATETIME NOT NULL, "
    "UNIQUE (name), "
    "CHECK (color_hex GLOB '#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]'))",

    "CREATE TABLE time_entry_tags ("
    "time_entry_id TEXT NOT NULL REFERENCES time_entries (id) ON DELETE CASCADE, "
    "tag_id TEXT NOT NULL REFERENCES tags (id) ON DELETE CASCADE, "
    "PRIMARY KEY (time_entry_id, tag_id))",

    "CREATE TABLE timer_sessions ("
    "id TEXT PRIMARY KEY, "
    "running BOOLEAN NOT NULL DEFAULT 0, "
    "project_id TEXT REFERENCES projects (id) ON DELETE SET NULL, "
    "description TEXT NOT NULL DEFAULT '', "
    "started_at DATETIME, "
    "accumulated_seconds INTEGER NOT NULL DEFAULT 0, "
    "updated_at DATETIME NOT NULL, "
    "CHECK (accumulated_seconds >= 0))",

    "CREATE TABLE settings ("
    "id TEXT PRIMARY KEY, "
    "theme TEXT NOT NULL, "
    "time_format TEXT NOT NULL, "
    "week_start TEXT NOT NULL, "
    "updated_at DATETIME NOT NULL)",
};

}

SchemaMigrator SchemaMigrator::hourvaneMigrator()
{
    SchemaMigrator migrator;
    migrator.registerMigration(QStringLiteral("v1_initial"), [](Database &db) -> Expected<void, DatabaseError> {
        // Statements run in array order and the first failure is returned as is, leaving the later
        // ones unrun.
        for (const char *statement : kInitialSchema) {
            if (auto created = db.execute(QString::fromUtf8(statement)); !created)
                return created;
        }
        return {};
    });
    return migrator;
}

Expected<AppDatabase, DatabaseError> AppDatabase::open(const QString &path)
{
    return migrated(LocalDatabaseQueue::open(path, configuration()));
}

// The flag is ignored; each call gets its own in-memory store through the same configuration and
// migration.
Expected<AppDatabase, DatabaseError> AppDatabase::openInMemory(bool)
{
    return migrated(LocalDatabaseQueue::openInMemory(configuration()));
}

Expected<AppDatabase, DatabaseError> AppDatabase::migrated(
    Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError> opened)
{
    // A failed open or migration is passed up with its own error, and no AppDatabase is made.
    if (!opened)
        return Unexpected{opened.error()};
    if (auto migration = SchemaMigrator::hourvaneMigrator().migrate(*opened.value()); !migration)
        return Unexpected{migration.error()};
    return AppDatabase(std::move(opened.value()));
}

Expected<QString, FileSystemError> AppDatabase::defaultPath()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty location means Qt knows no data folder; the error then names the folder that was to
    // be made.
    if (dataHome.isEmpty())
        return Unexpected{FileSystemError{kFolderName, QStringLiteral("no data folder is known for this user")}};
    const QString folder = dataHome + QLatin1Char('/') + kFolderName;
    // Only the parent is made with mkpath; the app's own folder is made below with mkdir so that
    // it is created with mode 0700, which the umask can narrow but not widen.
    if (!QDir().mkpath(dataHome))
        return Unexpected{FileSystemError{dataHome, QStringLiteral("the folder could not be made")}};

    const QByteArray encoded = QFile::encodeName(folder);
    // The folder holds the user's work records: owner-only from the start.
    if (::mkdir(encoded.constData(), 0700) != 0) {
        // errno is saved at once, as the stat call below may overwrite it.
        const int error = errno;
        struct stat status {};
        // An existing path is accepted only when it is a directory, and its permissions are left
        // as they are; otherwise the reported message is the one for the mkdir failure.
        if (error != EEXIST || ::stat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
            return Unexpected{FileSystemError{folder, QString::fromLocal8Bit(std::strerror(error))}};
    }
    // Only the path is returned; the database file itself is made later by open.
    return folder + QLatin1Char('/') + kFileName;
}
