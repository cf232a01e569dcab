/*
 * Benchmarks how the client reads time-entry replies and how long its round trips to an in-process
 * fake service take, using Google Benchmark. entriesReply builds compact JSON reply bodies and
 * body() varies them. Each body is decoded twice: once by TimeEntriesReply::decode and once by the
 * general envelope decoder followed by conversion to domain records, so both paths are measured on
 * identical input. The network benchmarks first create the one shared QCoreApplication, then run
 * its event loop until the client's futures finish. pollCycle also reports process CPU time and
 * resident memory; the memory counters come from /proc and read 0 where that file is absent.
 */
#include "FakeService/FakeHourvaneService.h"
#include "api/HourvaneAPIClient.h"
#include "api/ServiceObjects.h"
#include "api/TimeEntriesReply.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Creates the process's single QCoreApplication on first call and returns it afterwards. argc and
// argv are static because QCoreApplication keeps referring to them for its whole lifetime. Only
// the benchmarks that run the event loop call this.
QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "ApiBench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Builds {"data":{"time_entries":[...]}} with count entries. Entry i gets id i+1, description
// "Entry i", billable on even i, project_id i % 7 and duration 1800 + i. For example, count 3
// gives ids 1, 2, 3, billable true, false, true and projects 0, 1, 2. firstDescription replaces
// only entry 0's description, and only when it is non-null: the default QString() is null and
// leaves "Entry 0", while an empty but non-null string would blank it.
QByteArray entriesReply(int count, const QString &firstDescription = QString())
{
    const QString date = QStringLiteral("2026-03-05T14:07:09.250Z");
    const QJsonObject tag{{QStringLiteral("id"), 4},
                          {QStringLiteral("name"), QStringLiteral("deep work")},
                          {QStringLiteral("color"), QStringLiteral("#64748B")},
                          {QStringLiteral("created_at"), date},
                          {QStringLiteral("updated_at"), date}};
    // Every entry carries the same single tag, so tag decoding is part of each entry's cost.
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        entries.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                   {QStringLiteral("description"),
                                    i == 0 && !firstDescription.isNull() ? firstDescription : QStringLiteral("Entry %1").arg(i)},
                                   {QStringLiteral("billable"), i % 2 == 0},
                                   {QStringLiteral("tags"), QJsonArray{tag}},
                                   {QStringLiteral("duration_seconds"), 1800 + i},
                                   {QStringLiteral("hourly_rate_cents"), 9000},
                                   {QStringLiteral("occurred_at"), date},
                                   {QStringLiteral("project_id"), i % 7},
                                   {QStringLiteral("created_at"), date},
                                   {QStringLiteral("updated_at"), date}});
    }
    const QJsonObject root{{QStringLiteral("data"), QJsonObject{{QStringLiteral("time_entries"), entries}}}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The bodies the entries reader is measured on: the usual reply; one whose
// descriptions are accented, written as raw UTF-8 and written with escapes
// as services that keep their JSON ASCII do; and two replies whose entries
// list is empty but whose member the reader skips holds 400,000 short
// non-ASCII strings, written once as escapes and once as raw UTF-8; and two
// replies of one entry whose description is a million accented letters, as
// escapes and as raw UTF-8.
enum class Body { ascii, accented, accentedEscapes, skippedEscapes, skippedUTF8, longEscapes, longUTF8 };

// The replacements search for the opening quote together with "Entry ". This anchors them to the
// start of a description value, so only descriptions are rewritten and each keeps its number
// suffix.
QByteArray body(Body kind)
{
    switch (kind) {
    case Body::ascii:
        return entriesReply(10000);
    case Body::accented: {
        QByteArray reply = entriesReply(10000);
        return reply.replace("\"Entry ", "\"Café Zoë – entry ");
    }
    case Body::accentedEscapes: {
        QByteArray reply = entriesReply(10000);
        return reply.replace("\"Entry ", R"("Caf\u00e9 Zo\u00eb \u2013 entry )");
    }
    // Each item is the text plus one comma, so the reserve holds the whole list with one comma to
    // spare. The "meta" member comes before "data", so a reader has to pass over all 400,000 items
    // before it reaches the empty entries list.
    case Body::skippedEscapes:
    case Body::skippedUTF8: {
        const QByteArray text = kind == Body::skippedEscapes ? QByteArray("\"\\u00e9\"") : QByteArray("\"\xC3\xA9\"");
        QByteArray list;
        list.reserve(400000 * (text.size() + 1));
        for (int i = 0; i < 400000; ++i) {
            if (i > 0)
                list.append(',');
            list.append(text);
        }
        return R"({"meta":[)" + list + R"(],"data":{"time_entries":[]}})";
    }
    // entriesReply(1) holds exactly one description, "Entry 0", so the quoted match replaces just
    // that value with a million repeats of the letter, quotes included.
    case Body::longEscapes:
    case Body::longUTF8: {
        const QByteArray letter = kind == Body::longEscapes ? QByteArray("\\u00e9") : QByteArray("\xC3\xA9");
        return entriesReply(1).replace("\"Entry 0\"", '"' + letter.repeated(1000000) + '"');
    }
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return {};
}

// Must agree with body(): the skipped bodies have an empty list, the long ones one entry, and the
// rest 10,000 entries. Both decode benchmarks compare against this count to confirm that a run
// decoded everything.
qsizetype expectedCount(Body kind)
{
    switch (kind) {
    case Body::skippedEscapes:
    case Body::skippedUTF8:
        return 0;
    case Body::longEscapes:
    case Body::longUTF8:
        return 1;
    default:
        return 10000;
    }
}

// What the client does with the reply.
void decodeEntries(benchmark::State &state, Body kind)
{
    // The reply is built once, outside the timed loop. A reply that TimeEntriesReply::read refuses
    // is reported as an error instead of being measured, so that each timing reflects the path
    // this benchmark names.
    const QByteArray reply = body(kind);
    if (!TimeEntriesReply::read(reply)) {
        state.SkipWithError("the single pass does not take this reply");
        return;
    }
    for (auto _ : state) {
        Expected<QList<TimeEntry>, DecodingError> records = TimeEntriesReply::decode(reply);
        if (!records.hasValue() || records.value().size() != expectedCount(kind)) {
            state.SkipWithError("the reply did not decode");
            return;
        }
        benchmark::DoNotOptimize(records);
    }
    // Throughput is the reply size times the number of iterations, which makes the two decoders
    // comparable in bytes per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.size());
}

// The general decoder alone, through a JSON document, as a reply it does not
// take as it is still goes.
void decodeEntriesThroughDocument(benchmark::State &state, Body kind)
{
    const QByteArray reply = body(kind);
    for (auto _ : state) {
        Expected<EntriesPayload, DecodingError> payload = decodeEnvelope<EntriesPayload>(reply);
        if (!payload.hasValue() || payload.value().timeEntries.size() != expectedCount(kind)) {
            state.SkipWithError("the reply did not decode");
            return;
        }
        // The conversion to domain records is timed too, so both benchmarks end with the same
        // QList<TimeEntry>.
        QList<TimeEntry> records;
        records.reserve(payload.value().timeEntries.size());
        for (const APIEntry &entry : payload.value().timeEntries)
            records.append(entry.domain());
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.size());
}

// Every body is registered under both decoders with the same name suffix, so their results appear
// side by side.
BENCHMARK_CAPTURE(decodeEntries, tenThousand, Body::ascii)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntriesThroughDocument, tenThousand, Body::ascii)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntries, tenThousandAccented, Body::accented)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntriesThroughDocument, tenThousandAccented, Body::accented)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntries, tenThousandAccentedEscapes, Body::accentedEscapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntriesThroughDocument, tenThousandAccentedEscapes, Body::accentedEscapes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntries, skippedEscapes, Body::skippedEscapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntriesThroughDocument, skippedEscapes, Body::skippedEscapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntries, skippedUTF8, Body::skippedUTF8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntriesThroughDocument, skippedUTF8, Body::skippedUTF8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntries, longEscapes, Body::longEscapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntriesThroughDocument, longEscapes, Body::longEscapes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntries, longUTF8, Body::longUTF8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEntriesThroughDocument, longUTF8, Body::longUTF8)->Unit(benchmark::kMillisecond);

