#pragma once

#include "domain/RawValueEnum.h"

#include <QHashFunctions>

// The first day of the week, for the week totals and the timesheet.
enum class WeekStart {
    monday,
    sunday,
};

template <>
struct RawValueTable<WeekStart> {
    static constexpr const char *typeName = "WeekStart";
    static constexpr std::array cases{
        std::pair{WeekStart::monday, std::u16string_view(u"monday")},
        std::pair{WeekStart::sunday, std::u16string_view(u"sunday")},
    };
};

// A case hashes as its raw text does.
inline size_t qHash(WeekStart value, size_t seed = 0)
{
    return qHash(rawValue(value), seed);
}
