/*
 * Serves an in-memory imitation of the service's JSON API under /api/v1 over loopback, using
 * cpp-httplib on a background thread. All data lives in State behind one mutex. Each request is
 * recorded first, then answered by a scripted reply if one matches, and otherwise routed to an
 * endpoint. The endpoint authenticates by bearer token, resolves the workspace, validates the JSON
 * body and changes the vectors. Tests seed data, script replies and delays, freeze or advance the
 * clock, and read everything back through public methods that take the same lock. The destructor
 * wakes any delayed handler before stopping the server and joining its thread.
 */
#include "FakeService/FakeHourvaneService.h"

#include "FakeService/FakeServiceJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <variant>

namespace {

// Paths outside this prefix get 404. Inside it the prefix is stripped, so scripts, delays and
// routes all use relative paths such as "timer/start".
const QString apiPrefix = QStringLiteral("/api/v1/");

// An endpoint's answer; handle adds the JSON content type when it writes the response.
struct Reply {
    int status = 200;
    QByteArray body;
};

// Wraps the payload in the {"data": ...} envelope shared with dataBody.
Reply dataReply(const QJsonObject& payload, int status = 200)
{
    return {status, FakeHourvaneService::dataBody(payload)};
}

// Wraps the message in the {"error": {"message": ...}} envelope shared with errorBody.
Reply errorReply(int status, const QString& message)
{
    return {status, FakeHourvaneService::errorBody(message)};
}

// Clamps instead of wrapping. Overflow needs both operands to share a sign, so b's sign picks the
// bound: max + 5 gives max.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

// Keeps the counter above every id used so far. A caller-supplied id 50 makes the next automatic
// id 51, and at the qint64 maximum the counter stays put instead of overflowing.
void bumpNextId(qint64& next, qint64 id)
{
    if (id >= next)
        next = id == std::numeric_limits<qint64>::max() ? id : id + 1;
}

// Returns a pointer into the vector, or null when absent. The pointer is only usable while the
// lock is held and the vector is not grown or erased.
template <typename T>
T* findById(std::vector<T>& items, qint64 id)
{
    const auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
    return it == items.end() ? nullptr : &*it;
}

// Returns a copy rather than a pointer, so the result stays valid after the vector changes or the
// lock is released.
template <typename T>
std::optional<T> copyById(const std::vector<T>& items, qint64 id)
{
    const auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
    return it == items.end() ? std::nullopt : std::optional<T>(*it);
}

// A path segment that names a record: plain decimal digits only, so "17abc", "" or "../1"
// address nothing.
std::optional<qint64> recordId(const QString& segment)
{
    // Allowing at most 18 digits keeps toLongLong inside qint64: 999999999999999999 fits, while a
    // 19-digit segment could overflow.
    if (segment.isEmpty() || segment.size() > 18
        || !std::all_of(segment.begin(), segment.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return segment.toLongLong();
}

// Accepts "#" plus six hex digits in either case: "#1a2B3c" passes, while "#12345" and "123456A"
// fail.
bool validColor(const QString& color)
{
    return color.size() == 7 && color.startsWith(QLatin1Char('#'))
           && std::all_of(color.begin() + 1, color.end(), [](QChar c) { return QStringLiteral("0123456789abcdefABCDEF").contains(c); });
}

// An empty pattern matches any method, so a script or delay with method "" applies to every verb
// on its path.
bool matches(const QString& pattern, const QString& value)
{
    return pattern.isEmpty() || pattern == value;
}

// A canned reply for a method and relative path. The reply's times counts the remaining uses when
// positive, a negative count never runs out, and a zero count is never stored.
struct Script {
    QString method;
    QString path;
    ScriptedReply reply;
};

// Extra latency before normal routing. handle applies the last matching delay and skips delays
// entirely when a script matched.
struct Delay {
    QString method;
    QString path;
    std::chrono::milliseconds delay;
};

// What the router hands a handler: the request, its decoded path segments and, once checked,
// the signed-in user and the workspace in use.
struct Call {
    const httplib::Request& request;
    QString method;
    QStringList segments;
    const FakeUser* user = nullptr;
    qint64 workspaceId = 0;
};

} // namespace

// Header names compare case-insensitively, and the first matching header wins.
std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QJsonObject RecordedRequest::jsonBody() const
{
    // A body that is not valid JSON, or not an object, yields an empty object.
    return QJsonDocument::fromJson(body).object();
}

// Holds the whole fake: its data, scripts, request log and server. The public class only locks and
// delegates.
struct FakeHourvaneService::State {
    // Declared mutable so that const readers such as now() and the getters can lock it.
    mutable std::mutex mutex;
    // Wakes delayed handlers early; waitFor pairs it with stopping so shutdown does not sit out
    // long delays.
    std::condition_variable wake;
    bool stopping = false;

    httplib::Server server;
    std::thread thread;
    // The bound port; when binding to any port fails this stays at the negative value returned.
    int port = 0;
    bool listening = false;

    // When set, the clock stands still at this instant; otherwise the system clock is read on
    // every call.
    std::optional<QDateTime> frozenNow;
    // When false, requests without a valid bearer token still reach their endpoints, with no user.
    bool authRequired = true;
    // When true, scoped routes refuse requests without X-Workspace-Id instead of falling back to
    // the first workspace.
    bool workspaceHeaderRequired = false;

    std::vector<FakeUser> users;
    std::vector<FakeWorkspace> workspaces;
    std::vector<FakeProject> projects;
    std::vector<FakeTag> tags;
    std::vector<FakeTimeEntry> entries;
    FakeSettings settings;
    FakeTimer timer;
    // The next automatic ids; bumpNextId keeps each one above any id already used, including ids
    // given by callers.
    qint64 nextUserId = 1;
    qint64 nextWorkspaceId = 1;
    qint64 nextProjectId = 1;
    qint64 nextTagId = 1;
    qint64 nextEntryId = 1;

    // Checked in insertion order, so the earliest matching script answers.
    std::vector<Script> scripts;
    std::vector<Delay> delays;
    // Every request in arrival order, including ones later answered 404 or by a script.
    std::vector<RecordedRequest> requests;

    // --- Everything below runs with `mutex` held unless it says otherwise. ---

    QDateTime nowLocked() const
    {
        // A frozen time is returned exactly as stored. Otherwise the reading is rebuilt from
        // milliseconds with Qt::UTC, the same form setNow stores.
        if (frozenNow)
            return *frozenNow;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        return QDateTime::fromMSecsSinceEpoch(now.toMSecsSinceEpoch(), Qt::UTC);
    }

    // Adds whole seconds of the current run to what earlier runs gathered. For example, 90
    // accumulated and a start 10.9 s ago give 100. A startedAt in the future counts as 0.
    qint64 elapsedLocked() const
    {
        if (!timer.running || !timer.startedAt)
            return timer.accumulatedSeconds;
        const qint64 runMs = timer.startedAt->msecsTo(nowLocked());
        return saturatingAdd(timer.accumulatedSeconds, runMs > 0 ? runMs / 1000 : 0);
    }

    // The first workspace added is the default; 0 means there is none.
    qint64 defaultWorkspaceLocked() const { return workspaces.empty() ? 0 : workspaces.front().id; }

    // Id 0 asks for the next automatic id. An empty token becomes "fake-token-<id>", so user 3
    // signs in with "fake-token-3".
    FakeUser addUserLocked(FakeUser user)
    {
        if (user.id == 0)
            user.id = nextUserId;
        bumpNextId(nextUserId, user.id);
        if (user.token.isEmpty())
            user.token = QStringLiteral("fake-token-%1").arg(user.id);
        users.push_back(user);
        return user;
    }

    // Id 0 asks for the next automatic id; any other id is kept and moves the counter past it.
    FakeWorkspace addWorkspaceLocked(FakeWorkspace workspace)
    {
        if (workspace.id == 0)
            workspace.id = nextWorkspaceId;
        bumpNextId(nextWorkspaceId, workspace.id);
        workspaces.push_back(workspace);
        return workspace;
    }

    // Gives a record its id, workspace and times where the caller left them out.
    template <typename T>
    T insertRecord(std::vector<T>& items, T record, qint64& nextId)
    {
        if (record.id == 0)
            record.id = nextId;
        bumpNextId(nextId, record.id);
        if (record.workspaceId == 0)
            record.workspaceId = defaultWorkspaceLocked();
        if (!record.createdAt.isValid())
            record.createdAt = nowLocked();
        if (!record.updatedAt.isValid())
            record.updatedAt = record.createdAt;
        items.push_back(record);
        return record;
    }

    FakeProject addProjectLocked(FakeProject project) { return insertRecord(projects, std::move(project), nextProjectId); }

    FakeTag addTagLocked(FakeTag tag) { return insertRecord(tags, std::move(tag), nextTagId); }

    // The occurrence time defaults to now before insertRecord fills the remaining fields.
    FakeTimeEntry addEntryLocked(FakeTimeEntry entry)
    {
        if (!entry.occurredAt.isValid())
            entry.occurredAt = nowLocked();
        return insertRecord(entries, std::move(entry), nextEntryId);
    }

    // Embeds each referenced tag in full; tag ids that no longer name a tag are skipped.
    QJsonObject entryJsonLocked(const FakeTimeEntry& entry) const
    {
        QJsonArray entryTags;
        for (const qint64 tagId : entry.tagIds) {
            if (const std::optional<FakeTag> tag = copyById(tags, tagId))
                entryTags.append(fakeTagJson(*tag));
        }
        return fakeEntryJson(entry, entryTags);
    }

    // Reports elapsed seconds computed live, so a running timer's figure grows between reads.
    QJsonObject timerJsonLocked() const { return fakeTimerJson(timer, elapsedLocked()); }

    // --- Request handling, called without the lock. ---

    void handle(const httplib::Request& request, httplib::Response& response)
    {
        // Splits the raw target at the first "?" into the recorded path and query.
        const QString target = QString::fromStdString(request.target);
        const qsizetype queryStart = target.indexOf(QLatin1Char('?'));
        RecordedRequest record;
        record.method = QString::fromStdString(request.method);
        record.path = queryStart < 0 ? target : target.left(queryStart);
        record.query = queryStart < 0 ? QString() : target.mid(queryStart + 1);
        for (const auto& [key, value] : request.headers) {
            // httplib files the peer's addresses among the headers; no client sent those.
            static const std::vector<std::string> internal{"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
            if (std::find(internal.begin(), internal.end(), key) == internal.end())
                record.headers.emplace_back(QByteArray::fromStdString(key), QByteArray::fromStdString(value));
        }
        record.body = QByteArray::fromStdString(request.body);
        // Empty for paths outside the prefix.
        const QString relative = record.path.startsWith(apiPrefix) ? record.path.mid(apiPrefix.size()) : QString();

        std::optional<ScriptedReply> scripted;
        std::chrono::milliseconds delay{0};
        {
            // Recording and script selection happen under one lock. Two concurrent requests cannot
            // both consume the last use of a script.
            std::lock_guard lock(mutex);
            requests.push_back(record);
            const auto script = std::find_if(scripts.begin(), scripts.end(), [&](const Script& s) {
                return matches(s.method, record.method) && s.path == relative;
            });
            if (script != scripts.end()) {
                scripted = script->reply;
                // Only positive counts are decremented, and a script is erased when its count
                // reaches zero.
                if (script->reply.times > 0 && --script->reply.times == 0)
                    scripts.erase(script);
            } else {
                // Every matching delay is visited, so the last one added wins.
                for (const Delay& d : delays) {
                    if (matches(d.method, record.method) && d.path == relative)
                        delay = d.delay;
                }
            }
        }

        // A scripted reply skips authentication, routing and the data entirely; its body and
        // content type are sent as given.
        if (scripted) {
            // Waits with the lock released, so other requests are served during the delay.
            waitFor(scripted->delay);
            response.status = scripted->status;
            response.set_content(scripted->body.toStdString(), scripted->contentType.toStdString());
            return;
        }
        waitFor(delay);

        Reply reply;
        if (record.path.startsWith(apiPrefix)) {
            std::lock_guard lock(mutex);
            // Routing and the endpoint run under the lock, so handlers can hold pointers into the
            // vectors and see consistent data.
            reply = route(request, record.method, relative);
        } else {
            reply = errorReply(404, QStringLiteral("Not found"));
        }
        response.status = reply.status;
        response.set_content(reply.body.toStdString(), "application/json; charset=utf-8");
    }

    // Sleeps up to delay through the condition variable, which releases the mutex while waiting.
    // It returns at once when stopping is already set or becomes set.
    void waitFor(std::chrono::milliseconds delay)
    {
        if (delay <= std::chrono::milliseconds::zero())
            return;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, delay, [this] { return stopping; });
    }

    // Matches the method, resource and segment count against the table, then authenticates. Scoped
    // routes also get their workspace before the handler runs; anything unmatched is answered 404.
    Reply route(const httplib::Request& request, const QString& method, QString relative)
    {
        // Like the service's router, a trailing "/" names the same resource as without it.
        if (relative.endsWith(QLatin1Char('/')))
            relative.chop(1);
        Call call{request, method, {}};
        for (const QString& part : relative.split(QLatin1Char('/')))
            call.segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8())));
        // The first segment names the resource; an empty relative path splits into one empty
        // segment.
        const QString& resource = call.segments.value(0);
        const qsizetype depth = call.segments.size();

