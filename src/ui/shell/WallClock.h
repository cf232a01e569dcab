#pragma once

#include <QDateTime>

#include <functional>

// Where the timer views read "now" from. The running app reads the system
// clock; tests hand in a clock they move by hand.
using WallClock = std::function<QDateTime()>;

inline WallClock systemWallClock()
{
    return [] { return QDateTime::currentDateTimeUtc(); };
}
