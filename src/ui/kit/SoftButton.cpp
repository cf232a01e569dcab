/*
 * Implements the two soft styles on top of PaintedButton: each override switches on m_style, so
 * one class gives both the widening Primary slab and the fixed-size Secondary disc. paintFace
 * scales the painter about the face's centre by drawnScale, then draws shadow, fill, focus ring
 * and label into the face rectangle.
 */
#include "ui/kit/SoftButton.h"

#include "ui/kit/Brand.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"

#include <QPainter>

namespace {

constexpr qreal slabHeight = 66;
constexpr qreal slabPadding = 20;
constexpr qreal slabRadius = 8;
constexpr qreal discSide = 88;

}

SoftButton::SoftButton(Style style, const QString &text, const QString &symbol, QWidget *parent)
    : PaintedButton(text, symbol, 120, parent)
    , m_style(style)
{
    // Primary widens with its layout but keeps its height; Secondary keeps its sizeHint both ways.
    if (style == Style::Primary)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

qreal SoftButton::drawnScale() const
{
    // Worked: halfway through a Primary press the scale is 0.9925.
    return atPress(1, m_style == Style::Primary ? 0.985 : 0.975);
}

QMargins SoftButton::shadowMargins() const
{
    // The glow spreads by its blur radius and falls below by its offset.
    return m_style == Style::Primary ? QMargins(14, 4, 14, 24) : QMargins(12, 4, 12, 20);
}

QSizeF SoftButton::faceSizeFor(const QSizeF &labelSize) const
{
    if (m_style == Style::Primary)
        return {labelSize.width() + 2 * slabPadding, slabHeight};
    return {discSide, discSide};
}

QFont SoftButton::labelFont() const
{
    return m_style == Style::Primary ? KitFont::system(17, QFont::DemiBold) : KitFont::system(14, QFont::DemiBold);
}

QColor SoftButton::labelColour() const
{
    return m_style == Style::Primary ? QColor(Qt::white) : QColor(QStringLiteral("#0f172a"));
}

void SoftButton::paintFace(QPainter &painter, const QRectF &area)
{
    const qreal scale = drawnScale();
    // Scaling about the centre keeps the shrinking face in place, and the shadow drawn after it
    // shrinks with it.
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-area.center());

    if (m_style == Style::Primary) {
        const QPainterPath slab = KitPainter::continuousRoundedRect(area, slabRadius);
        QColor glow = Brand::orange();
        glow.setAlphaF(static_cast<float>(atPress(0.28, 0.12)));
        // As the press goes on, the glow's alpha falls from 0.28 to 0.12 and its drop from 10 to 4
        // points.
        KitPainter::drawShadow(painter, slab, glow, 14, QPointF(0, atPress(10, 4)));
        KitPainter::fillVerticalGradient(painter, slab, QColor(QStringLiteral("#ff7a3d")), QColor(QStringLiteral("#ff4f11")));
        paintFocusRing(painter, slab);
        paintLabel(painter, area.adjusted(slabPadding, 0, -slabPadding, 0));
        return;
    }

    const qreal side = std::min(area.width(), area.height());
    const QRectF discRect(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    QPainterPath disc;
    disc.addEllipse(discRect);
    QColor shadow(Qt::black);
    shadow.setAlphaF(static_cast<float>(atPress(0.08, 0.04)));
    KitPainter::drawShadow(painter, disc, shadow, 12, QPointF(0, 8));
    painter.fillPath(disc, Qt::white);
    KitPainter::strokeOutline(painter, disc, QColor(QStringLiteral("#d8dee8")));
    paintFocusRing(painter, disc);
    paintLabel(painter, discRect);
}
