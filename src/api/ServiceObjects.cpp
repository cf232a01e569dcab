/*
 * Converts between the service's JSON objects and the app's records. The read functions pull each
 * field by its snake_case key from a JsonObjectReader, and the readObjects and readObject helpers
 * descend into nested arrays and objects for them. The domain() methods turn service objects into
 * Project, Tag, TimeEntry and AppSettings records, with integer ids becoming decimal text. The
 * write structs and toJson functions build request bodies through JsonObjectWriter, and WriteKind
 * decides which keys an update must state explicitly. The payload readers each take the one member
 * a successful reply carries under "data", while errorEnvelopeMessage reads the body of a failed
 * reply.
 */
#include "api/ServiceObjects.h"

#include "domain/JsonObjectWriter.h"

#include <QJsonValue>

namespace {

// Service ids are integers; records hold them as plain decimal text.
QString idText(qint64 id)
{
    // For example, id 42 becomes "42" and -5 becomes "-5". The domain records key on this text,
    // not on the integer.
    return QString::number(id);
}

// Reads the array under key and turns each of its objects into a T with read. The function pointer
// lets one helper serve both the free readers and the static read members.
template <typename T>
QList<T> readObjects(JsonObjectReader &reader, const QString &key, T (*read)(JsonObjectReader &))
{
    JsonArrayReader array = reader.requiredArray(key);
    return array.mapObjects(read);
}

// read gets the nested reader, so its keys are looked up inside key's object and not in the outer
// one.
template <typename T>
T readObject(JsonObjectReader &reader, const QString &key, T (*read)(JsonObjectReader &))
{
    JsonObjectReader object = reader.requiredObject(key);
    return read(object);
}

} // namespace

// id and name are required, while slug and role may be absent.
APIWorkspace readWorkspace(JsonObjectReader &reader)
{
    APIWorkspace workspace;
    workspace.id = reader.requiredInt64(QStringLiteral("id"));
    workspace.name = reader.requiredString(QStringLiteral("name"));
    workspace.slug = reader.optionalString(QStringLiteral("slug"));
    workspace.role = reader.optionalString(QStringLiteral("role"));
    return workspace;
}

// Uses the same keys that readWorkspace reads.
QJsonObject toJson(const APIWorkspace &workspace)
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), workspace.id)
        .insert(QStringLiteral("name"), workspace.name)
        .insert(QStringLiteral("slug"), workspace.slug)
        .insert(QStringLiteral("role"), workspace.role)
        .object();
}

APIUser readUser(JsonObjectReader &reader)
{
    APIUser user;
    user.id = reader.requiredInt64(QStringLiteral("id"));
    // A user may lack a name but not an email address.
    user.name = reader.optionalString(QStringLiteral("name"));
    user.emailAddress = reader.requiredString(QStringLiteral("email_address"));
    return user;
}

QJsonObject toJson(const APIUser &user)
{
    return JsonObjectWriter()
        .insert(QStringLiteral("id"), user.id)
        .insert(QStringLiteral("name"), user.name)
        .insert(QStringLiteral("email_address"), user.emailAddress)
        .object();
}

APIAuthSession readAuthSession(JsonObjectReader &reader)
{
    APIAuthSession session;
    session.token = reader.requiredString(QStringLiteral("token"));
    // The user is a nested object under "user", read by readUser.
    session.user = readObject(reader, QStringLiteral("user"), &readUser);
    return session;
}

QJsonObject toJson(const APIAuthSession &session)
{
    return JsonObjectWriter()
        .insert(QStringLiteral("token"), session.token)
        .insert(QStringLiteral("user"), toJson(session.user))
        .object();
}