        // Sign-in needs no token, so it is answered before the table and before authentication.
        if (resource == QLatin1String("session") && depth == 1 && method == QLatin1String("POST"))
            return signIn(call);

        using Handler = Reply (State::*)(Call&);
        struct Route {
            const char* method;
            const char* resource;
            qsizetype depth;
            bool scoped;       // works inside the workspace of "X-Workspace-Id"
            Handler handler;
        };
        // For timer actions the resource column holds "timer/<action>" with depth 2, matched
        // against timerAction instead of the first segment.
        static const Route routes[] = {
            {"GET", "workspaces", 1, false, &State::listWorkspaces},
            {"GET", "settings", 1, false, &State::showSettings},
            {"PATCH", "settings", 1, false, &State::updateSettings},
            {"GET", "projects", 1, true, &State::listProjects},
            {"POST", "projects", 1, true, &State::createProject},
            {"PATCH", "projects", 2, true, &State::updateProject},
            {"DELETE", "projects", 2, true, &State::deleteProject},
            {"GET", "tags", 1, true, &State::listTags},
            {"GET", "time_entries", 1, true, &State::listEntries},
            {"POST", "time_entries", 1, true, &State::createEntry},
            {"PATCH", "time_entries", 2, true, &State::updateEntry},
            {"DELETE", "time_entries", 2, true, &State::deleteEntry},
            {"GET", "timer", 1, false, &State::showTimer},
            {"POST", "timer/start", 2, true, &State::startTimer},
            {"POST", "timer/pause", 2, false, &State::pauseTimer},
            {"POST", "timer/reset", 2, false, &State::resetTimer},
            {"POST", "timer/save", 2, true, &State::saveTimer},
        };
        // For example, the path "timer/start" gives "timer/start"; any other path gives an empty
        // string.
        const QString timerAction = resource == QLatin1String("timer") && depth == 2
                                        ? QStringLiteral("timer/") + call.segments[1] : QString();
        for (const Route& r : routes) {
            const QString name = QString::fromLatin1(r.resource);
            // The depth must match exactly, so "projects/5/extra" or "projects" with DELETE finds
            // no route.
            const bool named = r.depth == depth && (name == resource || name == timerAction);
            if (!named || method != QLatin1String(r.method))
                continue;
            // Authentication runs only after a route matched, so an unknown path or method gets
            // 404 even without a token.
            if (std::optional<Reply> refused = authenticate(call))
                return *refused;
            if (r.scoped) {
                if (std::optional<Reply> refused = resolveWorkspace(call))
                    return *refused;
            }
            return (this->*r.handler)(call);
        }
        return errorReply(404, QStringLiteral("Not found"));
    }

    // A known bearer token sets the caller's user. Without one the request passes only when
    // authRequired is false. The 401 message tells a missing header apart from an unknown token.
    std::optional<Reply> authenticate(Call& call)
    {
        const std::string header = call.request.get_header_value("Authorization");
        const QString prefix = QStringLiteral("Bearer ");
        const QString value = QString::fromStdString(header);
        if (value.startsWith(prefix)) {
            const QString token = value.mid(prefix.size());
            const auto user = std::find_if(users.begin(), users.end(), [&](const FakeUser& u) { return u.token == token; });
            if (user != users.end()) {
                call.user = &*user;
                return std::nullopt;
            }
        }
        if (!authRequired)
            return std::nullopt;
        return errorReply(401, header.empty() ? QStringLiteral("You need to sign in first")
                                              : QStringLiteral("Invalid or expired token"));
    }

    // Without the header, the first workspace is used unless the header is required. With it, the
    // value must parse as an integer naming an existing workspace, so "abc" or "99" gives 404.
    std::optional<Reply> resolveWorkspace(Call& call)
    {
        if (!call.request.has_header("X-Workspace-Id")) {
            if (workspaceHeaderRequired)
                return errorReply(422, QStringLiteral("X-Workspace-Id header is required"));
            if (workspaces.empty())
                return errorReply(422, QStringLiteral("No workspace available"));
            call.workspaceId = workspaces.front().id;
            return std::nullopt;
        }
        const QString text = QString::fromStdString(call.request.get_header_value("X-Workspace-Id"));
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (!ok || !findById(workspaces, id))
            return errorReply(404, QStringLiteral("Workspace not found"));
        call.workspaceId = id;
        return std::nullopt;
    }

    // The body of a request that carries parameters: a JSON object sent as JSON.
    static std::optional<QJsonObject> jsonObjectBody(const Call& call, Reply& failure)
    {
        const std::string contentType = call.request.get_header_value("Content-Type");
        if (contentType.rfind("application/json", 0) != 0) {
            failure = errorReply(415, QStringLiteral("Content-Type must be application/json"));
            return std::nullopt;
        }
        QJsonParseError parseError{};
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(call.request.body), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            failure = errorReply(400, QStringLiteral("Request body must be a JSON object"));
            return std::nullopt;
        }
        return document.object();
    }

    // The object under `key` of a JSON body, as a Rails controller's required parameter.
    static std::optional<QJsonObject> wrappedBody(const Call& call, const QString& key, Reply& failure)
    {
        const std::optional<QJsonObject> body = jsonObjectBody(call, failure);
        if (!body)
            return std::nullopt;
        if (!body->value(key).isObject()) {
            failure = errorReply(422, QStringLiteral("param is missing or the value is empty: ") + key);
            return std::nullopt;
        }
        return body->value(key).toObject();
    }

    // --- Endpoints. ---

    Reply signIn(Call& call)
    {
        Reply failure;
        const std::optional<QJsonObject> body = jsonObjectBody(call, failure);
        if (!body)
            return failure;
        FakeFieldReader fields(*body);
        const QString email = fields.text(QStringLiteral("email_address"), QStringLiteral("Email address")).value_or(QString());
        const QString password = fields.text(QStringLiteral("password"), QStringLiteral("Password")).value_or(QString());
        const QString code = fields.text(QStringLiteral("code"), QStringLiteral("Code")).value_or(QString());
        // The name is read only so that a wrongly typed value still fails validation.
        fields.text(QStringLiteral("name"), QStringLiteral("Name"));
        if (fields.error())
            return errorReply(422, *fields.error());
        const auto user = std::find_if(users.begin(), users.end(), [&](const FakeUser& u) {
            return u.email.compare(email, Qt::CaseInsensitive) == 0 && u.password == password;
        });
        // An empty email is refused even if some user was stored with an empty email.
        if (email.isEmpty() || user == users.end())
            return errorReply(401, QStringLiteral("Invalid email address or password"));
        if (user->code && !user->code->isEmpty()) {
            if (code.isEmpty())
                return errorReply(401, QStringLiteral("Two-factor code required"));
            if (code != *user->code)
                return errorReply(401, QStringLiteral("Invalid two-factor code"));
        }
        return dataReply({{QStringLiteral("token"), user->token}, {QStringLiteral("user"), fakeUserJson(*user)}});
    }

    Reply listWorkspaces(Call&)
    {
        QJsonArray list;
        for (const FakeWorkspace& workspace : workspaces)
            list.append(fakeWorkspaceJson(workspace));
        return dataReply({{QStringLiteral("workspaces"), list}});
    }

    Reply showSettings(Call&) { return dataReply({{QStringLiteral("settings"), fakeSettingsJson(settings)}}); }

    // Validates every field against a copy and commits only when nothing failed. A bad time_format
    // therefore leaves a valid theme in the same request unapplied too.
    Reply updateSettings(Call& call)
    {
        Reply failure;
        const std::optional<QJsonObject> body = wrappedBody(call, QStringLiteral("settings"), failure);
        if (!body)
            return failure;
        FakeFieldReader fields(*body);
        FakeSettings updated = settings;
        // An absent key leaves the field alone. A present key without usable text fails as blank,
        // and text outside the allowed list fails as not included.
        const auto choose = [&](const QString& key, const QString& label, const QStringList& allowed, QString& field) {
            if (const std::optional<QString> value = fields.text(key, label)) {
                if (allowed.contains(*value))
                    field = *value;
                else
                    fields.fail(label + QStringLiteral(" is not included in the list"));
            } else if (fields.has(key)) {
                fields.fail(label + QStringLiteral(" can't be blank"));
            }
        };
        choose(QStringLiteral("theme"), QStringLiteral("Theme"),
               {QStringLiteral("system"), QStringLiteral("light"), QStringLiteral("dark")}, updated.theme);
        choose(QStringLiteral("time_format"), QStringLiteral("Time format"),
               {QStringLiteral("12h"), QStringLiteral("24h")}, updated.timeFormat);
        choose(QStringLiteral("week_start"), QStringLiteral("Week start"),
               {QStringLiteral("monday"), QStringLiteral("sunday")}, updated.weekStart);
        // updated_at is read only to validate it; the stored time always comes from the fake's
        // clock.
        fields.date(QStringLiteral("updated_at"), QStringLiteral("Updated at"));
        if (fields.error())
            return errorReply(422, *fields.error());
        // The new timestamp is taken from the fake's clock, so a frozen clock gives a predictable
        // value.
        updated.updatedAt = nowLocked();
        settings = updated;
        return dataReply({{QStringLiteral("settings"), fakeSettingsJson(settings)}});
    }

    // Lists every project of the request's workspace, archived ones included, in insertion order.
    Reply listProjects(Call& call)
    {
        QJsonArray list;
        for (const FakeProject& project : projects) {
            if (project.workspaceId == call.workspaceId)
                list.append(fakeProjectJson(project));
        }
        return dataReply({{QStringLiteral("projects"), list}});
    }

    // Applies the fields a project body names; the ones it leaves out keep their values.
    std::optional<Reply> applyProject(const QJsonObject& body, const Call&, FakeProject& project, bool creating)
    {
        FakeFieldReader fields(body);
        if (const std::optional<QString> name = fields.text(QStringLiteral("name"), QStringLiteral("Name")))
            project.name = *name;
        else if (creating || fields.has(QStringLiteral("name")))
            project.name.clear();
        // A present description takes whatever text() yields, so it can become an empty optional.
        if (fields.has(QStringLiteral("description")))
            project.description = fields.text(QStringLiteral("description"), QStringLiteral("Description"));
        if (const std::optional<QString> color = fields.text(QStringLiteral("color"), QStringLiteral("Color"))) {
            if (validColor(*color))
                project.color = *color;
            else
                fields.fail(QStringLiteral("Color must be a hex colour such as #1A2B3C"));
        } else if (fields.has(QStringLiteral("color"))) {
            fields.fail(QStringLiteral("Color can't be blank"));
        }
        if (fields.has(QStringLiteral("archived_at")))
            project.archivedAt = fields.date(QStringLiteral("archived_at"), QStringLiteral("Archived at"));
        // The rate must read as a non-negative integer; anything else, including a wrong type,
        // fails.
        if (fields.has(QStringLiteral("hourly_rate_cents"))) {
            const std::optional<qint64> rate = fields.integer(QStringLiteral("hourly_rate_cents"), QStringLiteral("Hourly rate cents"));
            if (rate && *rate >= 0)
                project.hourlyRateCents = *rate;
            else
                fields.fail(QStringLiteral("Hourly rate cents must be greater than or equal to 0"));
        }
        // The blank-name check runs only when nothing else failed.
        if (!fields.error() && project.name.trimmed().isEmpty())
            fields.fail(QStringLiteral("Name can't be blank"));
        if (fields.error())
            return errorReply(422, *fields.error());
        return std::nullopt;
    }

    // What creating, updating and deleting a project or a time entry have in common.
    template <typename T>
    struct Kind {
        std::vector<T> State::*items;
        const char* key;         // the wrapper key of bodies and replies
        const char* notFound;
        const char* deleted;
        std::optional<Reply> (State::*apply)(const QJsonObject&, const Call&, T&, bool);
        T (State::*add)(T);
        QJsonObject (State::*json)(const T&) const;
    };

    static Kind<FakeProject> projectKind()
    {
        return {&State::projects, "project", "Project not found", "Project deleted",
                &State::applyProject, &State::addProjectLocked, &State::projectJsonLocked};
    }

    static Kind<FakeTimeEntry> entryKind()
    {
        return {&State::entries, "time_entry", "Time entry not found", "Time entry deleted",
                &State::applyEntry, &State::addEntryLocked, &State::entryJsonLocked};
    }

    // A const member wrapper with the signature Kind::json needs for projects.
    QJsonObject projectJsonLocked(const FakeProject& project) const { return fakeProjectJson(project); }

    // The record named by the path's id, when it lies in the request's workspace.
    template <typename T>
    T* recordInWorkspace(const Kind<T>& kind, const Call& call)
    {
        const std::optional<qint64> id = recordId(call.segments[1]);
        T* record = id ? findById(this->*kind.items, *id) : nullptr;
        return record && record->workspaceId == call.workspaceId ? record : nullptr;
    }

    template <typename T>
    Reply createRecord(const Kind<T>& kind, Call& call)
    {
        const QString key = QString::fromLatin1(kind.key);
        Reply failure;
        const std::optional<QJsonObject> body = wrappedBody(call, key, failure);
        if (!body)
            return failure;
        T record;
        record.workspaceId = call.workspaceId;
        if (std::optional<Reply> refused = (this->*kind.apply)(*body, call, record, true))
            return *refused;
        return dataReply({{key, (this->*kind.json)((this->*kind.add)(record))}}, 201);
    }

    template <typename T>
    Reply updateRecord(const Kind<T>& kind, Call& call)
    {
        T* record = recordInWorkspace(kind, call);
        if (!record)
            return errorReply(404, QString::fromLatin1(kind.notFound));
        const QString key = QString::fromLatin1(kind.key);
        Reply failure;
        const std::optional<QJsonObject> body = wrappedBody(call, key, failure);
        if (!body)
            return failure;
        T updated = *record;
        if (std::optional<Reply> refused = (this->*kind.apply)(*body, call, updated, false))
            return *refused;
        updated.updatedAt = nowLocked();
        *record = updated;
        return dataReply({{key, (this->*kind.json)(updated)}});
    }

    // Deletes the record and answers the id it had, or the reply that refuses.
    template <typename T>
    std::variant<qint64, Reply> deleteRecord(const Kind<T>& kind, Call& call)
    {
        const T* record = recordInWorkspace(kind, call);
        if (!record)
            return errorReply(404, QString::fromLatin1(kind.notFound));
        const qint64 id = record->id;
        std::vector<T>& items = this->*kind.items;
        // The record is searched again by id to get an iterator for erase; it exists because it
        // was just found under the same lock.
        items.erase(std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; }));
        return id;
    }

    static Reply deletedReply(const char* message)
    {
        return dataReply({{QStringLiteral("message"), QString::fromLatin1(message)}});
    }

    Reply createProject(Call& call) { return createRecord(projectKind(), call); }
    Reply updateProject(Call& call) { return updateRecord(projectKind(), call); }

    // Entries and the timer that referred to the deleted project keep their data but no longer
    // name a project.
    Reply deleteProject(Call& call)
    {
        const std::variant<qint64, Reply> deleted = deleteRecord(projectKind(), call);
        if (const Reply* refused = std::get_if<Reply>(&deleted))
            return *refused;
        const qint64 id = std::get<qint64>(deleted);
        // The service keeps the work and forgets only which project it belonged to.
        for (FakeTimeEntry& entry : entries) {
            if (entry.projectId == id)
                entry.projectId.reset();
        }
        if (timer.projectId == id)
            timer.projectId.reset();
        return deletedReply(projectKind().deleted);
    }

    Reply createEntry(Call& call) { return createRecord(entryKind(), call); }
    Reply updateEntry(Call& call) { return updateRecord(entryKind(), call); }

    Reply deleteEntry(Call& call)
    {
        const std::variant<qint64, Reply> deleted = deleteRecord(entryKind(), call);
        if (const Reply* refused = std::get_if<Reply>(&deleted))
            return *refused;
        return deletedReply(entryKind().deleted);
    }

    // Lists every tag of the request's workspace in insertion order.
    Reply listTags(Call& call)
    {
        QJsonArray list;
        for (const FakeTag& tag : tags) {
            if (tag.workspaceId == call.workspaceId)
                list.append(fakeTagJson(tag));
        }
        return dataReply({{QStringLiteral("tags"), list}});
    }

    // Sorts pointers rather than copies. Ties on occurredAt go to the higher id, so entries 4 and
    // 7 at the same moment list 7 first.
    Reply listEntries(Call& call)
    {
        std::vector<const FakeTimeEntry*> list;
        for (const FakeTimeEntry& entry : entries) {
            if (entry.workspaceId == call.workspaceId)
                list.push_back(&entry);
        }
        // Newest work first, as a time tracker lists it.
        std::stable_sort(list.begin(), list.end(), [](const FakeTimeEntry* a, const FakeTimeEntry* b) {
            return a->occurredAt != b->occurredAt ? a->occurredAt > b->occurredAt : a->id > b->id;
        });
        QJsonArray array;
        for (const FakeTimeEntry* entry : list)
            array.append(entryJsonLocked(*entry));
        return dataReply({{QStringLiteral("time_entries"), array}});
    }

    // A project id from a request: none, or a project of the request's workspace.
    std::optional<qint64> projectReference(FakeFieldReader& fields, const Call& call)
    {
        const std::optional<qint64> id = fields.id(QStringLiteral("project_id"), QStringLiteral("Project"));
        if (!id)
            return std::nullopt;
        const std::optional<FakeProject> project = copyById(projects, *id);
        if (!project || project->workspaceId != call.workspaceId) {
            fields.fail(QStringLiteral("Project must exist"));
            return std::nullopt;
        }
        return id;
    }

    // On create, duration_seconds and occurred_at must both be present and valid. On update, each
    // field changes only when its key is present. A present project_id can set or clear the
    // project.
    std::optional<Reply> applyEntry(const QJsonObject& body, const Call& call, FakeTimeEntry& entry, bool creating)
    {
        FakeFieldReader fields(body);
        if (fields.has(QStringLiteral("description")))
            entry.description = fields.text(QStringLiteral("description"), QStringLiteral("Description")).value_or(QString());
        if (fields.has(QStringLiteral("duration_seconds")) || creating) {
            const std::optional<qint64> duration = fields.integer(QStringLiteral("duration_seconds"), QStringLiteral("Duration seconds"));
            if (duration && *duration >= 0)
                entry.durationSeconds = *duration;
            else
                fields.fail(QStringLiteral("Duration seconds must be greater than or equal to 0"));
        }
        if (fields.has(QStringLiteral("occurred_at")) || creating) {
            if (const std::optional<QDateTime> occurred = fields.date(QStringLiteral("occurred_at"), QStringLiteral("Occurred at")))
                entry.occurredAt = *occurred;
            else
                fields.fail(QStringLiteral("Occurred at can't be blank"));
        }
        if (fields.has(QStringLiteral("project_id")))
            entry.projectId = projectReference(fields, call);
        if (fields.has(QStringLiteral("billable")))
            entry.billable = fields.boolean(QStringLiteral("billable"), QStringLiteral("Billable")).value_or(false);
        if (fields.has(QStringLiteral("hourly_rate_cents"))) {
            const std::optional<qint64> rate = fields.integer(QStringLiteral("hourly_rate_cents"), QStringLiteral("Hourly rate cents"));
            if (rate && *rate >= 0)
                entry.hourlyRateCents = *rate;
            else
                fields.fail(QStringLiteral("Hourly rate cents must be greater than or equal to 0"));
        }
        if (fields.error())
            return errorReply(422, *fields.error());
        return std::nullopt;
    }

    // Wraps the timer and its live elapsed seconds under "timer".
    Reply timerReply() const { return dataReply({{QStringLiteral("timer"), timerJsonLocked()}}); }

    Reply showTimer(Call&) { return timerReply(); }

    // Starts the timer, or resumes it where a pause left it; a running timer takes the new
    // project and description and keeps counting.
    Reply startTimer(Call& call)
    {
        Reply failure;
        const std::optional<QJsonObject> body = jsonObjectBody(call, failure);
        if (!body)
            return failure;
        FakeFieldReader fields(*body);
        FakeTimer updated = timer;
        if (fields.has(QStringLiteral("project_id")))
            updated.projectId = projectReference(fields, call);
        if (fields.has(QStringLiteral("description")))
            updated.description = fields.text(QStringLiteral("description"), QStringLiteral("Description"));
        if (fields.error())
            return errorReply(422, *fields.error());
        const QDateTime now = nowLocked();
        if (!updated.running) {
            updated.running = true;
            updated.startedAt = now;
        }
        updated.updatedAt = now;
        timer = updated;
        return timerReply();
    }

    // Folds the current run into accumulatedSeconds: 30 stored plus a 45.7 s run leaves 75.
    // Pausing an idle or paused timer changes nothing, not even updatedAt.
    Reply pauseTimer(Call&)
    {
        if (timer.running) {
            timer.accumulatedSeconds = elapsedLocked();
            timer.running = false;
            timer.startedAt.reset();
            timer.updatedAt = nowLocked();
        }
        return timerReply();
    }

    // Every field returns to its default, and only updatedAt records when the reset happened.
    void resetTimerLocked()
    {
        timer = FakeTimer{};
        timer.updatedAt = nowLocked();
    }

    Reply resetTimer(Call&)
    {
        resetTimerLocked();
        return timerReply();
    }

    // Refuses with 422 when no whole second has elapsed. Otherwise it records an entry, resets the
    // timer, and answers both.
    Reply saveTimer(Call& call)
    {
        const qint64 elapsed = elapsedLocked();
        if (elapsed <= 0)
            return errorReply(422, QStringLiteral("Timer has no time to save"));
        FakeTimeEntry entry;
        entry.workspaceId = call.workspaceId;
        entry.description = timer.description.value_or(QString());
        entry.durationSeconds = elapsed;
        entry.projectId = timer.projectId;
        // Copies the project's rate and bills only when that rate is positive. A project id that
        // no longer names a project leaves the entry's defaults.
        if (timer.projectId) {
            if (const std::optional<FakeProject> project = copyById(projects, *timer.projectId)) {
                entry.hourlyRateCents = project->hourlyRateCents;
                entry.billable = project->hourlyRateCents > 0;
            }
        }
        // The work began that many seconds ago.
        entry.occurredAt = nowLocked().addSecs(-elapsed);
        const FakeTimeEntry saved = addEntryLocked(entry);
        resetTimerLocked();
        return dataReply({{QStringLiteral("time_entry"), entryJsonLocked(saved)},
                          {QStringLiteral("timer"), timerJsonLocked()}});
    }
};

