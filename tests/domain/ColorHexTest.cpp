/*
 * Checks the colour-text helpers. isValid accepts only '#' followed by six hexadecimal digits in
 * either case. normalized upper-cases valid text and otherwise returns the fallback as given.
 * colorFromHex turns text into an opaque RGB colour, using the default project colour for invalid
 * text.
 */
#include "domain/ColorHex.h"
#include "domain/HourvaneDefaults.h"

#include <gtest/gtest.h>

namespace {

struct ValidityCase {
    const char16_t *text;
    bool valid;
};

// Rejected: a missing '#', five, seven or eight digits, the three-digit short form, any space,
// non-hex letters, a sign, and fullwidth forms of digits and letters.
const ValidityCase validityCases[] = {
    {u"#ff7143", true},
    {u"#FF7143", true},
    {u"#000000", true},
    {u"#aBc012", true},
    {u"ff7143", false},
    {u"#ff714", false},
    {u"#ff71430", false},
    {u"#gg7143", false},
    {u"#fff", false},
    {u" #ff7143", false},
    {u"#ff7143 ", false},
    {u"#ff 143", false},
    {u"", false},
    {u"#ff714\uFF13", false},               // a fullwidth digit
    {u"#\uFF46\uFF46\uFF17\uFF11\uFF14\uFF13", false}, // fullwidth letters and digits
    {u"#+f7143", false},
    {u"#ff7143ff", false},
};

TEST(ColorHexTest, ValidityFollowsTheSevenCharacterRule)
{
    for (const ValidityCase &c : validityCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ColorHex::isValid(text), c.valid) << text.toStdString();
    }
}

struct NormalizeCase {
    QString text;
    QString fallback;
    QString expected;
};

TEST(ColorHexTest, NormalizesValidTextsAndFallsBackUnchanged)
{
    // The fallback is returned even when it is itself invalid, as with "also nope". A valid text
    // wins over the fallback even when the two differ only in case.
    const NormalizeCase cases[] = {
        {"#ab12cd", "#ff7143", "#AB12CD"},
        {"#ff7143", "#ff7143", "#FF7143"},
        {"orange", "#ff7143", "#ff7143"},
        {"", "#64748b", "#64748b"},
        {"nope", "also nope", "also nope"},
        {"#64748B", "#64748b", "#64748B"},
    };
    for (const NormalizeCase &c : cases)
        EXPECT_EQ(ColorHex::normalized(c.text, c.fallback), c.expected) << c.text.toStdString();
}

struct ColorCase {
    QString hex;
    int red;
    int green;
    int blue;
};

TEST(ColorHexTest, ColorFromHexIsOpaqueSrgbWithTheDefaultForInvalidText)
{
    // Invalid text and the default project colour both give 255, 113, 67, the bytes of #ff7143.
    const ColorCase cases[] = {
        {"#000000", 0, 0, 0},
        {"#FFFFFF", 255, 255, 255},
        {"#00ff80", 0, 255, 128},
        {"orange", 255, 113, 67},
        {"", 255, 113, 67},
        {HourvaneDefaults::projectColor, 255, 113, 67},
        {"#abcdef", 0xAB, 0xCD, 0xEF},
        {"#ABCDEF", 0xAB, 0xCD, 0xEF},
    };
    for (const ColorCase &c : cases) {
        const QColor color = colorFromHex(c.hex);
        SCOPED_TRACE(c.hex.toStdString());
        EXPECT_EQ(color.spec(), QColor::Rgb);
        // Expected channels are the byte divided by 255 in float precision, for example 128/255.0f
        // for the blue of #00ff80.
        EXPECT_DOUBLE_EQ(color.redF(), c.red / 255.0f);
        EXPECT_DOUBLE_EQ(color.greenF(), c.green / 255.0f);
        EXPECT_DOUBLE_EQ(color.blueF(), c.blue / 255.0f);
        EXPECT_EQ(color.alphaF(), 1.0f);
    }
    // The same channels checked against decimals: 128/255 is about 0.50196 and 113/255 about
    // 0.44314.
    EXPECT_NEAR(colorFromHex("#00ff80").blueF(), 0.50196, 1e-5);
    EXPECT_NEAR(colorFromHex("orange").greenF(), 0.44314, 1e-5);
}

} // namespace
