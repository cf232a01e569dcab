#pragma once

#include <QString>

// The two texts of a duration in whole seconds; a negative count reads as 0.
class DurationFormatter {
public:
    // "HH:MM:SS", hours at least two digits and never wrapped at 24 (100:00:00).
    QString clock(qint64 seconds) const;
    // "2h 5m", or "45m" under an hour; leftover seconds are dropped.
    QString compact(qint64 seconds) const;
};