FakeHourvaneService::FakeHourvaneService(int port)
    : m_state(std::make_unique<State>())
{
    State& state = *m_state;
    state.timer.updatedAt = state.nowLocked();
    state.settings.updatedAt = state.timer.updatedAt;
    // One request per connection: no idle keep-alive connection can hold up shutdown, and a
    // client never reuses a connection the fake is about to close.
    state.server.set_keep_alive_max_count(1);
    // Captures State by reference; State lives on the heap and outlives the server thread, which
    // the destructor joins.
    const auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
        state.handle(request, response);
    };
    const std::string everything = ".*";
    state.server.Get(everything, handler);
    state.server.Post(everything, handler);
    state.server.Put(everything, handler);
    state.server.Patch(everything, handler);
    state.server.Delete(everything, handler);
    state.server.Options(everything, handler);

    if (port == 0) {
        // A free port is reported as a positive number, so anything else counts as failing to
        // bind.
        state.port = state.server.bind_to_any_port("127.0.0.1");
        state.listening = state.port > 0;
    } else {
        state.listening = state.server.bind_to_port("127.0.0.1", port);
        state.port = port;
    }
    // When binding fails no thread starts; isListening reports false and the destructor has
    // nothing to join.
    if (!state.listening)
        return;
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // stop() only reaches a server that has entered its accept loop.
    while (!state.server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Sets stopping under the lock so that no waiter can miss it, then wakes delayed handlers. After
// that it stops the server and joins its thread, which only exists when binding succeeded.
FakeHourvaneService::~FakeHourvaneService()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->wake.notify_all();
    if (m_state->thread.joinable()) {
        m_state->server.stop();
        m_state->thread.join();
    }
}

