/*
 * Holds the state the interface shows (projects, entries, tags, timer session, settings, sign-in
 * fields and the error message) and fills it from a remote service through an API client. A local
 * SQLite database backs backup export, backup import and the local reload. start() must run once
 * after construction, which create() does: it opens the database, builds the repositories, reads
 * stored preferences and asks the credential store for the token. Each remote operation captures
 * the sign-in generation, and its continuations publish only while that generation is still
 * current; endSignInTasks() raises the generation, cancels tracked requests and stops polling.
 * After a full refresh succeeds, a single-shot timer polls the timer and entries again and again.
 */
#include "app/AppModel.h"

#include "api/APIError.h"
#include "api/HourvaneAPIClient.h"
#include "app/KeychainCredentialStore.h"
#include "backup/BackupService.h"
#include "domain/DurationFormatter.h"
#include "domain/RecordID.h"
#include "domain/TimesheetAggregator.h"
#include "persistence/AppDatabase.h"
#include "persistence/SQLiteProjectRepository.h"
#include "persistence/SQLiteSettingsRepository.h"
#include "persistence/SQLiteTagRepository.h"
#include "persistence/SQLiteTimeEntryRepository.h"
#include "persistence/SQLiteTimerRepository.h"
#include "persistence/TimerEngine.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

