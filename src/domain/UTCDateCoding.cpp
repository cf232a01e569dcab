/*
 * Writes an instant as fixed-width UTC text and reads such text back by scanning its digits by
 * hand rather than with Qt's parser. string takes the shared utcDateTimeFields fast path for
 * four-digit years and spells other years out through QDate and QTime. date checks the exact shape
 * first, then the field ranges, then turns the fields into milliseconds. It refuses any result
 * outside the four-digit UTC years, so whatever it returns, string writes back in the same width.
 */
#include "domain/UTCDateCoding.h"

#include "domain/UTCDateFields.h"

#include <QDate>

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
// The Julian day number of 1970-01-01, so subtracting it from a date's Julian day gives days since
// the epoch.
constexpr qint64 unixEpochJulianDay = 2'440'588;

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Reads exactly `count` ASCII digits at `pos`, advancing it.
bool readDigits(QStringView text, qsizetype &pos, int count, int &value)
{
    // On any failure pos and value are left as they were; only a full run of digits moves pos.
    if (pos + count > text.size())
        return false;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (!isDigit(c))
            return false;
        result = result * 10 + (c.unicode() - u'0');
    }
    pos += count;
    value = result;
    return true;
}

bool expect(QStringView text, qsizetype &pos, char16_t c)
{
    if (pos >= text.size() || text[pos].unicode() != c)
        return false;
    ++pos;
    return true;
}

void appendPadded(QString &out, qint64 value, int width)
{
    // The width is a minimum: a longer value keeps all its digits, so year 12345 is written with
    // five.
    out += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

QString UTCDateCoding::string(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    if (const auto fields = utcDateTimeFields(date.toMSecsSinceEpoch(), 'T')) {
        QString text;
        // The 23 field characters plus the closing Z.
        text.reserve(qsizetype(fields->size()) + 1);
        text += QLatin1String(fields->data(), qsizetype(fields->size()));
        text += QLatin1Char('Z');
        return text;
    }
    // Years outside 1 to 9999 are written in full, through Qt's calendar.
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();

    QString out;
    out.reserve(24);
    const int year = day.year();
    // Sign and magnitude are written apart, so year -44 comes out as -0044.
    if (year < 0)
        out += QLatin1Char('-');
    appendPadded(out, year < 0 ? -qint64(year) : qint64(year), 4);
    out += QLatin1Char('-');
    appendPadded(out, day.month(), 2);
    out += QLatin1Char('-');
    appendPadded(out, day.day(), 2);
    out += QLatin1Char('T');
    appendPadded(out, time.hour(), 2);
    out += QLatin1Char(':');
    appendPadded(out, time.minute(), 2);
    out += QLatin1Char(':');
    appendPadded(out, time.second(), 2);
    out += QLatin1Char('.');
    appendPadded(out, time.msec(), 3);
    out += QLatin1Char('Z');
    return out;
}

std::optional<QDateTime> UTCDateCoding::date(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return date(QStringView(*text));
}

std::optional<QDateTime> UTCDateCoding::date(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;

    qsizetype pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, u'-')
        || !readDigits(text, pos, 2, month) || !expect(text, pos, u'-')
        || !readDigits(text, pos, 2, day) || !expect(text, pos, u'T')
        || !readDigits(text, pos, 2, hour) || !expect(text, pos, u':')
        || !readDigits(text, pos, 2, minute) || !expect(text, pos, u':')
        || !readDigits(text, pos, 2, second))
        return std::nullopt;

    int millisecond = 0;
    // Each digit is weighted 100, 10, 1, then 0, so digits past the third add nothing: .2509 gives
    // 250 ms and .5 gives 500.
    if (pos < text.size() && text[pos] == QLatin1Char('.')) {
        ++pos;
        int digits = 0;
        int scale = 100;
        while (pos < text.size() && isDigit(text[pos])) {
            // More than nine fraction digits are refused rather than cut.
            if (++digits > 9)
                return std::nullopt;
            millisecond += (text[pos].unicode() - u'0') * scale;
            scale /= 10;
            ++pos;
        }
        // A dot with no digit after it is refused.
        if (digits == 0)
            return std::nullopt;
    }

    int offsetMinutes = 0;
    if (expect(text, pos, u'Z')) {
        // UTC
    } else if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        const int sign = text[pos] == QLatin1Char('-') ? -1 : 1;
        ++pos;
        int offsetHours = 0, offsetMins = 0;
        if (!readDigits(text, pos, 2, offsetHours) || !expect(text, pos, u':')
            || !readDigits(text, pos, 2, offsetMins))
            return std::nullopt;
        if (offsetHours > 23 || offsetMins > 59)
            return std::nullopt;
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
    } else {
        return std::nullopt;
    }
    // Anything after the zone mark makes the text invalid.
    if (pos != text.size())
        return std::nullopt;

    // Ranges are checked only after the whole shape has matched; second 60 and month or day 00 are
    // refused.
    if (hour > 23 || minute > 59 || second > 59 || !QDate::isValid(year, month, day))
        return std::nullopt;

    const qint64 julianDay = QDate(year, month, day).toJulianDay();
    // The offset is subtracted to reach UTC: 14:07:09.250+01:00 becomes 13:07:09.250Z.
    const qint64 msecs = (julianDay - unixEpochJulianDay) * msecsPerDay
        + ((hour * 60 + minute) * 60 + second) * qint64(1000) + millisecond
        - offsetMinutes * qint64(60'000);
    // A zone can carry a four-digit year across 1 or 9999, to an instant the
    // writer could only give with a year of another width.
    if (!hasFourDigitUTCYear(msecs))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}
