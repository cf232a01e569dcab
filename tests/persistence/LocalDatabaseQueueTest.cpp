/*
 * Exercises LocalDatabaseQueue on in-memory and file databases. A write closure runs as one
 * transaction that commits on success and rolls back on any error, whether the error comes from
 * SQLite or from the closure. A read closure cannot change data. The tests also cover how
 * arguments bind by kind, how columns convert by kind, and how opening fails for bad files. They
 * finish with the guard against calling the queue from inside its own closure and with five
 * threads sharing one queue.
 */
#include "persistence/LocalDatabaseQueue.h"
#include "persistence/StoreError.h"

#include "PersistenceTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens an in-memory database with the default configuration; the caller's tests start from its
// empty schema.
std::shared_ptr<LocalDatabaseQueue> memoryQueue()
{
    auto opened = LocalDatabaseQueue::openInMemory({});
    EXPECT_TRUE(opened.hasValue());
    return opened.value();
}

// Opens or creates the file at path; if opening fails, the expectation prints the storage error's
// description.
std::shared_ptr<LocalDatabaseQueue> fileQueue(const QString &path)
{
    auto opened = LocalDatabaseQueue::open(path, {});
    EXPECT_TRUE(opened.hasValue()) << qPrintable(opened.error().description());
    return opened.value();
}

Expected<void, DatabaseError> createItems(LocalDatabaseQueue &queue)
{
    return queue.write([](Database &db) {
        return db.execute(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL)"));
    });
}

// Answers -1 when the read itself fails, so a failed read is never mistaken for an empty table.
qint64 itemCount(LocalDatabaseQueue &queue)
{
    auto counted = queue.read([](Database &db) -> Expected<qint64, DatabaseError> {
        auto row = db.fetchOne(QStringLiteral("SELECT COUNT(*) AS n FROM items"));
        if (!row)
            return Unexpected{row.error()};
        return row.value()->get<qint64>(QStringLiteral("n")).value();
    });
    return counted ? counted.value() : -1;
}

// The value of one column of "SELECT <expression> AS v".
DatabaseValue selected(LocalDatabaseQueue &queue, const QString &expression, const StatementArguments &arguments = {})
{
    // Binds the arguments to the placeholders in the expression and answers the raw stored value
    // of v, before any conversion by kind.
    auto row = queue.read(
        [&](Database &db) { return db.fetchOne(QStringLiteral("SELECT %1 AS v").arg(expression), arguments); });
    EXPECT_TRUE(row.hasValue()) << qPrintable(expression);
    return *row.value()->value(QStringLiteral("v"));
}

// Answers the conversion result rather than its value, so tests can check refused conversions as
// well as accepted ones.
template <typename T>
Expected<T, RowDecodingError> selectedAs(LocalDatabaseQueue &queue, const QString &expression)
{
    auto row = queue.read([&](Database &db) { return db.fetchOne(QStringLiteral("SELECT %1 AS v").arg(expression)); });
    EXPECT_TRUE(row.hasValue()) << qPrintable(expression);
    return row.value()->template get<T>(QStringLiteral("v"));
}

} // namespace

TEST(LocalDatabaseQueueTest, WriteCommitsAndReadSeesIt)
{
    auto queue = memoryQueue();
    ASSERT_TRUE(createItems(*queue));
    // One execute call may hold several statements, and the arguments are handed out in order: the
    // first placeholder gets a and the second gets b. A count of 2 shows that both statements ran.
    auto inserted = queue->write([](Database &db) {
        return db.execute(QStringLiteral("INSERT INTO items (name) VALUES (?); INSERT INTO items (name) VALUES (?)"),
                          {QStringLiteral("a"), QStringLiteral("b")});
    });
    ASSERT_TRUE(inserted);
    EXPECT_EQ(itemCount(*queue), 2);
}

