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

QString LocalDateText::shortTime(const QDateTime &instant, const QLocale &locale)
{
    return locale.toString(instant.toLocalTime().time(), shortTimeFormat(locale));
}

QString LocalDateText::shortDateTimeFormat(const QLocale &locale)
{
    // Many short dates carry a two-digit year, which a picker reads back into
    // the wrong century and with which "2025" cannot be typed. Quoted words
    // are left as they are.
    static const QRegularExpression yearOrQuote(QStringLiteral("'[^']*'|y+"));
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    QString format;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : yearOrQuote.globalMatch(date)) {
        format += date.mid(done, match.capturedStart() - done);
        format += match.captured().startsWith(QLatin1Char('y')) ? QStringLiteral("yyyy") : match.captured();
        done = match.capturedEnd();
    }
    format += date.mid(done);
    return format + QLatin1Char(' ') + shortTimeFormat(locale);
}

QString LocalDateText::abbreviatedDate(const QDateTime &instant, const QLocale &locale)
{
    return locale.toString(instant.toLocalTime().date(), abbreviatedDateFormat(locale));
}

QString LocalDateText::abbreviatedDateTime(const QDateTime &instant, const QLocale &locale)
{
    const QDateTime local = instant.toLocalTime();
    return abbreviatedDate(local, locale) + QStringLiteral(", ") + shortTime(local, locale);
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
