/*
 * Applies registered schema migrations once each, in registration order, and records the
 * identifiers it has applied in app_migrations. migrate runs on the queue outside any transaction,
 * creates that table if needed and skips steps already recorded. For each pending step it turns
 * foreign-key enforcement off if it was on, runs the step through applyInTransaction, then turns
 * enforcement back on. The first failing step stops the run; steps committed before it stay
 * applied.
 */
#include "persistence/SchemaMigrator.h"

#include "persistence/LocalDatabaseQueue.h"

#include <sqlite3.h>

#include <QSet>

namespace {

const QString kForeignKeyCheck = QStringLiteral("PRAGMA foreign_key_check");

Expected<bool, DatabaseError> foreignKeysEnforced(Database &db)
{
    auto row = db.fetchOne(QStringLiteral("PRAGMA foreign_keys"));
    if (!row)
        return Unexpected{row.error()};
    if (!row.value())
        return false;
    const DatabaseValue *value = row.value()->value(QStringLiteral("foreign_keys"));
    return value && value->integer() && *value->integer() != 0;
}

// One migration, inside its own transaction; rolled back unless it commits.
Expected<void, DatabaseError> applyInTransaction(Database &db, const QString &identifier,
                                                 const SchemaMigrator::Migration &migration)
{
    auto begun = db.execute(QStringLiteral("BEGIN DEFERRED TRANSACTION"));
    if (!begun)
        return begun;
    auto applied = [&]() -> Expected<void, DatabaseError> {
        if (auto ran = migration(db); !ran)
            return ran;
        auto violations = db.fetchOne(kForeignKeyCheck);
        if (!violations)
            return Unexpected{violations.error()};
        if (violations.value())
            return Unexpected{DatabaseError{SQLITE_CONSTRAINT_FOREIGNKEY,
                                            QStringLiteral("FOREIGN KEY constraint failed"), kForeignKeyCheck}};
        // The identifier is recorded in the same transaction, so a step counts as applied only if
        // it commits.
        if (auto recorded =
                db.execute(QStringLiteral("INSERT INTO app_migrations (identifier) VALUES (?)"), {identifier});
            !recorded)
            return recorded;
        return db.execute(QStringLiteral("COMMIT TRANSACTION"));
    }();
    // A failure after BEGIN leaves the transaction open. The rollback's own result is ignored, so
    // the original error is what returns.
    if (!applied && db.isInsideTransaction())
        (void)db.execute(QStringLiteral("ROLLBACK TRANSACTION"));
    return applied;
}

} // namespace

void SchemaMigrator::registerMigration(const QString &identifier, Migration migration)
{
    m_steps.push_back(Step{identifier, std::move(migration)});
}

Expected<void, DatabaseError> SchemaMigrator::migrate(LocalDatabaseQueue &queue) const
{
    // Switching foreign keys has no effect inside a transaction, so the
    // migrator works between transactions and opens its own.
    return queue.writeWithoutTransaction([this](Database &db) -> Expected<void, DatabaseError> {
        if (auto created = db.execute(
                QStringLiteral("CREATE TABLE IF NOT EXISTS app_migrations (identifier TEXT NOT NULL PRIMARY KEY)"));
            !created)
            return created;
        auto rows = db.fetchAll(QStringLiteral("SELECT identifier FROM app_migrations"));
        if (!rows)
            return Unexpected{rows.error()};
        QSet<QString> applied;
        // A row whose identifier cannot be read as text is skipped and marks no step as applied.
        for (const Row &row : rows.value()) {
            auto identifier = row.get<QString>(QStringLiteral("identifier"));
            if (identifier)
                applied.insert(identifier.value());
        }

        for (const Step &step : m_steps) {
            if (applied.contains(step.identifier))
                continue;
            auto enforced = foreignKeysEnforced(db);
            if (!enforced)
                return Unexpected{enforced.error()};
            if (enforced.value()) {
                if (auto off = db.execute(QStringLiteral("PRAGMA foreign_keys = OFF")); !off)
                    return off;
            }
            auto result = applyInTransaction(db, step.identifier, step.migration);
            // Enforcement is restored whether or not the step succeeded. A failure to restore is
            // reported only when the step itself succeeded, so a step's own error takes
            // precedence.
            if (enforced.value()) {
                auto on = db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
                if (result && !on)
                    return on;
            }
            if (!result)
                return result;
        }
        return {};
    });
}
