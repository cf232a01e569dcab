/*
 * Converts instants to and from the fixed 23-character UTC text kept in date columns. text() takes
 * its characters from utcDateTimeFields and falls back to Qt's formatting. parse() first tries a
 * fixed-position reader for the exact stored form, then a Scanner-driven reader for the looser
 * older forms, applying any zone offset at the end. The loose reader's zoned results and both
 * epoch-second readers finish in fromMilliseconds, whose hasFourDigitUTCYear check keeps them
 * within years that stored text can hold.
 */
#include "persistence/StoredDate.h"

#include "domain/UTCDateFields.h"

#include <cmath>

namespace {

// A forward-only cursor over a text. A failed read leaves the position where it was, so callers
// can try one separator and then another at the same place.
class Scanner {
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    // At the end this answers a null QChar, which matches no digit or separator, so callers need
    // no separate bounds test.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    // Exactly `count` ASCII digits.
    std::optional<int> digits(int count)
    {
        // Too few characters left answers none before any is read; for example, asking for 4
        // digits with "12" left fails without advancing.
        if (m_pos + count > m_text.size())
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const QChar c = m_text.at(m_pos + i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            // c is already known to lie between '0' and '9', so its code minus '0' is that digit's
            // value.
            value = value * 10 + (c.unicode() - '0');
        }
        m_pos += count;
        return value;
    }

