// A stand-in Hourvane web service for running the app end to end on one machine:
//   fake-hourvane-service --port 3000 --email me@example.com --password secret [--code 123456]
// It serves sample data from memory on 127.0.0.1 until it is stopped (Ctrl+C).

#include "FakeService/FakeHourvaneService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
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
    parser.addOptions({portOption, emailOption, passwordOption, codeOption});
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    if (!portOk || port < 0 || port > 65535) {
        err << "Invalid --port: " << parser.value(portOption) << Qt::endl;
        return 2;
    }
    if (!parser.isSet(emailOption) || !parser.isSet(passwordOption)) {
        err << "--email and --password are required." << Qt::endl;
        return 2;
    }

    FakeHourvaneService service(port);
    if (!service.isListening()) {
        err << "Cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    const std::optional<QString> code = parser.isSet(codeOption) ? std::optional(parser.value(codeOption)) : std::nullopt;
    service.seedSampleData(parser.value(emailOption), parser.value(passwordOption), code);

    QTextStream out(stdout);
    out << service.baseUrl() << Qt::endl;

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return 0;
}
