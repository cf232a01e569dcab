#pragma once

#include "FakeService/FakeHourvaneService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The service's JSON objects and the reading of request fields, kept apart from the server's
// routing so the two can be read separately.

QString fakeDateText(const QDateTime& date);
// Accepts an ISO 8601 date-time with a "Z" or "+hh:mm" offset and up to nine fraction digits,
// as a Rails service does; the result is UTC with millisecond precision.
std::optional<QDateTime> parseFakeDate(const QString& text);

QJsonObject fakeUserJson(const FakeUser& user);
QJsonObject fakeWorkspaceJson(const FakeWorkspace& workspace);
QJsonObject fakeProjectJson(const FakeProject& project);
QJsonObject fakeTagJson(const FakeTag& tag);
// `tags` are the entry's tags, already looked up.
QJsonObject fakeEntryJson(const FakeTimeEntry& entry, const QJsonArray& tags);
QJsonObject fakeSettingsJson(const FakeSettings& settings);
QJsonObject fakeTimerJson(const FakeTimer& timer, qint64 elapsedSeconds);

// Reads the fields of one request object. A present key with a value of the wrong kind records
// a validation message (the first one wins) and reads as absent.
class FakeFieldReader {
public:
    explicit FakeFieldReader(QJsonObject object) : m_object(std::move(object)) {}

    bool has(const QString& key) const { return m_object.contains(key); }
    bool isNull(const QString& key) const { return m_object.value(key).isNull(); }

    std::optional<QString> text(const QString& key, const QString& label);
    std::optional<qint64> integer(const QString& key, const QString& label);
    std::optional<bool> boolean(const QString& key, const QString& label);
    std::optional<QDateTime> date(const QString& key, const QString& label);
    // An id sent as a JSON string of decimal digits or as a JSON number.
    std::optional<qint64> id(const QString& key, const QString& label);

    void fail(const QString& message);
    const std::optional<QString>& error() const { return m_error; }

private:
    // The value under `key`; none when it is absent or null.
    std::optional<QJsonValue> valueOf(const QString& key) const;

    QJsonObject m_object;
    std::optional<QString> m_error;
};
