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

// Whether the JSON text holds an escape of a surrogate. Qt's parser refuses
// a surrogate written as UTF-8, so only such an escape can give one.
bool holdsSurrogateEscape(QByteArrayView json)
{
    // Every backslash of a JSON text starts an escape of two or more bytes.
    for (qsizetype at = json.indexOf('\\'); at >= 0 && at + 2 < json.size(); at = json.indexOf('\\', at + 2)) {
        if (json[at + 1] == 'u' && (json[at + 2] == 'd' || json[at + 2] == 'D'))
            return true;
    }
    return false;
}

} // namespace

Expected<QJsonObject, DecodingError> BackupCoding::parse(const QByteArray &json)
{
    Expected<QJsonObject, DecodingError> object = JsonObjectReader::parseObject(json);
    if (object) {
        // Walking a large document costs more than looking at its bytes.
        if (holdsSurrogateEscape(json)) {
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
