/*
 * Tests SchemaMigrator on in-memory queues whose connections switch foreign keys on when prepared.
 * Registered migrations run in order, each with foreign keys off. Its result is then checked for
 * violations before its identifier goes into app_migrations, and enforcement is on again
 * afterwards either way. A failed check stops the later migrations and leaves neither the tables
 * it created nor a record. Identifiers already recorded are skipped, and recorded identifiers with
 * no registered migration are kept without error.
 */
#include "persistence/SchemaMigrator.h"

#include "persistence/LocalDatabaseQueue.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<LocalDatabaseQueue> queueWithForeignKeys()
{
    LocalDatabaseQueue::Configuration configuration;
    // Each connection the queue prepares turns enforcement on, so finding it on after migrate
    // shows the migrator restored it.
    configuration.prepareDatabase = [](Database &db) { return db.execute(QStringLiteral("PRAGMA foreign_keys = ON")); };
    auto opened = LocalDatabaseQueue::openInMemory(configuration);
    EXPECT_TRUE(opened.hasValue());
    return opened.value();
}

// Reads column "n" of a one-row query and answers -1 when the query fails.
qint64 integerOf(LocalDatabaseQueue &queue, const QString &sql)
{
    auto value = queue.writeWithoutTransaction([&](Database &db) -> Expected<qint64, DatabaseError> {
        auto row = db.fetchOne(sql);
        if (!row)
            return Unexpected{row.error()};
        return row.value()->get<qint64>(QStringLiteral("n")).value();
    });
    return value ? value.value() : -1;
}

QStringList appliedMigrations(LocalDatabaseQueue &queue)
{
    auto rows = queue.read([](Database &db) {
        return db.fetchAll(QStringLiteral("SELECT identifier FROM app_migrations ORDER BY identifier"));
    });
    EXPECT_TRUE(rows.hasValue());
    QStringList identifiers;
    for (const Row &row : rows.value())
        identifiers << row.get<QString>(QStringLiteral("identifier")).value();
    return identifiers;
}

const QString kForeignKeys = QStringLiteral("SELECT foreign_keys AS n FROM pragma_foreign_keys");
// Counts only the tables that migrations create, not the migrator's own record table.
const QString kTables =
    QStringLiteral("SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name != 'app_migrations'");

} // namespace

// Foreign keys are off while a migration runs (so it may rebuild tables in
// any order), its result is checked as a whole before it is recorded, and
// they are back on afterwards whether it succeeded or not.
TEST(SchemaMigratorTest, RunsWithForeignKeysOffAndChecksThemBeforeRecording)
{
    struct Case {
        const char *name;
        bool leavesViolation;
        QStringList applied;
        qint64 tablesLeft;
    };
    // Consistent: parent, child and later all remain, and both identifiers are recorded.
    // Violating: child refers to a missing parent, the check fails with SQLite code 19, "second"
    // never runs, and nothing is left.
    const Case cases[] = {
        {"consistent", false, {QStringLiteral("first"), QStringLiteral("second")}, 3},
        {"violating", true, {}, 0},
    };
    for (const Case &c : cases) {
        auto queue = queueWithForeignKeys();
        qint64 enforcedDuringMigration = -1;
        bool secondRan = false;
        SchemaMigrator migrator;
        migrator.registerMigration(QStringLiteral("first"), [&](Database &db) -> Expected<void, DatabaseError> {
            auto enforced = db.fetchOne(kForeignKeys);
            if (!enforced)
                return Unexpected{enforced.error()};
            enforcedDuringMigration = enforced.value()->get<qint64>(QStringLiteral("n")).value();
            // A NULL parent_id satisfies the foreign key and 'missing' does not; with enforcement
            // off the insert succeeds either way, so only the check after the migration can catch
            // it.
            return db.execute(QStringLiteral("CREATE TABLE parent (id TEXT PRIMARY KEY);"
                                             "CREATE TABLE child (parent_id TEXT REFERENCES parent (id));"
                                             "INSERT INTO child VALUES (?)"),
                              {c.leavesViolation ? DatabaseValue(QStringLiteral("missing")) : DatabaseValue()});
        });
        migrator.registerMigration(QStringLiteral("second"), [&](Database &db) {
            secondRan = true;
            return db.execute(QStringLiteral("CREATE TABLE later (id TEXT)"));
        });

        auto migrated = migrator.migrate(*queue);
        EXPECT_EQ(migrated.hasValue(), !c.leavesViolation) << c.name;
        if (!migrated) {
            EXPECT_EQ(migrated.error().resultCode(), 19) << c.name;
        }
        // Enforcement is 0 inside the migration and 1 afterwards, whether or not the migration
        // succeeded.
        EXPECT_EQ(enforcedDuringMigration, 0) << c.name;
        EXPECT_EQ(integerOf(*queue, kForeignKeys), 1) << c.name;
        EXPECT_EQ(secondRan, !c.leavesViolation) << c.name;
        EXPECT_EQ(appliedMigrations(*queue), c.applied) << c.name;
        EXPECT_EQ(integerOf(*queue, kTables), c.tablesLeft) << c.name;
    }
}

TEST(SchemaMigratorTest, SkipsWhatIsRecordedAndIgnoresUnknownIdentifiers)
{
    auto queue = queueWithForeignKeys();
    // Records "first" and an identifier with no registered migration before migrate runs.
    ASSERT_TRUE(queue->write([](Database &db) {
        return db.execute(QStringLiteral("CREATE TABLE app_migrations (identifier TEXT NOT NULL PRIMARY KEY);"
                                         "INSERT INTO app_migrations VALUES ('first'), ('from a newer version')"));
    }));
    QStringList ran;
    SchemaMigrator migrator;
    for (const QString &identifier : {QStringLiteral("first"), QStringLiteral("second")})
        migrator.registerMigration(identifier, [&ran, identifier](Database &) -> Expected<void, DatabaseError> {
            ran << identifier;
            return {};
        });
    ASSERT_TRUE(migrator.migrate(*queue));
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
    EXPECT_EQ(appliedMigrations(*queue), (QStringList{QStringLiteral("first"), QStringLiteral("from a newer version"),
                                                      QStringLiteral("second")}));
}
