/*
 * Pins the project palette's size, order and lower-case spelling, and checks that colour accessors
 * return one shared object by comparing the addresses from two calls.
 */
#include "ui/kit/Brand.h"

#include <gtest/gtest.h>

TEST(BrandTest, PaletteHoldsTheSixteenProjectColoursInOrder)
{
    const QStringList &palette = Brand::projectPalette();
    ASSERT_EQ(palette.size(), 16);
    EXPECT_EQ(palette.first(), QStringLiteral("#ff7143"));
    EXPECT_EQ(palette.last(), QStringLiteral("#111827"));
    EXPECT_EQ(QColor(palette.at(0)), Brand::orange());
    EXPECT_EQ(QColor(palette.at(14)), Brand::slate());
    // toLower leaves an entry unchanged only when it is already written in lower case.
    for (const QString &colour : palette)
        EXPECT_EQ(colour, colour.toLower());
}

TEST(BrandTest, ColoursAreMadeOnceAndShared)
{
    EXPECT_EQ(&Brand::orange(), &Brand::orange());
    EXPECT_EQ(&Brand::projectPalette(), &Brand::projectPalette());
    EXPECT_EQ(Brand::orangeTop(), QColor(QStringLiteral("#ff8a5f")));
    EXPECT_EQ(Brand::orangeBottom(), QColor(QStringLiteral("#ff7143")));
    EXPECT_EQ(Brand::orangePressed(), QColor(QStringLiteral("#e05a2f")));
}
