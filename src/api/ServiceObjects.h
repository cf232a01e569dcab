#pragma once

// The service's JSON objects, envelopes and payloads. Only the client and its
// tests use them: callers of the client see records, workspaces and the
// sign-in result.

#include "api/APIAuthSession.h"
#include "api/APITimer.h"
#include "api/APIUser.h"
#include "api/APIWorkspace.h"
#include "domain/AppSettings.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/JsonObjectReader.h"
#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Whether a write makes a new object or changes an existing one. An update
// has to say "null" for what was removed, or the service keeps the old value.
enum class WriteKind { create, update };

APIWorkspace readWorkspace(JsonObjectReader &reader);
QJsonObject toJson(const APIWorkspace &workspace);
APIUser readUser(JsonObjectReader &reader);
QJsonObject toJson(const APIUser &user);
APIAuthSession readAuthSession(JsonObjectReader &reader);
QJsonObject toJson(const APIAuthSession &session);
APITimer readTimer(JsonObjectReader &reader);
QJsonObject toJson(const APITimer &timer);

struct APIProject {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    QString color;
    std::optional<QDateTime> archivedAt;
    qint64 hourlyRateCents = 0;
    QDateTime createdAt;
    QDateTime updatedAt;

    static APIProject read(JsonObjectReader &reader);
    Project domain() const;
};

struct APIProjectWrite {
    QString name;
    QString color;
    std::optional<QDateTime> archivedAt;
    qint64 hourlyRateCents = 0;

    explicit APIProjectWrite(const Project &project);
    // A new project starts at a rate of 0. An update leaves the rate out, since
    // the record has none to send and 0 would wipe the service's, and says
    // "archived_at": null for a project that is not archived.
    QJsonObject toJson(WriteKind kind) const;
};

struct APITag {
    qint64 id = 0;
    QString name;
    QString color;
    QDateTime createdAt;
    QDateTime updatedAt;

    static APITag read(JsonObjectReader &reader);
    Tag domain() const;
};

struct APIEntry {
    qint64 id = 0;
    QString description;
    bool billable = false;
    QList<APITag> tags;
    qint64 durationSeconds = 0;
    qint64 hourlyRateCents = 0;
    QDateTime occurredAt;
    std::optional<qint64> projectID;
    QDateTime createdAt;
    QDateTime updatedAt;

    static APIEntry read(JsonObjectReader &reader);
    TimeEntry domain() const;
};

struct APIEntryWrite {
    QString description;
    bool billable = false;
    qint64 durationSeconds = 0;
    QDateTime occurredAt;
    std::optional<QString> projectID;
    qint64 hourlyRateCents = 0;

    explicit APIEntryWrite(const TimeEntry &entry);
    // An update says "project_id": null for an entry without a project, so
    // that removing the project reaches the service.
    QJsonObject toJson(WriteKind kind) const;
};

struct APISettings {
    AppTheme theme = AppTheme::system;
    TimeFormat timeFormat = TimeFormat::twentyFourHour;
    WeekStart weekStart = WeekStart::monday;
    std::optional<QDateTime> updatedAt;

    APISettings() = default;
    // The service knows no "system" theme: it is sent as "light".
    explicit APISettings(const AppSettings &settings);
    static APISettings read(JsonObjectReader &reader);
    QJsonObject toJson() const;
    AppSettings domain() const;
};

// The payloads that travel under "data", one per kind of successful reply.
struct AuthPayload {
    QString token;
    APIUser user;
    static AuthPayload read(JsonObjectReader &reader);
};

struct WorkspacesPayload {
    QList<APIWorkspace> workspaces;
    static WorkspacesPayload read(JsonObjectReader &reader);
};

struct ProjectsPayload {
    QList<APIProject> projects;
    static ProjectsPayload read(JsonObjectReader &reader);
};

struct ProjectPayload {
    APIProject project;
    static ProjectPayload read(JsonObjectReader &reader);
};

struct TagsPayload {
    QList<APITag> tags;
    static TagsPayload read(JsonObjectReader &reader);
};

struct EntriesPayload {
    QList<APIEntry> timeEntries;
    static EntriesPayload read(JsonObjectReader &reader);
};

struct EntryPayload {
    APIEntry timeEntry;
    static EntryPayload read(JsonObjectReader &reader);
};

struct TimerPayload {
    APITimer timer;
    static TimerPayload read(JsonObjectReader &reader);
};

struct TimerSavePayload {
    APIEntry timeEntry;
    APITimer timer;
    static TimerSavePayload read(JsonObjectReader &reader);
};

struct SettingsPayload {
    APISettings settings;
    static SettingsPayload read(JsonObjectReader &reader);
};

struct MessagePayload {
    std::optional<QString> message;
    static MessagePayload read(JsonObjectReader &reader);
};

// {"data": payload}: the body of every successful reply.
template <typename Payload>
Expected<Payload, DecodingError> decodeEnvelope(const QByteArray &body)
{
    const Expected<QJsonObject, DecodingError> root = JsonObjectReader::parseObject(body);
    if (!root.hasValue())
        return Unexpected{root.error()};
    JsonObjectReader reader(root.value());
    JsonObjectReader data = reader.requiredObject(QStringLiteral("data"));
    Payload payload = Payload::read(data);
    if (reader.error())
        return Unexpected{*reader.error()};
    return payload;
}

// The message of {"error": {"message": text}}, or none when the body is no such envelope.
std::optional<QString> errorEnvelopeMessage(const QByteArray &body);

// The request body of the timer's pause, reset and save: {}.
QJsonObject emptyBody();
