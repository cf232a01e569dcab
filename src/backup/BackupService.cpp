/*
 * Builds the backup and legacy-export documents from the repositories and the database queue, and
 * merges a parsed document back through one write call on the queue. Each export gathers its
 * record lists one after another, stops at the first failure via passUp, and hands the finished
 * document to BackupCoding::encode. restore parses the bytes once, tries the backup reading first
 * and falls back to the legacy reading. Each merge runs inside m_dbQueue->write with a
 * MergePageCache alive for its whole body, stores records in a fixed order and returns the first
 * failed statement. The legacy merge first reads the stored start and end times, so entries the
 * legacy format describes without them keep the ones they have.
 */
#include "backup/BackupService.h"

#include "backup/BackupCoding.h"
#include "persistence/LocalDatabaseQueue.h"
#include "persistence/ProjectRepository.h"
#include "persistence/RecordRows.h"
#include "persistence/SettingsRepository.h"
#include "persistence/TagRepository.h"
#include "persistence/TimeEntryRepository.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

const QString kSelectLinks = QStringLiteral("SELECT * FROM time_entry_tags");
const QString kSelectTimerSessions = QStringLiteral("SELECT * FROM timer_sessions");
// The inner join keeps only links whose tag row exists, so a link pointing at a missing tag is
// left out of the legacy export.
const QString kSelectEntryTags =
    QStringLiteral("SELECT time_entry_tags.time_entry_id, tags.id, tags.name, tags.color_hex\n"
                   "FROM time_entry_tags\n"
                   "INNER JOIN tags ON tags.id = time_entry_tags.tag_id");
// OR IGNORE makes SQLite skip a row that would break a table constraint instead of failing the
// statement, so such a link never aborts the merge.
const QString kInsertLink =
    QStringLiteral("INSERT OR IGNORE INTO time_entry_tags (time_entry_id, tag_id) VALUES (?, ?)");
// The legacy format has no start or end times; a merge must not wipe the
// ones an entry already has.
const QString kSelectEntrySpans = QStringLiteral(
    "SELECT id, started_at, ended_at FROM time_entries WHERE started_at IS NOT NULL OR ended_at IS NOT NULL");

// Stands in for an empty legacy project name, since projectFromLegacy gives every stored project a
// non-empty name.
const QString kUntitledProject = QStringLiteral("Untitled Project");

// Reads the current cache size back as a row with a "cache_size" column.
const QString kCacheSize = QStringLiteral("PRAGMA cache_size");
// In SQLite a negative cache_size counts KiB rather than pages: -65536 KiB is 64 MiB, whatever the
// page size.
const QString kMergeCacheSize = QStringLiteral("PRAGMA cache_size = -65536");

// A merge of a large document writes more pages than SQLite's default page
// cache holds, and spilling them to the file inside the transaction costs a
// journal sync and reading pages back. The cache may grow to 64 MiB for the
// merge only; what it was is restored afterwards, whatever the outcome. The
// cache size changes no data and no durability.
class MergePageCache {
public:
    explicit MergePageCache(Database &db) : m_db(db)
    {
        const auto row = db.fetchOne(kCacheSize);
        if (!row || !row.value())
            return;
        const DatabaseValue *size = row.value()->value(QStringLiteral("cache_size"));
        if (!size || !size->integer())
            return;
        m_previous = *size->integer();
        (void)db.execute(kMergeCacheSize);
    }
    // Runs on every return path of the merge lambda, because the cache object is a local built
    // before any record is written.
    ~MergePageCache()
    {
        if (m_previous)
            (void)m_db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(*m_previous));
    }
    // Copying is deleted, so only one object can write the old size back.
    MergePageCache(const MergePageCache &) = delete;
    MergePageCache &operator=(const MergePageCache &) = delete;

private:
    Database &m_db;
    // Holds the old size only when it was read, and doubles as the flag for whether the destructor
    // restores anything.
    std::optional<qint64> m_previous;
};

// Both members are empty for an entry that has no stored row with a start or an end.
struct EntrySpan {
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> endedAt;
};

// Turns any error type that BackupError can be built from into a BackupError and passes a value
// through unchanged. The if constexpr is needed because a void result has no value to move out.
template <typename T, typename E>
Expected<T, BackupError> passUp(Expected<T, E> result)
{
    if (!result)
        return Unexpected{BackupError(result.error())};
    if constexpr (std::is_void_v<T>)
        return {};
    else
        return std::move(result).value();
}

