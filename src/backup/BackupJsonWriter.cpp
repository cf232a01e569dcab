#include "backup/BackupJsonWriter.h"

#include "backup/ParallelChunks.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

void appendIndent(QByteArray &out, int depth)
{
    out.append(qsizetype(depth) * 2, ' ');
}

// Writes one byte of UTF-8 text at `out` with JSON's required escapes, plus
// "/" as "\/", and answers the position after it (at most 6 bytes on).
char *putEscaped(char *out, unsigned char byte)
{
    const auto put2 = [&out](char second) {
        *out++ = '\\';
        *out++ = second;
        return out;
    };
    switch (byte) {
    case '"': return put2('"');
    case '\\': return put2('\\');
    case '/': return put2('/');
    case '\b': return put2('b');
    case '\f': return put2('f');
    case '\n': return put2('n');
    case '\r': return put2('r');
    case '\t': return put2('t');
    default:
        if (byte < 0x20) {
            for (const char c : {'\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0x0f]})
                *out++ = c;
        } else {
            *out++ = char(byte);
        }
        return out;
    }
}

// A quoted JSON string. The bytes are written straight into the output, which
// is first grown by the most they can take and then cut to what they took.
template <typename Bytes>
void appendQuoted(QByteArray &out, const Bytes &bytes, qsizetype count)
{
    constexpr qsizetype maximumEscapedLength = 6;
    const qsizetype start = out.size();
    out.resize(start + count * maximumEscapedLength + 2);
    char *cursor = out.data() + start;
    *cursor++ = '"';
    for (qsizetype i = 0; i < count; ++i)
        cursor = putEscaped(cursor, static_cast<unsigned char>(bytes[i]));
    *cursor++ = '"';
    out.resize(cursor - out.constData());
}

void appendString(QByteArray &out, const QString &text)
{
    // Most texts are ASCII, whose UTF-16 units are their UTF-8 bytes.
    const ushort *units = text.utf16();
    const bool ascii = std::all_of(units, units + text.size(), [](ushort unit) { return unit < 0x80; });
    if (ascii) {
        appendQuoted(out, units, text.size());
    } else {
        const QByteArray utf8 = text.toUtf8();
        appendQuoted(out, utf8.constData(), utf8.size());
    }
}

void appendNumber(QByteArray &out, const QJsonValue &value)
{
    // toInteger() answers its fallback for anything but a whole number in the
    // 64-bit range; two fallbacks tell such a number from one that equals it.
    const qint64 integer = value.toInteger(0);
    if (integer == value.toInteger(1)) {
        out.append(QByteArray::number(integer));
        return;
    }
    const double number = value.toDouble();
    if (!std::isfinite(number)) {
        out.append("null", 4);
        return;
    }
    out.append(QByteArray::number(number, 'g', std::numeric_limits<double>::max_digits10));
}

void appendValue(QByteArray &out, const QJsonValue &value, int depth);

void appendMember(QByteArray &out, const QString &key, const QJsonValue &value, int depth, bool last)
{
    appendIndent(out, depth);
    appendString(out, key);
    out.append(" : ", 3);
    appendValue(out, value, depth);
    out.append(last ? "\n" : ",\n", last ? 1 : 2);
}

void appendObject(QByteArray &out, const QJsonObject &object, int depth)
{
    if (object.isEmpty()) {
        out.append("{}", 2);
        return;
    }
    out.append("{\n", 2);
    // Qt happens to keep an object's keys sorted; the order is checked rather
    // than trusted, and sorted here when it does not hold.
    std::vector<std::pair<QString, QJsonValue>> members;
    members.reserve(size_t(object.size()));
    bool ascending = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QString key = it.key();
        if (!members.empty() && !(members.back().first < key))
            ascending = false;
        members.emplace_back(std::move(key), it.value());
    }
    if (!ascending)
        std::sort(members.begin(), members.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 0; i < members.size(); ++i)
        appendMember(out, members[i].first, members[i].second, depth + 1, i + 1 == members.size());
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
    // Long arrays (a backup's entries) are written in chunks on several
    // threads and joined in order; each chunk only reads the shared array.
    std::vector<QByteArray> chunks(static_cast<size_t>(maximumChunkCount));
    const qsizetype used = forEachChunk(count, [&](qsizetype chunk, qsizetype begin, qsizetype end) {
        QByteArray &text = chunks[size_t(chunk)];
        for (qsizetype i = begin; i < end; ++i) {
            appendIndent(text, depth + 1);
            appendValue(text, array.at(i), depth + 1);
            text.append(i + 1 < count ? ",\n" : "\n", i + 1 < count ? 2 : 1);
        }
    });
    for (qsizetype chunk = 0; chunk < used; ++chunk)
        out.append(chunks[size_t(chunk)]);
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
