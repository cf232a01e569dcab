#include "persistence/Database.h"

#include <sqlite3.h>

#include <memory>

namespace {


// SQLite's code and message must be taken at once: the next call on the
// connection (a reset, a ROLLBACK) overwrites them.
DatabaseError connectionError(sqlite3 *connection, const QString &sql)
{
    return DatabaseError{sqlite3_extended_errcode(connection), QString::fromUtf8(sqlite3_errmsg(connection)), sql};
}

// Appends the UTF-8 of the text; ASCII, what the store's texts nearly always
// are, is narrowed in place instead of going through a converted copy.
void appendUtf8(std::string &out, const QString &text)
{
    const auto *units = reinterpret_cast<const char16_t *>(text.constData());
    const size_t count = size_t(text.size());
    char16_t combined = 0;
    for (size_t i = 0; i < count; ++i)
        combined |= units[i];
    if (combined < 0x80) {
        const size_t start = out.size();
        out.resize(start + count);
        char *target = out.data() + start;
        for (size_t i = 0; i < count; ++i)
            target[i] = char(units[i]);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
}

// Binds the value. Texts go through `texts`, which the caller has reserved
// for all of them, so the bytes bound stay where they are; they and blobs
// (the caller's arguments) outlive the bindings, so SQLite needs no copy.
int bind(sqlite3_stmt *statement, int index, const DatabaseValue &value, std::string &texts)
{
    switch (value.storage()) {
    case DatabaseValue::Storage::Null:
        return sqlite3_bind_null(statement, index);
    case DatabaseValue::Storage::Integer:
        return sqlite3_bind_int64(statement, index, *value.integer());
    case DatabaseValue::Storage::Real:
        return sqlite3_bind_double(statement, index, *value.real());
    case DatabaseValue::Storage::Text: {
        const size_t start = texts.size();
        appendUtf8(texts, *value.text());
        return sqlite3_bind_text64(statement, index, texts.data() + start, sqlite3_uint64(texts.size() - start),
                                   SQLITE_STATIC, SQLITE_UTF8);
    }
    case DatabaseValue::Storage::Blob: {
        const QByteArray &blob = *value.blob();
        // A null pointer would bind NULL; an empty blob is still a blob.
        return sqlite3_bind_blob64(statement, index, blob.isNull() ? "" : blob.constData(),
                                   sqlite3_uint64(blob.size()), SQLITE_STATIC);
    }
    }
    return SQLITE_MISUSE;
}

DatabaseValue columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return DatabaseValue(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return DatabaseValue(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return DatabaseValue(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return DatabaseValue(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default:
        return DatabaseValue();
    }
}

std::shared_ptr<const std::vector<QString>> columnNames(sqlite3_stmt *statement)
{
    auto names = std::make_shared<std::vector<QString>>();
    const int count = sqlite3_column_count(statement);
    names->reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        names->push_back(QString::fromUtf8(sqlite3_column_name(statement, i)));
    return names;
}

// Where the statement that starts at `begin` ends: just after the first ";"
// that completes it, or at the end of the text. After a failed prepare
// SQLite's tail points where it gave up reading, often inside the statement.
const char *statementEnd(const char *begin, const char *end)
{
    for (const char *c = begin; c < end; ++c) {
        if (*c == ';' && sqlite3_complete(QByteArray(begin, c + 1 - begin).constData()))
            return c + 1;
    }
    return end;
}

bool isBlank(const char *begin, const char *end)
{
    for (const char *c = begin; c < end; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r' && *c != ';')
            return false;
    }
    return true;
}

} // namespace

namespace {

// Runs one prepared statement: binds its share of the arguments (refusing a
// mismatch before anything runs), steps it and hands each row on.
template <typename OnRow>
Expected<void, DatabaseError> step(sqlite3 *connection, sqlite3_stmt *statement, const QString &statementSql,
                                   const StatementArguments &arguments, size_t &nextArgument, bool last,
                                   std::string &texts, OnRow &onRow)
{
    const int parameters = sqlite3_bind_parameter_count(statement);
    const size_t needed = nextArgument + size_t(parameters);
    if (needed > arguments.size() || (last && needed != arguments.size()))
        return Unexpected{DatabaseError{SQLITE_MISUSE,
                                        QStringLiteral("wrong number of statement arguments: %1").arg(arguments.size()),
                                        statementSql}};
    // The longest UTF-8 a UTF-16 unit takes is three bytes.
    size_t textBytes = 0;
    for (size_t i = nextArgument; i < needed; ++i) {
        if (const QString *text = arguments[i].text())
            textBytes += 3 * size_t(text->size());
    }
    texts.clear();
    texts.reserve(textBytes);
    for (int index = 1; index <= parameters; ++index) {
        if (bind(statement, index, arguments[nextArgument++], texts) != SQLITE_OK)
            return Unexpected{connectionError(connection, statementSql)};
    }

    std::shared_ptr<const std::vector<QString>> names;
    for (;;) {
        const int stepped = sqlite3_step(statement);
        if (stepped == SQLITE_DONE)
            break;
        if (stepped != SQLITE_ROW)
            return Unexpected{connectionError(connection, statementSql)};
        if (!names)
            names = columnNames(statement);
        const int count = sqlite3_column_count(statement);
        std::vector<DatabaseValue> values;
        values.reserve(size_t(count));
        for (int column = 0; column < count; ++column)
            values.push_back(columnValue(statement, column));
        if (!onRow(Row(names, std::move(values))))
            break;
    }
    return {};
}

// Leaves a kept statement ready for its next use, whatever happened.
struct StatementReset {
    sqlite3_stmt *statement;
    ~StatementReset()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Statements kept for reuse; the store runs a handful of fixed texts.
constexpr size_t kMaxCachedStatements = 64;

} // namespace

void Database::StatementFinalizer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

Database::~Database()
{
    clearStatementCache();
}

void Database::clearStatementCache()
{
    m_statementCache.clear();
}

sqlite3_stmt *Database::cachedStatement(const QString &sql)
{
    if (auto cached = m_statementCache.find(sql); cached != m_statementCache.end())
        return cached->second.get();
    return nullptr;
}

template <typename OnRow>
Expected<void, DatabaseError> Database::run(const QString &sql, const StatementArguments &arguments,
                                            bool singleStatement, OnRow &&onRow)
{
    size_t nextArgument = 0;
    if (sqlite3_stmt *cached = cachedStatement(sql)) {
        StatementReset reset{cached};
        return step(m_connection, cached, sql, arguments, nextArgument, true, m_boundText, onRow);
    }

    const QByteArray utf8 = sql.toUtf8();
    const char *cursor = utf8.constData();
    const char *const end = cursor + utf8.size();
    bool ranOne = false;

    while (cursor < end && !isBlank(cursor, end)) {
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        const int prepared = sqlite3_prepare_v2(m_connection, cursor, int(end - cursor), &raw, &tail);
        StatementHandle statement(raw);
        if (prepared != SQLITE_OK) {
            DatabaseError error = connectionError(m_connection, QString());
            error.sql = QString::fromUtf8(cursor, int(statementEnd(cursor, end) - cursor));
            return Unexpected{error};
        }
        const bool whole = cursor == utf8.constData() && (!tail || isBlank(tail, end));
        const QString statementSql = QString::fromUtf8(cursor, int((tail ? tail : end) - cursor));
        cursor = tail ? tail : end;
        if (!statement)
            continue; // a comment or white space only

        const bool last = singleStatement || isBlank(cursor, end);
        {
            StatementReset reset{statement.get()};
            if (auto ran = step(m_connection, statement.get(), statementSql, arguments, nextArgument, last,
                                m_boundText, onRow);
                !ran)
                return ran;
        }
        if (whole) {
            if (m_statementCache.size() >= kMaxCachedStatements)
                clearStatementCache();
            m_statementCache.emplace(sql, std::move(statement));
        }
        ranOne = true;
        if (singleStatement)
            break;
    }

    if (singleStatement && !ranOne)
        return Unexpected{DatabaseError{SQLITE_MISUSE, QStringLiteral("no statement to run"), sql}};
    if (nextArgument != arguments.size())
        return Unexpected{DatabaseError{
            SQLITE_MISUSE, QStringLiteral("wrong number of statement arguments: %1").arg(arguments.size()), sql}};
    return {};
}

Expected<void, DatabaseError> Database::execute(const QString &sql, const StatementArguments &arguments)
{
    return run(sql, arguments, false, [](Row &&) { return true; });
}

Expected<std::vector<Row>, DatabaseError> Database::fetchAll(const QString &sql, const StatementArguments &arguments)
{
    std::vector<Row> rows;
    auto ran = run(sql, arguments, true, [&rows](Row &&row) {
        rows.push_back(std::move(row));
        return true;
    });
    if (!ran)
        return Unexpected{ran.error()};
    return rows;
}

Expected<void, DatabaseError> Database::forEachRow(const QString &sql, const StatementArguments &arguments,
                                                   const std::function<bool(Row &&)> &onRow)
{
    return run(sql, arguments, true, [&onRow](Row &&row) { return onRow(std::move(row)); });
}

Expected<std::optional<Row>, DatabaseError> Database::fetchOne(const QString &sql, const StatementArguments &arguments)
{
    std::optional<Row> first;
    auto ran = run(sql, arguments, true, [&first](Row &&row) {
        first = std::move(row);
        return false;
    });
    if (!ran)
        return Unexpected{ran.error()};
    return first;
}

bool Database::isInsideTransaction() const
{
    return sqlite3_get_autocommit(m_connection) == 0;
}
