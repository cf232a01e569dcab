#include "backup/BackupCoding.h"

#include <QJsonValue>
#include <QStringView>

namespace {

DecodingError loneSurrogate(const QString &path, const char *where)
{
    return DecodingError::dataCorrupted(
        path, QStringLiteral("%1 holds a lone surrogate, which no UTF-8 text can hold.").arg(QLatin1String(where)));
}

// The first text, in document order, that holds a lone surrogate.
std::optional<DecodingError> findLoneSurrogate(const QJsonValue &value, const QString &path)
{
    if (value.isString()) {
        if (!QStringView(value.toString()).isValidUtf16())
            return loneSurrogate(path, "The text");
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (auto found = findLoneSurrogate(array.at(i), path + QLatin1Char('[') + QString::number(i) + QLatin1Char(']')))
                return found;
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto member = object.begin(); member != object.end(); ++member) {
            if (!QStringView(member.key()).isValidUtf16())
                return loneSurrogate(path, "A key of the object");
            const QString memberPath = path.isEmpty() ? member.key() : path + QLatin1Char('.') + member.key();
            if (auto found = findLoneSurrogate(member.value(), memberPath))
                return found;
        }
    }
    return std::nullopt;
}

// Which half of a surrogate pair the escape at `at` gives, if any. The text
// has parsed, so an escape's four hex digits are there; the first two tell.
enum class Half { none, high, low };

Half halfAt(QByteArrayView json, qsizetype at)
{
    if (at + 3 >= json.size() || json[at] != '\\' || json[at + 1] != 'u' || (json[at + 2] | 0x20) != 'd')
        return Half::none;
    switch (json[at + 3] | 0x20) {
    case '8':
    case '9':
    case 'a':
    case 'b':
        return Half::high;
    case 'c':
    case 'd':
    case 'e':
    case 'f':
        return Half::low;
    }
    return Half::none;
}

// Whether the JSON text holds a surrogate escape that is not half of a pair.
// Qt's parser refuses a surrogate written as UTF-8, so only such an escape
// can give a lone one, and a pair is two escapes side by side.
bool holdsLoneSurrogateEscape(QByteArrayView json)
{
    // Every backslash of a JSON text starts an escape of two or more bytes.
    for (qsizetype at = json.indexOf('\\'); at >= 0; at = json.indexOf('\\', at + 2)) {
        switch (halfAt(json, at)) {
        case Half::high:
            if (halfAt(json, at + 6) != Half::low)
                return true;
            at += 10; // past the pair, less the two bytes every step takes
            break;
        case Half::low:
            return true;
        case Half::none:
            break;
        }
    }
    return false;
}

} // namespace

Expected<QJsonObject, DecodingError> BackupCoding::parse(const QByteArray &json)
{
    Expected<QJsonObject, DecodingError> object = JsonObjectReader::parseObject(json);
    if (object) {
        // Walking a large document costs as much again as parsing it, so
        // the walk, which finds the path, runs only where the bytes say it
        // will find one.
        if (holdsLoneSurrogateEscape(json)) {
            if (std::optional<DecodingError> found = findLoneSurrogate(object.value(), QString()))
                return Unexpected{*found};
        }
        return object;
    }
    if (object.error().kind != DecodingError::Kind::DataCorrupted)
        return object;
    const Expected<QJsonArray, DecodingError> wrapped = JsonObjectReader::parseArray('[' + json + ']');
    if (!wrapped || wrapped->size() != 1)
        return object;
    const QJsonValue value = wrapped->first();
    const char *found = value.isString() ? "a string" : value.isBool() ? "a boolean" : value.isNull() ? "null" : "a number";
    return Unexpected{DecodingError::typeMismatch(
        QString(), QStringLiteral("Expected to decode an object but found %1 instead.").arg(QLatin1String(found)))};
}
