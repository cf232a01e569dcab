#pragma once

#include "api/APIClientError.h"
#include "api/APIWorkspace.h"
#include "app/AppError.h"
#include "app/AppStartupError.h"
#include "app/BackupPanels.h"
#include "app/CredentialStore.h"
#include "app/DockIconPolicy.h"
#include "app/SyncMode.h"
#include "domain/AppSettings.h"
#include "domain/Expected.h"
#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"
#include "domain/TimerSession.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DurationFormatter;
class HourvaneAPIClient;
class QSettings;
class TimesheetAggregator;

// The platform pieces the model talks to. Each has a default for the running
// application; tests replace them.
struct AppModelOptions {
    // A private database in memory instead of a file.
    bool inMemory = false;
    // The database file; none means the user's data folder (AppDatabase::defaultPath()).
    std::optional<QString> databasePath;
    // An INI file for the user defaults; none means QSettings("Hourvane", "Hourvane").
    std::optional<QString> userDefaultsPath;
    // Where the bearer token lives; none means the desktop's secret service.
    std::shared_ptr<CredentialStore> credentialStore;
    // Applies the "hide the Dock icon" choice; none applies nothing.
    std::shared_ptr<DockIconPolicy> dockIconPolicy;
    // The backup file panels; none means every panel is cancelled.
    std::shared_ptr<BackupPanels> backupPanels;
    // The pause between the end of one poll and the start of the next.
    std::chrono::milliseconds pollInterval{2000};
};

// The application's one model: it owns every service, holds everything the
// views show, and carries each user operation to the web service. It lives on
// the UI thread; every operation returns at once and finishes in continuations
// on that thread. Each property's change signal fires on every assignment,
// also when the value did not change.
class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Project> projectList READ projectList NOTIFY projectListChanged)
    Q_PROPERTY(QList<TimeEntry> entryList READ entryList NOTIFY entryListChanged)
    Q_PROPERTY(QList<Tag> tagList READ tagList NOTIFY tagListChanged)
    Q_PROPERTY(TimerSession timerSession READ timerSession NOTIFY timerSessionChanged)
    Q_PROPERTY(AppSettings appSettings READ appSettings NOTIFY appSettingsChanged)
    Q_PROPERTY(QString apiBaseURL READ apiBaseURL WRITE setApiBaseURL NOTIFY apiBaseURLChanged)
    Q_PROPERTY(QString apiToken READ apiToken NOTIFY apiTokenChanged)
    Q_PROPERTY(QString apiEmail READ apiEmail NOTIFY apiEmailChanged)
    Q_PROPERTY(std::optional<qint64> apiWorkspaceID READ apiWorkspaceID NOTIFY apiWorkspaceIDChanged)
    Q_PROPERTY(QList<APIWorkspace> apiWorkspaces READ apiWorkspaces NOTIFY apiWorkspacesChanged)
    Q_PROPERTY(SyncMode syncMode READ syncMode NOTIFY syncModeChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hideDockIcon READ hideDockIcon WRITE setHideDockIcon NOTIFY hideDockIconChanged)
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY apiTokenChanged)

public:
    // The user-defaults key of the Dock-icon choice.
    static QString hideDockIconKey();

    // Builds the model in start-up order. Fails when the database folder, the
    // database file, its migration or the settings load fails; the description
    // is the fatal start-up message.
    static Expected<std::unique_ptr<AppModel>, AppStartupError> create(AppModelOptions options = {});
    // As create(); on failure prints the message on stderr, hands it to
    // `showCritical` (a message box when a GUI is up) and exits with status 1.
    static std::unique_ptr<AppModel> createOrExit(AppModelOptions options = {},
                                                  const std::function<void(const QString &)> &showCritical = {});

    ~AppModel() override;

    // Published state.
    const QList<Project> &projectList() const { return m_projectList; }
    const QList<TimeEntry> &entryList() const { return m_entryList; }
    const QList<Tag> &tagList() const { return m_tagList; }
    const TimerSession &timerSession() const { return m_timerSession; }
    const AppSettings &appSettings() const { return m_appSettings; }
    const QString &apiBaseURL() const { return m_apiBaseURL; }
    const QString &apiToken() const { return m_apiToken; }
    const QString &apiEmail() const { return m_apiEmail; }
    std::optional<qint64> apiWorkspaceID() const { return m_apiWorkspaceID; }
    const QList<APIWorkspace> &apiWorkspaces() const { return m_apiWorkspaces; }
    SyncMode syncMode() const { return m_syncMode; }
    // None means no message; an empty text is a message.
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    bool hideDockIcon() const { return m_hideDockIcon; }

    // Signed in exactly when the token is not empty (blanks count).
    bool isAuthenticated() const { return !m_apiToken.isEmpty(); }
    bool isRemote() const { return isAuthenticated(); }
    // Whether the secret store has answered the start-up read of the token,
    // with a token or without one. Until then a stored token may still come.
    bool hasReadStoredToken() const { return m_storedTokenRead; }

    // Written by the base URL fields when their editing finishes.
    void setApiBaseURL(const QString &text);
    // Written by the error alert (none on dismissal).
    void setErrorMessage(const std::optional<QString> &message);
    // Stores "hideDockIcon" and applies the policy, on every write.
    void setHideDockIcon(bool hide);

    // The one formatter and aggregator the views use.
    const DurationFormatter &durationFormatter() const;
    const TimesheetAggregator &timesheetAggregator() const;

    // Hidden Dock icon: accessory policy; otherwise regular and activation.
    void applyActivationPolicy();

    // Sign-in, refresh, sign-out, workspace choice.
    void connect(const QString &email, const QString &password,
                 const std::optional<QString> &code = std::nullopt);
    void disconnectRemote();
    void refreshCurrentMode();
    void selectWorkspace(std::optional<qint64> workspaceID);

    // The service's one timer.
    void startTimer(const std::optional<QString> &projectID, const QString &description);
    void pauseTimer();
    void resumeTimer(const std::optional<QString> &projectID, const QString &description);
    void saveTimer();
    void resetTimer();

    // Projects, entries and settings on the service.
    void createProject(const QString &name, const QString &colorHex);
    void setProjectArchived(const Project &project, bool archived);
    void saveEntry(const TimeEntry &entry);
    void createEntry(const TimeEntry &entry);
    void deleteEntry(const QString &id);
    // Signed out it only replaces `appSettings` in memory.
    void save(const AppSettings &settings);

    // Backup files through the panels; both run synchronously. A successful
    // import reloads the published state from the local database; an export
    // changes nothing, so it reloads nothing.
    void exportBackupWithPanel(bool legacy = false);
    void importBackupWithPanel();
    // Runs `operation`, then refresh(); success clears `errorMessage`, a failure sets it.
    void perform(const std::function<Expected<void, AppError>()> &operation);
    // Publishes the local database's projects, newest 200 entries, tags, timer
    // and settings, stopping at the first failed read.
    Expected<void, AppError> refresh();