bool FakeHourvaneService::isListening() const { return m_state->listening; }

int FakeHourvaneService::port() const { return m_state->port; }

QString FakeHourvaneService::baseUrl() const
{
    // The URL already includes the API prefix.
    return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_state->port);
}

QDateTime FakeHourvaneService::now() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->nowLocked();
}

// Freezes the clock at the given instant, stored in UTC with millisecond precision.
void FakeHourvaneService::setNow(const QDateTime& now)
{
    std::lock_guard lock(m_state->mutex);
    m_state->frozenNow = QDateTime::fromMSecsSinceEpoch(now.toMSecsSinceEpoch(), Qt::UTC);
}

// Moves from the current reading, frozen or system, and leaves the clock frozen. An unfrozen clock
// therefore stops at now plus by.
void FakeHourvaneService::advanceClock(std::chrono::milliseconds by)
{
    std::lock_guard lock(m_state->mutex);
    m_state->frozenNow = m_state->nowLocked().addMSecs(by.count());
}

// Returns to the system clock; a running timer's elapsed time counts from the real time again.
void FakeHourvaneService::useSystemClock()
{
    std::lock_guard lock(m_state->mutex);
    m_state->frozenNow.reset();
}

// Each add method takes the lock, fills the missing id and other defaults, and returns the record
// as stored.
FakeUser FakeHourvaneService::addUser(FakeUser user)
{
    std::lock_guard lock(m_state->mutex);
    return m_state->addUserLocked(std::move(user));
}

