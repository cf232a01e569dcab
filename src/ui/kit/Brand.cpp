/*
 * Holds the brand's fixed colours and the list of colours offered for projects. Each accessor
 * builds its value once and hands out a reference to that same object on every call.
 */
#include "ui/kit/Brand.h"

// Function-local statics: made once on first use, thread-safe by the language.
const QColor &Brand::orange()
{
    static const QColor colour(QStringLiteral("#ff7143"));
    return colour;
}

const QColor &Brand::orangeTop()
{
    static const QColor colour(QStringLiteral("#ff8a5f"));
    return colour;
}

const QColor &Brand::orangeBottom()
{
    static const QColor colour(QStringLiteral("#ff7143"));
    return colour;
}

const QColor &Brand::orangePressed()
{
    static const QColor colour(QStringLiteral("#e05a2f"));
    return colour;
}

const QColor &Brand::slate()
{
    static const QColor colour(QStringLiteral("#64748b"));
    return colour;
}

const QStringList &Brand::projectPalette()
{
    // Sixteen colour texts. Their order is the order the swatches show, so reordering or inserting
    // changes which colour sits at each swatch position.
    static const QStringList palette{
        QStringLiteral("#ff7143"), QStringLiteral("#f97316"), QStringLiteral("#f59e0b"), QStringLiteral("#eab308"),
        QStringLiteral("#84cc16"), QStringLiteral("#22c55e"), QStringLiteral("#14b8a6"), QStringLiteral("#06b6d4"),
        QStringLiteral("#3b82f6"), QStringLiteral("#6366f1"), QStringLiteral("#8b5cf6"), QStringLiteral("#d946ef"),
        QStringLiteral("#ec4899"), QStringLiteral("#ef4444"), QStringLiteral("#64748b"), QStringLiteral("#111827"),
    };
    return palette;
}
