/*
 * Checks how AppSettings and its enumerations convert to and from JSON text. It covers the default
 * settings' members and raw texts, exact matching of enumeration texts when reading, and the
 * raw-value helpers along with the case order allCases gives.
 */
#include "domain/AppSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(AppSettingsTest, DefaultsAreWrittenAsTheirRawTexts)
{
    const AppSettings settings;
    const QJsonObject object = settings.toJson();
    // keys() comes back sorted, so this also checks that no other member is written.
    EXPECT_EQ(object.keys(), (QStringList{"id", "theme", "time_format", "updated_at", "week_start"}));
    EXPECT_EQ(object.value("id").toString(), QStringLiteral("default"));
    EXPECT_EQ(object.value("theme").toString(), QStringLiteral("system"));
    EXPECT_EQ(object.value("time_format").toString(), QStringLiteral("24h"));
    EXPECT_EQ(object.value("week_start").toString(), QStringLiteral("monday"));
}

// One enumeration member set to a text, and whether the settings must still read.
struct EnumTextCase {
    const char *key;
    const char *text;
    bool reads;
};

TEST(AppSettingsTest, EnumerationTextsMustMatchExactly)
{
    // Matching is exact: no case folding, no trimming, no other spellings, and the empty text
    // fails.
    const EnumTextCase cases[] = {
        {"theme", "light", true},      {"theme", "auto", false},       {"theme", "Dark", false},
        {"theme", " dark", false},     {"theme", "", false},           {"time_format", "12h", true},
        {"time_format", "24H", false}, {"week_start", "sunday", true}, {"week_start", "Sunday", false},
    };
    const QJsonObject valid = AppSettings().toJson();
    for (const EnumTextCase &c : cases) {
        // Each case starts from the valid defaults and changes one member, so a failure can only
        // come from that member. A rejected text fails with DataCorrupted at the member's key.
        QJsonObject object = valid;
        object.insert(QLatin1String(c.key), QLatin1String(c.text));
        const Expected<AppSettings, DecodingError> read = AppSettings::fromJson(object);
        EXPECT_EQ(read.hasValue(), c.reads) << c.key << " = " << c.text;
        if (!read) {
            EXPECT_EQ(read.error().kind, DecodingError::Kind::DataCorrupted);
            EXPECT_EQ(read.error().codingPath, QLatin1String(c.key));
        }
    }
    // All three non-default values at once, each read into its enumeration case.
    QJsonObject object = valid;
    object.insert("theme", "light");
    object.insert("time_format", "12h");
    object.insert("week_start", "sunday");
    const Expected<AppSettings, DecodingError> read = AppSettings::fromJson(object);
    ASSERT_TRUE(read.hasValue());
    EXPECT_EQ(read->theme, AppTheme::light);
    EXPECT_EQ(read->timeFormat, TimeFormat::twelveHour);
    EXPECT_EQ(read->weekStart, WeekStart::sunday);
}

TEST(AppSettingsTest, RawValuesAndAllCases)
{
    EXPECT_EQ(fromRawValue<AppTheme>(u"dark"), AppTheme::dark);
    for (const char16_t *text : {u"Dark", u" dark", u""})
        EXPECT_EQ(fromRawValue<AppTheme>(text), std::nullopt);
    // allCases lists each enumeration's cases in a fixed order, which these lists pin down.
    EXPECT_EQ(allCases<AppTheme>(), (QList<AppTheme>{AppTheme::system, AppTheme::light, AppTheme::dark}));
    EXPECT_EQ(allCases<TimeFormat>(), (QList<TimeFormat>{TimeFormat::twelveHour, TimeFormat::twentyFourHour}));
    EXPECT_EQ(allCases<WeekStart>(), (QList<WeekStart>{WeekStart::monday, WeekStart::sunday}));
    // rawValue and fromRawValue must round-trip every theme.
    for (const AppTheme theme : allCases<AppTheme>())
        EXPECT_EQ(fromRawValue<AppTheme>(rawValue(theme)), theme);
    EXPECT_EQ(rawValue(TimeFormat::twelveHour), QStringLiteral("12h"));
    EXPECT_EQ(rawValue(TimeFormat::twentyFourHour), QStringLiteral("24h"));
    EXPECT_EQ(rawValue(WeekStart::sunday), QStringLiteral("sunday"));
}

} // namespace