namespace {

// Keys in the preferences file. apiTokenKey is only ever removed here, never written, so the token
// lives in the credential store alone.
const QString apiBaseURLKey = QStringLiteral("apiBaseURL");
const QString apiTokenKey = QStringLiteral("apiToken");
const QString apiEmailKey = QStringLiteral("apiEmail");
const QString apiWorkspaceIDKey = QStringLiteral("apiWorkspaceID");

// Upper bound on how many entries the local reload in refresh() asks the repository for.
constexpr qint64 recentEntryLimit = 200;

QDateTime now()
{
    // Every timestamp the model makes is in UTC.
    return QDateTime::currentDateTimeUtc();
}

// A default session stamped with the current time; used at construction and again on sign-out.
TimerSession idleTimerSession()
{
    TimerSession session;
    session.updatedAt = now();
    return session;
}

// A base URL text the user typed counts only when it reads as a URL as a
// whole; a lenient parse would turn stray characters into a different address.
std::optional<QUrl> parsedURL(const QString &text)
{
    // Empty text selects nothing, even before any parse is tried.
    if (text.isEmpty())
        return std::nullopt;
    // StrictMode makes QUrl report invalid characters and bad percent-encoding as invalid instead
    // of repairing them.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// The settings file keeps numbers as text, so a whole number written as text
// is what an integer looks like there; anything else selects nothing.
std::optional<qint64> storedWorkspaceID(const QVariant &value)
{
    // No stored value at all, or a null one, means no workspace is selected.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Each integer type goes through toLongLong; an unsigned value beyond qint64's range fails ok
    // and gives none.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qint64 id = value.toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        // The self-comparison catches NaN, the ±9.2e18 bounds keep the cast inside qint64, and the
        // round trip refuses fractions: 42.0 gives 42, but 42.5 casts to 42, and 42.0 != 42.5, so
        // it gives none.
        if (number != number || number < -9.2e18 || number > 9.2e18 || number != static_cast<double>(static_cast<qint64>(number)))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    case QMetaType::QString: {
        bool ok = false;
        // Base 10 only, so "42" gives 42 while "0x2A" or "abc" fail ok and give none.
        const qint64 id = value.toString().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    default:
        // Booleans, lists and any other type select no workspace.
        return std::nullopt;
    }
}

// Ids the service made are its integers in decimal; everything else is ours.
bool isServiceEntryID(const QString &id)
{
    // An empty id is not the service's, so it is created rather than updated. "48213" counts; "a1"
    // and "-1" do not, since 'a' and '-' fall outside the digits.
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

// Members are destroyed in reverse order of declaration, so the engine and the backup service go
// before the repositories they hold, and the repositories go before the database whose queue they
// share. The timer repository is shared because TimerEngine holds it as well.
struct AppModel::Services {
    DurationFormatter durationFormatter;
    TimesheetAggregator timesheetAggregator;
    std::optional<AppDatabase> database;
    std::unique_ptr<SQLiteProjectRepository> projects;
    std::unique_ptr<SQLiteTimeEntryRepository> entries;
    std::unique_ptr<SQLiteTagRepository> tags;
    std::shared_ptr<SQLiteTimerRepository> timer;
    std::unique_ptr<SQLiteSettingsRepository> settings;
    std::unique_ptr<BackupService> backup;
    std::unique_ptr<TimerEngine> timerEngine;
};

// The error side of every Task. performAsync() shows an error it carries and shows nothing when it
// is empty.
struct AppModel::TaskFailure {
    // None when the sign-in the task started under has ended: nothing is shown.
    std::optional<AppError> error;
};

namespace {

// Only a request still waiting is cancelled. Qt 6.4 walks a finished
// future's continuation chain on cancel() even when the continuation's own
// state is already gone, so a finished future is left alone.
template <typename T>
void cancelIfWaiting(QFuture<T> &future)
{
    if (!future.isFinished())
        future.cancel();
}

// Wraps a value in an already finished future, so answers known at once have the same Task type as
// answers still waiting on a reply.
template <typename Outcome>
QFuture<Outcome> readyOutcome(Outcome outcome)
{
    return QtFuture::makeReadyFuture<Outcome>(std::move(outcome));
}

} // namespace

AppModel::Task AppModel::succeeded()
{
    // A finished Task holding a default Outcome. This is the success value that the chains below
    // start from and return.
    return readyOutcome(Outcome());
}

AppModel::Task AppModel::failed(const AppError &error)
{
    // Failure that performAsync() turns into the visible error message.
    return readyOutcome(Outcome(Unexpected{TaskFailure{error}}));
}

AppModel::Task AppModel::abandoned()
{
    // Failure with no error: the outcome is dropped and the current error message stays as it was.
    return readyOutcome(Outcome(Unexpected{TaskFailure{std::nullopt}}));
}

template <typename T, typename E, typename Next>
AppModel::Task AppModel::continueWith(quint64 generation, QFuture<Expected<T, E>> future, Next next)
{
    // Continued on the thread that completes the request, which is the model's:
    // the client completes every request on its own thread. A context object
    // is not used because Qt 6.4 asserts when one is gone before the reply.
    QPointer<AppModel> self(this);
    // The continuation itself returns a Task, so then() yields a future of a future; unwrap()
    // flattens that to one Task, which finishes when the inner one does.
    return future
        .then(QtFuture::Launch::Sync,
              [self, generation, next = std::move(next)](Expected<T, E> result) mutable -> Task {
                  // If the model is gone or another sign-in has begun, the reply is dropped
                  // without publishing anything.
                  if (!self || generation != self->m_signInGeneration)
                      return abandoned();
                  if (!result.hasValue())
                      return failed(AppError(result.error()));
                  // For a request with no value, next takes no arguments.
                  if constexpr (std::is_void_v<T>)
                      return next();
                  else
                      return next(std::move(result).value());
              })
        .unwrap();
}

template <typename F>
auto AppModel::onOutcome(Task task, F f)
{
    QPointer<AppModel> self(this);
    // f runs synchronously when the task finishes, and only while the model exists. When f returns
    // an outcome and the model is gone, the chain ends as abandoned.
    return task.then(QtFuture::Launch::Sync, [self, f = std::move(f)](Outcome outcome) mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<F &, Outcome>>) {
            if (self)
                f(std::move(outcome));
        } else {
            return self ? f(std::move(outcome)) : Outcome(Unexpected{TaskFailure{std::nullopt}});
        }
    });
}

AppModel::Task AppModel::refreshThenPoll(quint64 generation)
{
    // The full refresh comes first, and polling starts only after it succeeds and only if the same
    // sign-in is still current. The outcome passes through unchanged so the caller can show it.
    return onOutcome(refreshRemote(generation), [this, generation](Outcome outcome) {
        if (outcome.hasValue() && generation == m_signInGeneration)
            startRemoteSyncLoop();
        return outcome;
    });
}

template <typename T>
QFuture<T> AppModel::track(QFuture<T> future)
{
    // Finished futures are pruned first, so the list stays bounded by the requests still pending;
    // storing them as QFuture<void> lets abortRequestsInFlight() cancel requests of any result
    // type.
    m_inFlight.removeIf([](const QFuture<void> &pending) { return pending.isFinished(); });
    m_inFlight.append(QFuture<void>(future));
    return future;
}

QString AppModel::hideDockIconKey()
{
    return QStringLiteral("hideDockIcon");
}

Expected<std::unique_ptr<AppModel>, AppStartupError> AppModel::create(AppModelOptions options)
{
    // The constructor cannot fail but start() can; on failure the unique_ptr destroys the
    // half-started model.
    std::unique_ptr<AppModel> model(new AppModel(std::move(options)));
    if (auto started = model->start(); !started.hasValue())
        return Unexpected{started.error()};
    return model;
}

std::unique_ptr<AppModel> AppModel::createOrExit(AppModelOptions options,
                                                 const std::function<void(const QString &)> &showCritical)
{
    // On failure the message goes to stderr and, when a callback is given, to a dialog; the
    // process then exits with status 1, so a caller always gets a model back.
    auto model = create(std::move(options));
    if (model.hasValue())
        return std::move(model).value();
    const QString message = model.error().description();
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (showCritical)
        showCritical(message);
    std::exit(1);
}

AppModel::AppModel(AppModelOptions options)
    : m_options(std::move(options))
    , m_services(std::make_unique<Services>())
    , m_timerSession(idleTimerSession())
    , m_apiBaseURL(HourvaneAPIClient::defaultBaseURL().toString(QUrl::FullyEncoded))
{
    // Tests can inject a credential store; without one, the platform keychain store is used.
    if (!m_options.credentialStore)
        m_options.credentialStore = std::make_shared<KeychainCredentialStore>();
    // Single-shot: runScheduledPoll() arms the timer again only after each poll ends, so two polls
    // never overlap.
    m_pollTimer.setSingleShot(true);
    m_pollTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_pollTimer, &QTimer::timeout, this, &AppModel::runScheduledPoll);
}

