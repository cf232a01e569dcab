/*
 * Stores projects through the shared database queue. Listing and lookup run in read closures that
 * decode rows with fetchRecords and fetchRecord. Saving, archiving and deleting run in write
 * closures that use the shared upsert and runStatement helpers.
 */
#include "persistence/SQLiteProjectRepository.h"

#include "persistence/RecordRows.h"

Expected<QList<Project>, StoreError> SQLiteProjectRepository::list(bool includeArchived)
{
    // With archived projects included, active ones sort first because archived_at IS NOT NULL is 0
    // for them. Each group is then sorted by name, ignoring case, so active "beta" comes before
    // archived "alpha".
    const QString sql =
        includeArchived
            ? QStringLiteral("SELECT * FROM projects ORDER BY archived_at IS NOT NULL, name COLLATE NOCASE")
            : QStringLiteral("SELECT * FROM projects WHERE archived_at IS NULL ORDER BY name COLLATE NOCASE");
    return m_dbQueue->read([&](Database &db) { return fetchRecords<Project>(db, sql); });
}

Expected<std::optional<Project>, StoreError> SQLiteProjectRepository::find(const QString &id)
{
    return m_dbQueue->read([&](Database &db) {
        return fetchRecord<Project>(db, QStringLiteral("SELECT * FROM projects WHERE id = ?"), {id});
    });
}

Expected<void, StoreError> SQLiteProjectRepository::upsert(const Project &project)
{
    return m_dbQueue->write([&](Database &db) { return ::upsert(project, db); });
}

// Sets archived_at to the given value and stamps updated_at with the current UTC time. No other
// column changes.
Expected<void, StoreError> SQLiteProjectRepository::archive(const QString &id, const std::optional<QDateTime> &at)
{
    return m_dbQueue->write([&](Database &db) {
        return runStatement(db, QStringLiteral("UPDATE projects SET archived_at = ?, updated_at = ? WHERE id = ?"),
                            {at, QDateTime::currentDateTimeUtc(), id});
    });
}

Expected<void, StoreError> SQLiteProjectRepository::remove(const QString &id)
{
    return m_dbQueue->write(
        [&](Database &db) { return runStatement(db, QStringLiteral("DELETE FROM projects WHERE id = ?"), {id}); });
}
