#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The text form of dates in the database file: "yyyy-MM-dd HH:mm:ss.SSS" in
// UTC, always 23 characters, so that comparing the texts compares the
// instants. Range conditions and orderings on date columns rely on it.
class StoredDate {
public:
    // The stored text of an instant, to the millisecond.
    static QString text(const QDateTime &date);

    // Reads the stored form and the looser forms older rows may hold: a bare
    // date; date and time joined by a space or "T" with optional seconds and
    // fraction; an optional "Z" or "+HH:MM"/"-HH:MM" zone. A text without a
    // zone is UTC. None for anything else, and for an instant whose UTC year
    // is not from 1 to 9999, which no stored text holds.
    static std::optional<QDateTime> parse(const QString &text);

    // Seconds since 1970-01-01 00:00:00 UTC, to the nearest millisecond; none
    // when not finite or outside the years 1 to 9999 UTC.
    static std::optional<QDateTime> fromEpochSeconds(double seconds);
    static std::optional<QDateTime> fromEpochSeconds(qint64 seconds);
};
