/*
 * Reads typed values out of parsed JSON objects and arrays while tracking a path to each value for
 * error reports. Each read goes through member() or element(), which settle missing, null and
 * out-of-range cases, then through a conversion that checks the JSON type. Readers for nested
 * objects and arrays share one failure slot with their parent; it keeps only the first error, and
 * once failed() holds, later reads stop early and give defaults. parseObject and parseArray turn
 * raw bytes into the top-level object or array.
 */
#include "domain/JsonObjectReader.h"

#include "domain/UTCDateCoding.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// Names a value's kind for mismatch messages; Undefined, a missing value, reads as nothing.
QString kindName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// Gives messages such as: Expected to decode a string but found a number instead.
DecodingError mismatch(const QString &path, const char *expected, const QJsonValue &found)
{
    return DecodingError::typeMismatch(
        path, QStringLiteral("Expected to decode %1 but found %2 instead.").arg(QLatin1String(expected), kindName(found)));
}

// Each conversion answers the value, or records why the present, non-null
// JSON value cannot be one.
using Failure = std::optional<DecodingError>;

// The coding path of the value being converted, built only when a
// conversion fails: building it for every value read was most of the time
// of reading a large document.
class LazyPath {
public:
    // Keeps only the address of the builder lambda and a function that casts back to its type, so
    // the lambda must outlive the LazyPath; at each call site the lambda is a temporary that lives
    // until the conversion returns.
    template <typename Build>
    explicit LazyPath(const Build &build)
        : m_build(&build), m_call([](const void *b) { return (*static_cast<const Build *>(b))(); })
    {
    }
    QString operator()() const { return m_call(m_build); }

private:
    const void *m_build;
    QString (*m_call)(const void *);
};

std::optional<QString> toString(const QJsonValue &value, const LazyPath &path, Failure &failure)
{
    if (!value.isString()) {
        failure = mismatch(path(), "a string", value);
        return std::nullopt;
    }
    return value.toString();
}

std::optional<qint64> toInt64(const QJsonValue &value, const LazyPath &path, Failure &failure)
{
    // Every JSON number reports isDouble(), whole or not.
    if (value.isDouble()) {
        // toInteger() hands back its default when the number is not a whole
        // number within range; two different defaults tell that case apart.
        const qint64 first = value.toInteger(0);
        // For 42 both calls give 42; for 1.5 or 1e30 the first gives 0 and the second 1, so they
        // differ and the number is rejected.
        if (first == value.toInteger(1))
            return first;
        // A number is the right kind of value here; one that is no whole
        // 64-bit number is corrupted data, not a type mismatch.
        failure = DecodingError::dataCorrupted(
            path(), QStringLiteral("Parsed JSON number <%1> does not fit in a 64-bit whole number.")
                      .arg(value.toDouble()));
        return std::nullopt;
    }
    // Strings, booleans, arrays and objects are a type mismatch, even a string holding digits.
    failure = mismatch(path(), "a whole number", value);
    return std::nullopt;
}

std::optional<bool> toBool(const QJsonValue &value, const LazyPath &path, Failure &failure)
{
    if (!value.isBool()) {
        failure = mismatch(path(), "a boolean", value);
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<double> toDouble(const QJsonValue &value, const LazyPath &path, Failure &failure)
{
    if (!value.isDouble()) {
        failure = mismatch(path(), "a number", value);
        return std::nullopt;
    }
    return value.toDouble();
}

std::optional<QDateTime> toDate(const QJsonValue &value, const LazyPath &path, Failure &failure)
{
    if (!value.isString()) {
        failure = mismatch(path(), "a date string", value);
        return std::nullopt;
    }
    // Text that UTCDateCoding rejects counts as corrupted data, not a mismatch, because a string
    // was the right kind of value.
    std::optional<QDateTime> date = UTCDateCoding::date(value.toString());
    if (!date)
        failure = DecodingError::dataCorrupted(path(), QStringLiteral("Invalid ISO8601 date"));
    return date;
}

std::optional<QJsonObject> toObject(const QJsonValue &value, const LazyPath &path, Failure &failure)
{
    if (!value.isObject()) {
        failure = mismatch(path(), "an object", value);
        return std::nullopt;
    }
    return value.toObject();
}

std::optional<QJsonArray> toArray(const QJsonValue &value, const LazyPath &path, Failure &failure)
{
    if (!value.isArray()) {
        failure = mismatch(path(), "an array", value);
        return std::nullopt;
    }
    return value.toArray();
}

} // namespace

// JsonObjectReader ----------------------------------------------------------

JsonObjectReader::JsonObjectReader(const QJsonObject &object, const QString &codingPath)
    : JsonObjectReader(object, codingPath, std::make_shared<std::optional<DecodingError>>())
{
}

// Takes the failure slot passed in rather than making a new one, which is how child readers report
// into their parent.
JsonObjectReader::JsonObjectReader(const QJsonObject &object, const QString &codingPath, Failure failure)
    : m_object(object)
    , m_codingPath(codingPath)
    , m_failure(std::move(failure))
{
}

// Key started_at under data.entries[3] gives data.entries[3].started_at; with an empty path it is
// just started_at.
QString JsonObjectReader::pathOf(const QString &key) const
{
    if (m_codingPath.isEmpty())
        return key;
    return m_codingPath + QLatin1Char('.') + key;
}

// Keeps the first error only, so the report names where reading first went wrong.
void JsonObjectReader::fail(const DecodingError &error)
{
    if (!m_failure->has_value())
        *m_failure = error;
}

void JsonObjectReader::failDataCorrupted(const QString &key, const QString &debugDescription)
{
    fail(DecodingError::dataCorrupted(pathOf(key), debugDescription));
}

// Answers a key's raw value or nothing. A missing key is keyNotFound and a null is valueNotFound,
// but only when required; for optional keys both quietly mean none. After an earlier failure it
// reads nothing at all.
std::optional<QJsonValue> JsonObjectReader::member(const QString &key, bool required, const char *expected)
{
    if (failed())
        return std::nullopt;
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined()) {
        if (required)
            fail(DecodingError::keyNotFound(pathOf(key), QStringLiteral("No value associated with key \"%1\".").arg(key)));
        return std::nullopt;
    }
    if (value.isNull()) {
        if (required)
            fail(DecodingError::valueNotFound(
                pathOf(key), QStringLiteral("Expected %1 value but found null instead.").arg(QLatin1String(expected))));
        return std::nullopt;
    }
    return value;
}

