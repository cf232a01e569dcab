/*
 * Draws the "logo" image through BrandRasterImage with corners of a fifth of the side, either as a
 * widget or as a standalone pixmap for window and menu icons.
 */
#include "ui/kit/BrandIcon.h"

#include <QPainter>

#include <cmath>

BrandIcon::BrandIcon(qreal size, QWidget *parent)
    : BrandRasterImage(QStringLiteral("logo"), size, parent)
{
}

QPixmap BrandIcon::pixmap(qreal size, qreal devicePixelRatio)
{
    // At least one pixel per side. For example, size 16 at a ratio of 2 gives 32 pixels, which the
    // device pixel ratio maps back to 16 points.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * devicePixelRatio)));
    QPixmap pixmap(pixels, pixels);
    // Starts transparent so the clipped-off corners stay clear.
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    // A radius of size * 0.2 matches clipRadius, so the pixmap and the widget draw the same shape.
    paintImage(painter, QRectF(0, 0, size, size), QStringLiteral("logo"), size * 0.2);
    return pixmap;
}
