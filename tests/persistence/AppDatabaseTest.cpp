#include "persistence/AppDatabase.h"

#include "PersistenceTestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One line per object of the schema, in creation order, as sqlite_master
// describes it: type, name, table.
QStringList schemaObjects(LocalDatabaseQueue &queue)
{
    // Rows come in rowid order, which here follows creation. The indexes that SQLite creates and
    // names itself for primary keys and UNIQUE constraints are left out, so the list shows only
    // what the schema declares.
    auto rows = queue.read([](Database &db) {
        return db.fetchAll(QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master "
                                          "WHERE name NOT LIKE 'sqlite_autoindex_%' ORDER BY rowid"));
    });
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(rows.hasValue());
    QStringList objects;
    for (const Row &row : rows.value())
        objects << row.get<QString>(QStringLiteral("type")).value() + QLatin1Char(' ') +
                       row.get<QString>(QStringLiteral("name")).value() + QLatin1Char(' ') +
                       row.get<QString>(QStringLiteral("tbl_name")).value();
    return objects;
}

// Each column as "name type notnull default pk".
QStringList columns(LocalDatabaseQueue &queue, const QString &table)
{
    auto rows = queue.read([&](Database &db) {
        return db.fetchAll(QStringLiteral("SELECT * FROM pragma_table_info(?) ORDER BY cid"), {table});
    });
    EXPECT_TRUE(rows.hasValue());
    QStringList result;
    for (const Row &row : rows.value()) {
        // The first arg call fills %1 and %2 together. notnull is 0 or 1, a missing default prints
        // as "-", and pk is the column's position in the primary key, 0 outside it.
        result << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(row.get<QString>(QStringLiteral("name")).value(),
                           row.get<QString>(QStringLiteral("type")).value())
                      .arg(row.get<qint64>(QStringLiteral("notnull")).value())
                      .arg(row.get<std::optional<QString>>(QStringLiteral("dflt_value"))
                               .value()
                               .value_or(QStringLiteral("-")))
                      .arg(row.get<qint64>(QStringLiteral("pk")).value());
    }
    return result;
}

// Each foreign key as "from -> table.to ON DELETE action ON UPDATE action".
QStringList foreignKeys(LocalDatabaseQueue &queue, const QString &table)
{
    auto rows = queue.read([&](Database &db) {
        // "from" is quoted because FROM is an SQL keyword; ordering by it gives a fixed order,
        // e.g. tag_id before time_entry_id.
        return db.fetchAll(QStringLiteral("SELECT * FROM pragma_foreign_key_list(?) ORDER BY \"from\""), {table});
    });
    EXPECT_TRUE(rows.hasValue());
    QStringList result;
    for (const Row &row : rows.value()) {
        result << QStringLiteral("%1 -> %2.%3 %4 %5")
                      .arg(row.get<QString>(QStringLiteral("from")).value(),
                           row.get<QString>(QStringLiteral("table")).value(),
                           row.get<std::optional<QString>>(QStringLiteral("to")).value().value_or(QStringLiteral("?")),
                           row.get<QString>(QStringLiteral("on_delete")).value(),
                           row.get<QString>(QStringLiteral("on_update")).value());
    }
    return result;
}

// Each index over the table as "name unique origin: columns".
QStringList indexes(LocalDatabaseQueue &queue, const QString &table)
{
    auto rows = queue.read([&](Database &db) {
        return db.fetchAll(QStringLiteral("SELECT il.name AS name, il.\"unique\" AS u, il.origin AS origin, "
                                          "(SELECT group_concat(name) FROM pragma_index_info(il.name)) AS cols "
                                          "FROM pragma_index_list(?) AS il ORDER BY il.name"),
                           {table});
    });
    EXPECT_TRUE(rows.hasValue());
    QStringList result;
    for (const Row &row : rows.value()) {
        QString name = row.get<QString>(QStringLiteral("name")).value();
        // Automatic index names carry a number that SQLite assigns, so they all show as "auto".
        // Because this renaming breaks the name order, the caller sorts both lists before
        // comparing.
        if (name.startsWith(QStringLiteral("sqlite_autoindex_")))
            name = QStringLiteral("auto");
        // The unique flag is 1 or 0. origin is "pk" for a primary key, "u" for a UNIQUE constraint
        // and "c" for CREATE INDEX.
        result << QStringLiteral("%1 %2 %3: %4")
                      .arg(name)
                      .arg(row.get<qint64>(QStringLiteral("u")).value())
                      .arg(row.get<QString>(QStringLiteral("origin")).value(),
                           row.get<QString>(QStringLiteral("cols")).value());
    }
    return result;
}

