#pragma once

#include "domain/RawValueEnum.h"

#include <QHashFunctions>

// The 12-hour or 24-hour clock of the settings record.
enum class TimeFormat {
    twelveHour,
    twentyFourHour,
};

template <>
struct RawValueTable<TimeFormat> {
    static constexpr const char *typeName = "TimeFormat";
    static constexpr std::array cases{
        std::pair{TimeFormat::twelveHour, std::u16string_view(u"12h")},
        std::pair{TimeFormat::twentyFourHour, std::u16string_view(u"24h")},
    };
};

// A case hashes as its raw text does.
inline size_t qHash(TimeFormat value, size_t seed = 0)
{
    return qHash(rawValue(value), seed);
}