// elapsed_seconds, running and updated_at must be present; description, project_id and started_at
// may be missing.
APITimer readTimer(JsonObjectReader &reader)
{
    APITimer timer;
    timer.description = reader.optionalString(QStringLiteral("description"));
    timer.projectID = reader.optionalInt64(QStringLiteral("project_id"));
    timer.elapsedSeconds = reader.requiredInt64(QStringLiteral("elapsed_seconds"));
    timer.startedAt = reader.optionalDate(QStringLiteral("started_at"));
    timer.running = reader.requiredBool(QStringLiteral("running"));
    timer.updatedAt = reader.requiredDate(QStringLiteral("updated_at"));
    return timer;
}

QJsonObject toJson(const APITimer &timer)
{
    return JsonObjectWriter()
        .insert(QStringLiteral("description"), timer.description)
        .insert(QStringLiteral("project_id"), timer.projectID)
        .insert(QStringLiteral("elapsed_seconds"), timer.elapsedSeconds)
        .insert(QStringLiteral("started_at"), timer.startedAt)
        .insert(QStringLiteral("running"), timer.running)
        .insert(QStringLiteral("updated_at"), timer.updatedAt)
        .object();
}

// hourly_rate_cents and description are required or read here, even though domain() passes neither
// on.
APIProject APIProject::read(JsonObjectReader &reader)
{
    APIProject project;
    project.id = reader.requiredInt64(QStringLiteral("id"));
    project.name = reader.requiredString(QStringLiteral("name"));
    project.description = reader.optionalString(QStringLiteral("description"));
    project.color = reader.requiredString(QStringLiteral("color"));
    project.archivedAt = reader.optionalDate(QStringLiteral("archived_at"));
    project.hourlyRateCents = reader.requiredInt64(QStringLiteral("hourly_rate_cents"));
    project.createdAt = reader.requiredDate(QStringLiteral("created_at"));
    project.updatedAt = reader.requiredDate(QStringLiteral("updated_at"));
    return project;
}

// Project::make receives no description or rate, so both stay on the service object.
Project APIProject::domain() const
{
    return Project::make({
        .id = idText(id),
        .name = name,
        .colorHex = color,
        .archivedAt = archivedAt,
        .createdAt = createdAt,
        .updatedAt = updatedAt,
    });
}

APIProjectWrite::APIProjectWrite(const Project &project)
    : name(project.name), color(project.colorHex), archivedAt(project.archivedAt), hourlyRateCents(0)
{
}

QJsonObject APIProjectWrite::toJson(WriteKind kind) const
{
    JsonObjectWriter writer;
    writer.insert(QStringLiteral("name"), name).insert(QStringLiteral("color"), color);
    // Both kinds send name and color. Only a create sends the rate, and only an update writes
    // archived_at differently for the two optional states.
    switch (kind) {
    case WriteKind::create:
        // A create hands the optional archived_at straight to the writer, unlike the explicit null
        // that an update writes.
        writer.insert(QStringLiteral("archived_at"), archivedAt)
            .insert(QStringLiteral("hourly_rate_cents"), hourlyRateCents);
        break;
    case WriteKind::update:
        if (archivedAt)
            writer.insert(QStringLiteral("archived_at"), *archivedAt);
        else
            writer.insert(QStringLiteral("archived_at"), QJsonValue(QJsonValue::Null));
        break;
    }
    return writer.object();
}

// All five tag fields are required, so one incomplete tag fails the entry that holds it.
APITag APITag::read(JsonObjectReader &reader)
{
    APITag tag;
    tag.id = reader.requiredInt64(QStringLiteral("id"));
    tag.name = reader.requiredString(QStringLiteral("name"));
    tag.color = reader.requiredString(QStringLiteral("color"));
    tag.createdAt = reader.requiredDate(QStringLiteral("created_at"));
    tag.updatedAt = reader.requiredDate(QStringLiteral("updated_at"));
    return tag;
}

Tag APITag::domain() const
{
    return Tag::make({
        .id = idText(id),
        .name = name,
        .colorHex = color,
        .createdAt = createdAt,
        .updatedAt = updatedAt,
    });
}

