/*
 * Test helpers for AppModel: SignalLog and PollWatch listen to the model's signals through their
 * own context object, and AppModelFixture builds models. Each model is built from a temporary
 * defaults file, the shared fake stores and the fake service. startModel writes the defaults
 * before AppModel::create so the model reads them at start; signedInModel adds sample data and a
 * sign-in on top. The request helpers turn the fake's records into "METHOD path" lines, with
 * "/api/v1/" stripped, which the tests compare.
 */
#include "AppModelTestSupport.h"

// record builds one appending lambda per name. Connecting through m_context ties every connection
// to this log's lifetime, not the model's.
SignalLog::SignalLog(AppModel &model)
{
    const auto record = [this](const char *name) { return [this, name] { names.append(QString::fromLatin1(name)); }; };
    QObject::connect(&model, &AppModel::projectListChanged, &m_context, record("projectList"));
    QObject::connect(&model, &AppModel::entryListChanged, &m_context, record("entryList"));
    QObject::connect(&model, &AppModel::tagListChanged, &m_context, record("tagList"));
    QObject::connect(&model, &AppModel::timerSessionChanged, &m_context, record("timerSession"));
    QObject::connect(&model, &AppModel::appSettingsChanged, &m_context, record("appSettings"));
    QObject::connect(&model, &AppModel::apiBaseURLChanged, &m_context, record("apiBaseURL"));
    QObject::connect(&model, &AppModel::apiTokenChanged, &m_context, record("apiToken"));
    QObject::connect(&model, &AppModel::apiEmailChanged, &m_context, record("apiEmail"));
    QObject::connect(&model, &AppModel::apiWorkspaceIDChanged, &m_context, record("apiWorkspaceID"));
    QObject::connect(&model, &AppModel::apiWorkspacesChanged, &m_context, record("apiWorkspaces"));
    QObject::connect(&model, &AppModel::syncModeChanged, &m_context, record("syncMode"));
    QObject::connect(&model, &AppModel::errorMessageChanged, &m_context, record("errorMessage"));
    QObject::connect(&model, &AppModel::hideDockIconChanged, &m_context, record("hideDockIcon"));
}

// overlapped stays true once set: if more timer requests exist than ended polls when a poll ends
// (for example 3 requests at the 2nd end), a poll began before the last one ended.
PollWatch::PollWatch(AppModel &model, std::function<int()> timerRequests)
    : m_timerRequests(std::move(timerRequests))
{
    QObject::connect(&model, &AppModel::entryListChanged, &m_context, [this] {
        ++ended;
        overlapped = overlapped || m_timerRequests() > ended;
        m_sinceEnd.start();
    });
    // The first apiBaseURLChanged after an end is taken as the next poll's start; none is measured
    // before the first end, since the timer is invalid until then.
    QObject::connect(&model, &AppModel::apiBaseURLChanged, &m_context, [this] {
        if (m_sinceEnd.isValid())
            shortestPauseMs = std::min(shortestPauseMs, m_sinceEnd.elapsed());
    });
}

// Each test gets new stores and a new defaults path inside its own temporary folder.
void AppModelFixture::SetUp()
{
    ASSERT_TRUE(service.isListening());
    ASSERT_TRUE(folder.isValid());
    defaultsPath = folder.filePath(QStringLiteral("defaults.ini"));
    credentials = std::make_shared<InMemoryCredentialStore>();
    dock = std::make_shared<RecordingDockIconPolicy>();
    panels = std::make_shared<ScriptedBackupPanels>();
}

// The inner scope destroys the QSettings so its writes reach the file before AppModel::create
// reads it. apiBaseURL is written first, so a default can override it, and an invalid default
// removes its key.
AppModel &AppModelFixture::startModel(const QVariantMap &defaults, std::optional<QString> storedToken)
{
    {
        QSettings settings(defaultsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("apiBaseURL"), service.baseUrl());
        for (auto it = defaults.begin(); it != defaults.end(); ++it) {
            if (it.value().isValid())
                settings.setValue(it.key(), it.value());
            else
                settings.remove(it.key());
        }
    }
    if (storedToken)
        credentials->writeToken(*storedToken);
    AppModelOptions options;
    // Without a databasePath the model runs on an in-memory database.
    options.inMemory = !databasePath.has_value();
    options.databasePath = databasePath;
    options.userDefaultsPath = defaultsPath;
    options.credentialStore = credentials;
    options.dockIconPolicy = dock;
    options.backupPanels = panels;
    options.pollInterval = pollInterval;
    auto created = AppModel::create(options);
    EXPECT_TRUE(created.hasValue());
    model = std::move(created).value();
    return *model;
}

// Waits for errorMessage, the last signal of the refresh after sign-in, so the returned model is
// signed in with its data loaded.
AppModel &AppModelFixture::signedInModel()
{
    service.seedSampleData(email, password);
    AppModel &m = startModel();
    SignalLog log(m);
    m.connect(email, password);
    EXPECT_TRUE(waitUntil([&] { return log.names.contains(QStringLiteral("errorMessage")); }));
    EXPECT_TRUE(m.isAuthenticated());
    EXPECT_EQ(m.errorMessage(), std::nullopt);
    return m;
}

// Opens the file anew on every call so it sees what the model wrote; a missing key gives an
// invalid QVariant.
QVariant AppModelFixture::storedDefault(const QString &key) const
{
    return QSettings(defaultsPath, QSettings::IniFormat).value(key);
}

QStringList AppModelFixture::requestLines() const
{
    return linesOf(service.requests());
}

// For example, a GET of "/api/v1/projects" becomes "GET projects"; a path without the prefix is
// kept as it is.
QStringList AppModelFixture::linesOf(const std::vector<RecordedRequest> &requests)
{
    QStringList lines;
    const QString prefix = QStringLiteral("/api/v1/");
    for (const RecordedRequest &request : requests) {
        const QString path = request.path.startsWith(prefix) ? request.path.mid(prefix.size()) : request.path;
        lines.append(request.method + QLatin1Char(' ') + path);
    }
    return lines;
}

std::optional<RecordedRequest> AppModelFixture::lastRequest(const QString &line) const
{
    // One snapshot: the poll may add requests while this looks.
    const auto requests = service.requests();
    const QStringList lines = linesOf(requests);
    // Searching from the end returns the latest match; lines and requests share indices because
    // each request adds exactly one line.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i] == line)
            return requests[size_t(i)];
    }
    return std::nullopt;
}
