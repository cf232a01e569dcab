#pragma once

#include "ScopedTimeZone.h"
#include "WaitUntil.h"

#include "FakeService/FakeHourvaneService.h"
#include "app/AppModel.h"
#include "app/InMemoryCredentialStore.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The default locale for one test, put back afterwards.
class ScopedLocale
{
public:
    explicit ScopedLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;

private:
    QLocale m_previous;
};

// A model in memory over the fake web service, with a user and a workspace.
// Seed the fake, then signIn(): the model's first full refresh publishes it.
class SeededModel
{
public:
    SeededModel()
    {
        fake.addUser({.email = email(), .password = password()});
        fake.addWorkspace({.name = QStringLiteral("Studio")});
        AppModelOptions options;
        options.inMemory = true;
        options.userDefaultsPath = m_folder.filePath(QStringLiteral("defaults.ini"));
        options.credentialStore = std::make_shared<InMemoryCredentialStore>();
        // Polls would race the tests' own refreshes.
        options.pollInterval = std::chrono::hours(1);
        auto created = AppModel::create(std::move(options));
        if (created.hasValue())
            model = std::move(created.value());
        if (model)
            QObject::connect(model.get(), &AppModel::appSettingsChanged, [this] { ++m_settingsPublished; });
    }

    static QString email() { return QStringLiteral("ada@example.com"); }
    static QString password() { return QStringLiteral("secret"); }

    // Signs in and waits for the first full refresh to publish everything.
    bool signIn()
    {
        if (!model)
            return false;
        model->setApiBaseURL(fake.baseUrl());
        return waitForRefresh([this] { model->connect(email(), password()); });
    }

    // Runs `start` and waits until the full refresh it leads to has published
    // the settings, the last thing a refresh publishes.
    bool waitForRefresh(const std::function<void()> &start)
    {
        const int before = m_settingsPublished;
        start();
        return waitUntil([&] { return m_settingsPublished > before; });
    }

    bool refresh()
    {
        return waitForRefresh([this] { model->refreshCurrentMode(); });
    }

    // The first recorded request with this method and path.
    std::optional<RecordedRequest> request(const QString &method, const QString &path) const
    {
        for (const RecordedRequest &recorded : fake.requests()) {
            if (recorded.method == method && recorded.path.endsWith(path))
                return recorded;
        }
        return std::nullopt;
    }

    FakeHourvaneService fake;
    std::unique_ptr<AppModel> model;

private:
    QTemporaryDir m_folder;
    int m_settingsPublished = 0;
};

// A local wall-clock time in the process's current zone, as the UTC instant.
inline QDateTime localTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime).toUTC();
}
