/*
 * Counts seconds from a base count and the clock instant it was set at, reading time through a
 * replaceable clock function.
 */
#include "domain/MonotonicClock.h"

#include "domain/SaturatingMath.h"

#include <algorithm>
#include <time.h>

MonotonicClock::MonotonicClock()
    : MonotonicClock(&MonotonicClock::bootTimeNow)
{
}

MonotonicClock::MonotonicClock(Now clock)
    : m_clock(std::move(clock))
    , m_baseInstant(m_clock())
{
}

void MonotonicClock::reset(qint64 seconds)
{
    m_baseSeconds = seconds;
    m_baseInstant = m_clock();
}

qint64 MonotonicClock::elapsedSeconds() const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(m_clock() - m_baseInstant);
    // The cast truncates: after reset(-5) and 3.9 s, elapsed is 3, the sum is -2, and the result
    // is clamped to 0.
    return std::max<qint64>(0, saturatingAdd(m_baseSeconds, qint64(elapsed.count())));
}

std::chrono::nanoseconds MonotonicClock::bootTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