FakeWorkspace FakeHourvaneService::addWorkspace(FakeWorkspace workspace)
{
    std::lock_guard lock(m_state->mutex);
    return m_state->addWorkspaceLocked(std::move(workspace));
}

FakeProject FakeHourvaneService::addProject(FakeProject project)
{
    std::lock_guard lock(m_state->mutex);
    return m_state->addProjectLocked(std::move(project));
}

FakeTag FakeHourvaneService::addTag(FakeTag tag)
{
    std::lock_guard lock(m_state->mutex);
    return m_state->addTagLocked(std::move(tag));
}

FakeTimeEntry FakeHourvaneService::addTimeEntry(FakeTimeEntry entry)
{
    std::lock_guard lock(m_state->mutex);
    return m_state->addEntryLocked(std::move(entry));
}

void FakeHourvaneService::setSettings(const FakeSettings& settings)
{
    std::lock_guard lock(m_state->mutex);
    m_state->settings = settings;
}

// Fills a missing updatedAt with now. A running timer without startedAt starts counting from now,
// so its elapsed time is never undefined.
void FakeHourvaneService::setTimer(const FakeTimer& timer)
{
    std::lock_guard lock(m_state->mutex);
    m_state->timer = timer;
    if (!m_state->timer.updatedAt.isValid())
        m_state->timer.updatedAt = m_state->nowLocked();
    if (m_state->timer.running && !m_state->timer.startedAt)
        m_state->timer.startedAt = m_state->nowLocked();
}

