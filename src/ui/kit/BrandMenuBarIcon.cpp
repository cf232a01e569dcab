/*
 * Paints the tray glyph. If the "menu-bar-icon" image is found, it is tinted with the foreground
 * colour and drawn at a fixed 14 points. Otherwise the "timer" system symbol fills the frame.
 * paintGlyph is shared by the widget's paintEvent and by the standalone pixmap, so both draw the
 * same glyph.
 */
#include "ui/kit/BrandMenuBarIcon.h"

#include "ui/kit/BrandImageLookup.h"
#include "ui/kit/SystemSymbol.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal imageSide = 14;

// Only the image's alpha counts: every pixel takes the foreground colour.
QImage templateImage(const QImage &source, const QColor &foreground)
{
    // Converting to premultiplied ARGB lets a QPainter draw on the copy while the source image
    // stays untouched.
    QImage tinted = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    // SourceIn keeps each pixel's alpha and replaces its colour with the foreground. A pixel at
    // alpha 0.5 comes out as the foreground at alpha 0.5.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), foreground);
    return tinted;
}

}

BrandMenuBarIcon::BrandMenuBarIcon(qreal size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    // Rounded to whole pixels. A size of 11 gives an 11 by 11 widget.
    const int side = static_cast<int>(std::lround(size));
    setFixedSize(side, side);
    // Clicks pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize BrandMenuBarIcon::sizeHint() const
{
    const int side = static_cast<int>(std::lround(m_size));
    return {side, side};
}

void BrandMenuBarIcon::paintGlyph(QPainter &painter, const QRectF &frame, const QColor &foreground)
{
    // save and restore keep the render hints from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (const auto image = BrandImageLookup::find(QStringLiteral("menu-bar-icon"))) {
        // Kept at its own 14 points, centred; on a smaller frame it reaches past it.
        const QRectF target(frame.center().x() - imageSide / 2, frame.center().y() - imageSide / 2, imageSide, imageSide);
        painter.drawImage(target, templateImage(*image, foreground));
    } else {
        SystemSymbol::paint(painter, frame, QStringLiteral("timer"), foreground, QFont::DemiBold);
    }
    painter.restore();
}

QPixmap BrandMenuBarIcon::pixmap(qreal size, const QColor &foreground, qreal devicePixelRatio)
{
    // At least one pixel per side, scaled by the device pixel ratio the same way the app icon is.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * devicePixelRatio)));
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    paintGlyph(painter, QRectF(0, 0, size, size), foreground);
    return pixmap;
}

void BrandMenuBarIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The glyph takes the widget's foreground-role colour, so it follows the palette.
    paintGlyph(painter, QRectF(rect()), palette().color(foregroundRole()));
}
