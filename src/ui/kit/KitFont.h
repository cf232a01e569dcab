#pragma once

#include <QFont>

// The system font at the sizes the views ask for. Sizes are in device-independent
// pixels, so a "13 point" label is 13 logical pixels high on every screen.
class KitFont
{
public:
    KitFont() = delete;

    // The platform's named text styles, with the sizes and weights they have on
    // the desktop the views were drawn for.
    enum class TextStyle { LargeTitle, Title, Title2, Title3, Headline, Body, Callout, Subheadline, Footnote, Caption, Caption2 };

    static QFont system(qreal pixelSize, QFont::Weight weight = QFont::Normal);
    static QFont style(TextStyle textStyle);
    static QFont style(TextStyle textStyle, QFont::Weight weight);
};