    // One or more digits of a fraction of a second; the first three count.
    std::optional<int> fractionMilliseconds()
    {
        int value = 0;
        int seen = 0;
        while (!atEnd() && peek() >= QLatin1Char('0') && peek() <= QLatin1Char('9')) {
            if (seen < 3)
                value = value * 10 + (peek().unicode() - '0');
            ++seen;
            ++m_pos;
        }
        // A '.' with no digit after it is refused. Otherwise the position stays after the last
        // digit.
        if (seen == 0)
            return std::nullopt;
        // Pads to three places. ".5" gives 500 ms and ".12" gives 120 ms, while ".123456" gives
        // 123 ms, because the digits past the third are consumed but cut off, not rounded.
        for (int i = seen; i < 3; ++i)
            value *= 10;
        return value;
    }

private:
    // Only a reference is kept, so the text must outlive the Scanner. In parse both are locals of
    // the same call.
    const QString &m_text;
    qsizetype m_pos = 0;
};

std::optional<QDateTime> fromMilliseconds(qint64 milliseconds)
{
    // This range check is shared by the loose reader and both epoch readers, so none of them
    // answers an instant outside what stored text can hold.
    if (!hasFourDigitUTCYear(milliseconds))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

} // namespace

QString StoredDate::text(const QDateTime &date)
{
    // An invalid date skips the field path and goes straight to Qt's formatting. utcDateTimeFields
    // is given ' ' as the date/time separator to match the stored form.
    if (date.isValid()) {
        if (const auto fields = utcDateTimeFields(date.toMSecsSinceEpoch(), ' '))
            return QString::fromLatin1(fields->data(), qsizetype(fields->size()));
    }
    // Used when no fields come back. The pattern is the stored form written as a Qt format string.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

namespace {

// Days from 1970-01-01 to the date (proleptic Gregorian, astronomical years).
qint64 daysFromCivil(qint64 year, int month, int day)
{
    // Counting years from March puts February, and so the leap day, at the end of the computing
    // year. That lets the day of the year come from one formula. January and February are
    // therefore counted in the year before.
    year -= month <= 2 ? 1 : 0;
    // Splits the years into 400-year cycles of 146097 days each. Subtracting 399 first makes the
    // division round down for negative years.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Gives 0 for the epoch. With year 1 and month 1, the year becomes 1969, era is 4 and
    // yearOfEra is 369. dayOfYear is (153*10+2)/5 = 306, so dayOfEra is 134685+92-3+306 = 135080.
    // Then 4*146097+135080 = 719468, and subtracting 719468 leaves 0.
    return era * 146'097 + dayOfEra - 719'468;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule. month must already be 1 to 12, because it indexes kDays directly.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The stored form itself, "yyyy-MM-dd HH:mm:ss.SSS" with a year from 1 on,
// read without building a QDate and a QTime; none for any other text, which
// the general reading takes.
std::optional<QDateTime> parseStoredForm(const QString &text)
{
    // Checking the length first keeps every fixed index below in range.
    if (text.size() != 23)
        return std::nullopt;
    const QChar *c = text.constData();
    int digits[17];
    // Positions of the 17 digits in the 23 characters. The six remaining positions are the
    // separators checked on the next test.
    static constexpr int kDigitAt[17] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22};
    for (int i = 0; i < 17; ++i) {
        const char16_t unit = c[kDigitAt[i]].unicode();
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        digits[i] = unit - u'0';
    }
    if (c[4] != u'-' || c[7] != u'-' || c[10] != u' ' || c[13] != u':' || c[16] != u':' || c[19] != u'.')
        return std::nullopt;
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int month = digits[4] * 10 + digits[5];
    const int day = digits[6] * 10 + digits[7];
    const int hour = digits[8] * 10 + digits[9];
    const int minute = digits[10] * 10 + digits[11];
    const int second = digits[12] * 10 + digits[13];
    const int millisecond = digits[14] * 100 + digits[15] * 10 + digits[16];
    // The month tests come before daysInMonth in this chain, and short-circuiting keeps an
    // out-of-range month from indexing its table. No lower bounds are needed for the time fields,
    // because the digits are never negative. Four-digit years cannot pass 9999, and the
    // three-digit milliseconds stay within 0 to 999. Any text refused here falls through to the
    // loose reader.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    // Whole days times 86,400,000 ms, plus the time of day. The qint64 casts keep the sums from
    // overflowing int.
    const qint64 milliseconds = daysFromCivil(year, month, day) * 86'400'000 +
                                ((qint64(hour) * 60 + minute) * 60 + second) * 1'000 + millisecond;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

} // namespace

std::optional<QDateTime> StoredDate::parse(const QString &text)
{
    // Rows in the exact stored form avoid building a QDate and a QTime. Everything else, including
    // stored-looking text with out-of-range fields, goes to the general reading below.
    if (auto stored = parseStoredForm(text))
        return stored;
    Scanner in(text);
    const auto year = in.digits(4);
    if (!year || !in.take(QLatin1Char('-')))
        return std::nullopt;
    const auto month = in.digits(2);
    if (!month || !in.take(QLatin1Char('-')))
        return std::nullopt;
    const auto day = in.digits(2);
    if (!day)
        return std::nullopt;
    // QDate refuses impossible days such as the 31st of a 30-day month. Those give none.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    // A bare date means midnight UTC.
    if (in.atEnd())
        return QDateTime(date, QTime(0, 0), Qt::UTC);

    if (!in.take(QLatin1Char(' ')) && !in.take(QLatin1Char('T')))
        return std::nullopt;
    const auto hour = in.digits(2);
    if (!hour || !in.take(QLatin1Char(':')))
        return std::nullopt;
    const auto minute = in.digits(2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    int millisecond = 0;
    // Seconds are optional, and a fraction is read only after seconds. "HH:mm" alone gives second
    // 0 and millisecond 0.
    if (in.take(QLatin1Char(':'))) {
        const auto seconds = in.digits(2);
        if (!seconds)
            return std::nullopt;
        second = *seconds;
        if (in.take(QLatin1Char('.'))) {
            const auto fraction = in.fractionMilliseconds();
            if (!fraction)
                return std::nullopt;
            millisecond = *fraction;
        }
    }
    const QTime time(*hour, *minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;

    int offsetSeconds = 0;
    // "Z" and having no zone at all both mean offset 0. Either way the fields are read as UTC.
    if (in.take(QLatin1Char('Z'))) {
        offsetSeconds = 0;
    } else if (in.peek() == QLatin1Char('+') || in.peek() == QLatin1Char('-')) {
        const int sign = in.peek() == QLatin1Char('-') ? -1 : 1;
        // Consumes the sign character that peek just found.
        in.take(in.peek());
        const auto offsetHours = in.digits(2);
        if (!offsetHours || !in.take(QLatin1Char(':')))
            return std::nullopt;
        const auto offsetMinutes = in.digits(2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
            return std::nullopt;
        // For example "+02:00" gives 7200. A local 10:00 with that zone then becomes 08:00 UTC
        // below, because the offset is subtracted.
        offsetSeconds = sign * (*offsetHours * 3600 + *offsetMinutes * 60);
    }
    // Any trailing character, such as a second zone or extra text, refuses the whole text.
    if (!in.atEnd())
        return std::nullopt;
    // A zone can carry the year 1 or 9999 across the edge of what the
    // stored form holds.
    return fromMilliseconds(QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() - offsetSeconds * qint64(1'000));
}

std::optional<QDateTime> StoredDate::fromEpochSeconds(double seconds)
{
    // NaN and the infinities give none before any arithmetic.
    if (!std::isfinite(seconds))
        return std::nullopt;
    // std::round sends halfway values away from zero, so a value exactly between two milliseconds
    // goes to the one farther from zero.
    const double milliseconds = std::round(seconds * 1000.0);
    // Compared as a double first, so that the conversion cannot overflow.
    if (milliseconds < double(kFirstFourDigitYearMilliseconds)
        || milliseconds >= double(kEndOfFourDigitYearsMilliseconds))
        return std::nullopt;
    // Once the value lies inside the range, the cast is exact for whole numbers. fromMilliseconds
    // then applies its own year check.
    return fromMilliseconds(static_cast<qint64>(milliseconds));
}

std::optional<QDateTime> StoredDate::fromEpochSeconds(qint64 seconds)
{
    qint64 milliseconds = 0;
    // The GCC/Clang builtin reports overflow instead of wrapping. A second count too large for
    // milliseconds gives none rather than a wrong instant.
    if (__builtin_mul_overflow(seconds, qint64(1000), &milliseconds))
        return std::nullopt;
    return fromMilliseconds(milliseconds);
}