AppModel::~AppModel()
{
    // Replies still on their way must not reach a model that is going: the
    // client goes first, while everything its last replies look at still exists.
    endSignInTasks();
    m_apiClient.reset();
}

Expected<void, AppStartupError> AppModel::start()
{
    // Turns any lower-layer error with a description into the start-up error.
    auto failure = [](const auto &error) { return Unexpected{AppStartupError{error.description()}}; };

    // An explicit path means an INI file at that path; otherwise the platform's usual preferences
    // store under the application's own names.
    if (m_options.userDefaultsPath)
        m_userDefaults = std::make_unique<QSettings>(*m_options.userDefaultsPath, QSettings::IniFormat);
    else
        m_userDefaults = std::make_unique<QSettings>(QStringLiteral("Hourvane"), QStringLiteral("Hourvane"));
    // An older run may have left a token in the clear; it goes before anything
    // reads the file, and even when the rest of start-up fails.
    if (m_userDefaults->contains(apiTokenKey)) {
        m_userDefaults->remove(apiTokenKey);
        m_userDefaults->sync();
    }

    std::optional<QString> path = m_options.databasePath;
    // An in-memory database needs no path. Otherwise the explicit path is used, or the default
    // path, and a failure to find the default ends start-up.
    if (!m_options.inMemory && !path) {
        auto defaultPath = AppDatabase::defaultPath();
        if (!defaultPath.hasValue())
            return failure(defaultPath.error());
        path = defaultPath.value();
    }
    auto database = m_options.inMemory ? AppDatabase::openInMemory(true) : AppDatabase::open(*path);
    if (!database.hasValue())
        return failure(database.error());
    // The database must be in place before the repositories take its queue.
    m_services->database = std::move(database).value();

    const auto &queue = m_services->database->dbQueue();
    m_services->projects = std::make_unique<SQLiteProjectRepository>(queue);
    m_services->entries = std::make_unique<SQLiteTimeEntryRepository>(queue);
    m_services->tags = std::make_unique<SQLiteTagRepository>(queue);
    m_services->timer = std::make_shared<SQLiteTimerRepository>(queue);
    m_services->settings = std::make_unique<SQLiteSettingsRepository>(queue);
    // The backup service takes the repositories by reference, so it must not outlive them; the
    // member order in Services ensures that.
    m_services->backup = std::make_unique<BackupService>(queue, *m_services->projects, *m_services->entries, *m_services->tags, *m_services->settings);
    m_services->timerEngine = std::make_unique<TimerEngine>(m_services->timer);

    // Start-up values go straight into storage: nobody observes the model yet.
    const QVariant storedBaseURL = m_userDefaults->value(apiBaseURLKey);
    // The stored text is published as it is, even when it is not a URL. The client then falls back
    // to the default address, and configureAPI() refuses the text at the first remote operation.
    const QString baseURL = storedBaseURL.isValid() ? storedBaseURL.toString() : m_apiBaseURL;
    m_hideDockIcon = m_userDefaults->value(hideDockIconKey(), false).toBool();
    m_apiBaseURL = baseURL;
    m_apiEmail = m_userDefaults->value(apiEmailKey, QString()).toString();
    m_apiWorkspaceID = storedWorkspaceID(m_userDefaults->value(apiWorkspaceIDKey));
    m_syncMode = SyncMode::remote;

    // The client starts with no token; the token comes later from the credential store.
    m_apiClient = std::make_unique<HourvaneAPIClient>(parsedURL(baseURL).value_or(HourvaneAPIClient::defaultBaseURL()),
                                                      std::nullopt, m_apiWorkspaceID);

    // The locally stored settings are published until a refresh replaces them with the service's.
    auto settings = m_services->settings->load();
    if (!settings.hasValue())
        return failure(settings.error());
    m_appSettings = settings.value();

    applyActivationPolicy();

    // The token comes from the secret store; a store in memory answers at once,
    // the desktop's secret service a moment later. Either way it is published
    // the same way, so nothing depends on when the answer comes.
    const quint64 generation = m_signInGeneration;
    // The credential store may answer after the model is gone; the guard then drops the answer.
    QPointer<AppModel> self(this);
    m_options.credentialStore->readToken([self, generation](std::optional<QString> token) {
        if (!self)
            return;
        // A sign-in or sign-out made while the store was answering wins over it.
        if (self->m_signInGeneration == generation)
            self->adoptStoredToken(token.value_or(QString()));
        // The flag is set and the signal emitted even when the token was empty or not adopted, so
        // anything waiting learns that the read is over.
        self->m_storedTokenRead = true;
        emit self->storedTokenRead();
    });
    return {};
}

