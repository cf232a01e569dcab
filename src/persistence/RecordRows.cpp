/*
 * Decodes rows of the projects, time_entries, tags, timer_sessions and settings tables into domain
 * records, and writes each record back with one insert-or-update statement keyed on id. A decoder
 * reads every column through one RowReader and then hands the reader to checked, which decides
 * between the record and the reader's error. Writers build positional arguments in the exact
 * column order of their statement text and run it through runStatement, which turns a
 * DatabaseError into a StoreError.
 */
#include "persistence/RecordRows.h"

#include "domain/AppTheme.h"
#include "domain/ColorHex.h"
#include "domain/HourvaneDefaults.h"
#include "domain/RawValueEnum.h"
#include "domain/TimeFormat.h"
#include "domain/WeekStart.h"

namespace {

using OptionalText = std::optional<QString>;
using OptionalDate = std::optional<QDateTime>;

// Called only after every column has been read. If the reader holds an error from any of those
// reads, the whole row fails and the record built from them is dropped.
template <typename Record>
Expected<Record, RowDecodingError> checked(const RowReader &reader, Record record)
{
    if (reader.error())
        return Unexpected{*reader.error()};
    return record;
}

// An existing id updates the row in place instead of deleting and reinserting it. created_at is
// absent from the update list, so re-saving a project keeps its first creation time. The tag
// statement below does the same.
const QString kUpsertProject = QStringLiteral(
    "INSERT INTO projects (id, name, color_hex, archived_at, created_at, updated_at)\n"
    "VALUES (?, ?, ?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  name = excluded.name,\n"
    "  color_hex = excluded.color_hex,\n"
    "  archived_at = excluded.archived_at,\n"
    "  updated_at = excluded.updated_at");

// The eleven placeholders are bound in the order of the column list. The argument list in
// upsert(TimeEntry) must therefore name the same eleven values in the same order, or values land
// in the wrong columns.
const QString kUpsertTimeEntry = QStringLiteral(
    "INSERT INTO time_entries (id, project_id, description, started_at, ended_at, duration_seconds, occurred_at, "
    "billable, hourly_rate_cents, created_at, updated_at)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  project_id = excluded.project_id,\n"
    "  description = excluded.description,\n"
    "  started_at = excluded.started_at,\n"
    "  ended_at = excluded.ended_at,\n"
    "  duration_seconds = excluded.duration_seconds,\n"
    "  occurred_at = excluded.occurred_at,\n"
    "  billable = excluded.billable,\n"
    "  hourly_rate_cents = excluded.hourly_rate_cents,\n"
    "  updated_at = excluded.updated_at");

const QString kUpsertTag = QStringLiteral(
    "INSERT INTO tags (id, name, color_hex, created_at, updated_at)\n"
    "VALUES (?, ?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  name = excluded.name,\n"
    "  color_hex = excluded.color_hex,\n"
    "  updated_at = excluded.updated_at");

// timer_sessions has no created_at column, so every column but id is overwritten on conflict.
const QString kUpsertTimerSession = QStringLiteral(
    "INSERT INTO timer_sessions (id, running, project_id, description, started_at, accumulated_seconds, "
    "updated_at)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  running = excluded.running,\n"
    "  project_id = excluded.project_id,\n"
    "  description = excluded.description,\n"
    "  started_at = excluded.started_at,\n"
    "  accumulated_seconds = excluded.accumulated_seconds,\n"
    "  updated_at = excluded.updated_at");

// Settings rows have no created_at; a repeated id overwrites theme, time format, week start and
// updated_at.
const QString kUpsertSettings = QStringLiteral(
    "INSERT INTO settings (id, theme, time_format, week_start, updated_at)\n"
    "VALUES (?, ?, ?, ?, ?)\n"
    "ON CONFLICT(id) DO UPDATE SET\n"
    "  theme = excluded.theme,\n"
    "  time_format = excluded.time_format,\n"
    "  week_start = excluded.week_start,\n"
    "  updated_at = excluded.updated_at");

}

// Success carries nothing. A failure is passed on as a StoreError built from the connection's
// DatabaseError, so callers see one error type.
Expected<void, StoreError> runStatement(Database &db, const QString &sql, const StatementArguments &arguments)
{
    auto done = db.execute(sql, arguments);
    if (!done)
        return Unexpected{done.error()};
    return {};
}

// Built through Project::make rather than direct initialization. archived_at is read as an
// optional date, while the other two dates are read as required.
template <>
Expected<Project, RowDecodingError> recordFromRow<Project>(const Row &row)
{
    RowReader in(row);
    Project project = Project::make({
        .id = in.read<QString>(QStringLiteral("id")),
        .name = in.read<QString>(QStringLiteral("name")),
        .colorHex = in.read<QString>(QStringLiteral("color_hex")),
        .archivedAt = in.read<OptionalDate>(QStringLiteral("archived_at")),
        .createdAt = in.read<QDateTime>(QStringLiteral("created_at")),
        .updatedAt = in.read<QDateTime>(QStringLiteral("updated_at")),
    });
    return checked(in, std::move(project));
}

