#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

// One SQLite value: a statement argument on the way in, a column value on the
// way out. Arguments are only ever bound to "?" placeholders, so no value can
// change what a statement does.
class DatabaseValue {
public:
    enum class Storage { Null, Integer, Real, Text, Blob };

    DatabaseValue() = default;
    DatabaseValue(std::nullptr_t) {}
    DatabaseValue(std::nullopt_t) {}
    DatabaseValue(int value) : m_value(qint64(value)) {}
    DatabaseValue(qint64 value) : m_value(value) {}
    // Booleans are stored as 1 or 0.
    DatabaseValue(bool value) : m_value(qint64(value ? 1 : 0)) {}
    DatabaseValue(double value) : m_value(value) {}
    DatabaseValue(const QString &value) : m_value(value) {}
    DatabaseValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    DatabaseValue(const QByteArray &blob) : m_value(blob) {}
    // A date is bound as its stored text; an invalid date as NULL.
    DatabaseValue(const QDateTime &date);
    template <typename T>
    DatabaseValue(const std::optional<T> &value)
    {
        if (value)
            *this = DatabaseValue(*value);
    }

    Storage storage() const { return static_cast<Storage>(m_value.index()); }
    bool isNull() const { return storage() == Storage::Null; }

    // The held value of that storage class, or null.
    const qint64 *integer() const { return std::get_if<qint64>(&m_value); }
    const double *real() const { return std::get_if<double>(&m_value); }
    const QString *text() const { return std::get_if<QString>(&m_value); }
    const QByteArray *blob() const { return std::get_if<QByteArray>(&m_value); }

    bool operator==(const DatabaseValue &) const = default;

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> m_value;
};

// Positional arguments of one statement, in the order of its "?" marks.
using StatementArguments = std::vector<DatabaseValue>;