// Tags go through APITag::read, so each tag must carry all of its required fields even though
// domain() drops them.
APIEntry APIEntry::read(JsonObjectReader &reader)
{
    APIEntry entry;
    entry.id = reader.requiredInt64(QStringLiteral("id"));
    entry.description = reader.requiredString(QStringLiteral("description"));
    entry.billable = reader.requiredBool(QStringLiteral("billable"));
    entry.tags = readObjects(reader, QStringLiteral("tags"), &APITag::read);
    entry.durationSeconds = reader.requiredInt64(QStringLiteral("duration_seconds"));
    entry.hourlyRateCents = reader.requiredInt64(QStringLiteral("hourly_rate_cents"));
    entry.occurredAt = reader.requiredDate(QStringLiteral("occurred_at"));
    entry.projectID = reader.optionalInt64(QStringLiteral("project_id"));
    entry.createdAt = reader.requiredDate(QStringLiteral("created_at"));
    entry.updatedAt = reader.requiredDate(QStringLiteral("updated_at"));
    return entry;
}

TimeEntry APIEntry::domain() const
{
    // The service's entry has no timed stretch of its own, and its tags are
    // read only so that a malformed one fails the reply.
    return TimeEntry{
        .id = idText(id),
        .projectID = projectID ? std::optional<QString>(idText(*projectID)) : std::nullopt,
        .description = description,
        .startedAt = std::nullopt,
        .endedAt = std::nullopt,
        .durationSeconds = durationSeconds,
        .occurredAt = occurredAt,
        .billable = billable,
        .hourlyRateCents = hourlyRateCents,
        .createdAt = createdAt,
        .updatedAt = updatedAt,
    };
}

// projectID stays the record's text id, unlike APIEntry's integer projectID.
APIEntryWrite::APIEntryWrite(const TimeEntry &entry)
    : description(entry.description),
      billable(entry.billable),
      durationSeconds(entry.durationSeconds),
      occurredAt(entry.occurredAt),
      projectID(entry.projectID),
      hourlyRateCents(entry.hourlyRateCents)
{
}

QJsonObject APIEntryWrite::toJson(WriteKind kind) const
{
    JsonObjectWriter writer;
    writer.insert(QStringLiteral("description"), description)
        .insert(QStringLiteral("billable"), billable)
        .insert(QStringLiteral("duration_seconds"), durationSeconds)
        .insert(QStringLiteral("occurred_at"), occurredAt);
    // A create without a project leaves project_id out entirely.
    if (projectID)
        writer.insert(QStringLiteral("project_id"), *projectID);
    else if (kind == WriteKind::update)
        writer.insert(QStringLiteral("project_id"), QJsonValue(QJsonValue::Null));
    // The rate is sent for both kinds, unlike a project's rate, which only a create sends.
    writer.insert(QStringLiteral("hourly_rate_cents"), hourlyRateCents);
    return writer.object();
}

APISettings::APISettings(const AppSettings &settings)
    : theme(settings.theme == AppTheme::system ? AppTheme::light : settings.theme),
      timeFormat(settings.timeFormat),
      weekStart(settings.weekStart),
      updatedAt(settings.updatedAt)
{
}

// All three enums are required, and updated_at may be missing, in which case domain() supplies a
// time.
APISettings APISettings::read(JsonObjectReader &reader)
{
    APISettings settings;
    settings.theme = reader.requiredEnum<AppTheme>(QStringLiteral("theme"));
    settings.timeFormat = reader.requiredEnum<TimeFormat>(QStringLiteral("time_format"));
    settings.weekStart = reader.requiredEnum<WeekStart>(QStringLiteral("week_start"));
    settings.updatedAt = reader.optionalDate(QStringLiteral("updated_at"));
    return settings;
}

// theme is never system when the object was built from AppSettings, but a default-constructed
// APISettings still holds system.
QJsonObject APISettings::toJson() const
{
    return JsonObjectWriter()
        .insert(QStringLiteral("theme"), theme)
        .insert(QStringLiteral("time_format"), timeFormat)
        .insert(QStringLiteral("week_start"), weekStart)
        .insert(QStringLiteral("updated_at"), updatedAt)
        .object();
}