TEST(LocalDatabaseQueueTest, FailedWriteRollsBackAndPassesItsErrorOnUnchanged)
{
    auto queue = memoryQueue();
    ASSERT_TRUE(createItems(*queue));
    // The insert succeeds, then the closure fails with a repository error. write must hand back
    // that same error and undo the insert, leaving 0 rows.
    auto failed = queue->write([](Database &db) -> Expected<int, StoreError> {
        if (auto done = db.execute(QStringLiteral("INSERT INTO items (name) VALUES ('kept?')")); !done)
            return Unexpected{done.error()};
        return Unexpected{RepositoryError{RepositoryError::invalidDuration}};
    });
    ASSERT_FALSE(failed.hasValue());
    ASSERT_NE(failed.error().repositoryError(), nullptr);
    EXPECT_EQ(itemCount(*queue), 0);
}

TEST(LocalDatabaseQueueTest, WriteFailingHalfWayLeavesTheFileUnchanged)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("half.sqlite"));
    {
        // The block releases this queue before the file is reopened, so the later check reads what
        // reached the file.
        auto queue = fileQueue(path);
        ASSERT_TRUE(createItems(*queue));
        ASSERT_TRUE(queue->write(
            [](Database &db) { return db.execute(QStringLiteral("INSERT INTO items (id, name) VALUES (1, 'one')")); }));
        // Two statements succeed before the third breaks NOT NULL. After reopening, only row 1
        // named one may remain, which shows that the insert of row 2 and the rename to uno were
        // both undone.
        auto failed = queue->write([](Database &db) -> Expected<void, DatabaseError> {
            if (auto first = db.execute(QStringLiteral("INSERT INTO items (id, name) VALUES (2, 'two')")); !first)
                return first;
            if (auto changed = db.execute(QStringLiteral("UPDATE items SET name = 'uno' WHERE id = 1")); !changed)
                return changed;
            return db.execute(QStringLiteral("INSERT INTO items (id, name) VALUES (3, NULL)"));
        });
        ASSERT_FALSE(failed.hasValue());
        // The error names the statement that failed, not the first statement of the closure.
        EXPECT_EQ(failed.error().description(),
                  QStringLiteral("SQLite error 19: NOT NULL constraint failed: items.name - while executing "
                                 "`INSERT INTO items (id, name) VALUES (3, NULL)`"));
    }
    auto reopened = fileQueue(path);
    auto rows = reopened->read([](Database &db) { return db.fetchAll(QStringLiteral("SELECT * FROM items")); });
    ASSERT_TRUE(rows.hasValue());
    ASSERT_EQ(rows.value().size(), 1u);
    EXPECT_EQ(rows.value()[0].get<QString>(QStringLiteral("name")).value(), QStringLiteral("one"));
}

TEST(LocalDatabaseQueueTest, ReadRefusesToWriteAndLeavesWritesWorking)
{
    auto queue = memoryQueue();
    ASSERT_TRUE(createItems(*queue));
    const QString insert = QStringLiteral("INSERT INTO items (name) VALUES ('x')");
    auto insertIn = [&](Database &db) { return db.execute(insert); };
    // The same statement, written once (and so kept prepared), is still refused inside a read.
    for (int round = 0; round < 2; ++round) {
        auto refused = queue->read(insertIn);
        ASSERT_FALSE(refused.hasValue());
        EXPECT_EQ(refused.error().resultCode(), 8); // SQLITE_READONLY
        // Round 0 expects 0 rows and round 1 expects 1 row, the one from round 0's write, so the
        // refused insert added nothing.
        EXPECT_EQ(itemCount(*queue), round);
        EXPECT_TRUE(queue->write(insertIn));
        EXPECT_EQ(itemCount(*queue), round + 1);
    }
}

TEST(LocalDatabaseQueueTest, ReadPassesTheClosuresErrorOnUnchanged)
{
    auto queue = memoryQueue();
    const StoreError expected(RowDecodingError{QStringLiteral("c"), QStringLiteral("p")});
    // The closure's StoreError, here holding a row decoding error, must come back equal to what
    // the closure returned.
    auto failed = queue->read([&](Database &) -> Expected<int, StoreError> { return Unexpected{expected}; });
    ASSERT_FALSE(failed.hasValue());
    EXPECT_EQ(failed.error(), expected);
}

