/*
 * A fixed-size square widget that draws a named brand image. When the image is missing, it draws
 * an orange gradient tile with a white "H" instead. paintImage applies the clip a subclass chooses
 * through clipRadius, and it is static so pixmap builders can share the same drawing.
 */
#include "ui/kit/BrandRasterImage.h"

#include "ui/kit/Brand.h"
#include "ui/kit/BrandImageLookup.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"

#include <QPainter>

#include <cmath>

BrandRasterImage::BrandRasterImage(const QString &name, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_size(size)
{
    // The requested size is rounded to whole pixels for the fixed size. The same rounding in
    // sizeHint keeps the two equal.
    const int side = static_cast<int>(std::lround(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize BrandRasterImage::sizeHint() const
{
    const int side = static_cast<int>(std::lround(m_size));
    return {side, side};
}

void BrandRasterImage::paintFallbackTile(QPainter &painter, const QRectF &square)
{
    const qreal size = square.width();
    // The tile's corner radius is a fifth of its side, and its letter is 0.48 of the side, so the
    // fallback scales with the square.
    const QPainterPath tile = KitPainter::continuousRoundedRect(square, size * 0.2);
    KitPainter::fillVerticalGradient(painter, tile, Brand::orangeTop(), Brand::orangeBottom());
    QFont font = KitFont::system(size * 0.48, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(square, Qt::AlignCenter, QStringLiteral("H"));
}

void BrandRasterImage::paintImage(QPainter &painter, const QRectF &square, const QString &name, qreal clipRadius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A radius of zero or less draws without a clip.
    if (clipRadius > 0)
        painter.setClipPath(KitPainter::continuousRoundedRect(square, clipRadius));
    if (const auto image = BrandImageLookup::find(name))
        painter.drawImage(square, *image); // stretched to the square, like the resizable image
    else
        paintFallbackTile(painter, square);
    // Restores the clip and render hints the caller had before.
    painter.restore();
}

void BrandRasterImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Each subclass's clipRadius decides the corners. The image is looked up again on every
    // repaint.
    paintImage(painter, QRectF(rect()), m_name, clipRadius());
}