void AppModel::adoptStoredToken(const QString &token)
{
    // No stored token: the model stays signed out and sends no request.
    if (token.isEmpty())
        return;
    setApiToken(token);
    m_apiClient->setToken(token);
    // A stored token triggers a full refresh followed by polling, with errors shown like any other
    // operation's.
    performAsync([this](quint64 generation) { return refreshThenPoll(generation); });
}

// --- Published state ---

void AppModel::setProjectList(const QList<Project> &value)
{
    // Each setter stores the value and emits its signal even when the value has not changed.
    m_projectList = value;
    emit projectListChanged();
}

void AppModel::setEntryList(const QList<TimeEntry> &value)
{
    m_entryList = value;
    emit entryListChanged();
}

void AppModel::setTagList(const QList<Tag> &value)
{
    m_tagList = value;
    emit tagListChanged();
}

void AppModel::setTimerSession(const TimerSession &value)
{
    m_timerSession = value;
    emit timerSessionChanged();
}

void AppModel::setAppSettings(const AppSettings &value)
{
    m_appSettings = value;
    emit appSettingsChanged();
}

void AppModel::setApiBaseURL(const QString &text)
{
    m_apiBaseURL = text;
    emit apiBaseURLChanged();
}

void AppModel::setApiToken(const QString &value)
{
    m_apiToken = value;
    emit apiTokenChanged();
}

void AppModel::setApiEmail(const QString &value)
{
    m_apiEmail = value;
    emit apiEmailChanged();
}

void AppModel::setApiWorkspaceID(std::optional<qint64> value)
{
    m_apiWorkspaceID = value;
    emit apiWorkspaceIDChanged();
}

void AppModel::setApiWorkspaces(const QList<APIWorkspace> &value)
{
    m_apiWorkspaces = value;
    emit apiWorkspacesChanged();
}

void AppModel::setSyncMode(SyncMode value)
{
    m_syncMode = value;
    emit syncModeChanged();
}

void AppModel::setErrorMessage(const std::optional<QString> &message)
{
    m_errorMessage = message;
    emit errorMessageChanged();
}

void AppModel::setHideDockIcon(bool hide)
{
    m_hideDockIcon = hide;
    emit hideDockIconChanged();
    // The choice is written and synced at once, then applied to the dock.
    m_userDefaults->setValue(hideDockIconKey(), hide);
    m_userDefaults->sync();
    applyActivationPolicy();
}

const DurationFormatter &AppModel::durationFormatter() const
{
    return m_services->durationFormatter;
}

const TimesheetAggregator &AppModel::timesheetAggregator() const
{
    return m_services->timesheetAggregator;
}

void AppModel::applyActivationPolicy()
{
    const auto &policy = m_options.dockIconPolicy;
    // Without an injected policy the dock is left alone. Hiding makes the app an accessory;
    // showing makes it regular and brings it to the front.
    if (!policy)
        return;
    if (m_hideDockIcon) {
        policy->setActivationPolicy(DockIconPolicy::ActivationPolicy::accessory);
    } else {
        policy->setActivationPolicy(DockIconPolicy::ActivationPolicy::regular);
        policy->activateIgnoringOtherApps();
    }
}

// --- Sign-in state ---

Expected<void, AppError> AppModel::configureAPI()
{
    // Runs before each remote operation, so an edited base URL takes effect there. Text that does
    // not parse strictly ends the operation with an error.
    const auto url = parsedURL(m_apiBaseURL);
    if (!url)
        return Unexpected{AppError(APIError::server(QStringLiteral("Invalid API base URL")))};
    const QUrl normalized = HourvaneAPIClient::normalizedBaseURL(*url);
    // The normalized form replaces what the user typed, and the client gets the whole connection.
    // An empty token is passed as none.
    setApiBaseURL(normalized.toString(QUrl::FullyEncoded));
    APIConnection connection;
    connection.baseURL = normalized;
    connection.token = m_apiToken.isEmpty() ? std::nullopt : std::optional<QString>(m_apiToken);
    connection.workspaceID = m_apiWorkspaceID;
    m_apiClient->setConnection(connection);
    return {};
}