QStringList migrations(LocalDatabaseQueue &queue)
{
    // No ORDER BY; the tests compare only empty or one-element lists.
    auto rows =
        queue.read([](Database &db) { return db.fetchAll(QStringLiteral("SELECT identifier FROM app_migrations")); });
    EXPECT_TRUE(rows.hasValue());
    QStringList result;
    for (const Row &row : rows.value())
        result << row.get<QString>(QStringLiteral("identifier")).value();
    return result;
}

// The exact text of the colour CHECK. SQLite quotes a failed CHECK's expression in its message, so
// the expected errors are built from this text. GLOB is case-sensitive and must match the whole
// value, so only "#" followed by exactly six hex digits passes.
const QString kColorCheck =
    QStringLiteral("color_hex GLOB '#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]'");
// The insert statements fill every NOT NULL column that has no default, using a fixed timestamp in
// the 23-character form the columns store.
const QString kInsertProject = QStringLiteral(
    "INSERT INTO projects (id, name, color_hex, created_at, updated_at) VALUES (?, ?, ?, '2024-01-01 00:00:00.000', "
    "'2024-01-01 00:00:00.000')");
const QString kInsertEntry = QStringLiteral(
    "INSERT INTO time_entries (id, project_id, duration_seconds, hourly_rate_cents, occurred_at, created_at, "
    "updated_at) VALUES (?, ?, ?, ?, '2024-01-01 00:00:00.000', '2024-01-01 00:00:00.000', '2024-01-01 "
    "00:00:00.000')");
const QString kInsertTag = QStringLiteral(
    "INSERT INTO tags (id, name, color_hex, created_at, updated_at) VALUES (?, ?, ?, '2024-01-01 00:00:00.000', "
    "'2024-01-01 00:00:00.000')");
// A link row needs both of its parents to exist.
const QString kInsertLink = QStringLiteral("INSERT INTO time_entry_tags (time_entry_id, tag_id) VALUES (?, ?)");
const QString kInsertSession =
    QStringLiteral("INSERT INTO timer_sessions (id, project_id, accumulated_seconds, updated_at) VALUES (?, ?, ?, "
                   "'2024-01-01 00:00:00.000')");

} // namespace

class AppDatabaseTest : public FileDatabaseTest {};

TEST_F(AppDatabaseTest, FirstOpenCreatesTheSchemaInOrder)
{
    // Each table comes before its own indexes. The unique index on tag names is automatic and so
    // does not appear.
    EXPECT_EQ(schemaObjects(queue()), (QStringList{
                                          QStringLiteral("table app_migrations app_migrations"),
                                          QStringLiteral("table projects projects"),
                                          QStringLiteral("index idx_projects_archived_at projects"),
                                          QStringLiteral("table time_entries time_entries"),
                                          QStringLiteral("index idx_time_entries_occurred_at time_entries"),
                                          QStringLiteral("index idx_time_entries_project_id time_entries"),
                                          QStringLiteral("table tags tags"),
                                          QStringLiteral("table time_entry_tags time_entry_tags"),
                                          QStringLiteral("table timer_sessions timer_sessions"),
                                          QStringLiteral("table settings settings"),
                                      }));
    // A fresh file records exactly one migration.
    EXPECT_EQ(migrations(queue()), QStringList{QStringLiteral("v1_initial")});
}