// Both columns are read before reader.error() is checked; a row that fails to read fails the whole
// list.
Expected<QList<TimeEntryTag>, StoreError> readLinks(Database &db)
{
    const auto rows = db.fetchAll(kSelectLinks);
    if (!rows)
        return Unexpected{StoreError(rows.error())};
    QList<TimeEntryTag> links;
    links.reserve(qsizetype(rows->size()));
    for (const Row &row : rows.value()) {
        RowReader reader(row);
        TimeEntryTag link{.timeEntryID = reader.read<QString>(QStringLiteral("time_entry_id")),
                          .tagID = reader.read<QString>(QStringLiteral("tag_id"))};
        if (reader.error())
            return Unexpected{StoreError(*reader.error())};
        links.append(std::move(link));
    }
    return links;
}

// Each entry's tags, in the order the database answers the rows.
Expected<QHash<QString, QList<LegacyTag>>, StoreError> readEntryTags(Database &db)
{
    const auto rows = db.fetchAll(kSelectEntryTags);
    if (!rows)
        return Unexpected{StoreError(rows.error())};
    QHash<QString, QList<LegacyTag>> groups;
    for (const Row &row : rows.value()) {
        RowReader reader(row);
        const QString entryID = reader.read<QString>(QStringLiteral("time_entry_id"));
        LegacyTag tag{.id = reader.read<QString>(QStringLiteral("id")),
                      .name = reader.read<QString>(QStringLiteral("name")),
                      .color = reader.read<QString>(QStringLiteral("color_hex"))};
        if (reader.error())
            return Unexpected{StoreError(*reader.error())};
        // operator[] creates an entry's list the first time that entry appears. An entry with no
        // joined tag gets no key at all, which legacyEntry turns into an absent tags member.
        groups[entryID].append(std::move(tag));
    }
    return groups;
}

// The rows of the stored entries that have a start or an end, by id, read
// once before a legacy merge instead of one query per entry. A legacy merge
// writes back exactly the span it finds, so the spans stay as read for the
// whole merge, even for an id the document holds twice.
Expected<QHash<QString, Row>, StoreError> storedSpanRows(Database &db)
{
    // The rows are not const, because each one is moved into the hash below.
    auto rows = db.fetchAll(kSelectEntrySpans);
    if (!rows)
        return Unexpected{StoreError(rows.error())};
    QHash<QString, Row> spans;
    spans.reserve(qsizetype(rows->size()));
    for (Row &row : rows.value()) {
        // A row whose id does not read as a string fails the read, and with it the whole legacy
        // merge.
        auto entryID = row.get<QString>(QStringLiteral("id"));
        if (!entryID)
            return Unexpected{StoreError(entryID.error())};
        spans.insert(entryID.value(), std::move(row));
    }
    return spans;
}

// The start and end an entry already has; none for an entry not yet stored.
// A row is read only for an entry the document holds, as when each entry
// was queried alone.
Expected<EntrySpan, StoreError> storedSpan(const QHash<QString, Row> &spanRows, const QString &entryID)
{
    const auto found = spanRows.constFind(entryID);
    // The query skips rows whose start and end are both null, so such an entry also lands here.
    // Its empty span writes back the nulls it already has, so nothing is wiped.
    if (found == spanRows.cend())
        return EntrySpan{};
    RowReader reader(found.value());
    EntrySpan span{.startedAt = reader.read<std::optional<QDateTime>>(QStringLiteral("started_at")),
                   .endedAt = reader.read<std::optional<QDateTime>>(QStringLiteral("ended_at"))};
    if (reader.error())
        return Unexpected{StoreError(*reader.error())};
    return span;
}

Expected<void, StoreError> insertLink(Database &db, const QString &entryID, const QString &tagID)
{
    return runStatement(db, kInsertLink, {entryID, tagID});
}

// Stops at the first record that fails to store and returns its error, leaving the records already
// written to the enclosing write call.
template <typename Record>
Expected<void, StoreError> upsertAll(Database &db, const QList<Record> &records)
{
    for (const Record &record : records) {
        if (auto stored = upsert(record, db); !stored)
            return stored;
    }
    return {};
}

// The legacy hourlyRateCents member is always written empty for a project.
LegacyProject legacyProject(const Project &project)
{
    return LegacyProject{.id = project.id,
                         .name = project.name,
                         .color = project.colorHex,
                         .archivedAt = project.archivedAt,
                         .hourlyRateCents = std::nullopt,
                         .createdAt = project.createdAt};
}

// tags is set only when the join found at least one tag for the entry. Otherwise it stays empty,
// and LegacyEntry::toJson then leaves out the "tags" member.
LegacyEntry legacyEntry(const TimeEntry &entry, const QHash<QString, QList<LegacyTag>> &entryTags)
{
    std::optional<QList<LegacyTag>> tags;
    if (const auto group = entryTags.constFind(entry.id); group != entryTags.cend())
        tags = group.value();
    return LegacyEntry{.id = entry.id,
                       .description = entry.description,
                       .duration = entry.durationSeconds,
                       .billable = entry.billable,
                       .hourlyRateCents = entry.hourlyRateCents,
                       .projectId = entry.projectID,
                       .tags = std::move(tags),
                       .timestamp = entry.occurredAt};
}

