#pragma once

#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/RawValueEnum.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>
#include <type_traits>

class JsonArrayReader;

// Reads the fields of one JSON object. The first failure is recorded and every
// later read hands back a default, so a reader reads all its fields and checks
// error() once at the end:
//
//   JsonObjectReader r(object, QStringLiteral("data"));
//   p.id = r.requiredString("id");
//   p.archivedAt = r.optionalDate("archived_at");
//   if (r.error())
//       return Unexpected{*r.error()};
//
// Readers of nested objects and arrays share the failure with the reader they
// came from, so one check at the top covers the whole tree.
//
// Required: absent -> KeyNotFound, null -> ValueNotFound, wrong JSON kind ->
// TypeMismatch. Optional: absent or null -> std::nullopt, wrong kind -> TypeMismatch.
class JsonObjectReader {
public:
    explicit JsonObjectReader(const QJsonObject &object, const QString &codingPath = QString());

    const QJsonObject &object() const { return m_object; }
    const QString &codingPath() const { return m_codingPath; }
    // The path of a member, e.g. "data.entries[3]" + "id" -> "data.entries[3].id".
    QString pathOf(const QString &key) const;

    QString requiredString(const QString &key);
    std::optional<QString> optionalString(const QString &key);

    // A JSON number that is a whole number within the signed 64-bit range.
    qint64 requiredInt64(const QString &key);
    std::optional<qint64> optionalInt64(const QString &key);

    // JSON true or false only.
    bool requiredBool(const QString &key);
    std::optional<bool> optionalBool(const QString &key);

    double requiredDouble(const QString &key);
    std::optional<double> optionalDouble(const QString &key);

    // A JSON string in the UTC date text; one that does not read fails with
    // DataCorrupted "Invalid ISO8601 date".
    QDateTime requiredDate(const QString &key);
    std::optional<QDateTime> optionalDate(const QString &key);

    // A JSON string equal to one of the enumeration's raw texts exactly; any
    // other text fails with DataCorrupted.
    template <RawValueEnum E>
    E requiredEnum(const QString &key);
    template <RawValueEnum E>
    std::optional<E> optionalEnum(const QString &key);

    JsonObjectReader requiredObject(const QString &key);
    std::optional<JsonObjectReader> optionalObject(const QString &key);
    JsonArrayReader requiredArray(const QString &key);
    std::optional<JsonArrayReader> optionalArray(const QString &key);

    bool contains(const QString &key) const { return m_object.contains(key); }

    const std::optional<DecodingError> &error() const { return *m_failure; }
    bool failed() const { return m_failure->has_value(); }
    // Records a failure found by the caller (e.g. a value of the right kind that
    // means nothing); only the first failure is kept.
    void fail(const DecodingError &error);
    void failDataCorrupted(const QString &key, const QString &debugDescription);

    // Parses a whole document; invalid JSON is DataCorrupted, a document of the
    // other top-level kind is TypeMismatch.
    static Expected<QJsonObject, DecodingError> parseObject(const QByteArray &json);
    static Expected<QJsonArray, DecodingError> parseArray(const QByteArray &json);

    // The whole read of one object by `Record::read(JsonObjectReader &)`.
    template <typename Record>
    static Expected<Record, DecodingError> decode(const QJsonObject &object, const QString &codingPath = QString())
    {
        JsonObjectReader reader(object, codingPath);
        Record record = Record::read(reader);
        if (reader.error())
            return Unexpected{*reader.error()};
        return record;
    }

private:
    friend class JsonArrayReader;
    using Failure = std::shared_ptr<std::optional<DecodingError>>;
    JsonObjectReader(const QJsonObject &object, const QString &codingPath, Failure failure);

    // The member's value when it is present and not null; records a failure
    // for a required member that is either.
    std::optional<QJsonValue> member(const QString &key, bool required, const char *expected);
    template <typename T, typename Convert>
    std::optional<T> readMember(const QString &key, bool required, const char *expected, Convert convert);
    std::optional<QString> enumText(const QString &key, bool required);

    QJsonObject m_object;
    QString m_codingPath;
    Failure m_failure;
};

// Reads the elements of one JSON array; shares the failure with the reader it
// came from. Elements are required: null and a wrong kind fail.
class JsonArrayReader {
public:
    explicit JsonArrayReader(const QJsonArray &array, const QString &codingPath = QString());

    const QJsonArray &array() const { return m_array; }
    const QString &codingPath() const { return m_codingPath; }
    qsizetype size() const { return m_array.size(); }
    // "path[index]"
    QString pathOf(qsizetype index) const;

    JsonObjectReader object(qsizetype index);
    JsonArrayReader array(qsizetype index);
    QString string(qsizetype index);
    qint64 int64(qsizetype index);
    bool boolean(qsizetype index);
    QDateTime date(qsizetype index);

    // Reads every element with `read(JsonObjectReader &)` and collects the results;
    // stops at the first failure (the failure is in error()).
    template <typename Read>
    auto mapObjects(Read read) -> QList<std::invoke_result_t<Read, JsonObjectReader &>>;

    const std::optional<DecodingError> &error() const { return *m_failure; }
    bool failed() const { return m_failure->has_value(); }
    void fail(const DecodingError &error);

private:
    friend class JsonObjectReader;
    using Failure = std::shared_ptr<std::optional<DecodingError>>;
    JsonArrayReader(const QJsonArray &array, const QString &codingPath, Failure failure);

    std::optional<QJsonValue> element(qsizetype index, const char *expected);
    template <typename T, typename Convert>
    T readElement(qsizetype index, const char *expected, Convert convert);

    QJsonArray m_array;
    QString m_codingPath;
    Failure m_failure;
};

template <RawValueEnum E>
E JsonObjectReader::requiredEnum(const QString &key)
{
    const std::optional<QString> text = enumText(key, true);
    if (!text)
        return RawValueTable<E>::cases[0].first;
    if (const std::optional<E> value = fromRawValue<E>(*text))
        return *value;
    failDataCorrupted(key,
                      QStringLiteral("Cannot initialize %1 from invalid String value %2")
                          .arg(QLatin1String(RawValueTable<E>::typeName), *text));
    return RawValueTable<E>::cases[0].first;
}

template <RawValueEnum E>
std::optional<E> JsonObjectReader::optionalEnum(const QString &key)
{
    const std::optional<QString> text = enumText(key, false);
    if (!text)
        return std::nullopt;
    if (const std::optional<E> value = fromRawValue<E>(*text))
        return value;
    failDataCorrupted(key,
                      QStringLiteral("Cannot initialize %1 from invalid String value %2")
                          .arg(QLatin1String(RawValueTable<E>::typeName), *text));
    return std::nullopt;
}

template <typename Read>
auto JsonArrayReader::mapObjects(Read read) -> QList<std::invoke_result_t<Read, JsonObjectReader &>>
{
    QList<std::invoke_result_t<Read, JsonObjectReader &>> result;
    result.reserve(size());
    for (qsizetype i = 0; i < size() && !failed(); ++i) {
        JsonObjectReader reader = object(i);
        auto value = read(reader);
        if (failed())
            break;
        result.append(std::move(value));
    }
    if (failed())
        result.clear();
    return result;
}
