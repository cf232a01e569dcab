#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The one writer and reader of the ISO 8601 UTC text that dates take in JSON
// (the service's objects and the backup files), e.g. 2024-03-05T14:07:09.250Z.
//
// Reading is strict on purpose: Qt's own ISO parser takes a bare date, a time
// without a zone (as local time) and a blank for the "T", none of which may
// name an instant here. The parser holds no state, so it is safe on any thread.
struct UTCDateCoding {
    UTCDateCoding() = delete;

    // Always "yyyy-MM-ddTHH:mm:ss.zzzZ" in UTC, exactly three fraction digits.
    // An invalid date (which no reader produces) gives the empty text, which
    // no reader accepts either.
    static QString string(const QDateTime &date);

    // The instant of an internet date-time with or without a fraction of the
    // second, with "Z" or a "+hh:mm"/"-hh:mm" offset. Fraction digits beyond
    // the millisecond are cut. A null or empty text, an instant whose UTC year
    // is not from 1 to 9999, or anything else, gives none.
    static std::optional<QDateTime> date(QStringView text);
    static std::optional<QDateTime> date(const QString &text) { return date(QStringView(text)); }
    static std::optional<QDateTime> date(const std::optional<QString> &text);
};
