#include "persistence/StoredDate.h"

#include <cmath>

namespace {

// Milliseconds far enough from the limits of qint64 that Qt's arithmetic on
// them cannot overflow (about 146 million years either way).
constexpr qint64 kMaxAbsMilliseconds = qint64(1) << 62;

void putDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

class Scanner {
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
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
        if (m_pos + count > m_text.size())
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const QChar c = m_text.at(m_pos + i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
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
        if (seen == 0)
            return std::nullopt;
        for (int i = seen; i < 3; ++i)
            value *= 10;
        return value;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

std::optional<QDateTime> fromMilliseconds(qint64 milliseconds)
{
    if (milliseconds > kMaxAbsMilliseconds || milliseconds < -kMaxAbsMilliseconds)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

} // namespace

QString StoredDate::text(const QDateTime &date)
{
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    if (day.year() < 0 || day.year() > 9999)
        return utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    char buffer[23];
    putDigits(buffer, day.year(), 4);
    buffer[4] = '-';
    putDigits(buffer + 5, day.month(), 2);
    buffer[7] = '-';
    putDigits(buffer + 8, day.day(), 2);
    buffer[10] = ' ';
    putDigits(buffer + 11, time.hour(), 2);
    buffer[13] = ':';
    putDigits(buffer + 14, time.minute(), 2);
    buffer[16] = ':';
    putDigits(buffer + 17, time.second(), 2);
    buffer[19] = '.';
    putDigits(buffer + 20, time.msec(), 3);
    return QString::fromLatin1(buffer, sizeof buffer);
}

std::optional<QDateTime> StoredDate::parse(const QString &text)
{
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
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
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
    if (in.take(QLatin1Char('Z'))) {
        offsetSeconds = 0;
    } else if (in.peek() == QLatin1Char('+') || in.peek() == QLatin1Char('-')) {
        const int sign = in.peek() == QLatin1Char('-') ? -1 : 1;
        in.take(in.peek());
        const auto offsetHours = in.digits(2);
        if (!offsetHours || !in.take(QLatin1Char(':')))
            return std::nullopt;
        const auto offsetMinutes = in.digits(2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = sign * (*offsetHours * 3600 + *offsetMinutes * 60);
    }
    if (!in.atEnd())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

std::optional<QDateTime> StoredDate::fromEpochSeconds(double seconds)
{
    if (!std::isfinite(seconds))
        return std::nullopt;
    const double milliseconds = std::round(seconds * 1000.0);
    if (std::fabs(milliseconds) > double(kMaxAbsMilliseconds))
        return std::nullopt;
    return fromMilliseconds(static_cast<qint64>(milliseconds));
}

std::optional<QDateTime> StoredDate::fromEpochSeconds(qint64 seconds)
{
    qint64 milliseconds = 0;
    if (__builtin_mul_overflow(seconds, qint64(1000), &milliseconds))
        return std::nullopt;
    return fromMilliseconds(milliseconds);
}
