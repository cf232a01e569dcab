#include "FakeService/FakeHourvaneService.h"
#include "api/HourvaneAPIClient.h"
#include "api/ServiceObjects.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

QCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "ApiBench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

QByteArray entriesReply(int count)
{
    const QString date = QStringLiteral("2026-03-05T14:07:09.250Z");
    const QJsonObject tag{{QStringLiteral("id"), 4},
                          {QStringLiteral("name"), QStringLiteral("deep work")},
                          {QStringLiteral("color"), QStringLiteral("#64748B")},
                          {QStringLiteral("created_at"), date},
                          {QStringLiteral("updated_at"), date}};
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        entries.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                   {QStringLiteral("description"), QStringLiteral("Entry %1").arg(i)},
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

void decodeTenThousandEntries(benchmark::State &state)
{
    const QByteArray body = entriesReply(10000);
    for (auto _ : state) {
        Expected<EntriesPayload, DecodingError> payload = decodeEnvelope<EntriesPayload>(body);
        if (!payload.hasValue()) {
            state.SkipWithError("the reply did not decode");
            return;
        }
        QList<TimeEntry> records;
        records.reserve(payload.value().timeEntries.size());
        for (const APIEntry &entry : payload.value().timeEntries)
            records.append(entry.domain());
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
BENCHMARK(decodeTenThousandEntries)->Unit(benchmark::kMillisecond);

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

} // namespace