// Adds one user and one workspace, three projects, two tags and four entries, all created 30 days
// back. One project was archived 7 days ago. Entries are billable at 12000 cents only on the
// client project, and each occurred its hoursAgo before now.
void FakeHourvaneService::seedSampleData(const QString& email, const QString& password,
                                         const std::optional<QString>& code)
{
    std::lock_guard lock(m_state->mutex);
    State& state = *m_state;
    const QDateTime now = state.nowLocked();
    const QDateTime created = now.addDays(-30);
    state.addUserLocked({.email = email, .password = password, .code = code, .name = QStringLiteral("Sample User")});
    const qint64 workspace = state.addWorkspaceLocked({.name = QStringLiteral("Personal"),
                                                       .slug = QStringLiteral("personal"),
                                                       .role = QStringLiteral("owner")}).id;
    const auto project = [&](const char* name, const char* color, qint64 rate, std::optional<QDateTime> archivedAt) {
        return state.addProjectLocked({.workspaceId = workspace, .name = QString::fromUtf8(name), .color = QString::fromUtf8(color),
                                       .archivedAt = archivedAt, .hourlyRateCents = rate, .createdAt = created}).id;
    };
    const qint64 client = project("Client Work", "#FF7143", 12000, std::nullopt);
    const qint64 internal = project("Internal", "#3B82F6", 0, std::nullopt);
    project("Old Website", "#64748B", 8000, now.addDays(-7));
    const auto tag = [&](const char* name, const char* color) {
        return state.addTagLocked({.workspaceId = workspace, .name = QString::fromUtf8(name), .color = QString::fromUtf8(color),
                                   .createdAt = created}).id;
    };
    const qint64 focus = tag("focus", "#22C55E");
    const qint64 meeting = tag("meeting", "#A855F7");
    struct Sample {
        const char* description;
        qint64 hoursAgo;
        qint64 minutes;
        std::optional<qint64> projectId;
        std::vector<qint64> tagIds;
    };
    const Sample samples[] = {
        {"Design review", 3, 45, client, {meeting}},
        {"Implement export", 26, 120, client, {focus}},
        {"Team planning", 50, 30, internal, {meeting}},
        {"Inbox", 74, 15, std::nullopt, {}},
    };
    for (const Sample& sample : samples) {
        // Compares an optional with a plain id, so an entry without a project is never billable.
        const bool billable = sample.projectId == client;
        state.addEntryLocked({.workspaceId = workspace, .description = QString::fromUtf8(sample.description),
                              .durationSeconds = sample.minutes * 60, .billable = billable,
                              .hourlyRateCents = billable ? 12000 : 0, .occurredAt = now.addSecs(-sample.hoursAgo * 3600),
                              .projectId = sample.projectId, .tagIds = sample.tagIds,
                              .createdAt = now.addSecs(-sample.hoursAgo * 3600)});
    }
}

