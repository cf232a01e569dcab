#pragma once

#include <QtGlobal>

#include <limits>

// Sums and counts that must never stop the program stop at the limits of
// the 64-bit range instead of overflowing.
inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

inline qint64 saturatingSubtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// (a × b) / divisor rounded half away from zero, in exact 128-bit integer
// arithmetic so that money stays exact to the cent at any size, held at the
// limits of the 64-bit range. divisor must be above 0.
inline qint64 saturatingMultiplyDivideRounded(qint64 a, qint64 b, qint64 divisor)
{
    const __int128 product = static_cast<__int128>(a) * b;
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 quotient = (magnitude + divisor / 2) / divisor;
    const __int128 result = product < 0 ? -quotient : quotient;
    if (result > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (result < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(result);
}