void AppModel::persistAPISettings()
{
    // Every sign-in field is written in one sync. A missing workspace is removed rather than left
    // stale for the next start.
    m_userDefaults->setValue(apiBaseURLKey, m_apiBaseURL);
    // The token belongs in the secret store only; never leave one in the clear.
    m_userDefaults->remove(apiTokenKey);
    // The token goes to the store whatever it is, including the empty one written on sign-out.
    m_options.credentialStore->writeToken(m_apiToken);
    m_userDefaults->setValue(apiEmailKey, m_apiEmail);
    if (m_apiWorkspaceID)
        m_userDefaults->setValue(apiWorkspaceIDKey, *m_apiWorkspaceID);
    else
        m_userDefaults->remove(apiWorkspaceIDKey);
    m_userDefaults->sync();
}

void AppModel::performAsync(const std::function<Task(quint64 generation)> &operation)
{
    // The generation is read before the operation runs, so the operation and its outcome both
    // belong to the sign-in current at the call. An outcome that arrives after a newer sign-in has
    // begun is ignored.
    const quint64 generation = m_signInGeneration;
    onOutcome(operation(generation), [this, generation](Outcome outcome) {
        if (generation != m_signInGeneration)
            return;
        if (outcome.hasValue())
            setErrorMessage(std::nullopt);
        else if (outcome.error().error)
            setErrorMessage(outcome.error().error->description());
    });
}

void AppModel::abortRequestsInFlight()
{
    // Cancelled first, so that the aborted replies reach no continuation;
    // then the transfers stop now rather than when the service answers.
    const auto pending = std::exchange(m_inFlight, {});
    for (QFuture<void> future : pending)
        cancelIfWaiting(future);
    if (m_apiClient)
        m_apiClient->abortAllRequests();
}

void AppModel::endSignInTasks()
{
    // The generation is raised first, so any continuation that runs while requests are being
    // cancelled or aborted already sees the new value and publishes nothing.
    ++m_signInGeneration;
    abortRequestsInFlight();
    stopRemoteSyncLoop();
}

// --- Sign-in, refresh, polling ---

void AppModel::connect(const QString &email, const QString &password, const std::optional<QString> &code)
{
    // Whatever the previous sign-in still had in flight, its poll included,
    // must not land in this one.
    endSignInTasks();
    performAsync([this, email, password, code](quint64 generation) -> Task {
        // Inside the operation, a bad base URL is reported as this sign-in's error through
        // performAsync().
        if (auto configured = configureAPI(); !configured.hasValue())
            return failed(configured.error());
        // The login is tracked, so a later sign-in or sign-out cancels it. On success the token
        // and email are published and persisted before the full refresh starts.
        return continueWith(generation, track(m_apiClient->login(email, password, code)),
                            [this, email, generation](APIAuthSession session) -> Task {
                                setApiToken(session.token);
                                setApiEmail(email);
                                setSyncMode(SyncMode::remote);
                                persistAPISettings();
                                return refreshThenPoll(generation);
                            });
    });
}

template <typename T>
AppModel::Task AppModel::publishAfter(Task previous, quint64 generation, QFuture<Expected<T, APIClientError>> reply,
                                      void (AppModel::*publish)(const T &))
{
    QPointer<AppModel> self(this);
    // Waits for the previous step; a failure or abandonment there passes through unchanged and
    // this reply is never published. Chaining the steps this way fixes the order of publication.
    return previous
        .then(QtFuture::Launch::Sync,
              [self, generation, reply, publish](Outcome outcome) -> Task {
                  if (!self)
                      return abandoned();
                  if (!outcome.hasValue())
                      return readyOutcome(std::move(outcome));
                  // The raw pointer is taken only after the check, and continueWith() checks again
                  // through its own guard before the publish call runs.
                  AppModel *model = self.data();
                  return model->continueWith(generation, reply, [model, publish](T value) {
                      (model->*publish)(value);
                      return succeeded();
                  });
              })
        .unwrap();
}

void AppModel::publishWorkspaces(const QList<APIWorkspace> &workspaces)
{
    setApiWorkspaces(workspaces);
    // The first workspace is chosen only when none is selected; an empty list leaves the selection
    // as none.
    if (!m_apiWorkspaceID && !workspaces.isEmpty()) {
        setApiWorkspaceID(workspaces.first().id);
        m_apiClient->setWorkspaceID(m_apiWorkspaceID);
        persistAPISettings();
    }
}