// Shared by every typed getter: member() settles presence, then convert checks the type. The
// conversion writes into a local slot first, so that fail() can apply the first-error rule to the
// shared one.
template <typename T, typename Convert>
std::optional<T> JsonObjectReader::readMember(const QString &key, bool required, const char *expected, Convert convert)
{
    const std::optional<QJsonValue> value = member(key, required, expected);
    if (!value)
        return std::nullopt;
    std::optional<DecodingError> failure;
    // The lambda captures key by reference and runs only inside convert, while key is still alive.
    std::optional<T> result = convert(*value, LazyPath([&] { return pathOf(key); }), failure);
    if (failure) {
        fail(*failure);
        return std::nullopt;
    }
    return result;
}

QString JsonObjectReader::requiredString(const QString &key)
{
    // The empty string returned after a failure looks like a real empty value, so success is known
    // only from the failure slot; the same holds for 0, false and an invalid date below.
    return readMember<QString>(key, true, "a string", toString).value_or(QString());
}

std::optional<QString> JsonObjectReader::optionalString(const QString &key)
{
    return readMember<QString>(key, false, "a string", toString);
}

qint64 JsonObjectReader::requiredInt64(const QString &key)
{
    return readMember<qint64>(key, true, "a whole number", toInt64).value_or(0);
}

std::optional<qint64> JsonObjectReader::optionalInt64(const QString &key)
{
    return readMember<qint64>(key, false, "a whole number", toInt64);
}

bool JsonObjectReader::requiredBool(const QString &key)
{
    return readMember<bool>(key, true, "a boolean", toBool).value_or(false);
}

std::optional<bool> JsonObjectReader::optionalBool(const QString &key)
{
    return readMember<bool>(key, false, "a boolean", toBool);
}

double JsonObjectReader::requiredDouble(const QString &key)
{
    return readMember<double>(key, true, "a number", toDouble).value_or(0.0);
}

std::optional<double> JsonObjectReader::optionalDouble(const QString &key)
{
    return readMember<double>(key, false, "a number", toDouble);
}

QDateTime JsonObjectReader::requiredDate(const QString &key)
{
    return readMember<QDateTime>(key, true, "a date string", toDate).value_or(QDateTime());
}

std::optional<QDateTime> JsonObjectReader::optionalDate(const QString &key)
{
    return readMember<QDateTime>(key, false, "a date string", toDate);
}

// Answers the raw text only, with no matching against cases here.
std::optional<QString> JsonObjectReader::enumText(const QString &key, bool required)
{
    return readMember<QString>(key, required, "a string", toString);
}

// When the key is missing or of the wrong type, gives a reader over an empty object that shares
// the failed slot, so nested reads through it return defaults without adding errors.
JsonObjectReader JsonObjectReader::requiredObject(const QString &key)
{
    return JsonObjectReader(readMember<QJsonObject>(key, true, "an object", toObject).value_or(QJsonObject()),
                            pathOf(key), m_failure);
}

// None when the key is missing or null; a present value of the wrong type records a mismatch and
// also answers none.
std::optional<JsonObjectReader> JsonObjectReader::optionalObject(const QString &key)
{
    const std::optional<QJsonObject> object = readMember<QJsonObject>(key, false, "an object", toObject);
    if (!object)
        return std::nullopt;
    return JsonObjectReader(*object, pathOf(key), m_failure);
}

// Like requiredObject: a bad or missing key gives an empty array that shares the failed slot.
JsonArrayReader JsonObjectReader::requiredArray(const QString &key)
{
    return JsonArrayReader(readMember<QJsonArray>(key, true, "an array", toArray).value_or(QJsonArray()),
                           pathOf(key), m_failure);
}

