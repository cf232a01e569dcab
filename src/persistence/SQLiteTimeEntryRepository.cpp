/*
 * Reads and writes time entries through the shared queue. An entry whose duration is not positive
 * is refused before any write closure runs.
 */
#include "persistence/SQLiteTimeEntryRepository.h"

#include "persistence/RecordRows.h"

#include <algorithm>

// Entries come newest first by occurred_at, with ties broken by the newest created_at. No limit
// returns every entry; a negative limit is raised to 0, so -5 gives LIMIT 0 and returns no rows.
Expected<QList<TimeEntry>, StoreError> SQLiteTimeEntryRepository::recent(std::optional<qint64> limit)
{
    QString sql = QStringLiteral("SELECT * FROM time_entries ORDER BY occurred_at DESC, created_at DESC");
    // The limit is a number the code formats, never text from outside.
    if (limit)
        sql += QStringLiteral(" LIMIT ") + QString::number(std::max<qint64>(0, *limit));
    return m_dbQueue->read([&](Database &db) { return fetchRecords<TimeEntry>(db, sql); });
}

// The range is half-open: an entry at from is included, and one at exactly to is not.
Expected<QList<TimeEntry>, StoreError> SQLiteTimeEntryRepository::entries(const QDateTime &from, const QDateTime &to)
{
    return m_dbQueue->read([&](Database &db) {
        return fetchRecords<TimeEntry>(
            db,
            QStringLiteral(
                "SELECT * FROM time_entries WHERE occurred_at >= ? AND occurred_at < ? ORDER BY occurred_at ASC"),
            {from, to});
    });
}

Expected<void, StoreError> SQLiteTimeEntryRepository::upsert(const TimeEntry &entry)
{
    // Refused before a write is opened.
    if (entry.durationSeconds <= 0)
        return Unexpected{RepositoryError{RepositoryError::invalidDuration}};
    return m_dbQueue->write([&](Database &db) { return ::upsert(entry, db); });
}

Expected<void, StoreError> SQLiteTimeEntryRepository::remove(const QString &id)
{
    return m_dbQueue->write(
        [&](Database &db) { return runStatement(db, QStringLiteral("DELETE FROM time_entries WHERE id = ?"), {id}); });
}