// Each getter returns a copy taken under the lock, so tests can inspect it while requests keep
// changing the data.
std::vector<FakeUser> FakeHourvaneService::users() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->users;
}

std::vector<FakeWorkspace> FakeHourvaneService::workspaces() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->workspaces;
}

std::vector<FakeProject> FakeHourvaneService::projects() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->projects;
}

std::vector<FakeTag> FakeHourvaneService::tags() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->tags;
}

std::vector<FakeTimeEntry> FakeHourvaneService::timeEntries() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->entries;
}

std::optional<FakeProject> FakeHourvaneService::project(qint64 id) const
{
    std::lock_guard lock(m_state->mutex);
    return copyById(m_state->projects, id);
}

std::optional<FakeTimeEntry> FakeHourvaneService::timeEntry(qint64 id) const
{
    std::lock_guard lock(m_state->mutex);
    return copyById(m_state->entries, id);
}

FakeSettings FakeHourvaneService::settings() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->settings;
}

FakeTimer FakeHourvaneService::timer() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->timer;
}

// Computed from the current clock, unlike the stored accumulatedSeconds in timer().
qint64 FakeHourvaneService::timerElapsedSeconds() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->elapsedLocked();
}

// A reply with times 0 would never be used, so it is not stored.
void FakeHourvaneService::scriptReply(const QString& method, const QString& path, ScriptedReply reply)
{
    std::lock_guard lock(m_state->mutex);
    if (reply.times != 0)
        m_state->scripts.push_back({method, path, std::move(reply)});
}

