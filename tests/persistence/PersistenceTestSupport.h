#pragma once

#include "persistence/AppDatabase.h"
#include "persistence/LocalDatabaseQueue.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A migrated database in a file of its own temporary folder, as the
// application opens it.
class FileDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        auto opened = AppDatabase::open(path());
        ASSERT_TRUE(opened.hasValue()) << qPrintable(opened.error().description());
        m_queue = opened.value().dbQueue();
    }

    QString path() const { return m_folder.filePath(QStringLiteral("hourvane.sqlite")); }
    LocalDatabaseQueue &queue() { return *m_queue; }
    const std::shared_ptr<LocalDatabaseQueue> &sharedQueue() const { return m_queue; }

    // Runs one statement in its own write and answers its storage error text,
    // or the empty text when it succeeded.
    QString failureOf(const QString &sql, const StatementArguments &arguments = {})
    {
        auto done = m_queue->write([&](Database &db) { return db.execute(sql, arguments); });
        return done ? QString() : done.error().description();
    }

    // Answers the single integer that a query gives, -1 when it fails.
    qint64 count(const QString &sql)
    {
        auto value = m_queue->read([&](Database &db) -> Expected<qint64, DatabaseError> {
            auto row = db.fetchOne(sql);
            if (!row)
                return Unexpected{row.error()};
            auto number = row.value()->get<qint64>(QStringLiteral("n"));
            return number ? number.value() : -1;
        });
        return value ? value.value() : -1;
    }

    QTemporaryDir m_folder;
    std::shared_ptr<LocalDatabaseQueue> m_queue;
};

// One text field of every record, in list order, e.g. fieldOf(projects, &Project::name).
template <typename Record>
QStringList fieldOf(const QList<Record> &records, QString Record::*field)
{
    QStringList result;
    for (const Record &record : records)
        result << record.*field;
    return result;
}

inline QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}
