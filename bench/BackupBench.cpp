// Export and merge of a large database in both file formats: 1,000 projects,
// 100,000 time entries, every fourth entry carrying one of 50 tags.
#include "backup/BackupService.h"
#include "persistence/AppDatabase.h"
#include "persistence/RecordRows.h"
#include "persistence/SQLiteProjectRepository.h"
#include "persistence/SQLiteSettingsRepository.h"
#include "persistence/SQLiteTagRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// With these numbers, every fourth entry is tagged, which gives 25,000 tag links spread over the
// 50 tags.
constexpr int kProjects = 1'000;
constexpr int kEntries = 100'000;
constexpr int kTags = 50;
constexpr int kTaggedEvery = 4;

// Holds one database and the repositories and backup service built on its queue. Members are
// destroyed in reverse order, so the service, which holds references to the repositories, goes
// before them and the queue goes last.
struct Store {
    std::shared_ptr<LocalDatabaseQueue> queue;
    std::unique_ptr<SQLiteProjectRepository> projects;
    std::unique_ptr<SQLiteTimeEntryRepository> entries;
    std::unique_ptr<SQLiteTagRepository> tags;
    std::unique_ptr<SQLiteSettingsRepository> settings;
    std::unique_ptr<BackupService> service;

    explicit Store(const QString &path)
    {
        auto database = AppDatabase::open(path);
        // Aborting stops the run, because none of the benchmarks can measure anything without a
        // database.
        if (!database)
            std::abort();
        queue = database->dbQueue();
        projects = std::make_unique<SQLiteProjectRepository>(queue);
        entries = std::make_unique<SQLiteTimeEntryRepository>(queue);
        tags = std::make_unique<SQLiteTagRepository>(queue);
        settings = std::make_unique<SQLiteSettingsRepository>(queue);
        service = std::make_unique<BackupService>(queue, *projects, *entries, *tags, *settings);
    }
};

void fill(Store &store)
{
    const QDateTime start = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
    // Everything is written in a single write call, and the first failing step's error is returned
    // out of it. Projects 0, 10, 20 and so on get the optional timestamp; the others get none.
    const auto filled = store.queue->write([&](Database &db) -> Expected<void, StoreError> {
        for (int i = 0; i < kProjects; ++i) {
            const Project project{QStringLiteral("P-%1").arg(i), QStringLiteral("Project %1").arg(i),
                                  QStringLiteral("#AABBCC"), i % 10 == 0 ? std::optional(start) : std::nullopt,
                                  start, start};
            if (auto stored = upsert(project, db); !stored)
                return stored;
        }
        for (int i = 0; i < kTags; ++i) {
            if (auto stored = upsert(Tag{QStringLiteral("T-%1").arg(i), QStringLiteral("Tag %1").arg(i),
                                         QStringLiteral("#112233"), start, start},
                                     db);
                !stored)
                return stored;
        }
        // Entry i starts at 600·i seconds after the start, lasts 600 seconds and belongs to
        // project i % 1000. For example, entry 1,005 belongs to P-5.
        for (int i = 0; i < kEntries; ++i) {
            const QDateTime at = start.addSecs(qint64(i) * 600);
            const TimeEntry entry{.id = QStringLiteral("E-%1").arg(i),
                                  .projectID = QStringLiteral("P-%1").arg(i % kProjects),
                                  .description = QStringLiteral("Work item %1 / review").arg(i),
                                  .startedAt = at,
                                  .endedAt = at.addSecs(600),
                                  .durationSeconds = 600,
                                  .occurredAt = at,
                                  .billable = i % 2 == 0,
                                  .hourlyRateCents = 9000,
                                  .createdAt = at,
                                  .updatedAt = at};
            if (auto stored = upsert(entry, db); !stored)
                return stored;
            // The link row is inserted only after its entry is stored. Entry 8 links to T-8 and
            // entry 52 to T-2.
            if (i % kTaggedEvery == 0) {
                if (auto linked = runStatement(
                        db, QStringLiteral("INSERT INTO time_entry_tags (time_entry_id, tag_id) VALUES (?, ?)"),
                        {entry.id, QStringLiteral("T-%1").arg(i % kTags)});
                    !linked)
                    return linked;
            }
        }
        return {};
    });
    if (!filled)
        std::abort();
}

// One filled database shared by the export benchmarks and as the source of
// the documents that the merge benchmarks read.
Store &filledStore()
{
    // Both statics are built on the first call. The folder is declared first, so it is destroyed
    // after the store that keeps its file open. The Store is moved out of the lambda, and its
    // repositories live behind unique_ptrs, so the service's references to them remain valid after
    // the move.
    static QTemporaryDir folder;
    static Store store = [] {
        Store made(folder.filePath(QStringLiteral("filled.sqlite")));
        fill(made);
        return made;
    }();
    return store;
}

void exportBackup(benchmark::State &state)
{
    Store &store = filledStore();
    for (auto _ : state) {
        auto bytes = store.service->exportBackup();
        if (!bytes)
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(bytes);
    }
}

void exportLegacy(benchmark::State &state)
{
    Store &store = filledStore();
    for (auto _ : state) {
        auto bytes = store.service->exportLegacy();
        if (!bytes)
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(bytes);
    }
}

// Merges the document into a new, empty database file each time.
void mergeInto(benchmark::State &state, const QByteArray &document)
{
    // Each round gets a differently named file in this folder, so every restore starts from an
    // empty database. The folder and its files are removed when the benchmark ends.
    QTemporaryDir folder;
    int round = 0;
    for (auto _ : state) {
        // Opening and closing the target are paused, so only the restore itself is timed.
        state.PauseTiming();
        auto target = std::make_unique<Store>(folder.filePath(QStringLiteral("target-%1.sqlite").arg(round++)));
        state.ResumeTiming();
        if (!target->service->restore(document))
            state.SkipWithError("merge failed");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(document.size());
}

void mergeBackup(benchmark::State &state)
{
    // The document is exported once, before measuring, so export time is not counted in the merge.
    mergeInto(state, filledStore().service->exportBackup().value());
}

void mergeLegacy(benchmark::State &state)
{
    mergeInto(state, filledStore().service->exportLegacy().value());
}

} // namespace

BENCHMARK(exportBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(exportLegacy)->Unit(benchmark::kMillisecond);
BENCHMARK(mergeBackup)->Unit(benchmark::kMillisecond);
BENCHMARK(mergeLegacy)->Unit(benchmark::kMillisecond);