signals:
    void projectListChanged();
    void entryListChanged();
    void tagListChanged();
    void timerSessionChanged();
    void appSettingsChanged();
    void apiBaseURLChanged();
    void apiTokenChanged();
    void apiEmailChanged();
    void apiWorkspaceIDChanged();
    void apiWorkspacesChanged();
    void syncModeChanged();
    void errorMessageChanged();
    void hideDockIconChanged();
    // The secret store answered the start-up read; a stored token is published first.
    void storedTokenRead();

private:
    // A model task ends with success, a failure for `errorMessage`, or
    // quietly when the sign-in it started under has ended.
    struct TaskFailure;
    using Outcome = Expected<void, TaskFailure>;
    using Task = QFuture<Outcome>;

    explicit AppModel(AppModelOptions options);
    Expected<void, AppStartupError> start();

    void setProjectList(const QList<Project> &value);
    void setEntryList(const QList<TimeEntry> &value);
    void setTagList(const QList<Tag> &value);
    void setTimerSession(const TimerSession &value);
    void setAppSettings(const AppSettings &value);
    void setApiToken(const QString &value);
    void setApiEmail(const QString &value);
    void setApiWorkspaceID(std::optional<qint64> value);
    void setApiWorkspaces(const QList<APIWorkspace> &value);
    void setSyncMode(SyncMode value);

    Expected<void, AppError> configureAPI();
    void persistAPISettings();
    void performAsync(const std::function<Task(quint64 generation)> &operation);
    static Task succeeded();
    static Task failed(const AppError &error);
    static Task abandoned();

    Task refreshRemote(quint64 generation);
    void publishWorkspaces(const QList<APIWorkspace> &workspaces);
    // Once `previous` has succeeded, waits for `reply` and publishes it; the
    // first failure passes through unchanged.
    template <typename T>
    Task publishAfter(Task previous, quint64 generation, QFuture<Expected<T, APIClientError>> reply,
                      void (AppModel::*publish)(const T &));
    Task refreshRemoteTimerAndEntries(quint64 generation);
    void startRemoteSyncLoop();
    void stopRemoteSyncLoop();
    void runScheduledPoll();
    void adoptStoredToken(const QString &token);
    void abortRequestsInFlight();
    // Moves the sign-in generation on, aborts its requests and stops its poll,
    // so nothing the ending sign-in started publishes any more.
    void endSignInTasks();

    template <typename T, typename E, typename Next>
    Task continueWith(quint64 generation, QFuture<Expected<T, E>> future, Next next);
    template <typename T>
    QFuture<T> track(QFuture<T> future);
    template <typename F>
    auto onOutcome(Task task, F f);
    Task refreshThenPoll(quint64 generation);
    template <typename T, typename Publish>
    Task timerRequest(quint64 generation, QFuture<Expected<T, APIClientError>> request, Publish publish,
                      bool reloadEntries);
    template <typename T>
    Task writeThenRefresh(quint64 generation, QFuture<Expected<T, APIClientError>> write);
    // Signed out: shows the message. Signed in: pushes the sign-in state to the
    // client and runs the operation under performAsync.
    void runSignedIn(const QString &signedOutMessage, const std::function<Task(quint64 generation)> &operation);

    AppModelOptions m_options;

    // The owned services: database, repositories, backup, timer engine,
    // formatter and aggregator.
    struct Services;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<HourvaneAPIClient> m_apiClient;
    std::unique_ptr<QSettings> m_userDefaults;

    QList<Project> m_projectList;
    QList<TimeEntry> m_entryList;
    QList<Tag> m_tagList;
    TimerSession m_timerSession;
    AppSettings m_appSettings;
    QString m_apiBaseURL;
    QString m_apiToken;
    QString m_apiEmail;
    std::optional<qint64> m_apiWorkspaceID;
    QList<APIWorkspace> m_apiWorkspaces;
    SyncMode m_syncMode = SyncMode::remote;
    std::optional<QString> m_errorMessage;
    bool m_hideDockIcon = false;

    // Moves on with every sign-in and sign-out; a task started under an older
    // value publishes nothing.
    quint64 m_signInGeneration = 0;
    // The poll: one single-shot timer, armed again when each poll ends.
    QTimer m_pollTimer;
    bool m_pollRunning = false;
    quint64 m_pollLoop = 0;
    bool m_storedTokenRead = false;
    // The client's futures still waiting for a reply, cancelled on sign-out.
    QList<QFuture<void>> m_inFlight;
};
