#include "ui/views/LocalDateText.h"

#include <QRegularExpression>

namespace {

QString abbreviatedDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The weekday with whatever separates it from the rest: in front, all up
    // to the next field, quoted words included (Thai and Danish put a word
    // there); behind, only blanks and punctuation, since a day's own suffix
    // may come just before it ("日").
    static const QRegularExpression leadingWeekday(QStringLiteral("dddd(?:[^dMy']|'[^']*')*"));
    static const QRegularExpression trailingWeekday(QStringLiteral("(?:(?!')[\\s\\p{P}])*dddd"));
    if (format.startsWith(QStringLiteral("dddd")))
        format.remove(leadingWeekday);
    else
        format.remove(trailingWeekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

}

QString LocalDateText::shortTimeFormat(const QLocale &locale)
{
    // A short time is hours and minutes; the C locale's short form also
    // carries the seconds.
    static const QRegularExpression seconds(QStringLiteral("[:.]?ss?"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

QString LocalDateText::shortDateTimeFormat(const QLocale &locale)
{
    return locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + shortTimeFormat(locale);
}

QString LocalDateText::abbreviatedDate(const QDateTime &instant, const QLocale &locale)
{
    return locale.toString(instant.toLocalTime().date(), abbreviatedDateFormat(locale));
}

QString LocalDateText::abbreviatedDateTime(const QDateTime &instant, const QLocale &locale)
{
    const QDateTime local = instant.toLocalTime();
    return abbreviatedDate(local, locale) + QStringLiteral(", ") + locale.toString(local.time(), shortTimeFormat(locale));
}

QString LocalDateText::abbreviatedWeekday(const QDateTime &instant, const QLocale &locale)
{
    return locale.dayName(instant.toLocalTime().date().dayOfWeek(), QLocale::ShortFormat);
}

QString LocalDateText::narrowWeekday(const QDateTime &instant, const QLocale &locale)
{
    return locale.dayName(instant.toLocalTime().date().dayOfWeek(), QLocale::NarrowFormat);
}

QString LocalDateText::dayOfMonth(const QDateTime &instant, const QLocale &locale)
{
    return locale.toString(instant.toLocalTime().date(), QStringLiteral("d"));
}
