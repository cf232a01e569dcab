/*
 * Maps pixel sizes and named text styles to copies of the application font with a pixel size and
 * weight set; the weighted style overload starts from the plain style and replaces only its
 * weight.
 */
#include "ui/kit/KitFont.h"

#include <QApplication>

#include <cmath>

QFont KitFont::system(qreal pixelSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // Rounds to whole pixels and keeps at least 1: 16.5 becomes 17, and 0.3 becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(weight);
    return font;
}

QFont KitFont::style(TextStyle textStyle)
{
    switch (textStyle) {
    case TextStyle::LargeTitle:
        return system(26);
    case TextStyle::Title:
        return system(22);
    case TextStyle::Title2:
        return system(17);
    case TextStyle::Title3:
        return system(15);
    case TextStyle::Headline:
        return system(13, QFont::Bold);
    case TextStyle::Body:
        return system(13);
    case TextStyle::Callout:
        return system(12);
    case TextStyle::Subheadline:
        return system(11);
    case TextStyle::Footnote:
    case TextStyle::Caption:
    case TextStyle::Caption2:
        return system(10);
    }
    // Reached only for a value outside the listed enumerators.
    return system(13);
}

QFont KitFont::style(TextStyle textStyle, QFont::Weight weight)
{
    QFont font = style(textStyle);
    font.setWeight(weight);
    return font;
}
