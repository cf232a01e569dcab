#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Dates as the user reads them: the default locale's words and the local
// time zone. Qt has no abbreviated date style of its own, so it is derived
// from the locale's long one (month abbreviated, weekday dropped).
class LocalDateText
{
public:
    LocalDateText() = delete;

    // "Dec 12, 2026" in English, "12. Dez. 2026" in German.
    static QString abbreviatedDate(const QDateTime &instant, const QLocale &locale = QLocale());
    // The locale's short time, hours and minutes only: "h:mm AP".
    static QString shortTimeFormat(const QLocale &locale = QLocale());
    // The time of day in that format: "3:45 PM".
    static QString shortTime(const QDateTime &instant, const QLocale &locale = QLocale());
    // The locale's short date with the whole year, and the short time, for a
    // date and time picker: "M/d/yyyy h:mm AP".
    static QString shortDateTimeFormat(const QLocale &locale = QLocale());
    // The abbreviated date and the locale's short time: "Dec 12, 2026, 3:45 PM".
    static QString abbreviatedDateTime(const QDateTime &instant, const QLocale &locale = QLocale());
    // "Mon".
    static QString abbreviatedWeekday(const QDateTime &instant, const QLocale &locale = QLocale());
    // "M".
    static QString narrowWeekday(const QDateTime &instant, const QLocale &locale = QLocale());
    // The day of the month without a leading zero.
    static QString dayOfMonth(const QDateTime &instant, const QLocale &locale = QLocale());
};