TEST(LocalDatabaseQueueTest, BindsEveryKindOfArgument)
{
    auto queue = memoryQueue();
    struct Case {
        DatabaseValue argument;
        DatabaseValue stored;
    };
    // Values are bound, not pasted into the SQL text, so quotes and a semicolon are stored
    // literally. Booleans become the integers 1 and 0, and a date becomes UTC text with
    // milliseconds. An invalid date, an empty optional and nullptr all become NULL.
    const Case cases[] = {
        {QStringLiteral("héllo 'quoted'; DROP TABLE x"), QStringLiteral("héllo 'quoted'; DROP TABLE x")},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()},
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()},
        {true, qint64(1)},
        {false, qint64(0)},
        {utc(2024, 3, 5, 14, 7, 9, 250), QStringLiteral("2024-03-05 14:07:09.250")},
        {QDateTime(), DatabaseValue()},
        {std::optional<QString>(), DatabaseValue()},
        {std::optional<QString>(QStringLiteral("x")), QStringLiteral("x")},
        {std::optional<QDateTime>(utc(2024, 1, 1)), QStringLiteral("2024-01-01 00:00:00.000")},
        {nullptr, DatabaseValue()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(selected(*queue, QStringLiteral("?"), {c.argument}), c.stored);
}

TEST(LocalDatabaseQueueTest, WrongArgumentCountFailsBeforeAnythingRuns)
{
    auto queue = memoryQueue();
    ASSERT_TRUE(createItems(*queue));
    // Zero arguments and two arguments for one placeholder are both refused with code 21 before
    // the insert runs, so the table stays empty.
    for (const StatementArguments &arguments : {StatementArguments{}, StatementArguments{1, 2}}) {
        auto failed = queue->write(
            [&](Database &db) { return db.execute(QStringLiteral("INSERT INTO items (name) VALUES (?)"), arguments); });
        ASSERT_FALSE(failed.hasValue());
        EXPECT_EQ(failed.error().resultCode(), 21); // SQLITE_MISUSE
    }
    EXPECT_EQ(itemCount(*queue), 0);
}

// SQLite stops reading a statement where it finds the fault; the error must
// still show the whole statement that failed, and only that one.
TEST(LocalDatabaseQueueTest, StatementThatFailsToPrepareIsShownWhole)
{
    auto queue = memoryQueue();
    ASSERT_TRUE(createItems(*queue));
    struct Case {
        const char *sql;
        const char *expected;
    };
    // In the third case the semicolon inside quotes does not split the statement. The error names
    // the second statement alone, and the final count of 0 shows that the first insert was rolled
    // back with it.
    const Case cases[] = {
        {"CREATE TABLE items (id INTEGER, name TEXT)",
         "SQLite error 1: table items already exists - while executing `CREATE TABLE items (id INTEGER, name TEXT)`"},
        {"SELEC name FROM items", "SQLite error 1: near \"SELEC\": syntax error - while executing `SELEC name FROM items`"},
        {"INSERT INTO items (name) VALUES ('a;b'); CREATE TABLE items (x TEXT); DELETE FROM items",
         "SQLite error 1: table items already exists - while executing `CREATE TABLE items (x TEXT)`"},
    };
    for (const Case &c : cases) {
        auto failed = queue->write([&](Database &db) { return db.execute(QString::fromUtf8(c.sql)); });
        ASSERT_FALSE(failed.hasValue()) << c.sql;
        EXPECT_EQ(failed.error().description(), QString::fromUtf8(c.expected))
            << qPrintable(failed.error().description());
    }
    EXPECT_EQ(itemCount(*queue), 0);
}

