#pragma once

#include "domain/Expected.h"
#include "persistence/DatabaseError.h"
#include "persistence/DatabaseValue.h"
#include "persistence/Row.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The open connection as a closure of LocalDatabaseQueue sees it. Only valid
// for the span of that closure; it never begins or ends a transaction itself.
// SQL texts are constants of the code; values always go in as arguments.
class Database {
public:
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Runs every statement of the text in turn; the arguments are consumed
    // by the statements' "?" marks in order and must all be used.
    Expected<void, DatabaseError> execute(const QString &sql, const StatementArguments &arguments = {});

    // Every row of one statement, in the order SQLite answers them.
    Expected<std::vector<Row>, DatabaseError> fetchAll(const QString &sql, const StatementArguments &arguments = {});

    // Each row of one statement handed to `onRow` as SQLite answers it, so a
    // caller turning rows into records holds one row at a time; `onRow`
    // answers false to stop early.
    Expected<void, DatabaseError> forEachRow(const QString &sql, const StatementArguments &arguments,
                                             const std::function<bool(Row &&)> &onRow);

    // The first row of one statement, or none.
    Expected<std::optional<Row>, DatabaseError> fetchOne(const QString &sql, const StatementArguments &arguments = {});

    // True while a transaction is open on the connection.
    bool isInsideTransaction() const;

private:
    friend class LocalDatabaseQueue;

    struct StatementFinalizer {
        void operator()(sqlite3_stmt *statement) const;
    };
    using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    explicit Database(sqlite3 *connection) : m_connection(connection) {}

    template <typename OnRow>
    Expected<void, DatabaseError> run(const QString &sql, const StatementArguments &arguments, bool singleStatement,
                                      OnRow &&onRow);

    void clearStatementCache();
    sqlite3_stmt *cachedStatement(const QString &sql);

    sqlite3 *m_connection;
    // Prepared statements of single-statement texts, kept for reuse.
    std::unordered_map<QString, StatementHandle> m_statementCache;
    // The UTF-8 of one statement's text arguments, bound in place: it stays
    // untouched until the statement's bindings are cleared.
    std::string m_boundText;
};
