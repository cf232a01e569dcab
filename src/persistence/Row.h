#pragma once

#include "domain/Expected.h"
#include "persistence/DatabaseValue.h"
#include "persistence/RowDecodingError.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One fetched row; its values are copies, so a row outlives its statement.
// Columns are looked up by name, never by position.
class Row {
public:
    Row(std::shared_ptr<const std::vector<QString>> columns, std::vector<DatabaseValue> values);

    // The column's value, or null when the row has no column of that name.
    const DatabaseValue *value(const QString &column) const;

    // The column's value converted to T: QString, qint64, bool, QDateTime, or
    // std::optional of one of them (NULL gives none). A missing column, a NULL
    // where a value is required or a value that does not convert fails.
    // Integers take INTEGER values and whole REAL ones, never text; booleans
    // take any number (non-zero is true), never text; dates take any stored
    // date text or a number of seconds since 1970 UTC.
    template <typename T>
    Expected<T, RowDecodingError> get(const QString &column) const;

private:
    std::shared_ptr<const std::vector<QString>> m_columns;
    std::vector<DatabaseValue> m_values;
};

// Reads a row's columns one after the other and keeps the first failure, so a
// record's row reading reads every field and checks error() once at the end.
class RowReader {
public:
    explicit RowReader(const Row &row) : m_row(row) {}

    template <typename T>
    T read(const QString &column)
    {
        if (m_error)
            return T{};
        auto value = m_row.get<T>(column);
        if (!value) {
            m_error = value.error();
            return T{};
        }
        return std::move(value).value();
    }

    const std::optional<RowDecodingError> &error() const { return m_error; }

private:
    const Row &m_row;
    std::optional<RowDecodingError> m_error;
};
