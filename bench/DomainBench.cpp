/*
 * Benchmarks two pure domain operations on generated time entries: summarizing one week's
 * timesheet out of 100,000 entries, and parsing and mapping a JSON array of 10,000 entries.
 * makeEntries supplies the same deterministic data to both, and the JSON is built once from the
 * entries' own toJson before its timed loop, so only parsing and mapping are measured.
 */
#include "domain/JsonObjectReader.h"
#include "domain/TimeEntry.h"
#include "domain/TimesheetAggregator.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

const QDateTime weekMoment = QDateTime(QDate(2024, 6, 5), QTime(12, 0), Qt::UTC);

// Entries spread over three weeks around the measured one, over 40 projects
// and a share without a project.
QList<TimeEntry> makeEntries(int count)
{
    QList<TimeEntry> entries;
    entries.reserve(count);
    const QDateTime first = weekMoment.addDays(-10);
    for (int i = 0; i < count; ++i) {
        // Spreads the entries evenly over 21 days starting 10 days before weekMoment. The qint64
        // cast is needed because i·1,814,400 overflows int for large i. For example, with a count
        // of 100,000, entry 50,000 falls 907,200 s, or 10.5 days, after the first, which is half a
        // day after weekMoment.
        const QDateTime at = first.addSecs(qint64(i) * 21 * 86400 / count);
        entries.append(TimeEntry{
            .id = QString::number(i),
            .projectID = i % 9 == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("P%1").arg(i % 40)),
            .description = QStringLiteral("Work item %1").arg(i),
            .startedAt = at,
            .endedAt = at.addSecs(1800),
            .durationSeconds = 1800 + i % 600,
            .occurredAt = at,
            .billable = i % 3 != 0,
            .hourlyRateCents = 5000 + i % 7,
            .createdAt = at,
            .updatedAt = at,
        });
    }
    return entries;
}

void timesheetOfAWeek(benchmark::State &state)
{
    const QList<TimeEntry> entries = makeEntries(int(state.range(0)));
    const TimesheetAggregator aggregator;
    for (auto _ : state) {
        TimesheetSummary summary = aggregator.summarize(entries, weekMoment, WeekStart::monday);
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(timesheetOfAWeek)->Arg(100'000)->Unit(benchmark::kMillisecond);

void decodeTimeEntryArray(benchmark::State &state)
{
    QJsonArray array;
    for (const TimeEntry &entry : makeEntries(int(state.range(0))))
        array.append(entry.toJson());
    const QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Compact);

    for (auto _ : state) {
        const Expected<QJsonArray, DecodingError> parsed = JsonObjectReader::parseArray(json);
        JsonArrayReader reader(*parsed);
        QList<TimeEntry> entries = reader.mapObjects(&TimeEntry::read);
        if (reader.failed() || entries.size() != state.range(0))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(decodeTimeEntryArray)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