// Fetches the workspaces first, then the five lists; a failure at any step ends the refresh with
// that step's error.
AppModel::Task AppModel::refreshRemote(quint64 generation)
{
    if (auto configured = configureAPI(); !configured.hasValue())
        return failed(configured.error());
    return continueWith(generation, track(m_apiClient->workspaces()), [this, generation](QList<APIWorkspace> workspaces) {
        publishWorkspaces(workspaces);
        // All five go out together, after the workspace choice so each carries
        // it; they are published in this order whatever order the replies
        // arrive in, and the first failure cancels those still waiting.
        auto projects = track(m_apiClient->projects());
        auto entries = track(m_apiClient->timeEntries());
        auto tags = track(m_apiClient->tags());
        auto timer = track(m_apiClient->timer());
        auto settings = track(m_apiClient->settings());
        // The chain starts from a success, so the projects wait only for their own reply.
        Task published = publishAfter(succeeded(), generation, projects, &AppModel::setProjectList);
        published = publishAfter(published, generation, entries, &AppModel::setEntryList);
        published = publishAfter(published, generation, tags, &AppModel::setTagList);
        published = publishAfter(published, generation, timer, &AppModel::setTimerSession);
        published = publishAfter(published, generation, settings, &AppModel::setAppSettings);
        return onOutcome(published, [projects, entries, tags, timer, settings](Outcome outcome) mutable {
            // Only a failed or abandoned chain cancels; on success every request has already
            // finished.
            if (!outcome.hasValue()) {
                cancelIfWaiting(projects);
                cancelIfWaiting(entries);
                cancelIfWaiting(tags);
                cancelIfWaiting(timer);
                cancelIfWaiting(settings);
            }
            return outcome;
        });
    });
}

void AppModel::refreshCurrentMode()
{
    // Signed out: polling stops and a prompt replaces any earlier message.
    if (!isAuthenticated()) {
        stopRemoteSyncLoop();
        setErrorMessage(QStringLiteral("Sign in to connect to Hourvane."));
        return;
    }
    performAsync([this](quint64 generation) { return refreshThenPoll(generation); });
}

void AppModel::startRemoteSyncLoop()
{
    // The flag stops a second call from restarting the timer while a loop is already running.
    if (!isAuthenticated() || m_pollRunning)
        return;
    m_pollRunning = true;
    m_pollTimer.start(m_options.pollInterval);
}

void AppModel::stopRemoteSyncLoop()
{
    m_pollRunning = false;
    // Raising the loop number keeps the armNext of a poll still in flight from arming the timer
    // again, even if a new loop starts before that poll ends.
    ++m_pollLoop;
    m_pollTimer.stop();
}

void AppModel::runScheduledPoll()
{
    // A timeout that arrives after a stop does nothing.
    if (!m_pollRunning)
        return;
    const quint64 loop = m_pollLoop;
    // The next poll is timed from the end of this one, however long it took.
    auto armNext = [this, loop] {
        if (m_pollRunning && loop == m_pollLoop)
            m_pollTimer.start(m_options.pollInterval);
    };
    // armNext runs after success and failure alike, so a failed poll still schedules the next one.
    // A poll's errors do not go through performAsync(), so they never change the error message.
    onOutcome(refreshRemoteTimerAndEntries(m_signInGeneration), [armNext](Outcome) { armNext(); });
}

AppModel::Task AppModel::refreshRemoteTimerAndEntries(quint64 generation)
{
    if (auto configured = configureAPI(); !configured.hasValue())
        return failed(configured.error());
    // Both requests go out together. The timer is published first and the entries after it,
    // whatever order the replies arrive in.
    auto timer = track(m_apiClient->timer());
    auto entries = track(m_apiClient->timeEntries());
    Task published = continueWith(generation, timer, [=, this](TimerSession value) {
        setTimerSession(value);
        return continueWith(generation, entries, [this](QList<TimeEntry> value) {
            setEntryList(value);
            return succeeded();
        });
    });
    // If the timer step fails, the entries request still waiting is cancelled.
    return onOutcome(published, [entries](Outcome outcome) mutable {
        if (!outcome.hasValue())
            cancelIfWaiting(entries);
        return outcome;
    });
}

void AppModel::disconnectRemote()
{
    // Replies to this sign-in that are still on their way publish nothing.
    endSignInTasks();
    // The fields are cleared before persistAPISettings(), so it writes an empty token and email
    // and removes the stored workspace.
    setApiToken(QString());
    setApiEmail(QString());
    setApiWorkspaceID(std::nullopt);
    setApiWorkspaces({});
    setSyncMode(SyncMode::remote);
    setProjectList({});
    setEntryList({});
    setTagList({});
    setTimerSession(idleTimerSession());
    persistAPISettings();
    m_apiClient->setToken(std::nullopt);
    m_apiClient->setWorkspaceID(std::nullopt);
}

void AppModel::selectWorkspace(std::optional<qint64> workspaceID)
{
    // Signed in, this leads to a full refresh under the new workspace. Selecting none makes
    // publishWorkspaces() choose the first workspace again on that refresh.
    setApiWorkspaceID(workspaceID);
    persistAPISettings();
    m_apiClient->setWorkspaceID(workspaceID);
    refreshCurrentMode();
}

// --- Operations on the service ---

void AppModel::runSignedIn(const QString &signedOutMessage, const std::function<Task(quint64 generation)> &operation)
{
    // The check happens before anything is sent, and the given message replaces the current error
    // message.
    if (!isAuthenticated()) {
        setErrorMessage(signedOutMessage);
        return;
    }
    performAsync([this, operation](quint64 generation) -> Task {
        if (auto configured = configureAPI(); !configured.hasValue())
            return failed(configured.error());
        return operation(generation);
    });
}