TEST(LocalDatabaseQueueTest, ConvertsColumnsByKind)
{
    auto queue = memoryQueue();
    EXPECT_EQ(selectedAs<QString>(*queue, QStringLiteral("'abc'")).value(), QStringLiteral("abc"));
    // A text conversion accepts only a text value; the integer 12 is refused rather than turned
    // into text.
    EXPECT_FALSE(selectedAs<QString>(*queue, QStringLiteral("12")).hasValue());

    EXPECT_EQ(selectedAs<qint64>(*queue, QStringLiteral("42")).value(), 42);
    // A real with a whole value, such as 3.0, converts. Quoted text, a fraction, a real beyond the
    // qint64 range such as 1e30, and a blob are all refused.
    EXPECT_EQ(selectedAs<qint64>(*queue, QStringLiteral("3.0")).value(), 3);
    for (const char *notInteger : {"'42'", "3.5", "1e30", "x'00'"})
        EXPECT_FALSE(selectedAs<qint64>(*queue, QString::fromUtf8(notInteger)).hasValue()) << notInteger;

    // Any nonzero number reads as true, including -7 and 0.5. Zero, whether integer or real, reads
    // as false, and text is refused.
    EXPECT_TRUE(selectedAs<bool>(*queue, QStringLiteral("1")).value());
    EXPECT_TRUE(selectedAs<bool>(*queue, QStringLiteral("-7")).value());
    EXPECT_TRUE(selectedAs<bool>(*queue, QStringLiteral("0.5")).value());
    EXPECT_FALSE(selectedAs<bool>(*queue, QStringLiteral("0")).value());
    EXPECT_FALSE(selectedAs<bool>(*queue, QStringLiteral("0.0")).value());
    EXPECT_FALSE(selectedAs<bool>(*queue, QStringLiteral("'1'")).hasValue());

    // A date reads from the stored text form or from a bare date, which gives midnight UTC. It
    // also reads from a number of seconds since the epoch: 86400 gives 1970-01-02 and 1.5 gives
    // 1.5 s past midnight.
    EXPECT_EQ(selectedAs<QDateTime>(*queue, QStringLiteral("'2024-03-05 14:07:09.250'")).value(),
              utc(2024, 3, 5, 14, 7, 9, 250));
    EXPECT_EQ(selectedAs<QDateTime>(*queue, QStringLiteral("'2024-03-05'")).value(), utc(2024, 3, 5));
    EXPECT_EQ(selectedAs<QDateTime>(*queue, QStringLiteral("86400")).value(), utc(1970, 1, 2));
    EXPECT_EQ(selectedAs<QDateTime>(*queue, QStringLiteral("1.5")).value(), utc(1970, 1, 1, 0, 0, 1, 500));
    EXPECT_FALSE(selectedAs<QDateTime>(*queue, QStringLiteral("'tomorrow'")).hasValue());

    // An optional kind turns NULL into nullopt and otherwise converts as its inner kind, so
    // unparseable text still fails.
    EXPECT_EQ(selectedAs<std::optional<QString>>(*queue, QStringLiteral("NULL")).value(), std::nullopt);
    EXPECT_EQ(selectedAs<std::optional<QDateTime>>(*queue, QStringLiteral("NULL")).value(), std::nullopt);
    EXPECT_EQ(selectedAs<std::optional<qint64>>(*queue, QStringLiteral("5")).value(), 5);
    EXPECT_FALSE(selectedAs<std::optional<QDateTime>>(*queue, QStringLiteral("'no date'")).hasValue());

    // A non-optional kind refuses NULL, and the error names the column v.
    const auto missingValue = selectedAs<QString>(*queue, QStringLiteral("NULL"));
    ASSERT_FALSE(missingValue.hasValue());
    EXPECT_EQ(missingValue.error().column, QStringLiteral("v"));
}

