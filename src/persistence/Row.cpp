/*
 * Turns a fetched row's values into typed fields by column name. A Row shares its column-name list
 * with the other rows of the same result and holds its own values. get<T> finds the value with
 * value(), then picks a convert overload from a null pointer of the wanted type, and kindName
 * supplies the wording when conversion fails. A std::optional T takes the same path on its wrapped
 * type, except that NULL gives an empty optional instead of an error.
 */
#include "persistence/Row.h"

#include "persistence/StoredDate.h"

#include <cmath>
#include <type_traits>

namespace {

// Lets get<T> tell at compile time whether NULL is allowed.
template <typename T>
struct IsOptional : std::false_type {
};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
};

// Only a TEXT value converts; a number is not turned into text.
std::optional<QString> convert(const DatabaseValue &value, const QString *)
{
    if (const QString *text = value.text())
        return *text;
    return std::nullopt;
}

std::optional<qint64> convert(const DatabaseValue &value, const qint64 *)
{
    if (const qint64 *integer = value.integer())
        return *integer;
    // For example 42.0 gives 42, while 42.5, NaN or infinity give none. The upper bound is
    // exclusive because 2^63 itself does not fit in qint64.
    if (const double *real = value.real()) {
        // Only a whole number inside qint64's range converts without loss.
        if (std::isfinite(*real) && std::trunc(*real) == *real && *real >= -9223372036854775808.0 &&
            *real < 9223372036854775808.0)
            return static_cast<qint64>(*real);
    }
    return std::nullopt;
}

// A value of 0 is false and any other number is true, e.g. 2 or 0.5; text never converts.
std::optional<bool> convert(const DatabaseValue &value, const bool *)
{
    if (const qint64 *integer = value.integer())
        return *integer != 0;
    if (const double *real = value.real())
        return *real != 0.0;
    return std::nullopt;
}

// Text goes through the stored-date parser; INTEGER and REAL values count as seconds since the
// epoch.
std::optional<QDateTime> convert(const DatabaseValue &value, const QDateTime *)
{
    if (const QString *text = value.text())
        return StoredDate::parse(*text);
    if (const qint64 *integer = value.integer())
        return StoredDate::fromEpochSeconds(*integer);
    if (const double *real = value.real())
        return StoredDate::fromEpochSeconds(*real);
    return std::nullopt;
}

// The noun used in the "the value is not %1" message, e.g. "the value is not a date".
QString kindName(const QString *)
{
    return QStringLiteral("text");
}
QString kindName(const qint64 *)
{
    return QStringLiteral("an integer");
}
QString kindName(const bool *)
{
    return QStringLiteral("a boolean");
}
QString kindName(const QDateTime *)
{
    return QStringLiteral("a date");
}

} // namespace

Row::Row(std::shared_ptr<const std::vector<QString>> columns, std::vector<DatabaseValue> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

// An exact match is tried first, so it wins over a column that differs only in case. Both loops
// stop at whichever is shorter, the names or the values.
const DatabaseValue *Row::value(const QString &column) const
{
    const std::vector<QString> &names = *m_columns;
    for (size_t i = 0; i < names.size() && i < m_values.size(); ++i) {
        if (names[i] == column)
            return &m_values[i];
    }
    // SQLite's own names are case-insensitive; so is the lookup.
    for (size_t i = 0; i < names.size() && i < m_values.size(); ++i) {
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return &m_values[i];
    }
    return nullptr;
}

template <typename T>
Expected<T, RowDecodingError> Row::get(const QString &column) const
{
    const DatabaseValue *stored = value(column);
    if (!stored)
        return Unexpected{RowDecodingError{column, QStringLiteral("the row has no such column")}};
    if constexpr (IsOptional<T>::value) {
        using Wrapped = typename T::value_type;
        // For optional types NULL is a valid "none", not a failure.
        if (stored->isNull())
            return T{};
        auto converted = convert(*stored, static_cast<const Wrapped *>(nullptr));
        if (!converted)
            return Unexpected{RowDecodingError{
                column, QStringLiteral("the value is not %1").arg(kindName(static_cast<const Wrapped *>(nullptr)))}};
        return T{std::move(*converted)};
    } else {
        // A required column that holds NULL fails here, before any conversion is tried.
        if (stored->isNull())
            return Unexpected{RowDecodingError{column, QStringLiteral("the value is NULL")}};
        auto converted = convert(*stored, static_cast<const T *>(nullptr));
        if (!converted)
            return Unexpected{RowDecodingError{
                column, QStringLiteral("the value is not %1").arg(kindName(static_cast<const T *>(nullptr)))}};
        return std::move(*converted);
    }
}

// Only these eight types are instantiated; get with any other T fails to link.
template Expected<QString, RowDecodingError> Row::get<QString>(const QString &) const;
template Expected<qint64, RowDecodingError> Row::get<qint64>(const QString &) const;
template Expected<bool, RowDecodingError> Row::get<bool>(const QString &) const;
template Expected<QDateTime, RowDecodingError> Row::get<QDateTime>(const QString &) const;
template Expected<std::optional<QString>, RowDecodingError> Row::get<std::optional<QString>>(const QString &) const;
template Expected<std::optional<qint64>, RowDecodingError> Row::get<std::optional<qint64>>(const QString &) const;
template Expected<std::optional<bool>, RowDecodingError> Row::get<std::optional<bool>>(const QString &) const;
template Expected<std::optional<QDateTime>, RowDecodingError> Row::get<std::optional<QDateTime>>(const QString &) const;
