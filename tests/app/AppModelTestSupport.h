#pragma once

#include "WaitUntil.h"

#include "FakeService/FakeHourvaneService.h"
#include "app/AppModel.h"
#include "app/BackupPanels.h"
#include "app/DockIconPolicy.h"
#include "app/InMemoryCredentialStore.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Records what the model asks of the desktop instead of doing it.
class RecordingDockIconPolicy : public DockIconPolicy {
public:
    void setActivationPolicy(ActivationPolicy policy) override
    {
        calls.append(policy == ActivationPolicy::accessory ? QStringLiteral("accessory") : QStringLiteral("regular"));
    }
    void activateIgnoringOtherApps() override { calls.append(QStringLiteral("activate")); }

    QStringList calls;
};

// Answers each panel with the path it was given, or cancels when none.
class ScriptedBackupPanels : public BackupPanels {
public:
    std::optional<QString> chooseSaveFile(const QString &proposedFileName) override
    {
        proposedNames.append(proposedFileName);
        return savePath;
    }
    std::optional<QString> chooseOpenFile() override
    {
        ++openCount;
        return openPath;
    }

    std::optional<QString> savePath;
    std::optional<QString> openPath;
    QStringList proposedNames;
    int openCount = 0;
};

// Runs the event loop for a while, for checks that something does NOT happen.
inline void spinEventLoop(int milliseconds)
{
    waitUntil([] { return false; }, milliseconds);
}

// Lists the model's change signals in the order they fire.
class SignalLog {
public:
    explicit SignalLog(AppModel &model);
    QStringList names;

private:
    QObject m_context; // ends the connections with the log
};

// Watches the poll: it ends when it publishes the entries and begins when it
// writes the base URL back; polls overlap when more timer requests went out
// than polls ended.
class PollWatch {
public:
    PollWatch(AppModel &model, std::function<int()> timerRequests);
    int ended = 0;
    bool overlapped = false;
    qint64 shortestPauseMs = std::numeric_limits<qint64>::max();

private:
    std::function<int()> m_timerRequests;
    QElapsedTimer m_sinceEnd;
    QObject m_context; // ends the connections with the watch
};

// A model over a fake service, an in-memory database, a temporary settings
// file and in-memory credentials.
class AppModelFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Builds the model; the settings file is seeded first with `defaults`.
    AppModel &startModel(const QVariantMap &defaults = {}, std::optional<QString> storedToken = std::nullopt);
    // Seeds a user and signs the model in through the service; waits for the
    // first poll to be scheduled.
    AppModel &signedInModel();
    QVariant storedDefault(const QString &key) const;

    // "GET timer", "POST timer/start", ... in arrival order.
    QStringList requestLines() const;
    static QStringList linesOf(const std::vector<RecordedRequest> &requests);
    std::optional<RecordedRequest> lastRequest(const QString &line) const;
    int count(const QString &line) const { return int(requestLines().count(line)); }

    std::chrono::milliseconds pollInterval{40};
    // A database file instead of a private one in memory.
    std::optional<QString> databasePath;
    const QString email = QStringLiteral("ada@example.com");
    const QString password = QStringLiteral("correct horse");

    FakeHourvaneService service;
    QTemporaryDir folder;
    QString defaultsPath;
    std::shared_ptr<InMemoryCredentialStore> credentials;
    std::shared_ptr<RecordingDockIconPolicy> dock;
    std::shared_ptr<ScriptedBackupPanels> panels;
    std::unique_ptr<AppModel> model;
};
