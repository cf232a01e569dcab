/*
 * Stores tags, and the links between time entries and tags, through the shared queue. Tag rows are
 * read and upserted like the other records. setTags replaces an entry's links wholesale, and
 * tags() reads them back through a join.
 */
#include "persistence/SQLiteTagRepository.h"

#include "persistence/RecordRows.h"

#include <QSet>

Expected<QList<Tag>, StoreError> SQLiteTagRepository::list()
{
    return m_dbQueue->read([](Database &db) {
        return fetchRecords<Tag>(db, QStringLiteral("SELECT * FROM tags ORDER BY name COLLATE NOCASE"));
    });
}

Expected<void, StoreError> SQLiteTagRepository::upsert(const Tag &tag)
{
    return m_dbQueue->write([&](Database &db) { return ::upsert(tag, db); });
}

// Replaces an entry's links inside one write closure: every existing link is deleted first, then
// each distinct id is inserted once. An empty list leaves the entry with no tags, and ["a", "b",
// "a"] inserts a, then b. The first failing statement returns its error and stops the rest.
Expected<void, StoreError> SQLiteTagRepository::setTags(const QStringList &tagIDs, const QString &entryID)
{
    return m_dbQueue->write([&](Database &db) -> Expected<void, StoreError> {
        if (auto cleared =
                runStatement(db, QStringLiteral("DELETE FROM time_entry_tags WHERE time_entry_id = ?"), {entryID});
            !cleared)
            return cleared;
        QSet<QString> linked;
        for (const QString &tagID : tagIDs) {
            if (linked.contains(tagID))
                continue;
            linked.insert(tagID);
            if (auto inserted = runStatement(
                    db, QStringLiteral("INSERT OR IGNORE INTO time_entry_tags (time_entry_id, tag_id) VALUES (?, ?)"),
                    {entryID, tagID});
                !inserted)
                return inserted;
        }
        return {};
    });
}

// Only tags linked to the entry come back, sorted by name with case ignored.
Expected<QList<Tag>, StoreError> SQLiteTagRepository::tags(const QString &entryID)
{
    return m_dbQueue->read([&](Database &db) {
        return fetchRecords<Tag>(db,
                                 QStringLiteral("SELECT tags.* FROM tags\n"
                                                "INNER JOIN time_entry_tags ON time_entry_tags.tag_id = tags.id\n"
                                                "WHERE time_entry_tags.time_entry_id = ?\n"
                                                "ORDER BY tags.name COLLATE NOCASE"),
                                 {entryID});
    });
}