// A missing createdAt becomes the current UTC time, and updatedAt is always that time.
Project projectFromLegacy(const LegacyProject &legacy)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return Project::make(Project{.id = legacy.id,
                                 .name = legacy.name.isEmpty() ? kUntitledProject : legacy.name,
                                 .colorHex = legacy.color,
                                 .archivedAt = legacy.archivedAt,
                                 .createdAt = legacy.createdAt.value_or(now),
                                 .updatedAt = now});
}

// A project id is kept only when the same document listed that project; an id naming a project
// that is only in the database is dropped. Durations are raised to at least 1 and rates to at
// least 0: a duration of 0 or -5 becomes 1, and a rate of -200 becomes 0. createdAt takes the
// legacy timestamp, and the start and end come from storedSpan.
TimeEntry entryFromLegacy(const LegacyEntry &legacy, const QSet<QString> &knownProjects, const EntrySpan &storedSpan)
{
    return TimeEntry{.id = legacy.id,
                     .projectID = legacy.projectId && knownProjects.contains(*legacy.projectId) ? legacy.projectId
                                                                                                : std::nullopt,
                     .description = legacy.description,
                     .startedAt = storedSpan.startedAt,
                     .endedAt = storedSpan.endedAt,
                     .durationSeconds = std::max<qint64>(1, legacy.duration),
                     .occurredAt = legacy.timestamp,
                     .billable = legacy.billable,
                     .hourlyRateCents = std::max<qint64>(0, legacy.hourlyRateCents),
                     .createdAt = legacy.timestamp,
                     .updatedAt = QDateTime::currentDateTimeUtc()};
}

// The legacy format carries no tag dates, so createdAt and updatedAt are both the current UTC
// time.
Tag tagFromLegacy(const LegacyTag &legacy)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return Tag::make(
        Tag{.id = legacy.id, .name = legacy.name, .colorHex = legacy.color, .createdAt = now, .updatedAt = now});
}

} // namespace

BackupService::BackupService(std::shared_ptr<LocalDatabaseQueue> dbQueue, ProjectRepository &projectRepository,
                             TimeEntryRepository &entryRepository, TagRepository &tagRepository,
                             SettingsRepository &settingsRepository)
    : m_dbQueue(std::move(dbQueue))
    , m_projectRepository(projectRepository)
    , m_entryRepository(entryRepository)
    , m_tagRepository(tagRepository)
    , m_settingsRepository(settingsRepository)
{
}

// The caller's now becomes exportedAt, so two exports of unchanged data with the same now give
// equal documents.
Expected<QByteArray, BackupError> BackupService::exportBackup(const QDateTime &now) const
{
    const Expected<DesktopBackup, BackupError> document = loadBackup(now);
    if (!document)
        return Unexpected{document.error()};
    return BackupCoding::encode(document.value());
}

Expected<QByteArray, BackupError> BackupService::exportLegacy() const
{
    const Expected<LegacyExport, BackupError> document = loadLegacy();
    if (!document)
        return Unexpected{document.error()};
    return BackupCoding::encode(document.value());
}

Expected<void, BackupError> BackupService::restore(const QByteArray &data) const
{
    // The text is parsed once for both readings: bytes that are no JSON
    // object fail either reading the same way.
    const Expected<QJsonObject, DecodingError> object = BackupCoding::parse(data);
    // A parse failure is reported as is, before either reader runs.
    if (!object)
        return Unexpected{BackupError(object.error())};
    // Why a backup file failed to read is dropped on purpose: bytes that are
    // no backup file are tried as a legacy export, and that reader's
    // complaint is the one reported.
    if (const Expected<DesktopBackup, DecodingError> backup = DesktopBackup::fromJson(object.value()))
        return merge(backup.value());
    // Reached only when the backup reading failed; the legacy reader's error is the one returned.
    const Expected<LegacyExport, DecodingError> legacy = LegacyExport::fromJson(object.value());
    if (!legacy)
        return Unexpected{BackupError(legacy.error())};
    return merge(legacy.value());
}

