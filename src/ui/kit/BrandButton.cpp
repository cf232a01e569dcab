/*
 * Paints the brand button's face for PaintedButton. PaintedButton sizes the button from the label
 * through faceSizeFor and shadowMargins, then calls paintFace. paintFace picks the face, gradient
 * and ledge colours by style and theme, then draws the shadow, ledge, face, outline, focus ring
 * and label in that order, so each later layer covers the one before. The face shifts down as
 * pressProgress grows, and the label is drawn inside the shifted face.
 */
#include "ui/kit/BrandButton.h"

#include "ui/kit/Brand.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"
#include "ui/kit/SystemColors.h"

#include <QPainter>

namespace {

constexpr qreal cornerRadius = 6;
constexpr qreal ledgeHeight = 2;
constexpr qreal pressDepth = 2;
constexpr qreal horizontalPadding = 16;
constexpr qreal verticalPadding = 8;

// Multiplies the existing alpha rather than replacing it. A colour at alpha 0.8 with a factor of
// 0.25 ends at alpha 0.2.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(static_cast<float>(colour.alphaF() * alpha));
    return colour;
}

}

BrandButton::BrandButton(Style style, const QString &text, const QString &symbol, QWidget *parent)
    : PaintedButton(text, symbol, 80, parent)
    , m_style(style)
{
}

QMargins BrandButton::shadowMargins() const
{
    // The face sinks by the press depth and its shadow reaches a little past it.
    return {2, 1, 2, 3};
}

// For example, a label of 60 by 16 gives a face of 92 by 34: 60 plus 2 times 16, and 16 plus 2
// times 8 plus 2.
QSizeF BrandButton::faceSizeFor(const QSizeF &labelSize) const
{
    // The ledge's band is part of the button's size.
    return {labelSize.width() + 2 * horizontalPadding, labelSize.height() + 2 * verticalPadding + ledgeHeight};
}

QFont BrandButton::labelFont() const
{
    return KitFont::system(13, QFont::DemiBold);
}

QColor BrandButton::labelColour() const
{
    // Primary text is white on the orange face. Neutral text takes the palette's primary label
    // colour, so it follows the theme.
    return m_style == Style::Primary ? QColor(Qt::white) : SystemColors::primaryLabel(palette());
}

void BrandButton::paintFace(QPainter &painter, const QRectF &area)
{
    const qreal progress = pressProgress();
    const bool primary = m_style == Style::Primary;
    const bool dark = SystemColors::isDark(palette());
    const QPalette &colours = palette();

    const QColor top = primary ? Brand::orangeTop()
                               : (dark ? SystemColors::controlColor(colours) : SystemColors::controlBackgroundColor(colours));
    const QColor bottom = primary ? Brand::orangeBottom()
                                  : (dark ? SystemColors::windowBackgroundColor(colours)
                                          : withAlpha(SystemColors::quaternaryLabel(colours), 0.25));
    const QColor ledge = primary ? Brand::orangePressed()
                                 : (dark ? SystemColors::separatorColor(colours) : SystemColors::gridColor(colours));

    // The bottom ledgeHeight band is left for the ledge. The face then moves down by up to
    // pressDepth as pressProgress grows, and the ledge is placed relative to the moved face.
    QRectF face(area.left(), area.top(), area.width(), area.height() - ledgeHeight);
    face.translate(0, pressDepth * progress);
    const QPainterPath facePath = KitPainter::continuousRoundedRect(face, cornerRadius);
    const QPainterPath ledgePath = KitPainter::continuousRoundedRect(face.translated(0, ledgeHeight), cornerRadius);

    QColor shadow(Qt::black);
    // The shadow's alpha comes from atPress between the resting and pressed values. Primary uses
    // the stronger pair.
    shadow.setAlphaF(static_cast<float>(primary ? atPress(0.12, 0.05) : atPress(0.08, 0.03)));
    QPainterPath whole = facePath.united(ledgePath);
    // The shadow follows the face and ledge together. Its downward offset of 1 - progress is 1 at
    // rest and shrinks as the press deepens.
    KitPainter::drawShadow(painter, whole, shadow, 2, QPointF(0, 1 - progress));

    // The ledge is filled first so the face, filled next, covers all of it except the band below
    // the face.
    painter.fillPath(ledgePath, ledge);
    if (!primary) {
        // The neutral face may be translucent; keep the ledge from showing through it.
        painter.fillPath(facePath, SystemColors::windowBackgroundColor(colours));
    }
    KitPainter::fillVerticalGradient(painter, facePath, top, bottom);
    if (!primary)
        KitPainter::strokeOutline(painter, facePath, withAlpha(SystemColors::separatorColor(colours), 0.55));
    paintFocusRing(painter, facePath);
    // Given the shifted face rather than the whole area, so the label sinks with the face.
    paintLabel(painter, face);
}
