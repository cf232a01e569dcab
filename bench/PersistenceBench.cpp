/*
 * Measures SQLite time-entry storage: writing 100,000 entries in one write into a fresh migrated
 * database, listing all of them, and listing the 200 most recent. The entries are generated once
 * and cached by entries(). Each BenchDatabase owns its own temporary folder, so benchmarks never
 * share a file.
 */
#include "persistence/AppDatabase.h"
#include "persistence/RecordRows.h"
#include "persistence/SQLiteTimeEntryRepository.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kEntries = 100000;

QList<TimeEntry> makeEntries()
{
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
    QList<TimeEntry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const QDateTime occurred = start.addSecs(qint64(i) * 600);
        // Each entry gets its id from newRecordID, and the cached list reuses those ids in every
        // database filled from it.
        entries.append(TimeEntry{.id = newRecordID(),
                                 .projectID = std::nullopt,
                                 .description = QStringLiteral("Entry %1").arg(i),
                                 .startedAt = occurred,
                                 .endedAt = occurred.addSecs(540),
                                 .durationSeconds = 540,
                                 .occurredAt = occurred,
                                 .billable = (i % 3) == 0,
                                 .hourlyRateCents = 9000,
                                 .createdAt = occurred,
                                 .updatedAt = occurred});
    }
    return entries;
}

const QList<TimeEntry> &entries()
{
    // Built once on first use and shared, so generating the entries is never timed.
    static const QList<TimeEntry> made = makeEntries();
    return made;
}

// A migrated database file in a temporary folder of its own.
struct BenchDatabase {
    // Declared before queue, so the folder exists when the database is opened and is removed only
    // after the queue is released.
    QTemporaryDir folder;
    std::shared_ptr<LocalDatabaseQueue> queue;

    BenchDatabase()
    {
        auto opened = AppDatabase::open(folder.filePath(QStringLiteral("hourvane.sqlite")));
        if (!opened)
            std::abort();
        queue = opened.value().dbQueue();
    }

    void fill()
    {
        // All entries go through one write call, and the first failed upsert's error ends the
        // write and aborts the run.
        auto written = queue->write([](Database &db) -> Expected<void, StoreError> {
            for (const TimeEntry &entry : entries()) {
                if (auto stored = upsert(entry, db); !stored)
                    return stored;
            }
            return {};
        });
        if (!written)
            std::abort();
    }
};

void BM_UpsertEntriesInOneWrite(benchmark::State &state)
{
    // Building the cached entries here keeps their generation out of the first timed iteration.
    entries();
    for (auto _ : state) {
        state.PauseTiming();
        // Creating and destroying the database are paused, so each of the three iterations times
        // only the fill of a new, empty file.
        auto database = std::make_unique<BenchDatabase>();
        state.ResumeTiming();
        database->fill();
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_UpsertEntriesInOneWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListAllEntries(benchmark::State &state)
{
    BenchDatabase database;
    database.fill();
    SQLiteTimeEntryRepository repository(database.queue);
    for (auto _ : state) {
        // A limit of nullopt lists every entry, so the result must hold all 100,000. Any other
        // size aborts the run.
        auto listed = repository.recent(std::nullopt);
        if (!listed || listed.value().size() != kEntries)
            std::abort();
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ListAllEntries)->Unit(benchmark::kMillisecond);

void BM_Recent200(benchmark::State &state)
{
    BenchDatabase database;
    database.fill();
    SQLiteTimeEntryRepository repository(database.queue);
    for (auto _ : state) {
        auto listed = repository.recent(200);
        if (!listed || listed.value().size() != 200)
            std::abort();
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_Recent200)->Unit(benchmark::kMicrosecond);

} // namespace
