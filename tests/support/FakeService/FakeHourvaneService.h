#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// An in-memory stand-in for the Hourvane web service, answering its JSON API over a real
// loopback socket so the client, the model and the app can be exercised end to end.
// Every public member is safe to call from any thread while the server answers requests.

struct FakeUser {
    QString email{};
    QString password{};
    std::optional<QString> code{}; // two-factor code the sign-in must carry, when set
    std::optional<QString> name{};
    QString token{};               // bearer token that sign-in hands out; generated when empty
    qint64 id = 0;                 // assigned when 0
};

struct FakeWorkspace {
    qint64 id = 0;                 // assigned when 0
    QString name{};
    std::optional<QString> slug{};
    std::optional<QString> role{};
};

struct FakeProject {
    qint64 id = 0;                 // assigned when 0
    qint64 workspaceId = 0;        // the first workspace when 0
    QString name{};
    std::optional<QString> description{};
    QString color = QStringLiteral("#FF7143");
    std::optional<QDateTime> archivedAt{};
    qint64 hourlyRateCents = 0;
    QDateTime createdAt{};         // the fake's clock when invalid
    QDateTime updatedAt{};         // the fake's clock when invalid
};

struct FakeTag {
    qint64 id = 0;
    qint64 workspaceId = 0;
    QString name{};
    QString color = QStringLiteral("#64748B");
    QDateTime createdAt{};
    QDateTime updatedAt{};
};

struct FakeTimeEntry {
    qint64 id = 0;
    qint64 workspaceId = 0;
    QString description{};
    qint64 durationSeconds = 0;
    bool billable = false;
    qint64 hourlyRateCents = 0;
    QDateTime occurredAt{};        // the fake's clock when invalid
    std::optional<qint64> projectId{};
    std::vector<qint64> tagIds{};  // sent as full tag objects inside the entry
    QDateTime createdAt{};
    QDateTime updatedAt{};
};

struct FakeSettings {
    QString theme = QStringLiteral("system");      // "system", "light" or "dark"
    QString timeFormat = QStringLiteral("24h");    // "12h" or "24h"
    QString weekStart = QStringLiteral("monday");  // "monday" or "sunday"
    std::optional<QDateTime> updatedAt{};          // left out of replies when none
};

// The one timer. While it runs, its elapsed seconds are `accumulatedSeconds` plus the whole
// seconds from `startedAt` to the fake's clock.
struct FakeTimer {
    std::optional<QString> description{};
    std::optional<qint64> projectId{};
    qint64 accumulatedSeconds = 0;
    bool running = false;
    std::optional<QDateTime> startedAt{};          // set while running
    QDateTime updatedAt{};                         // the fake's clock when invalid
};

struct RecordedRequest {
    QString method{};
    QString path{};                // as sent, still percent-encoded, without the query
    QString query{};               // the text after "?", empty when none
    std::vector<std::pair<QByteArray, QByteArray>> headers{};
    QByteArray body{};

    // Header look-up ignores letter case, as HTTP does.
    std::optional<QByteArray> header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const { return header(name).has_value(); }
    // The body parsed as a JSON object; an empty object when it is none.
    QJsonObject jsonBody() const;
};

// A reply forced onto a method and path instead of the service's own answer.
struct ScriptedReply {
    int status = 200;
    QByteArray body{};                                // sent as is: may be malformed or empty
    QByteArray contentType = "application/json; charset=utf-8";
    std::chrono::milliseconds delay{0};               // wait this long before answering
    int times = 1;                                    // how many requests it answers; < 0: until cleared
};

class FakeHourvaneService {
public:
    // Starts listening on 127.0.0.1; port 0 picks a free ephemeral port.
    explicit FakeHourvaneService(int port = 0);
    ~FakeHourvaneService();

    FakeHourvaneService(const FakeHourvaneService&) = delete;
    FakeHourvaneService& operator=(const FakeHourvaneService&) = delete;

    bool isListening() const;      // false when the port could not be bound
    int port() const;
    QString baseUrl() const;       // "http://127.0.0.1:<port>/api/v1"

    // --- Clock: the system clock unless frozen. ---
    QDateTime now() const;                          // UTC, millisecond precision
    void setNow(const QDateTime& now);              // freezes the clock at `now`
    void advanceClock(std::chrono::milliseconds by); // freezes it first when it runs
    void useSystemClock();

    // --- Seeding; each returns the stored value with its ids and times filled in. ---
    FakeUser addUser(FakeUser user);
    FakeWorkspace addWorkspace(FakeWorkspace workspace);
    FakeProject addProject(FakeProject project);
    FakeTag addTag(FakeTag tag);
    FakeTimeEntry addTimeEntry(FakeTimeEntry entry);
    void setSettings(const FakeSettings& settings);
    void setTimer(const FakeTimer& timer);
    // One user (the given credentials), a workspace, a few projects, tags and entries.
    void seedSampleData(const QString& email, const QString& password,
                        const std::optional<QString>& code = std::nullopt);

    // --- State read back. Lists are in id order. ---
    std::vector<FakeUser> users() const;
    std::vector<FakeWorkspace> workspaces() const;
    std::vector<FakeProject> projects() const;
    std::vector<FakeTag> tags() const;
    std::vector<FakeTimeEntry> timeEntries() const;
    std::optional<FakeProject> project(qint64 id) const;
    std::optional<FakeTimeEntry> timeEntry(qint64 id) const;
    FakeSettings settings() const;
    FakeTimer timer() const;
    qint64 timerElapsedSeconds() const;             // at the fake's clock

    // --- Scripting. `path` is relative to the base URL as sent, e.g. "projects/17" or
    // "timer/start"; an empty `method` matches every method. ---
    void scriptReply(const QString& method, const QString& path, ScriptedReply reply);
    // Delays the service's own answer (not a scripted one) on a method and path.
    void setDelay(const QString& method, const QString& path, std::chrono::milliseconds delay);
    void clearScripts();                            // scripted replies and delays
    // When false, authenticated endpoints answer without a valid bearer token.
    void setAuthRequired(bool required);
    // When true, workspace-scoped endpoints refuse a request without "X-Workspace-Id";
    // otherwise such a request uses the first workspace.
    void setWorkspaceHeaderRequired(bool required);

    std::vector<RecordedRequest> requests() const;
    void clearRequests();

    // {"error":{"message":<message>}}
    static QByteArray errorBody(const QString& message);
    // {"data":<payload>}, for scripting a successful reply by hand.
    static QByteArray dataBody(const QJsonObject& payload);
    // ISO 8601 in UTC with milliseconds, as the service writes dates.
    static QString dateText(const QDateTime& date);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
