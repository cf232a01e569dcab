#include "persistence/LocalDatabaseQueue.h"

#include <QFile>
#include <QtGlobal>

#include <sqlite3.h>

#include <cerrno>
#include <mutex>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The work records are the user's own: a new file is readable by its owner
// only. SQLite gives its journal the permissions of the database file.
void createOwnerOnlyFile(const QByteArray &path)
{
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        ::close(descriptor);
    // Any failure (it exists, the folder is missing) is left to SQLite's own
    // open, which reports it as a storage error.
}

// SQLite keeps memory statistics by default, taking a process-wide mutex on
// every allocation; nothing here reads them, and a large merge allocates
// for each row. Settable only before SQLite starts; if some other part of
// the process started it first, it stays as it was.
void turnOffMemoryStatistics()
{
    static std::once_flag once;
    std::call_once(once, [] { (void)sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

} // namespace

LocalDatabaseQueue::LocalDatabaseQueue(sqlite3 *connection) : m_connection(connection), m_database(connection) {}

LocalDatabaseQueue::~LocalDatabaseQueue()
{
    m_database.clearStatementCache();
    sqlite3_close_v2(m_connection);
}

Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError>
LocalDatabaseQueue::open(const QString &path, const Configuration &configuration)
{
    const QByteArray filename = QFile::encodeName(path);
    createOwnerOnlyFile(filename);
    return openConnection(filename, configuration);
}

Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError>
LocalDatabaseQueue::openInMemory(const Configuration &configuration)
{
    return openConnection(QByteArrayLiteral(":memory:"), configuration);
}

Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError>
LocalDatabaseQueue::openConnection(const QByteArray &filename, const Configuration &configuration)
{
    turnOffMemoryStatistics();
    sqlite3 *connection = nullptr;
    // The queue's own mutex serializes every use, so SQLite's is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(filename.constData(), &connection, flags, nullptr);
    if (opened != SQLITE_OK) {
        DatabaseError error{connection ? sqlite3_extended_errcode(connection) : opened,
                            connection ? QString::fromUtf8(sqlite3_errmsg(connection))
                                       : QString::fromUtf8(sqlite3_errstr(opened)),
                            QString()};
        sqlite3_close_v2(connection);
        return Unexpected{error};
    }
    sqlite3_extended_result_codes(connection, 1);

    std::shared_ptr<LocalDatabaseQueue> queue(new LocalDatabaseQueue(connection));
    // SQLite quietly falls back to reading a file it may not write; the store
    // needs to write, so say so now rather than at the first save.
    if (sqlite3_db_readonly(connection, "main") == 1)
        return Unexpected{
            DatabaseError{SQLITE_READONLY, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)), QString()}};
    if (configuration.prepareDatabase) {
        auto prepared = configuration.prepareDatabase(queue->m_database);
        if (!prepared)
            return Unexpected{prepared.error()};
    }
    // SQLite reads the file lazily: read the schema now so that a file that
    // is no database fails here, not at some later statement.
    auto valid = queue->m_database.execute(QStringLiteral("SELECT * FROM sqlite_master LIMIT 1"));
    if (!valid)
        return Unexpected{valid.error()};
    return queue;
}

LocalDatabaseQueue::Access::Access(LocalDatabaseQueue &queue) : m_queue(queue)
{
    const bool reentered = queue.m_holder.load() == std::this_thread::get_id();
    Q_ASSERT_X(!reentered, "LocalDatabaseQueue",
               "a closure running on the database queue called the queue again; it would wait for itself");
    if (reentered)
        return;
    m_lock = std::unique_lock<std::mutex>(queue.m_mutex);
    queue.m_holder.store(std::this_thread::get_id());
}

LocalDatabaseQueue::Access::~Access()
{
    if (m_lock.owns_lock())
        m_queue.m_holder.store(std::thread::id());
}

DatabaseError LocalDatabaseQueue::Access::refusal() const
{
    return DatabaseError{SQLITE_MISUSE,
                         QStringLiteral("the database queue was called again from inside one of its own closures"),
                         QString()};
}

Expected<void, DatabaseError> LocalDatabaseQueue::Transaction::begin()
{
    if (m_kind == Kind::Read) {
        auto queryOnly = m_database.execute(QStringLiteral("PRAGMA query_only = 1"));
        if (!queryOnly)
            return queryOnly;
        m_queryOnly = true;
    }
    auto begun = m_database.execute(QStringLiteral("BEGIN DEFERRED TRANSACTION"));
    if (!begun)
        return begun;
    m_open = true;
    return {};
}

Expected<void, DatabaseError> LocalDatabaseQueue::Transaction::commit()
{
    auto committed = m_database.execute(QStringLiteral("COMMIT TRANSACTION"));
    if (committed)
        m_open = false;
    // A failed COMMIT leaves the transaction open; the destructor rolls it back.
    return committed;
}

void LocalDatabaseQueue::Transaction::finish()
{
    // SQLite may already have rolled back by itself (a full disk, an
    // interrupt); only roll back what is still open.
    if (m_open && m_database.isInsideTransaction())
        (void)m_database.execute(QStringLiteral("ROLLBACK TRANSACTION"));
    m_open = false;
    if (m_queryOnly)
        (void)m_database.execute(QStringLiteral("PRAGMA query_only = 0"));
    m_queryOnly = false;
}

LocalDatabaseQueue::Transaction::~Transaction()
{
    finish();
}
