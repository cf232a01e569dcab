#pragma once

#include "domain/Expected.h"
#include "persistence/Database.h"
#include "persistence/DatabaseError.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

struct sqlite3;

// The one connection to the database, serialized: callers on any thread wait
// their turn, and one closure at a time runs on the connection, in call order.
//
// Closures receive the Database handle and return Expected<T, E>, where E is
// any error that can be made from a DatabaseError (DatabaseError itself, or
// StoreError). A closure's error comes back unchanged; failures of BEGIN,
// COMMIT and the like come back as DatabaseError converted to E.
//
// A closure must never call read or write on its queue again: that would wait
// for itself. Debug builds stop with an assertion; release builds answer an
// error instead of hanging.
class LocalDatabaseQueue {
public:
    struct Configuration {
        // Run on the connection as it opens, before any other statement.
        std::function<Expected<void, DatabaseError>(Database &)> prepareDatabase;
    };

    // Opens the file at the path, creating it (owner-only, 0600) when missing.
    static Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError> open(const QString &path,
                                                                             const Configuration &configuration);
    // A new, private, unnamed in-memory database.
    static Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError>
    openInMemory(const Configuration &configuration);

    ~LocalDatabaseQueue();
    LocalDatabaseQueue(const LocalDatabaseQueue &) = delete;
    LocalDatabaseQueue &operator=(const LocalDatabaseQueue &) = delete;

    // Runs the closure in a deferred transaction with the connection in
    // query-only mode, so any statement that writes fails.
    template <typename Body>
    auto read(Body &&body) -> std::invoke_result_t<Body, Database &>
    {
        return inTransaction(Kind::Read, std::forward<Body>(body));
    }

    // Runs the closure in one deferred transaction: committed when it returns
    // a value, rolled back when it returns an error. All or nothing.
    template <typename Body>
    auto write(Body &&body) -> std::invoke_result_t<Body, Database &>
    {
        return inTransaction(Kind::Write, std::forward<Body>(body));
    }

    // Runs the closure on the connection outside any transaction; for work
    // that must happen between transactions, such as switching foreign keys.
    template <typename Body>
    auto writeWithoutTransaction(Body &&body) -> std::invoke_result_t<Body, Database &>
    {
        using Result = std::invoke_result_t<Body, Database &>;
        Access access(*this);
        if (!access.granted())
            return Result(Unexpected{access.refusal()});
        return std::invoke(std::forward<Body>(body), m_database);
    }

private:
    enum class Kind { Read, Write };

    explicit LocalDatabaseQueue(sqlite3 *connection);
    static Expected<std::shared_ptr<LocalDatabaseQueue>, DatabaseError>
    openConnection(const QByteArray &filename, const Configuration &configuration);

    // The right to use the connection: holds the lock and marks the calling
    // thread as the holder, so that a nested call is caught rather than hangs.
    class Access {
    public:
        explicit Access(LocalDatabaseQueue &queue);
        ~Access();
        Access(const Access &) = delete;
        Access &operator=(const Access &) = delete;
        bool granted() const { return m_lock.owns_lock(); }
        DatabaseError refusal() const;

    private:
        LocalDatabaseQueue &m_queue;
        std::unique_lock<std::mutex> m_lock;
    };

    // A transaction in progress; rolls back unless committed.
    class Transaction {
    public:
        Transaction(Database &database, Kind kind) : m_database(database), m_kind(kind) {}
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        Expected<void, DatabaseError> begin();
        Expected<void, DatabaseError> commit();

    private:
        void finish();
        Database &m_database;
        Kind m_kind;
        bool m_queryOnly = false;
        bool m_open = false;
    };

    template <typename Body>
    auto inTransaction(Kind kind, Body &&body) -> std::invoke_result_t<Body, Database &>
    {
        using Result = std::invoke_result_t<Body, Database &>;
        static_assert(std::is_constructible_v<typename Result::error_type, DatabaseError>,
                      "a queue closure's error type must be able to hold a DatabaseError");
        Access access(*this);
        if (!access.granted())
            return Result(Unexpected{access.refusal()});
        Transaction transaction(m_database, kind);
        if (auto begun = transaction.begin(); !begun)
            return Result(Unexpected{begun.error()});
        Result result = std::invoke(std::forward<Body>(body), m_database);
        if (!result)
            return result;
        if (auto committed = transaction.commit(); !committed)
            return Result(Unexpected{committed.error()});
        return result;
    }

    sqlite3 *m_connection;
    Database m_database;
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_holder{};
};