TEST_F(AppDatabaseTest, TablesHaveTheirColumnsAndKeys)
{
    struct Case {
        const char *table;
        QStringList columns;
        QStringList foreignKeys;
        QStringList indexes;
    };
    // Text primary keys show notnull 0, because SQLite does not make a non-integer primary key NOT
    // NULL by itself. Defaults appear as their SQL text, so the empty string reads ''.
    // time_entry_tags has a two-column key, with its columns numbered 1 and 2.
    const Case cases[] = {
        {"app_migrations", {"identifier TEXT 1 - 1"}, {}, {"auto 1 pk: identifier"}},
        {"projects",
         {"id TEXT 0 - 1", "name TEXT 1 - 0", "color_hex TEXT 1 - 0", "archived_at DATETIME 0 - 0",
          "created_at DATETIME 1 - 0", "updated_at DATETIME 1 - 0"},
         {},
         {"auto 1 pk: id", "idx_projects_archived_at 0 c: archived_at"}},
        {"time_entries",
         {"id TEXT 0 - 1", "project_id TEXT 0 - 0", "description TEXT 1 '' 0", "started_at DATETIME 0 - 0",
          "ended_at DATETIME 0 - 0", "duration_seconds INTEGER 1 - 0", "occurred_at DATETIME 1 - 0",
          "billable BOOLEAN 1 0 0", "hourly_rate_cents INTEGER 1 0 0", "created_at DATETIME 1 - 0",
          "updated_at DATETIME 1 - 0"},
         {"project_id -> projects.id SET NULL NO ACTION"},
         {"auto 1 pk: id", "idx_time_entries_occurred_at 0 c: occurred_at",
          "idx_time_entries_project_id 0 c: project_id"}},
        {"tags",
         {"id TEXT 0 - 1", "name TEXT 1 - 0", "color_hex TEXT 1 - 0", "created_at DATETIME 1 - 0",
          "updated_at DATETIME 1 - 0"},
         {},
         {"auto 1 pk: id", "auto 1 u: name"}},
        {"time_entry_tags",
         {"time_entry_id TEXT 1 - 1", "tag_id TEXT 1 - 2"},
         {"tag_id -> tags.id CASCADE NO ACTION", "time_entry_id -> time_entries.id CASCADE NO ACTION"},
         {"auto 1 pk: time_entry_id,tag_id"}},
        {"timer_sessions",
         {"id TEXT 0 - 1", "running BOOLEAN 1 0 0", "project_id TEXT 0 - 0", "description TEXT 1 '' 0",
          "started_at DATETIME 0 - 0", "accumulated_seconds INTEGER 1 0 0", "updated_at DATETIME 1 - 0"},
         {"project_id -> projects.id SET NULL NO ACTION"},
         {"auto 1 pk: id"}},
        {"settings",
         {"id TEXT 0 - 1", "theme TEXT 1 - 0", "time_format TEXT 1 - 0", "week_start TEXT 1 - 0",
          "updated_at DATETIME 1 - 0"},
         {},
         {"auto 1 pk: id"}},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromUtf8(c.table);
        EXPECT_EQ(columns(queue(), table), c.columns) << c.table;
        EXPECT_EQ(foreignKeys(queue(), table), c.foreignKeys) << c.table;
        QStringList found = indexes(queue(), table);
        QStringList expected = c.indexes;
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected) << c.table;
    }
}

