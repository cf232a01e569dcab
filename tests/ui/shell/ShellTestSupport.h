/*
 * Shared fixture for the shell tests: each test gets a temporary folder for a defaults file, a
 * fake service seeded with one account, and a model built over an in-memory database and
 * credential store that points at that service. A recording policy captures what the model asks of
 * the Dock icon. Tests call makeModel once the service holds what they need, then count recorded
 * requests to wait for or check what the model sent.
 */
#pragma once

#include "app/AppModel.h"
#include "app/DockIconPolicy.h"
#include "app/InMemoryCredentialStore.h"
#include "FakeService/FakeHourvaneService.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Records what the model asks of the Dock-icon policy.
class RecordingDockIconPolicy : public DockIconPolicy
{
public:
    enum class Call { regular, accessory, activate };

    void setActivationPolicy(ActivationPolicy policy) override
    {
        // Every policy other than accessory is recorded as regular.
        calls.push_back(policy == ActivationPolicy::accessory ? Call::accessory : Call::regular);
    }
    void activateIgnoringOtherApps() override { calls.push_back(Call::activate); }

    std::vector<Call> calls;
};

// A model over an in-memory database, a temporary defaults file and a token
// kept in memory, with the fake service running beside it.
class ShellTest : public ::testing::Test
{
protected:
    static constexpr const char *email = "ada@example.com";
    static constexpr const char *password = "correct horse";

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(service.isListening());
        service.seedSampleData(QString::fromLatin1(email), QString::fromLatin1(password));
    }

    QString defaultsPath() const { return m_folder.filePath(QStringLiteral("defaults.ini")); }

    // Values stored before the model starts, as a previous run would leave them.
    void storeDefault(const QString &key, const QVariant &value)
    {
        // Each call opens the file anew; QSettings writes the value out when it is destroyed at
        // the end of the call, so a model started later reads it.
        QSettings defaults(defaultsPath(), QSettings::IniFormat);
        defaults.setValue(key, value);
    }
    QVariant storedDefault(const QString &key) const
    {
        QSettings defaults(defaultsPath(), QSettings::IniFormat);
        return defaults.value(key);
    }

    AppModel &makeModel(std::optional<QString> storedToken = std::nullopt)
    {
        // Points the model at the fake service before it starts.
        storeDefault(QStringLiteral("apiBaseURL"), service.baseUrl());
        AppModelOptions options;
        options.inMemory = true;
        options.userDefaultsPath = defaultsPath();
        options.credentialStore = std::make_shared<InMemoryCredentialStore>(storedToken);
        options.dockIconPolicy = policy;
        // A 50 ms poll interval keeps waits for polled data short.
        options.pollInterval = std::chrono::milliseconds(50);
        auto created = AppModel::create(std::move(options));
        EXPECT_TRUE(created.hasValue());
        // A second call replaces and destroys any earlier model.
        model = std::move(created.value());
        return *model;
    }

    int requestCount(const QString &method, const QString &path) const
    {
        int count = 0;
        // The path matches by suffix, so a short tail such as "timer/start" counts whatever prefix
        // the base URL adds.
        for (const RecordedRequest &request : service.requests())
            count += (request.method == method && request.path.endsWith(path)) ? 1 : 0;
        return count;
    }

    FakeHourvaneService service;
    std::shared_ptr<RecordingDockIconPolicy> policy = std::make_shared<RecordingDockIconPolicy>();
    std::unique_ptr<AppModel> model;

private:
    QTemporaryDir m_folder;
};