TEST(LocalDatabaseQueueTest, MissingColumnFailsTheRead)
{
    auto queue = memoryQueue();
    auto row = queue->read([](Database &db) { return db.fetchOne(QStringLiteral("SELECT 1 AS present")); });
    ASSERT_TRUE(row.hasValue());
    // An optional kind covers NULL, not a missing column, so both lookups of absent fail. Lookup
    // ignores letter case, so PRESENT finds present.
    EXPECT_FALSE(row.value()->get<qint64>(QStringLiteral("absent")).hasValue());
    EXPECT_FALSE(row.value()->get<std::optional<qint64>>(QStringLiteral("absent")).hasValue());
    EXPECT_EQ(row.value()->get<qint64>(QStringLiteral("PRESENT")).value(), 1);
}

TEST(LocalDatabaseQueueTest, FetchOneAnswersNoneWithoutRows)
{
    auto queue = memoryQueue();
    ASSERT_TRUE(createItems(*queue));
    // A query that yields no rows is a success holding an empty optional, not an error.
    auto row = queue->read([](Database &db) { return db.fetchOne(QStringLiteral("SELECT * FROM items")); });
    ASSERT_TRUE(row.hasValue());
    EXPECT_FALSE(row.value().has_value());
}

TEST(LocalDatabaseQueueTest, PrepareHookRunsFirst)
{
    LocalDatabaseQueue::Configuration configuration;
    // The hook runs on the connection before the queue is returned, so a later read sees
    // foreign_keys switched on.
    configuration.prepareDatabase = [](Database &db) { return db.execute(QStringLiteral("PRAGMA foreign_keys = ON")); };
    auto queue = LocalDatabaseQueue::openInMemory(configuration).value();
    EXPECT_EQ(selected(*queue, QStringLiteral("(SELECT foreign_keys FROM pragma_foreign_keys)")), DatabaseValue(1));

    // A failing hook fails the open, and the hook's message comes through unchanged.
    configuration.prepareDatabase = [](Database &) -> Expected<void, DatabaseError> {
        return Unexpected{DatabaseError{1, QStringLiteral("hook failed"), {}}};
    };
    auto refused = LocalDatabaseQueue::openInMemory(configuration);
    ASSERT_FALSE(refused.hasValue());
    EXPECT_EQ(refused.error().message, QStringLiteral("hook failed"));
}

TEST(LocalDatabaseQueueTest, NewFileIsOwnerOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.sqlite"));
    auto queue = fileQueue(path);
    ASSERT_TRUE(createItems(*queue));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // Masking with 0777 keeps only the permission bits; 0600 means read and write for the owner
    // and nothing for anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(LocalDatabaseQueueTest, FileThatIsNoDatabaseFailsToOpen)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.sqlite"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of x are not a SQLite file. The open fails on its query of sqlite_master, and the
    // error shows that statement.
    file.write(QByteArray(4096, 'x'));
    file.close();
    auto opened = LocalDatabaseQueue::open(path, {});
    ASSERT_FALSE(opened.hasValue());
    EXPECT_EQ(opened.error().description(), QStringLiteral("SQLite error 26: file is not a database - while executing "
                                                           "`SELECT * FROM sqlite_master LIMIT 1`"));
}

TEST(LocalDatabaseQueueTest, FileThatCannotBeWrittenFailsToOpen)
{
    // Permission bits do not stop the superuser, so the read-only check below could not fail
    // there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write any file";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("locked.sqlite"));
    // The temporary queue creates the file with its table and is dropped at the end of this
    // statement, before the permissions change.
    ASSERT_TRUE(createItems(*fileQueue(path)));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    auto opened = LocalDatabaseQueue::open(path, {});
    ASSERT_FALSE(opened.hasValue());
    // With only owner read permission the open fails with code 8, and no statement text is
    // attached.
    EXPECT_EQ(opened.error().description(), QStringLiteral("SQLite error 8: attempt to write a readonly database"));
}

