#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>

// Counts whole elapsed seconds from a base count on a clock that wall-clock
// changes do not move and that keeps counting while the machine sleeps
// (CLOCK_BOOTTIME; steady_clock stops during suspend on Linux).
class MonotonicClock final {
public:
    // The clock's present instant, as time since an arbitrary fixed origin.
    using Now = std::function<std::chrono::nanoseconds()>;

    // Counts from 0, starting now.
    MonotonicClock();
    // Counts on the given clock instead of the boot-time clock (for tests).
    explicit MonotonicClock(Now clock);

    // Restarts the count from `seconds` (any value, negative ones included) now.
    void reset(qint64 seconds);
    // The base count plus the whole seconds since the base instant, never below 0.
    qint64 elapsedSeconds() const;

    static std::chrono::nanoseconds bootTimeNow();

private:
    Now m_clock;
    std::chrono::nanoseconds m_baseInstant;
    qint64 m_baseSeconds = 0;
};
