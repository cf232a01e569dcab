#pragma once

#include <QLatin1String>

// The default colours, written in lower case. Held as constant-initialised
// Latin-1 views so that they are safe to read even from static initialisers
// of other files.
struct HourvaneDefaults {
    HourvaneDefaults() = delete;

    // Default and fallback colour of a project; also the fallback of colorFromHex().
    static constexpr QLatin1String projectColor{"#ff7143"};
    // Default and fallback colour of a tag.
    static constexpr QLatin1String tagColor{"#64748b"};
};