TEST_F(AppDatabaseTest, TablesAreOrdinaryAndWithoutAutoincrement)
{
    // None of these clauses may appear in any table's uppercased CREATE text. Only app_migrations
    // may use IF NOT EXISTS; every other table's plain CREATE fails on an existing table, which
    // the clash test below relies on.
    auto rows = queue().read([](Database &db) {
        return db.fetchAll(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
    });
    ASSERT_TRUE(rows.hasValue());
    for (const Row &row : rows.value()) {
        const QString sql = row.get<QString>(QStringLiteral("sql")).value().toUpper();
        EXPECT_FALSE(sql.contains(QStringLiteral("AUTOINCREMENT"))) << qPrintable(sql);
        EXPECT_FALSE(sql.contains(QStringLiteral("WITHOUT ROWID"))) << qPrintable(sql);
        EXPECT_FALSE(sql.contains(QStringLiteral("STRICT"))) << qPrintable(sql);
        EXPECT_FALSE(sql.contains(QStringLiteral("COLLATE"))) << qPrintable(sql);
        EXPECT_FALSE(sql.contains(QStringLiteral("DEFERRABLE"))) << qPrintable(sql);
        EXPECT_FALSE(sql.contains(QStringLiteral("IF NOT EXISTS")) &&
                     row.get<QString>(QStringLiteral("name")).value() != QStringLiteral("app_migrations"));
    }
}

TEST_F(AppDatabaseTest, SecondOpenChangesNothingAndKeepsRows)
{
    // Seeds one row so the test can see that reopening keeps data.
    ASSERT_EQ(failureOf(kInsertProject, {QStringLiteral("p1"), QStringLiteral("Kept"), QStringLiteral("#112233")}),
              QString());
    const QStringList before = schemaObjects(queue());
    // Drops the fixture's queue before the same file is opened a second time.
    m_queue.reset();

    auto reopened = AppDatabase::open(path());
    ASSERT_TRUE(reopened.hasValue()) << qPrintable(reopened.error().description());
    // Later helper calls and the fixture go on with the reopened queue.
    m_queue = reopened.value().dbQueue();
    EXPECT_EQ(schemaObjects(queue()), before);
    // Still one migration record, so reopening ran no migration again.
    EXPECT_EQ(migrations(queue()), QStringList{QStringLiteral("v1_initial")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM projects WHERE name = 'Kept'")), 1);
}

TEST_F(AppDatabaseTest, ForeignKeyActionsAreEnforced)
{
    // Builds a project with an entry and a session that point at it, two tags, and two links from
    // the entry.
    const QString failures[] = {
        failureOf(kInsertProject, {QStringLiteral("p"), QStringLiteral("P"), QStringLiteral("#112233")}),
        failureOf(kInsertEntry, {QStringLiteral("e"), QStringLiteral("p"), 60, 0}),
        failureOf(kInsertTag, {QStringLiteral("t"), QStringLiteral("T"), QStringLiteral("#112233")}),
        failureOf(kInsertTag, {QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("#112233")}),
        failureOf(kInsertLink, {QStringLiteral("e"), QStringLiteral("t")}),
        failureOf(kInsertLink, {QStringLiteral("e"), QStringLiteral("u")}),
        failureOf(kInsertSession, {QStringLiteral("active"), QStringLiteral("p"), 0}),
    };
    for (const QString &failure : failures)
        ASSERT_EQ(failure, QString());

    // Deleting the project leaves its entry and its session in place, with project_id set to NULL.
    EXPECT_EQ(failureOf(QStringLiteral("DELETE FROM projects WHERE id = 'p'")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM time_entries WHERE project_id IS NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM timer_sessions WHERE project_id IS NULL")), 1);

    // Deleting tag u removes only its own link; deleting the entry then removes the remaining one.
    EXPECT_EQ(failureOf(QStringLiteral("DELETE FROM tags WHERE id = 'u'")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM time_entry_tags")), 1);
    EXPECT_EQ(failureOf(QStringLiteral("DELETE FROM time_entries WHERE id = 'e'")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS n FROM time_entry_tags")), 0);

    // A link to a missing entry and a link to a missing tag fail with the same constraint error,
    // which quotes the whole statement.
    const QString expected = QStringLiteral("SQLite error 19: FOREIGN KEY constraint failed - while executing `") +
                             kInsertLink + QLatin1Char('`');
    EXPECT_EQ(failureOf(kInsertLink, {QStringLiteral("missing"), QStringLiteral("t")}), expected);
    EXPECT_EQ(failureOf(kInsertLink, {QStringLiteral("e"), QStringLiteral("missing")}), expected);
}

TEST_F(AppDatabaseTest, ColourCheckTakesOnlySixHexDigits)
{
    struct Case {
        const char *colour;
        bool stored;
    };
    const Case cases[] = {
        {"#a1b2c3", true}, {"#A1B2C3", true}, {"#12345G", false},
        {"#12345", false}, {"red", false},    {"#1234567", false},
    };
    // A new id per case keeps primary keys distinct; the same id can go to both tables, since
    // projects and tags have separate keys.
    int n = 0;
    for (const Case &c : cases) {
        const QString id = QString::number(++n);
        const QString colour = QString::fromUtf8(c.colour);
        // Projects and tags carry the same CHECK text, so one expected message serves both.
        for (const QString &sql : {kInsertProject, kInsertTag}) {
            const QString failure = failureOf(sql, {id, QStringLiteral("Name ") + id, colour});
            if (c.stored)
                EXPECT_EQ(failure, QString()) << c.colour;
            else
                EXPECT_EQ(failure, QStringLiteral("SQLite error 19: CHECK constraint failed: ") + kColorCheck +
                                       QStringLiteral(" - while executing `") + sql + QLatin1Char('`'))
                    << c.colour;
        }
    }
}

TEST_F(AppDatabaseTest, NegativeAmountsFailTheirChecks)
{
    // Zero duration and zero rate pass, so those checks allow 0; nullptr binds NULL to project_id.
    ASSERT_EQ(failureOf(kInsertEntry, {QStringLiteral("zero"), nullptr, 0, 0}), QString());
    struct Case {
        QString sql;
        StatementArguments arguments;
        const char *check;
    };
    const Case cases[] = {
        {kInsertEntry, {QStringLiteral("a"), nullptr, -1, 0}, "duration_seconds >= 0"},
        {kInsertEntry, {QStringLiteral("b"), nullptr, 1, -1}, "hourly_rate_cents >= 0"},
        {kInsertSession, {QStringLiteral("active"), nullptr, -1}, "accumulated_seconds >= 0"},
    };
    // Each negative value fails with the text of its own CHECK.
    for (const Case &c : cases)
        EXPECT_EQ(failureOf(c.sql, c.arguments), QStringLiteral("SQLite error 19: CHECK constraint failed: ") +
                                                     QString::fromUtf8(c.check) +
                                                     QStringLiteral(" - while executing `") + c.sql + QLatin1Char('`'));
}

// "work" goes in next to "Work" because no case-folding collation is declared; only the exact
// repeat fails.
TEST_F(AppDatabaseTest, TagNamesAreUniqueByExactText)
{
    ASSERT_EQ(failureOf(kInsertTag, {QStringLiteral("1"), QStringLiteral("Work"), QStringLiteral("#112233")}),
              QString());
    EXPECT_EQ(failureOf(kInsertTag, {QStringLiteral("2"), QStringLiteral("work"), QStringLiteral("#112233")}),
              QString());
    EXPECT_EQ(failureOf(kInsertTag, {QStringLiteral("3"), QStringLiteral("Work"), QStringLiteral("#112233")}),
              QStringLiteral("SQLite error 19: UNIQUE constraint failed: tags.name - while executing `") + kInsertTag +
                  QLatin1Char('`'));
}

TEST_F(AppDatabaseTest, DatesAreStoredAsTwentyThreeCharacterText)
{
    const QDateTime instant = utc(2024, 3, 5, 14, 7, 9, 250);
    // The instant is bound as a QDateTime argument; the conversion to stored text happens in the
    // binding.
    ASSERT_EQ(failureOf(QStringLiteral("INSERT INTO settings (id, theme, time_format, week_start, updated_at) "
                                       "VALUES ('default', 'system', '24h', 'monday', ?)"),
                        {instant}),
              QString());
    auto row = queue().read([](Database &db) {
        return db.fetchOne(QStringLiteral("SELECT updated_at, typeof(updated_at) AS kind FROM settings"));
    });
    ASSERT_TRUE(row.hasValue());
    EXPECT_EQ(row.value()->get<QString>(QStringLiteral("kind")).value(), QStringLiteral("text"));
    // The value is stored as text of 23 characters, with a blank instead of T and no zone mark,
    // and reading the column as QDateTime gives back the same instant.
    EXPECT_EQ(row.value()->get<QString>(QStringLiteral("updated_at")).value(),
              QStringLiteral("2024-03-05 14:07:09.250"));
    EXPECT_EQ(row.value()->get<QDateTime>(QStringLiteral("updated_at")).value(), instant);
}

TEST(AppDatabaseMemoryTest, EachInMemoryDatabaseIsNewEmptyAndMigrated)
{
    // The same checks run for both values of the flag.
    for (bool flag : {true, false}) {
        auto first = AppDatabase::openInMemory(flag);
        auto second = AppDatabase::openInMemory(flag);
        ASSERT_TRUE(first.hasValue() && second.hasValue());
        ASSERT_TRUE(first.value().dbQueue()->write([](Database &db) {
            return db.execute(QStringLiteral("INSERT INTO settings VALUES ('default', 'dark', '12h', 'sunday', "
                                             "'2024-01-01 00:00:00.000')"));
        }));
        auto rows = second.value().dbQueue()->read(
            [](Database &db) { return db.fetchAll(QStringLiteral("SELECT * FROM settings")); });
        ASSERT_TRUE(rows.hasValue());
        // A row written through the first database is absent from the second, so each call opens
        // its own empty database, and each one is migrated on its own.
        EXPECT_TRUE(rows.value().empty());
        EXPECT_EQ(migrations(*second.value().dbQueue()), QStringList{QStringLiteral("v1_initial")});
    }
}

TEST(AppDatabaseOpenTest, FileThatIsNoDatabaseFails)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hourvane.sqlite"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is a text file, not a database. It is long enough to hold a header of one hundred bytes, "
               "which SQLite reads first.");
    file.close();
    auto opened = AppDatabase::open(path);
    ASSERT_FALSE(opened.hasValue());
    EXPECT_EQ(opened.error().resultCode(), 26); // SQLITE_NOTADB
    EXPECT_TRUE(opened.error().description().startsWith(QStringLiteral("SQLite error 26: file is not a database")));
}

TEST(AppDatabaseOpenTest, ExistingTableWithoutMigrationRecordFailsAndLeavesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hourvane.sqlite"));
    {
        // A plain queue with empty options creates a bare projects table outside AppDatabase, so
        // the schema's own CREATE TABLE projects must clash with it.
        auto raw = LocalDatabaseQueue::open(path, {});
        ASSERT_TRUE(raw.hasValue());
        ASSERT_TRUE(raw.value()->write(
            [](Database &db) { return db.execute(QStringLiteral("CREATE TABLE projects (id TEXT)")); }));
    }
    auto opened = AppDatabase::open(path);
    ASSERT_FALSE(opened.hasValue());
    // The whole statement is shown, not only the part SQLite had read.
    EXPECT_TRUE(opened.error().description().startsWith(
        QStringLiteral("SQLite error 1: table projects already exists - while executing `CREATE TABLE projects (")))
        << qPrintable(opened.error().description());
    // The message ends with the colour CHECK and the closing brackets of the projects statement,
    // which shows the statement is quoted in full.
    EXPECT_TRUE(opened.error().description().endsWith(kColorCheck + QStringLiteral("))`")))
        << qPrintable(opened.error().description());

    auto raw = LocalDatabaseQueue::open(path, {});
    ASSERT_TRUE(raw.hasValue());
    // Afterwards no migration is recorded, and the schema holds only the old projects table and
    // app_migrations; no other table of the failed migration remains.
    EXPECT_TRUE(migrations(*raw.value()).isEmpty());
    EXPECT_EQ(schemaObjects(*raw.value()), (QStringList{QStringLiteral("table projects projects"),
                                                        QStringLiteral("table app_migrations app_migrations")}));
}

TEST(AppDatabasePathTest, DefaultPathMakesAnOwnerOnlyFolderInTheDataHome)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Removing the folder first makes defaultPath have to create it.
    QDir(dataHome + QStringLiteral("/Hourvane")).removeRecursively();

    auto path = AppDatabase::defaultPath();
    ASSERT_TRUE(path.hasValue()) << qPrintable(path.error().description());
    EXPECT_EQ(path.value(), dataHome + QStringLiteral("/Hourvane/hourvane.sqlite"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(dataHome + QStringLiteral("/Hourvane")).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // Only the owner may read, write and enter the folder.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // A folder that already exists is no error.
    EXPECT_EQ(AppDatabase::defaultPath().value(), path.value());

    auto opened = AppDatabase::open(path.value());
    ASSERT_TRUE(opened.hasValue());
    // Leaves the data location as the test found it.
    QDir(dataHome + QStringLiteral("/Hourvane")).removeRecursively();
}

TEST(AppDatabasePathTest, PlainFileInPlaceOfTheFolderFails)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Makes sure the parent exists, so a plain file can take the folder's name.
    ASSERT_TRUE(QDir().mkpath(dataHome));
    const QString folder = dataHome + QStringLiteral("/Hourvane");
    QDir(folder).removeRecursively();
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    auto path = AppDatabase::defaultPath();
    ASSERT_FALSE(path.hasValue());
    // The error names the folder's path; "File exists" is the system's text for EEXIST.
    EXPECT_EQ(path.error().path, folder);
    EXPECT_EQ(path.error().description(),
              QStringLiteral("The folder “%1” couldn’t be created: File exists").arg(folder));
    QFile::remove(folder);
}