// project_id, started_at and ended_at are read as optional. Every other column is read as
// required, and billable is read as a bool.
template <>
Expected<TimeEntry, RowDecodingError> recordFromRow<TimeEntry>(const Row &row)
{
    RowReader in(row);
    TimeEntry entry{
        .id = in.read<QString>(QStringLiteral("id")),
        .projectID = in.read<OptionalText>(QStringLiteral("project_id")),
        .description = in.read<QString>(QStringLiteral("description")),
        .startedAt = in.read<OptionalDate>(QStringLiteral("started_at")),
        .endedAt = in.read<OptionalDate>(QStringLiteral("ended_at")),
        .durationSeconds = in.read<qint64>(QStringLiteral("duration_seconds")),
        .occurredAt = in.read<QDateTime>(QStringLiteral("occurred_at")),
        .billable = in.read<bool>(QStringLiteral("billable")),
        .hourlyRateCents = in.read<qint64>(QStringLiteral("hourly_rate_cents")),
        .createdAt = in.read<QDateTime>(QStringLiteral("created_at")),
        .updatedAt = in.read<QDateTime>(QStringLiteral("updated_at")),
    };
    return checked(in, std::move(entry));
}

template <>
Expected<Tag, RowDecodingError> recordFromRow<Tag>(const Row &row)
{
    RowReader in(row);
    Tag tag = Tag::make({
        .id = in.read<QString>(QStringLiteral("id")),
        .name = in.read<QString>(QStringLiteral("name")),
        .colorHex = in.read<QString>(QStringLiteral("color_hex")),
        .createdAt = in.read<QDateTime>(QStringLiteral("created_at")),
        .updatedAt = in.read<QDateTime>(QStringLiteral("updated_at")),
    });
    return checked(in, std::move(tag));
}

template <>
Expected<TimerSession, RowDecodingError> recordFromRow<TimerSession>(const Row &row)
{
    RowReader in(row);
    TimerSession session{
        .id = in.read<QString>(QStringLiteral("id")),
        .running = in.read<bool>(QStringLiteral("running")),
        .projectID = in.read<OptionalText>(QStringLiteral("project_id")),
        .description = in.read<QString>(QStringLiteral("description")),
        .startedAt = in.read<OptionalDate>(QStringLiteral("started_at")),
        .accumulatedSeconds = in.read<qint64>(QStringLiteral("accumulated_seconds")),
        .updatedAt = in.read<QDateTime>(QStringLiteral("updated_at")),
    };
    return checked(in, std::move(session));
}

// A stored theme, time format or week-start text that fromRawValue does not recognize falls back
// to system, 24-hour or Monday instead of failing the row. Only the reader's own error makes the
// row fail.
template <>
Expected<AppSettings, RowDecodingError> recordFromRow<AppSettings>(const Row &row)
{
    RowReader in(row);
    AppSettings settings{
        .id = in.read<QString>(QStringLiteral("id")),
        .theme = fromRawValue<AppTheme>(in.read<QString>(QStringLiteral("theme"))).value_or(AppTheme::system),
        .timeFormat = fromRawValue<TimeFormat>(in.read<QString>(QStringLiteral("time_format")))
                          .value_or(TimeFormat::twentyFourHour),
        .weekStart =
            fromRawValue<WeekStart>(in.read<QString>(QStringLiteral("week_start"))).value_or(WeekStart::monday),
        .updatedAt = in.read<QDateTime>(QStringLiteral("updated_at")),
    };
    return checked(in, std::move(settings));
}

// The color goes through ColorHex::normalized with the default project color as its fallback, so
// the stored text may differ from project.colorHex.
Expected<void, StoreError> upsert(const Project &project, Database &db)
{
    return runStatement(db, kUpsertProject,
                    {project.id, project.name,
                     ColorHex::normalized(project.colorHex, QString(HourvaneDefaults::projectColor)),
                     project.archivedAt, project.createdAt, project.updatedAt});
}

// A duration of zero or less is rejected before any SQL runs. For example, durationSeconds 0
// returns invalidDuration and leaves the table untouched. An absent projectID or start or end date
// is bound as NULL, and billable is bound as 1 or 0.
Expected<void, StoreError> upsert(const TimeEntry &entry, Database &db)
{
    if (entry.durationSeconds <= 0)
        return Unexpected{RepositoryError{RepositoryError::invalidDuration}};
    return runStatement(db, kUpsertTimeEntry,
                    {entry.id, entry.projectID, entry.description, entry.startedAt, entry.endedAt,
                     entry.durationSeconds, entry.occurredAt, entry.billable, entry.hourlyRateCents, entry.createdAt,
                     entry.updatedAt});
}

// Same pattern as the project write, with the default tag color as the normalization fallback.
Expected<void, StoreError> upsert(const Tag &tag, Database &db)
{
    return runStatement(db, kUpsertTag,
                    {tag.id, tag.name, ColorHex::normalized(tag.colorHex, QString(HourvaneDefaults::tagColor)),
                     tag.createdAt, tag.updatedAt});
}

// running is bound as 1 or 0. An absent project id or start date is bound as NULL through the
// optional overload of DatabaseValue.
Expected<void, StoreError> upsert(const TimerSession &session, Database &db)
{
    return runStatement(db, kUpsertTimerSession,
                    {session.id, session.running, session.projectID, session.description, session.startedAt,
                     session.accumulatedSeconds, session.updatedAt});
}

// The three enums are stored as their raw text values, the same text that
// recordFromRow<AppSettings> parses back with fromRawValue.
Expected<void, StoreError> upsert(const AppSettings &settings, Database &db)
{
    return runStatement(db, kUpsertSettings,
                    {settings.id, rawValue(settings.theme), rawValue(settings.timeFormat), rawValue(settings.weekStart),
                     settings.updatedAt});
}