template <typename T, typename Publish>
AppModel::Task AppModel::timerRequest(quint64 generation, QFuture<Expected<T, APIClientError>> request,
                                      Publish publish, bool reloadEntries)
{
    // publish maps the reply to the session to show. When reloadEntries is true, the entry list is
    // fetched only after the session is published.
    return continueWith(generation, track(request), [=, this](T reply) -> Task {
        setTimerSession(publish(reply));
        if (!reloadEntries)
            return succeeded();
        return continueWith(generation, track(m_apiClient->timeEntries()), [this](QList<TimeEntry> value) {
            setEntryList(value);
            return succeeded();
        });
    });
}

namespace {

// For requests whose reply is already the session itself.
const auto sessionItself = [](const TimerSession &session) { return session; };

} // namespace

void AppModel::startTimer(const std::optional<QString> &projectID, const QString &description)
{
    runSignedIn(QStringLiteral("Sign in before starting a timer."), [=, this](quint64 generation) {
        return timerRequest(generation, m_apiClient->startTimer(projectID, description), sessionItself, true);
    });
}

void AppModel::pauseTimer()
{
    runSignedIn(QStringLiteral("Sign in before pausing a timer."), [this](quint64 generation) {
        return timerRequest(generation, m_apiClient->pauseTimer(), sessionItself, false);
    });
}

void AppModel::resumeTimer(const std::optional<QString> &projectID, const QString &description)
{
    // Checked here so the message names resuming rather than starting.
    if (!isAuthenticated()) {
        setErrorMessage(QStringLiteral("Sign in before resuming a timer."));
        return;
    }
    // The service resumes a paused timer through its start request.
    startTimer(projectID, description);
}

void AppModel::saveTimer()
{
    // The saved entry reaches the list only through the service's own list.
    runSignedIn(QStringLiteral("Sign in before saving a timer."), [this](quint64 generation) {
        return timerRequest(generation, m_apiClient->saveTimer(),
                            [](const TimerSaveResult &result) { return result.timer; }, true);
    });
}

void AppModel::resetTimer()
{
    runSignedIn(QStringLiteral("Sign in before resetting a timer."), [this](quint64 generation) {
        return timerRequest(generation, m_apiClient->resetTimer(), sessionItself, false);
    });
}

template <typename T>
AppModel::Task AppModel::writeThenRefresh(quint64 generation, QFuture<Expected<T, APIClientError>> write)
{
    // The service's answer is dropped: the lists change only through the refresh.
    if constexpr (std::is_void_v<T>)
        return continueWith(generation, track(write), [this, generation]() { return refreshRemote(generation); });
    else
        return continueWith(generation, track(write), [this, generation](T) { return refreshRemote(generation); });
}

namespace {

const QString projectsInPortal = QStringLiteral("Project management is handled in the web portal.");

} // namespace

void AppModel::createProject(const QString &name, const QString &colorHex)
{
    const QDateTime time = now();
    // An empty name becomes "Untitled Project". The record gets a new id and the current time for
    // both stamps; a signed-out user gets the portal message.
    const Project project = Project::make({.id = newRecordID(),
                                           .name = name.isEmpty() ? QStringLiteral("Untitled Project") : name,
                                           .colorHex = colorHex,
                                           .archivedAt = std::nullopt,
                                           .createdAt = time,
                                           .updatedAt = time});
    runSignedIn(projectsInPortal, [this, project](quint64 generation) {
        return writeThenRefresh(generation, m_apiClient->create(project));
    });
}

void AppModel::setProjectArchived(const Project &project, bool archived)
{
    Project changed = project;
    const QDateTime time = now();
    // Archiving stamps the current time; unarchiving clears the stamp. updatedAt moves either way.
    changed.archivedAt = archived ? std::optional<QDateTime>(time) : std::nullopt;
    changed.updatedAt = time;
    runSignedIn(projectsInPortal, [this, changed](quint64 generation) {
        return writeThenRefresh(generation, m_apiClient->update(changed));
    });
}

void AppModel::saveEntry(const TimeEntry &entry)
{
    // Only an id the service made names an entry to update; an empty or
    // foreign id would otherwise patch the collection or another path.
    runSignedIn(QStringLiteral("Sign in before saving entries."), [this, entry](quint64 generation) {
        // For example, "48213" is updated, while an id from newRecordID() or an empty one is
        // created.
        return isServiceEntryID(entry.id) ? writeThenRefresh(generation, m_apiClient->update(entry))
                                          : writeThenRefresh(generation, m_apiClient->create(entry));
    });
}

void AppModel::createEntry(const TimeEntry &entry)
{
    // Identical to saveEntry(), so an entry that carries a service id is updated rather than
    // created again.
    saveEntry(entry);
}

