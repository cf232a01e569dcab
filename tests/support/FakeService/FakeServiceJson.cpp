/*
 * Turns the fake service's records into the JSON shapes it replies with, and reads typed fields
 * back out of request bodies. Dates go out as UTC ISO 8601 with milliseconds and come back in
 * through the same strict form, with any offset. The record builders write an absent optional
 * value as JSON null, except the settings builder, which omits its date. FakeFieldReader answers
 * nothing for a missing or null field and keeps only the first type error, so many fields can be
 * read before the error is looked at.
 */
#include "FakeService/FakeServiceJson.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace {

// An absent value becomes an explicit null rather than a missing key, so every reply of a kind
// carries the same keys.
QJsonValue optionalText(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue optionalInteger(const std::optional<qint64>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue optionalDate(const std::optional<QDateTime>& value)
{
    return value ? QJsonValue(fakeDateText(*value)) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString fakeDateText(const QDateTime& date)
{
    // Converting before formatting makes the literal 'Z' true: 14:05:09.042 at +02:00 is written
    // as 12:05:09.042Z.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

std::optional<QDateTime> parseFakeDate(const QString& text)
{
    // Anything outside this shape, such as a lowercase 't' or 'z', missing seconds or a space
    // separator, gives nullopt.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(Z|[+-]\d{2}:\d{2})$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Pads, then keeps three digits as milliseconds: ".5" gives 500, ".123456" gives 123 (extra
    // digits are dropped, not rounded), and no fraction gives 0.
    const QString fraction = (match.captured(7) + QStringLiteral("000")).left(3);
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     fraction.toInt());
    // The pattern only checks digit counts, so this is what rejects month 13, day 30 of February
    // or hour 24.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = match.captured(8);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z")) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        // The pattern allows any two digits, so an offset such as "+24:00" or "+05:60" is refused
        // here.
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // For "-05:30" this is (5 * 60 + 30) * 60 * -1 = -19800 seconds.
        offsetSeconds = (hours * 60 + minutes) * 60 * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // "10:00:00+02:00" comes back as 08:00:00 UTC, matching what fakeDateText writes.
    return QDateTime(day, time, Qt::OffsetFromUTC, offsetSeconds).toUTC();
}

QJsonObject fakeUserJson(const FakeUser& user)
{
    return {{QStringLiteral("id"), user.id},
            {QStringLiteral("name"), optionalText(user.name)},
            {QStringLiteral("email_address"), user.email}};
}

QJsonObject fakeWorkspaceJson(const FakeWorkspace& workspace)
{
    return {{QStringLiteral("id"), workspace.id},
            {QStringLiteral("name"), workspace.name},
            {QStringLiteral("slug"), optionalText(workspace.slug)},
            {QStringLiteral("role"), optionalText(workspace.role)}};
}

QJsonObject fakeProjectJson(const FakeProject& project)
{
    return {{QStringLiteral("id"), project.id},
            {QStringLiteral("name"), project.name},
            {QStringLiteral("description"), optionalText(project.description)},
            {QStringLiteral("color"), project.color},
            {QStringLiteral("archived_at"), optionalDate(project.archivedAt)},
            {QStringLiteral("hourly_rate_cents"), project.hourlyRateCents},
            {QStringLiteral("created_at"), fakeDateText(project.createdAt)},
            {QStringLiteral("updated_at"), fakeDateText(project.updatedAt)}};
}

QJsonObject fakeTagJson(const FakeTag& tag)
{
    return {{QStringLiteral("id"), tag.id},
            {QStringLiteral("name"), tag.name},
            {QStringLiteral("color"), tag.color},
            {QStringLiteral("created_at"), fakeDateText(tag.createdAt)},
            {QStringLiteral("updated_at"), fakeDateText(tag.updatedAt)}};
}

// The tags arrive already built because the entry itself holds only tag ids.
QJsonObject fakeEntryJson(const FakeTimeEntry& entry, const QJsonArray& tags)
{
    return {{QStringLiteral("id"), entry.id},
            {QStringLiteral("description"), entry.description},
            {QStringLiteral("billable"), entry.billable},
            {QStringLiteral("tags"), tags},
            {QStringLiteral("duration_seconds"), entry.durationSeconds},
            {QStringLiteral("hourly_rate_cents"), entry.hourlyRateCents},
            {QStringLiteral("occurred_at"), fakeDateText(entry.occurredAt)},
            {QStringLiteral("project_id"), optionalInteger(entry.projectId)},
            {QStringLiteral("created_at"), fakeDateText(entry.createdAt)},
            {QStringLiteral("updated_at"), fakeDateText(entry.updatedAt)}};
}

QJsonObject fakeSettingsJson(const FakeSettings& settings)
{
    QJsonObject object{{QStringLiteral("theme"), settings.theme},
                       {QStringLiteral("time_format"), settings.timeFormat},
                       {QStringLiteral("week_start"), settings.weekStart}};
    // Unlike the other builders, a missing date leaves the key out instead of writing null.
    if (settings.updatedAt)
        object.insert(QStringLiteral("updated_at"), fakeDateText(*settings.updatedAt));
    return object;
}

QJsonObject fakeTimerJson(const FakeTimer& timer, qint64 elapsedSeconds)
{
    return {{QStringLiteral("description"), optionalText(timer.description)},
            {QStringLiteral("project_id"), optionalInteger(timer.projectId)},
            {QStringLiteral("elapsed_seconds"), elapsedSeconds},
            {QStringLiteral("started_at"), optionalDate(timer.running ? timer.startedAt : std::nullopt)},
            {QStringLiteral("running"), timer.running},
            {QStringLiteral("updated_at"), fakeDateText(timer.updatedAt)}};
}

std::optional<QJsonValue> FakeFieldReader::valueOf(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    // Null counts as absent, so sending null never raises a type error.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

void FakeFieldReader::fail(const QString& message)
{
    // Only the first failure is kept, so later fields cannot overwrite the message about the
    // earliest bad one.
    if (!m_error)
        m_error = message;
}

std::optional<QString> FakeFieldReader::text(const QString& key, const QString& label)
{
    const std::optional<QJsonValue> present = valueOf(key);
    if (!present)
        return std::nullopt;
    const QJsonValue& value = *present;
    if (!value.isString()) {
        fail(label + QStringLiteral(" must be text"));
        return std::nullopt;
    }
    return value.toString();
}

std::optional<qint64> FakeFieldReader::integer(const QString& key, const QString& label)
{
    const std::optional<QJsonValue> present = valueOf(key);
    if (!present)
        return std::nullopt;
    const QJsonValue& value = *present;
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    const double number = value.toDouble();
    if (!value.isDouble() || std::trunc(number) != number || number >= limit || number < -limit) {
        fail(label + QStringLiteral(" must be a whole number"));
        return std::nullopt;
    }
    return value.toInteger();
}

std::optional<bool> FakeFieldReader::boolean(const QString& key, const QString& label)
{
    const std::optional<QJsonValue> present = valueOf(key);
    if (!present)
        return std::nullopt;
    const QJsonValue& value = *present;
    if (!value.isBool()) {
        fail(label + QStringLiteral(" must be true or false"));
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<QDateTime> FakeFieldReader::date(const QString& key, const QString& label)
{
    const std::optional<QJsonValue> present = valueOf(key);
    if (!present)
        return std::nullopt;
    const QJsonValue& value = *present;
    // A value that is not text fails with the same message as malformed text.
    const std::optional<QDateTime> date = value.isString() ? parseFakeDate(value.toString()) : std::nullopt;
    if (!date)
        fail(label + QStringLiteral(" is not a valid date"));
    return date;
}

std::optional<qint64> FakeFieldReader::id(const QString& key, const QString& label)
{
    const QJsonValue value = m_object.value(key);
    // A string id passes with up to 18 digits and an optional minus sign, so it always fits in
    // qint64: "17" gives 17. Any other text fails. Values that are not text go through integer, so
    // a missing or null id gives nullopt without an error.
    if (value.isString()) {
        static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,18}$"));
        if (digits.match(value.toString()).hasMatch())
            return value.toString().toLongLong();
        fail(label + QStringLiteral(" must exist"));
        return std::nullopt;
    }
    return integer(key, label);
}
