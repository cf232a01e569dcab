#pragma once

#include "backup/BackupCoding.h"
#include "domain/DecodingError.h"
#include "domain/UTCDateCoding.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace BackupTestSupport {

// An instant from its UTC date text, e.g. "2024-03-05T14:07:09.250Z".
inline QDateTime utc(const char *text)
{
    return UTCDateCoding::date(QString::fromLatin1(text)).value();
}

// `value` at `path` inside `object`; a path step is a member key or, inside an
// array, the decimal index ("time_entries.0.billable"). An undefined value
// removes the member.
inline QJsonObject withValue(QJsonObject object, const QString &path, const QJsonValue &value);

namespace detail {
inline QJsonValue replaced(const QJsonValue &node, QStringList steps, const QJsonValue &value)
{
    const QString step = steps.takeFirst();
    if (node.isArray()) {
        QJsonArray array = node.toArray();
        const qsizetype index = step.toLongLong();
        array[index] = steps.isEmpty() ? value : replaced(array.at(index), steps, value);
        return array;
    }
    QJsonObject object = node.toObject();
    if (steps.isEmpty()) {
        if (value.isUndefined())
            object.remove(step);
        else
            object.insert(step, value);
    } else {
        object.insert(step, replaced(object.value(step), steps, value));
    }
    return object;
}
} // namespace detail

inline QJsonObject withValue(QJsonObject object, const QString &path, const QJsonValue &value)
{
    return detail::replaced(object, path.split(QLatin1Char('.')), value).toObject();
}

// One mutation of a valid document and how reading it must end.
struct ReadCase {
    const char *name;
    const char *path; // nullptr: the document unchanged
    QJsonValue value; // Undefined removes the member
    std::optional<DecodingError::Kind> failure;
};

template <typename Document>
void expectReads(const QJsonObject &document, std::span<const ReadCase> cases)
{
    for (const ReadCase &c : cases) {
        const QJsonObject object = c.path ? withValue(document, QString::fromLatin1(c.path), c.value) : document;
        const Expected<Document, DecodingError> read = BackupCoding::decode<Document>(BackupJsonWriter::write(object));
        if (!c.failure) {
            EXPECT_TRUE(read.hasValue()) << c.name << ": " << read.error().debugDescription.toStdString();
            continue;
        }
        ASSERT_FALSE(read.hasValue()) << c.name;
        EXPECT_EQ(read.error().kind, *c.failure) << c.name;
    }
}

} // namespace BackupTestSupport