// The id is always "default", so the service's settings map to a single record. When updated_at is
// missing, each call stamps the current UTC time: two decodes of the same body a second apart give
// stamps a second apart.
AppSettings APISettings::domain() const
{
    return AppSettings{
        .id = QStringLiteral("default"),
        .theme = theme,
        .timeFormat = timeFormat,
        .weekStart = weekStart,
        .updatedAt = updatedAt ? *updatedAt : QDateTime::currentDateTimeUtc(),
    };
}

// Token and user sit directly in the data object, as in an auth session, and are copied out of the
// session.
AuthPayload AuthPayload::read(JsonObjectReader &reader)
{
    const APIAuthSession session = readAuthSession(reader);
    return {session.token, session.user};
}

WorkspacesPayload WorkspacesPayload::read(JsonObjectReader &reader)
{
    // The list must be present under "workspaces", even when it is empty.
    return {readObjects(reader, QStringLiteral("workspaces"), &readWorkspace)};
}

ProjectsPayload ProjectsPayload::read(JsonObjectReader &reader)
{
    return {readObjects(reader, QStringLiteral("projects"), &APIProject::read)};
}

// ProjectPayload and ProjectsPayload share APIProject::read and differ only in key and in one
// object versus a list.
ProjectPayload ProjectPayload::read(JsonObjectReader &reader)
{
    return {readObject(reader, QStringLiteral("project"), &APIProject::read)};
}

TagsPayload TagsPayload::read(JsonObjectReader &reader)
{
    return {readObjects(reader, QStringLiteral("tags"), &APITag::read)};
}

EntriesPayload EntriesPayload::read(JsonObjectReader &reader)
{
    // The list key is "time_entries", and each element goes through APIEntry::read.
    return {readObjects(reader, QStringLiteral("time_entries"), &APIEntry::read)};
}

EntryPayload EntryPayload::read(JsonObjectReader &reader)
{
    return {readObject(reader, QStringLiteral("time_entry"), &APIEntry::read)};
}

TimerPayload TimerPayload::read(JsonObjectReader &reader)
{
    return {readObject(reader, QStringLiteral("timer"), &readTimer)};
}

// Both "time_entry" and "timer" are read from the same data object, and both are required.
TimerSavePayload TimerSavePayload::read(JsonObjectReader &reader)
{
    TimerSavePayload payload;
    payload.timeEntry = readObject(reader, QStringLiteral("time_entry"), &APIEntry::read);
    payload.timer = readObject(reader, QStringLiteral("timer"), &readTimer);
    return payload;
}

SettingsPayload SettingsPayload::read(JsonObjectReader &reader)
{
    return {readObject(reader, QStringLiteral("settings"), &APISettings::read)};
}

MessagePayload MessagePayload::read(JsonObjectReader &reader)
{
    // A reply with no message still decodes, leaving message empty.
    return {reader.optionalString(QStringLiteral("message"))};
}

std::optional<QString> errorEnvelopeMessage(const QByteArray &body)
{
    // A body that is not a JSON object gives no message rather than an error.
    const Expected<QJsonObject, DecodingError> root = JsonObjectReader::parseObject(body);
    if (!root.hasValue())
        return std::nullopt;
    JsonObjectReader reader(root.value());
    // For a body such as {"error": {}} or {"error": "x"}, the reads still run and the check below
    // discards what they produced.
    JsonObjectReader error = reader.requiredObject(QStringLiteral("error"));
    const QString message = error.requiredString(QStringLiteral("message"));
    // Both reads run before this single check, so when the check fails, any text read into message
    // is not returned.
    if (reader.failed())
        return std::nullopt;
    return message;
}

QJsonObject emptyBody()
{
    return QJsonObject();
}
