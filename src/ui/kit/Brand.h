#pragma once

#include <QColor>
#include <QStringList>

// The brand's colour constants and the colours offered for projects. Every
// member is made once, on first use, and shared for the life of the process.
class Brand
{
public:
    Brand() = delete;

    static const QColor &orange();
    static const QColor &orangeTop();
    static const QColor &orangeBottom();
    static const QColor &orangePressed();
    static const QColor &slate();

    // Colour texts, lower case, in the order the colour swatches show them.
    static const QStringList &projectPalette();
};
