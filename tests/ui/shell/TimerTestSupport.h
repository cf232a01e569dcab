#pragma once

#include "ScopedTimeZone.h"

#include "app/AppModel.h"
#include "app/InMemoryCredentialStore.h"
#include "FakeService/FakeHourvaneService.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

// A model over an in-memory database and a temporary defaults file, pointed at
// the fake service. Nothing polls on its own (the poll waits an hour), so each
// test decides when the service's state reaches the model.
class TimerViewTest : public ::testing::Test
{
protected:
    static constexpr const char *token = "timer-token";

    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(service.isListening());
        service.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
        service.addUser({.email = QStringLiteral("ada@example.com"), .password = QStringLiteral("secret"),
                         .token = QString::fromLatin1(token)});
        service.addWorkspace({.name = QStringLiteral("Personal")});
    }

    // Signed in: start-up runs one full refresh, waited for here.
    AppModel &makeModel(bool signedIn = true)
    {
        {
            QSettings defaults(m_folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
            defaults.setValue(QStringLiteral("apiBaseURL"), service.baseUrl());
        }
        AppModelOptions options;
        options.inMemory = true;
        options.userDefaultsPath = m_folder.filePath(QStringLiteral("defaults.ini"));
        options.credentialStore = std::make_shared<InMemoryCredentialStore>(
            signedIn ? std::optional<QString>(QString::fromLatin1(token)) : std::nullopt);
        options.pollInterval = std::chrono::hours(1);
        auto created = AppModel::create(std::move(options));
        EXPECT_TRUE(created.hasValue());
        model = std::move(created.value());
        if (signedIn)
            waitForRefresh();
        return *model;
    }

    // Waits for a full refresh already under way to publish its last value.
    void waitForRefresh()
    {
        QSignalSpy settings(model.get(), &AppModel::appSettingsChanged);
        QTRY_VERIFY_WITH_TIMEOUT(settings.count() > 0, 10000);
        EXPECT_FALSE(model->errorMessage().has_value()) << model->errorMessage().value_or(QString()).toStdString();
    }

    // Brings the service's current state into the model.
    void refresh()
    {
        QSignalSpy settings(model.get(), &AppModel::appSettingsChanged);
        model->refreshCurrentMode();
        QTRY_VERIFY_WITH_TIMEOUT(settings.count() > 0, 10000);
        EXPECT_FALSE(model->errorMessage().has_value()) << model->errorMessage().value_or(QString()).toStdString();
    }

    void publishTimer(const FakeTimer &timer)
    {
        service.setTimer(timer);
        refresh();
    }

    int requestCount(const QString &method, const QString &path) const
    {
        int count = 0;
        for (const RecordedRequest &request : service.requests())
            count += (request.method == method && request.path.endsWith(path)) ? 1 : 0;
        return count;
    }

    std::optional<RecordedRequest> lastRequest(const QString &method, const QString &path) const
    {
        std::optional<RecordedRequest> found;
        for (const RecordedRequest &request : service.requests()) {
            if (request.method == method && request.path.endsWith(path))
                found = request;
        }
        return found;
    }

    FakeHourvaneService service;
    std::unique_ptr<AppModel> model;

private:
    QTemporaryDir m_folder;
};

// A hand-moved clock for the views.
struct ManualClock {
    QDateTime now;
    std::function<QDateTime()> reader()
    {
        return [this] { return now; };
    }
};
