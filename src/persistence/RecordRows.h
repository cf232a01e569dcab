#pragma once

#include "domain/AppSettings.h"
#include "domain/Expected.h"
#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"
#include "domain/TimerSession.h"
#include "persistence/Database.h"
#include "persistence/Row.h"
#include "persistence/RowDecodingError.h"
#include "persistence/StoreError.h"

#include <QList>
#include <QString>

#include <optional>

// The row reading and upsert of every stored record. Both work on the handle
// a queue closure receives, so a caller's own write (the backup merge, the
// timer store) can combine them into one all-or-nothing transaction. They
// never begin or end a transaction themselves.

// A record from a row of its table, columns read by name. Projects and tags
// pass through their initialiser, which normalises the colour once more.
template <typename Record>
Expected<Record, RowDecodingError> recordFromRow(const Row &row);

template <>
Expected<Project, RowDecodingError> recordFromRow<Project>(const Row &row);
template <>
Expected<TimeEntry, RowDecodingError> recordFromRow<TimeEntry>(const Row &row);
template <>
Expected<Tag, RowDecodingError> recordFromRow<Tag>(const Row &row);
template <>
Expected<TimerSession, RowDecodingError> recordFromRow<TimerSession>(const Row &row);
// An enumeration text that is no raw text reads as that enumeration's default.
template <>
Expected<AppSettings, RowDecodingError> recordFromRow<AppSettings>(const Row &row);

// Inserts the record, or updates the stored row of its id; created_at (where
// the table has one) keeps its stored value. Colours are stored normalised.
Expected<void, StoreError> upsert(const Project &project, Database &db);
// Refuses an entry whose duration is not above 0 with
// RepositoryError::invalidDuration, executing nothing.
Expected<void, StoreError> upsert(const TimeEntry &entry, Database &db);
Expected<void, StoreError> upsert(const Tag &tag, Database &db);
Expected<void, StoreError> upsert(const TimerSession &session, Database &db);
Expected<void, StoreError> upsert(const AppSettings &settings, Database &db);

// Database::execute with its storage error as a StoreError, for closures
// whose other failures are store errors.
Expected<void, StoreError> runStatement(Database &db, const QString &sql, const StatementArguments &arguments = {});

// Every row of the query as records; the first unreadable row fails it all.
// Rows become records as they arrive instead of all being held first. After
// an unreadable row the rest are still stepped through, unread, so that a
// storage failure further on is the one reported, as it would be had every
// row been fetched first.
template <typename Record>
Expected<QList<Record>, StoreError> fetchRecords(Database &db, const QString &sql,
                                                 const StatementArguments &arguments = {})
{
    QList<Record> records;
    std::optional<RowDecodingError> unreadable;
    auto ran = db.forEachRow(sql, arguments, [&](Row &&row) {
        if (unreadable)
            return true;
        auto record = recordFromRow<Record>(row);
        if (!record)
            unreadable = record.error();
        else
            records.append(std::move(record).value());
        return true;
    });
    if (!ran)
        return Unexpected{ran.error()};
    if (unreadable)
        return Unexpected{*unreadable};
    return records;
}

// The first row of the query as a record, or none.
template <typename Record>
Expected<std::optional<Record>, StoreError> fetchRecord(Database &db, const QString &sql,
                                                        const StatementArguments &arguments = {})
{
    auto row = db.fetchOne(sql, arguments);
    if (!row)
        return Unexpected{row.error()};
    if (!row.value())
        return std::optional<Record>();
    auto record = recordFromRow<Record>(*row.value());
    if (!record)
        return Unexpected{record.error()};
    return std::optional<Record>(std::move(record).value());
}
