#pragma once

#include "domain/Expected.h"
#include "persistence/Database.h"
#include "persistence/DatabaseError.h"

#include <QString>

#include <functional>
#include <vector>

class LocalDatabaseQueue;

// Brings a database to the newest schema, one registered migration at a
// time, and records each applied one in the table app_migrations.
class SchemaMigrator {
public:
    using Migration = std::function<Expected<void, DatabaseError>(Database &)>;

    // Migrations run in the order they were registered.
    void registerMigration(const QString &identifier, Migration migration);

    // Applies every registered migration that app_migrations does not hold.
    // Each runs in its own transaction with foreign keys off and is checked
    // with "PRAGMA foreign_key_check" before it is recorded; the first
    // failure is rolled back, answered, and stops the rest.
    Expected<void, DatabaseError> migrate(LocalDatabaseQueue &queue) const;

    // The application's migrator: the one migration "v1_initial".
    static SchemaMigrator hourvaneMigrator();

private:
    struct Step {
        QString identifier;
        Migration migration;
    };
    std::vector<Step> m_steps;
};
