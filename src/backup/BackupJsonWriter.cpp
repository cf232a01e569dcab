#include "backup/BackupJsonWriter.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

void appendIndent(QByteArray &out, int depth)
{
    out.append(qsizetype(depth) * 2, ' ');
}

void appendString(QByteArray &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append('"');
    for (const char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (byte) {
        case '"': out.append("\\\"", 2); break;
        case '\\': out.append("\\\\", 2); break;
        case '/': out.append("\\/", 2); break;
        case '\b': out.append("\\b", 2); break;
        case '\f': out.append("\\f", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\r': out.append("\\r", 2); break;
        case '\t': out.append("\\t", 2); break;
        default:
            if (byte < 0x20) {
                const char escaped[] = {'\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0x0f]};
                out.append(escaped, sizeof escaped);
            } else {
                out.append(ch);
            }
        }
    }
    out.append('"');
}

void appendNumber(QByteArray &out, const QJsonValue &value)
{
    // Whole numbers carried as 64-bit integers print exactly; a fraction is
    // not something the documents hold, but it must still print as JSON.
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int) {
        out.append(QByteArray::number(variant.toLongLong()));
        return;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number)) {
        out.append("null");
        return;
    }
    if (number == std::trunc(number) && std::fabs(number) < 9.0e15) {
        out.append(QByteArray::number(static_cast<qint64>(number)));
        return;
    }
    out.append(QByteArray::number(number, 'g', std::numeric_limits<double>::max_digits10));
}

void appendValue(QByteArray &out, const QJsonValue &value, int depth);

void appendObject(QByteArray &out, const QJsonObject &object, int depth)
{
    if (object.isEmpty()) {
        out.append("{}", 2);
        return;
    }
    // Qt keeps object keys sorted already; sorting here keeps the file's
    // order a property of this writer rather than of Qt's storage.
    QStringList keys = object.keys();
    std::sort(keys.begin(), keys.end());
    out.append("{\n", 2);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        appendIndent(out, depth + 1);
        appendString(out, keys.at(i));
        out.append(" : ", 3);
        appendValue(out, object.value(keys.at(i)), depth + 1);
        out.append(i + 1 < keys.size() ? ",\n" : "\n");
    }
    appendIndent(out, depth);
    out.append('}');
}

void appendArray(QByteArray &out, const QJsonArray &array, int depth)
{
    if (array.isEmpty()) {
        out.append("[]", 2);
        return;
    }
    out.append("[\n", 2);
    const qsizetype count = array.size();
    for (qsizetype i = 0; i < count; ++i) {
        appendIndent(out, depth + 1);
        appendValue(out, array.at(i), depth + 1);
        out.append(i + 1 < count ? ",\n" : "\n");
    }
    appendIndent(out, depth);
    out.append(']');
}

void appendValue(QByteArray &out, const QJsonValue &value, int depth)
{
    switch (value.type()) {
    case QJsonValue::Object: appendObject(out, value.toObject(), depth); break;
    case QJsonValue::Array: appendArray(out, value.toArray(), depth); break;
    case QJsonValue::String: appendString(out, value.toString()); break;
    case QJsonValue::Double: appendNumber(out, value); break;
    case QJsonValue::Bool: out.append(value.toBool() ? "true" : "false"); break;
    case QJsonValue::Null:
    case QJsonValue::Undefined: out.append("null", 4); break;
    }
}

} // namespace

QByteArray BackupJsonWriter::write(const QJsonObject &document)
{
    QByteArray out;
    appendObject(out, document, 0);
    return out;
}