TEST(LocalDatabaseQueueTest, UnopenableFileFails)
{
    QTemporaryDir folder;
    // The parent folder missing does not exist, so the file cannot be created and the open fails
    // with code 14.
    auto opened = LocalDatabaseQueue::open(folder.filePath(QStringLiteral("missing/x.sqlite")), {});
    ASSERT_FALSE(opened.hasValue());
    EXPECT_EQ(opened.error().resultCode(), 14); // SQLITE_CANTOPEN
}

TEST(LocalDatabaseQueueDeathTest, ClosureCallingTheQueueAgainIsCaught)
{
    // The threadsafe style re-runs the test binary in the child process rather than forking the
    // current one, which copes with threads the queue may have started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto queue = memoryQueue();
    // In debug builds the nested call must abort with a message containing called the queue again.
    // In release builds the block runs to its end, and the outer write must fail.
    EXPECT_DEBUG_DEATH(
        {
            auto outer = queue->write([&](Database &) {
                // Calling read from inside a write closure on the same queue is the re-entry the
                // guard catches.
                return queue->read([](Database &db) { return db.execute(QStringLiteral("SELECT 1")); });
            });
            // Release builds answer an error instead of waiting for ever.
            EXPECT_FALSE(outer.hasValue());
        },
        "called the queue again");
}

// Two writers move one unit between two counters in two statements while two
// readers check the total: a half-done write would show a wrong total.
TEST(LocalDatabaseQueueTest, ConcurrentCallersNeverSeeAHalfDoneWrite)
{
    QTemporaryDir folder;
    auto queue = fileQueue(folder.filePath(QStringLiteral("hammer.sqlite")));
    ASSERT_TRUE(queue->write([](Database &db) {
        return db.execute(QStringLiteral("CREATE TABLE counters (id INTEGER PRIMARY KEY, value INTEGER NOT NULL);"
                                         "INSERT INTO counters VALUES (1, 1000), (2, 1000)"));
    }));

    // The three writers move units 1→2, 2→1 and 1→2, a net 100 + 100 − 100 = 100 units out of
    // counter 1. Counter 1 therefore ends at 1000 − kWrites = 900, while the sum stays 2000
    // throughout.
    constexpr int kWrites = 100;
    constexpr int kReads = 300;
    // Counts failed calls as well as wrong totals; all five threads share it.
    std::atomic<int> failures{0};
    auto writer = [&](int from, int to) {
        for (int i = 0; i < kWrites; ++i) {
            auto moved = queue->write([&](Database &db) {
                return db.execute(QStringLiteral("UPDATE counters SET value = value - 1 WHERE id = ?;"
                                                 "UPDATE counters SET value = value + 1 WHERE id = ?"),
                                  {from, to});
            });
            if (!moved)
                ++failures;
        }
    };
    auto reader = [&] {
        for (int i = 0; i < kReads; ++i) {
            auto total = queue->read([](Database &db) -> Expected<qint64, DatabaseError> {
                auto first = db.fetchOne(QStringLiteral("SELECT value AS v FROM counters WHERE id = 1"));
                if (!first)
                    return Unexpected{first.error()};
                // Yielding between the two selects widens the window in which a write could slip
                // between them if the read were not isolated.
                std::this_thread::yield();
                auto second = db.fetchOne(QStringLiteral("SELECT value AS v FROM counters WHERE id = 2"));
                if (!second)
                    return Unexpected{second.error()};
                return first.value()->get<qint64>(QStringLiteral("v")).value() +
                       second.value()->get<qint64>(QStringLiteral("v")).value();
            });
            if (!total || total.value() != 2000)
                ++failures;
        }
    };
    std::vector<std::thread> threads;
    threads.emplace_back(reader);
    threads.emplace_back(reader);
    threads.emplace_back(writer, 1, 2);
    threads.emplace_back(writer, 2, 1);
    threads.emplace_back(writer, 1, 2);
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(failures.load(), 0);
    // During the run only totals are checked; this final value shows that all 300 writes took
    // effect.
    EXPECT_EQ(selected(*queue, QStringLiteral("(SELECT value FROM counters WHERE id = 1)")),
              DatabaseValue(1000 - kWrites));
}
