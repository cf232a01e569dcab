// A stand-in Hourvane web service for running the app end to end on one machine:
//   fake-hourvane-service --port 3000 --email me@example.com --password secret [--code 123456] [--entries 10000]
// It serves sample data from memory on 127.0.0.1 until it is stopped (Ctrl+C).

#include "FakeService/FakeHourvaneService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Written only by the signal handler and polled by main's sleep loop; volatile sig_atomic_t keeps
// that one write and read well defined across a signal.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// Entries spread back in time from now, a few hours apart, some with a
// project and a tag, as years of tracking leave them.
void addHistory(FakeHourvaneService& service, int count)
{
    const std::vector<FakeProject> projects = service.projects();
    const std::vector<FakeTag> tags = service.tags();
    const QDateTime now = service.now();
    for (int i = 0; i < count; ++i) {
        // Entry i sits (i + 4) × 5 hours before now: i = 0 lands 20 hours back and i = 1 lands 25
        // hours back, so no added entry is in the future.
        const QDateTime when = now.addSecs(-qint64(i + 4) * 5 * 3600);
        // Durations cycle through 16 steps of 450 s, from 900 s up to 7650 s; every third entry is
        // billable at 12000 cents and the rest carry no rate.
        FakeTimeEntry entry{.description = QStringLiteral("Past work %1").arg(i + 1),
                            .durationSeconds = 900 + (i % 16) * 450,
                            .billable = i % 3 == 0,
                            .hourlyRateCents = i % 3 == 0 ? 12000 : 0,
                            .occurredAt = when,
                            .createdAt = when};
        // Three of every four entries get a project, taken round-robin; with no projects, every
        // entry stays without one.
        if (!projects.empty() && i % 4 != 3)
            entry.projectId = projects[std::size_t(i) % projects.size()].id;
        // Even entries get one tag, moving on one tag per two entries, so i = 0 takes tags[0] and
        // i = 2 takes tags[1].
        if (!tags.empty() && i % 2 == 0)
            entry.tagIds = {tags[std::size_t(i / 2) % tags.size()].id};
        service.addTimeEntry(std::move(entry));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fake-hourvane-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves a stand-in Hourvane web service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("3000"));
    const QCommandLineOption emailOption(QStringLiteral("email"), QStringLiteral("E-mail address to sign in with."),
                                         QStringLiteral("email"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Password to sign in with."),
                                            QStringLiteral("password"));
    const QCommandLineOption codeOption(QStringLiteral("code"), QStringLiteral("Two-factor code the sign-in must carry."),
                                        QStringLiteral("code"));
    const QCommandLineOption entriesOption(QStringLiteral("entries"),
                                           QStringLiteral("Time entries to add to the sample data, for a user with "
                                                          "a long history."),
                                           QStringLiteral("count"), QStringLiteral("0"));
    parser.addOptions({portOption, emailOption, passwordOption, codeOption, entriesOption});
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    // Port 0 passes the range check and goes to the service as is; a non-number or out-of-range
    // value exits with status 2, kept apart from status 1 for a failed listen.
    if (!portOk || port < 0 || port > 65535) {
        err << "Invalid --port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    if (!parser.isSet(emailOption) || !parser.isSet(passwordOption)) {
        err << "--email and --password are required." << Qt::endl;
        return 2;
    }

    bool entriesOk = false;
    const int extraEntries = parser.value(entriesOption).toInt(&entriesOk);
    if (!entriesOk || extraEntries < 0) {
        err << "Invalid --entries: " << parser.value(entriesOption) << Qt::endl;
        return 2;
    }

    FakeHourvaneService service(port);
    if (!service.isListening()) {
        err << "Cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    // Only a --code that was given is passed on; otherwise seedSampleData receives nullopt.
    const std::optional<QString> code = parser.isSet(codeOption) ? std::optional(parser.value(codeOption)) : std::nullopt;
    service.seedSampleData(parser.value(emailOption), parser.value(passwordOption), code);
    // History is added after seeding because addHistory reads the seeded projects and tags.
    addHistory(service, extraEntries);

    QTextStream out(stdout);
    // The base URL goes to stdout on a line of its own, so a launching script can read where to
    // connect.
    out << service.baseUrl() << Qt::endl;

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // The main thread sleeps in 200 ms steps, so a stop is noticed within about that time and main
    // returns 0.
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}