// Times one full timer request through the client, the local transfer and the fake service.
// WaitForMoreEvents lets the loop block until the reply arrives instead of spinning.
void timerRoundTrip(benchmark::State &state)
{
    application();
    FakeHourvaneService service;
    const FakeUser user = service.addUser({.email = QStringLiteral("ada@example.com"), .password = QStringLiteral("pw")});
    HourvaneAPIClient client(QUrl(service.baseUrl()), user.token);
    for (auto _ : state) {
        const auto future = client.timer();
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!future.result().hasValue()) {
            state.SkipWithError("the request failed");
            return;
        }
    }
}
BENCHMARK(timerRoundTrip)->Unit(benchmark::kMicrosecond);

// Adds user and system CPU time for the whole process, which covers the fake service's threads as
// well. Seconds and microseconds are summed separately and then combined. For example, user 1 s
// 600,000 µs and system 0 s 500,000 µs give 1 + 1.1 = 2.1 s.
double processCPUSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A line of /proc/self/status, in MiB.
double statusMiB(const char *field)
{
    // Returns 0 when the file cannot be opened or the field is missing, so on systems without
    // /proc the counters read 0 rather than failing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line looks like "VmRSS:   12345 kB". Cutting off the field name, trimming and taking the
    // first word gives 12345 kB, which divided by 1024 is about 12.06 MiB.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Starts the high-water mark of the resident memory afresh.
void resetPeakMemory()
{
    // Writing 5 to clear_refs resets the kernel's peak resident size (VmHWM). If the open fails,
    // the peak covers the whole life of the process instead.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// One poll as the app runs it every 2 seconds: the timer and the entries
// requested together, the timer published, then the entries, which the
// timer panel compares with the list it shows. The fake service holds a
// running timer and answers the entries with a prepared body, so that its
// own share of the process's time stays small. range(0): entries; range(1):
// 1 when every poll brings a changed list.
void pollCycle(benchmark::State &state)
{
    application();
    const int count = int(state.range(0));
    const bool changing = state.range(1) != 0;
    FakeHourvaneService service;
    const FakeUser user = service.addUser({.email = QStringLiteral("ada@example.com"), .password = QStringLiteral("pw")});
    service.setTimer({.description = QStringLiteral("Writing"), .running = true});
    // The two bodies differ only in entry 0's description, so a changed poll differs by one field
    // in an otherwise equal list.
    const QByteArray bodies[] = {entriesReply(count), entriesReply(count, QStringLiteral("Entry 0, edited"))};
    HourvaneAPIClient client(QUrl(service.baseUrl()), user.token);

    QList<TimeEntry> published;
    std::optional<QList<TimeEntry>> shown;
    int changes = 0;
    qint64 poll = 0;
    auto pollOnce = [&] {
        // Clearing first keeps scripts from piling up across polls, so each poll is answered by
        // the body chosen for it.
        service.clearScripts();
        service.scriptReply(QStringLiteral("GET"), QStringLiteral("time_entries"),
                            {.body = bodies[changing ? poll % 2 : 0], .times = -1});
        ++poll;
        // Both requests are issued before waiting, so they are in flight together, as in the app's
        // poll.
        auto timer = client.timer();
        auto entries = client.timeEntries();
        while (!timer.isFinished() || !entries.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!timer.result().hasValue() || !entries.result().hasValue())
            return false;
        const TimerSession session = timer.result().value();
        benchmark::DoNotOptimize(session);
        published = entries.result().value();
        // shown starts empty, so the first successful poll always counts as a change.
        if (!shown || *shown != published) {
            shown = published;
            ++changes;
        }
        return true;
    };

    // The first poll decodes whatever comes; the ones measured follow it.
    if (!pollOnce()) {
        state.SkipWithError("the poll failed");
        return;
    }
    // Memory and CPU baselines are taken after the warm-up poll, so its first decode is left out
    // of the figures.
    const double rssBefore = statusMiB("VmRSS:");
    resetPeakMemory();
    const double cpuBefore = processCPUSeconds();
    // Resetting after the warm-up makes lists_shown count only measured polls. With changing 0
    // every poll matches and the count stays 0. With changing 1 the warm-up used body 0 and each
    // of the 100 polls alternates, so it reaches 100.
    changes = 0;
    for (auto _ : state) {
        if (!pollOnce()) {
            state.SkipWithError("the poll failed");
            return;
        }
    }
    const double cpu = processCPUSeconds() - cpuBefore;
    // For example, 0.5 s of process CPU over 100 polls gives 5 ms per poll.
    state.counters["cpu_ms_per_poll"] = 1000.0 * cpu / double(state.iterations());
    state.counters["rss_before_MiB"] = rssBefore;
    state.counters["peak_rss_MiB"] = statusMiB("VmHWM:");
    state.counters["rss_after_MiB"] = statusMiB("VmRSS:");
    state.counters["lists_shown"] = changes;
}
BENCHMARK(pollCycle)
    ->ArgNames({"entries", "changing"})
    ->Args({3, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

} // namespace