// The repositories are read one after another, each stopping at the first failure. The links and
// timer sessions are then read together in one read call on the queue.
Expected<DesktopBackup, BackupError> BackupService::loadBackup(const QDateTime &now) const
{
    DesktopBackup document;
    document.schemaVersion = DesktopBackup::currentSchemaVersion;
    document.exportedAt = now;

    auto projects = passUp(m_projectRepository.list(true));
    if (!projects)
        return Unexpected{projects.error()};
    document.projects = std::move(projects).value();

    auto entries = passUp(m_entryRepository.recent(std::nullopt));
    if (!entries)
        return Unexpected{entries.error()};
    document.timeEntries = std::move(entries).value();

    auto tags = passUp(m_tagRepository.list());
    if (!tags)
        return Unexpected{tags.error()};
    document.tags = std::move(tags).value();

    auto settings = passUp(m_settingsRepository.load());
    if (!settings)
        return Unexpected{settings.error()};
    document.settings = std::move(settings).value();

    // The links are read first; a failure in either read fails the whole call with that
    // StoreError.
    const auto linksAndSessions = m_dbQueue->read(
        [](Database &db) -> Expected<std::pair<QList<TimeEntryTag>, QList<TimerSession>>, StoreError> {
            auto links = readLinks(db);
            if (!links)
                return Unexpected{links.error()};
            auto sessions = fetchRecords<TimerSession>(db, kSelectTimerSessions);
            if (!sessions)
                return Unexpected{sessions.error()};
            return std::pair{std::move(links).value(), std::move(sessions).value()};
        });
    if (!linksAndSessions)
        return Unexpected{BackupError(linksAndSessions.error())};
    document.timeEntryTags = linksAndSessions->first;
    document.timerSessions = linksAndSessions->second;
    return document;
}

Expected<LegacyExport, BackupError> BackupService::loadLegacy() const
{
    // The tags are read first, grouped by entry in one query, and then joined onto each entry in
    // memory rather than queried per entry.
    const auto entryTags = passUp(m_dbQueue->read([](Database &db) { return readEntryTags(db); }));
    if (!entryTags)
        return Unexpected{entryTags.error()};
    const auto projects = passUp(m_projectRepository.list(true));
    if (!projects)
        return Unexpected{projects.error()};
    const auto entries = passUp(m_entryRepository.recent(std::nullopt));
    if (!entries)
        return Unexpected{entries.error()};

    LegacyExport document;
    // Projects and entries keep the order their repositories answered.
    document.projects.reserve(projects->size());
    for (const Project &project : projects.value())
        document.projects.append(legacyProject(project));
    document.entries.reserve(entries->size());
    for (const TimeEntry &entry : entries.value())
        document.entries.append(legacyEntry(entry, entryTags.value()));
    return document;
}

// Records are stored in a fixed order: projects, entries, tags, then links, sessions and settings.
// By the time the links are inserted, every entry and tag the document holds has been written.
Expected<void, BackupError> BackupService::merge(const DesktopBackup &document) const
{
    return passUp(m_dbQueue->write([&document](Database &db) -> Expected<void, StoreError> {
        // Built before any write, so the old cache size is restored on every return below.
        const MergePageCache cache(db);
        if (auto stored = upsertAll(db, document.projects); !stored)
            return stored;
        if (auto stored = upsertAll(db, document.timeEntries); !stored)
            return stored;
        if (auto stored = upsertAll(db, document.tags); !stored)
            return stored;
        for (const TimeEntryTag &link : document.timeEntryTags) {
            if (auto stored = insertLink(db, link.timeEntryID, link.tagID); !stored)
                return stored;
        }
        if (auto stored = upsertAll(db, document.timerSessions); !stored)
            return stored;
        // The settings go last, and their result is the result of the whole merge.
        return upsert(document.settings, db);
    }));
}

Expected<void, BackupError> BackupService::merge(const LegacyExport &document) const
{
    return passUp(m_dbQueue->write([&document](Database &db) -> Expected<void, StoreError> {
        const MergePageCache cache(db);
        // Read before any entry is upserted, so the entries written below cannot change the spans
        // that storedSpan finds.
        const auto spanRows = storedSpanRows(db);
        if (!spanRows)
            return Unexpected{spanRows.error()};
        // Holds only the projects of this document, added as each one is stored, because
        // entryFromLegacy checks an entry's project against this set alone.
        QSet<QString> knownProjects;
        for (const LegacyProject &legacy : document.projects) {
            const Project project = projectFromLegacy(legacy);
            if (auto stored = upsert(project, db); !stored)
                return stored;
            knownProjects.insert(project.id);
        }
        for (const LegacyEntry &legacy : document.entries) {
            const auto span = storedSpan(spanRows.value(), legacy.id);
            if (!span)
                return Unexpected{span.error()};
            const TimeEntry entry = entryFromLegacy(legacy, knownProjects, span.value());
            if (auto stored = upsert(entry, db); !stored)
                return stored;
            // Each tag is upserted once for every entry that carries it: a tag on three entries is
            // written three times, each time followed by that entry's link.
            for (const LegacyTag &legacyTag : legacy.tags.value_or(QList<LegacyTag>())) {
                const Tag tag = tagFromLegacy(legacyTag);
                if (auto stored = upsert(tag, db); !stored)
                    return stored;
                if (auto stored = insertLink(db, entry.id, tag.id); !stored)
                    return stored;
            }
        }
        return {};
    }));
}
