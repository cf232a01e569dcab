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

// JSON's required escapes, plus "/" as "\/"; everything else as UTF-8.
void appendEscaped(QByteArray &out, char ch)
{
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

void appendString(QByteArray &out, const QString &text)
{
    out.append('"');
    // Most texts are ASCII; they need no conversion buffer of their own.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        for (const QChar c : text)
            appendEscaped(out, char(c.unicode()));
    } else {
        for (const char ch : text.toUtf8())
            appendEscaped(out, ch);
    }
    out.append('"');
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