// Delays are appended; when several match a request, handle uses the last one added.
void FakeHourvaneService::setDelay(const QString& method, const QString& path, std::chrono::milliseconds delay)
{
    std::lock_guard lock(m_state->mutex);
    m_state->delays.push_back({method, path, delay});
}

// Removes both scripted replies and delays, so every later request is routed normally.
void FakeHourvaneService::clearScripts()
{
    std::lock_guard lock(m_state->mutex);
    m_state->scripts.clear();
    m_state->delays.clear();
}

void FakeHourvaneService::setAuthRequired(bool required)
{
    std::lock_guard lock(m_state->mutex);
    m_state->authRequired = required;
}

void FakeHourvaneService::setWorkspaceHeaderRequired(bool required)
{
    std::lock_guard lock(m_state->mutex);
    m_state->workspaceHeaderRequired = required;
}

std::vector<RecordedRequest> FakeHourvaneService::requests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

void FakeHourvaneService::clearRequests()
{
    std::lock_guard lock(m_state->mutex);
    m_state->requests.clear();
}

// Builds the compact {"error": {"message": ...}} body that every refused request carries.
QByteArray FakeHourvaneService::errorBody(const QString& message)
{
    const QJsonObject error{{QStringLiteral("message"), message}};
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact);
}

// Builds the compact {"data": ...} body that every successful endpoint reply carries.
QByteArray FakeHourvaneService::dataBody(const QJsonObject& payload)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("data"), payload}}).toJson(QJsonDocument::Compact);
}

QString FakeHourvaneService::dateText(const QDateTime& date)
{
    return fakeDateText(date);
}