void AppModel::deleteEntry(const QString &id)
{
    runSignedIn(QStringLiteral("Entry management is handled in the web portal."), [this, id](quint64 generation) {
        return writeThenRefresh(generation, m_apiClient->deleteEntry(id));
    });
}

void AppModel::save(const AppSettings &settings)
{
    // Signed out, the settings are only published; nothing here stores them.
    if (!isAuthenticated()) {
        setAppSettings(settings);
        return;
    }
    runSignedIn(QString(), [this, settings](quint64 generation) {
        return continueWith(generation, track(m_apiClient->update(settings)), [this](AppSettings answer) {
            setAppSettings(answer);
            return succeeded();
        });
    });
}

// --- Backup files ---

namespace {

Expected<void, AppError> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    // Written beside the target and renamed over it, so a failed write leaves
    // the previous file as it was.
    QSaveFile file(path);
    // A short write counts as failure. Without commit() the QSaveFile discards its temporary file,
    // so the target is untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return Unexpected{AppError(QStringLiteral("The file “%1” couldn’t be saved: %2").arg(path, file.errorString()))};
    }
    return {};
}

Expected<QByteArray, AppError> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unexpected{AppError(QStringLiteral("The file “%1” couldn’t be opened: %2").arg(path, file.errorString()))};
    QByteArray bytes = file.readAll();
    // An error partway through readAll() is reported rather than returning partial bytes as a
    // success.
    if (file.error() != QFileDevice::NoError)
        return Unexpected{AppError(QStringLiteral("The file “%1” couldn’t be read: %2").arg(path, file.errorString()))};
    return bytes;
}

} // namespace

void AppModel::exportBackupWithPanel(bool legacy)
{
    // Without injected panels, or when the user cancels the panel, nothing happens and no message
    // changes.
    if (!m_options.backupPanels)
        return;
    const auto path = m_options.backupPanels->chooseSaveFile(legacy ? QStringLiteral("hourvane-legacy-export.json")
                                                                    : QStringLiteral("hourvane-backup.json"));
    if (!path)
        return;
    // Exporting changes nothing in the database, so the published state (the
    // service's data) stays as it is: no reload from the local database.
    auto bytes = legacy ? m_services->backup->exportLegacy() : m_services->backup->exportBackup(now());
    if (!bytes.hasValue()) {
        // The backup error is converted to the message shown.
        setErrorMessage(AppError(bytes.error()).description());
        return;
    }
    auto written = writeWholeFile(*path, bytes.value());
    if (!written.hasValue()) {
        setErrorMessage(written.error().description());
        return;
    }
    setErrorMessage(std::nullopt);
}

void AppModel::importBackupWithPanel()
{
    if (!m_options.backupPanels)
        return;
    const auto path = m_options.backupPanels->chooseOpenFile();
    if (!path)
        return;
    // Capturing path by reference is fine here because perform() runs the operation before it
    // returns.
    perform([this, &path]() -> Expected<void, AppError> {
        auto bytes = readWholeFile(*path);
        if (!bytes.hasValue())
            return Unexpected{bytes.error()};
        // After a successful restore, perform() reloads the lists from the local database,
        // replacing the service's data on display.
        auto restored = m_services->backup->restore(bytes.value());
        if (!restored.hasValue())
            return Unexpected{AppError(restored.error())};
        return {};
    });
}

// The synchronous counterpart of performAsync(): the operation first, then the local reload, and
// the first failure becomes the message.
void AppModel::perform(const std::function<Expected<void, AppError>()> &operation)
{
    auto done = operation();
    if (!done.hasValue()) {
        setErrorMessage(done.error().description());
        return;
    }
    auto refreshed = refresh();
    if (!refreshed.hasValue()) {
        setErrorMessage(refreshed.error().description());
        return;
    }
    setErrorMessage(std::nullopt);
}

Expected<void, AppError> AppModel::refresh()
{
    // Each read is published as soon as it is in; the first failure ends the reload.
    std::optional<AppError> failure;
    const auto publish = [this, &failure](const auto &read, auto set) {
        if (failure)
            return;
        auto result = read();
        if (result.hasValue())
            (this->*set)(result.value());
        else
            failure = AppError(result.error());
    };
    publish([this] { return m_services->projects->list(true); }, &AppModel::setProjectList);
    // Only the newest recentEntryLimit entries, 200, are loaded.
    publish([this] { return m_services->entries->recent(recentEntryLimit); }, &AppModel::setEntryList);
    publish([this] { return m_services->tags->list(); }, &AppModel::setTagList);
    publish([this] { return m_services->timer->active(); }, &AppModel::setTimerSession);
    publish([this] { return m_services->settings->load(); }, &AppModel::setAppSettings);
    if (failure)
        return Unexpected{*failure};
    return {};
}