std::optional<JsonArrayReader> JsonObjectReader::optionalArray(const QString &key)
{
    const std::optional<QJsonArray> array = readMember<QJsonArray>(key, false, "an array", toArray);
    if (!array)
        return std::nullopt;
    return JsonArrayReader(*array, pathOf(key), m_failure);
}

namespace {

// A parse error comes back as corrupted data with an empty path, Qt's error text and the byte
// offset.
Expected<QJsonDocument, DecodingError> parseDocument(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return Unexpected{DecodingError::dataCorrupted(
            QString(), QStringLiteral("The given data was not valid JSON: %1 at offset %2.")
                           .arg(parseError.errorString())
                           .arg(parseError.offset))};
    }
    return document;
}

} // namespace

// After a good parse, a document that is not an object is reported as a mismatch that names an
// array.
Expected<QJsonObject, DecodingError> JsonObjectReader::parseObject(const QByteArray &json)
{
    const Expected<QJsonDocument, DecodingError> document = parseDocument(json);
    if (!document)
        return Unexpected{document.error()};
    if (!document->isObject()) {
        return Unexpected{DecodingError::typeMismatch(
            QString(), QStringLiteral("Expected to decode an object but found an array instead."))};
    }
    return document->object();
}

// The mirror of parseObject for a top-level array.
Expected<QJsonArray, DecodingError> JsonObjectReader::parseArray(const QByteArray &json)
{
    const Expected<QJsonDocument, DecodingError> document = parseDocument(json);
    if (!document)
        return Unexpected{document.error()};
    if (!document->isArray()) {
        return Unexpected{DecodingError::typeMismatch(
            QString(), QStringLiteral("Expected to decode an array but found an object instead."))};
    }
    return document->array();
}

// JsonArrayReader -----------------------------------------------------------

JsonArrayReader::JsonArrayReader(const QJsonArray &array, const QString &codingPath)
    : JsonArrayReader(array, codingPath, std::make_shared<std::optional<DecodingError>>())
{
}

// As for objects, a slot passed in joins this reader to its parent's failure state.
JsonArrayReader::JsonArrayReader(const QJsonArray &array, const QString &codingPath, Failure failure)
    : m_array(array)
    , m_codingPath(codingPath)
    , m_failure(std::move(failure))
{
}

// Index 3 under entries gives entries[3]; with an empty path the text is just [3].
QString JsonArrayReader::pathOf(qsizetype index) const
{
    return m_codingPath + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

void JsonArrayReader::fail(const DecodingError &error)
{
    if (!m_failure->has_value())
        *m_failure = error;
}

// Unlike member(), every element is required: an index outside 0 to size minus one and a null
// element both record valueNotFound.
std::optional<QJsonValue> JsonArrayReader::element(qsizetype index, const char *expected)
{
    if (failed())
        return std::nullopt;
    if (index < 0 || index >= m_array.size()) {
        fail(DecodingError::valueNotFound(pathOf(index), QStringLiteral("Index %1 is out of range.").arg(index)));
        return std::nullopt;
    }
    const QJsonValue value = m_array.at(index);
    if (value.isNull()) {
        fail(DecodingError::valueNotFound(
            pathOf(index), QStringLiteral("Expected %1 value but found null instead.").arg(QLatin1String(expected))));
        return std::nullopt;
    }
    return value;
}

// Returns T() on any failure: 0, false, an empty string, an invalid QDateTime or an empty
// container.
template <typename T, typename Convert>
T JsonArrayReader::readElement(qsizetype index, const char *expected, Convert convert)
{
    const std::optional<QJsonValue> value = element(index, expected);
    if (!value)
        return T();
    std::optional<DecodingError> failure;
    std::optional<T> result = convert(*value, LazyPath([&] { return pathOf(index); }), failure);
    if (failure) {
        fail(*failure);
        return T();
    }
    // Every conversion sets a failure whenever it answers none, so here value_or only satisfies
    // the type.
    return result.value_or(T());
}

// A bad element yields a reader over an empty object at this index's path, sharing the failed
// slot.
JsonObjectReader JsonArrayReader::object(qsizetype index)
{
    return JsonObjectReader(readElement<QJsonObject>(index, "an object", toObject), pathOf(index), m_failure);
}

JsonArrayReader JsonArrayReader::array(qsizetype index)
{
    return JsonArrayReader(readElement<QJsonArray>(index, "an array", toArray), pathOf(index), m_failure);
}

QString JsonArrayReader::string(qsizetype index)
{
    return readElement<QString>(index, "a string", toString);
}

qint64 JsonArrayReader::int64(qsizetype index)
{
    return readElement<qint64>(index, "a whole number", toInt64);
}

bool JsonArrayReader::boolean(qsizetype index)
{
    return readElement<bool>(index, "a boolean", toBool);
}

QDateTime JsonArrayReader::date(qsizetype index)
{
    return readElement<QDateTime>(index, "a date string", toDate);
}
