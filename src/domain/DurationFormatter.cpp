/*
 * Formats a second count as a clock text or a short hours-and-minutes text, each clamping
 * negatives to zero first.
 */
#include "domain/DurationFormatter.h"

#include <algorithm>

QString DurationFormatter::clock(qint64 seconds) const
{
    const qint64 s = std::max<qint64>(0, seconds);
    // QString::arg with a 64-bit value: printf's %02d would take an int.
    const QLatin1Char zero('0');
    // 3725 seconds gives 01:02:05; a field width of 2 pads but never truncates, so 360000 gives
    // 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, zero)
        .arg((s % 3600) / 60, 2, 10, zero)
        .arg(s % 60, 2, 10, zero);
}

QString DurationFormatter::compact(qint64 seconds) const
{
    const qint64 s = std::max<qint64>(0, seconds);
    const qint64 hours = s / 3600;
    const qint64 minutes = (s % 3600) / 60;
    // 7500 gives 2h 5m, 3599 gives 59m, and anything under a minute gives 0m.
    if (hours != 0)
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    return QStringLiteral("%1m").arg(minutes);
}
