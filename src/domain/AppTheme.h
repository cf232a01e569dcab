#pragma once

#include "domain/RawValueEnum.h"

#include <QHashFunctions>

// The colour theme of the settings record.
enum class AppTheme {
    system,
    light,
    dark,
};

template <>
struct RawValueTable<AppTheme> {
    static constexpr const char *typeName = "AppTheme";
    static constexpr std::array cases{
        std::pair{AppTheme::system, std::u16string_view(u"system")},
        std::pair{AppTheme::light, std::u16string_view(u"light")},
        std::pair{AppTheme::dark, std::u16string_view(u"dark")},
    };
};

// A case hashes as its raw text does.
inline size_t qHash(AppTheme value, size_t seed = 0)
{
    return qHash(rawValue(value), seed);
}
