/*
 * Loads symbol SVGs by name from the compiled-in resources, caches their bytes, and turns them
 * into one-colour images at a requested pixel size. symbolSource feeds every public call.
 * renderSymbol thickens the strokes for the weight, rasterises the SVG, then recolours each pixel
 * by how dark it was. paint, pixmap and icon differ only in how they choose the pixel size and the
 * device pixel ratio.
 */
#include "ui/kit/SystemSymbol.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

// Outside any namespace: the macro declares the resource initialiser where it stands.
static void initSymbolResources()
{
    // The resources live in a static library; naming their initialiser keeps the
    // linker from dropping them.
    static const bool done = [] {
        // The static's initialiser runs once, so the resource is registered on the first call
        // only.
        Q_INIT_RESOURCE(Symbols);
        return true;
    }();
    (void)done;
}

namespace {

QByteArray symbolSource(const QString &name)
{
    initSymbolResources();
    // Misses are cached as empty bytes too, so an unknown name is looked up in the resources only
    // once.
    static QHash<QString, QByteArray> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    QByteArray source;
    // An empty name, or one containing a slash, opens no file, so a name can only select a file
    // directly under :/symbols.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/'))) {
        QFile file(QStringLiteral(":/symbols/%1.svg").arg(name));
        if (file.open(QIODevice::ReadOnly))
            source = file.readAll();
    }
    cache.insert(name, source);
    return source;
}

// Maps the weight onto the SVGs' base stroke width of 2. Bold and above gives 2.5, DemiBold 2.25,
// Medium 2.0, Light or below 1.5, and anything in between, such as Normal, gives 1.8.
qreal strokeWidthFor(QFont::Weight weight)
{
    if (weight >= QFont::Bold)
        return 2.5;
    if (weight >= QFont::DemiBold)
        return 2.25;
    if (weight >= QFont::Medium)
        return 2.0;
    if (weight <= QFont::Light)
        return 1.5;
    return 1.8;
}

// The symbols are drawn in black ink with white knock-outs; ink becomes the
// colour and white becomes transparent, so a filled circle keeps its cut-out mark.
QImage renderSymbol(const QByteArray &source, int side, const QColor &colour, QFont::Weight weight)
{
    QByteArray weighted = source;
    // Only attributes written exactly as stroke-width="2" change. For Bold they become
    // stroke-width="2.5".
    weighted.replace("stroke-width=\"2\"", QByteArray("stroke-width=\"") + QByteArray::number(strokeWidthFor(weight)) + '"');
    QSvgRenderer renderer(weighted);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The image is cleared first, so an SVG the renderer rejects yields a fully transparent image
    // of the requested size.
    image.fill(Qt::transparent);
    if (!renderer.isValid())
        return image;
    {
        // The painter is scoped so that it ends before the pixels are rewritten below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    const qreal colourAlpha = colour.alphaF();
    for (int y = 0; y < side; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = qUnpremultiply(row[x]);
            // Ink measures darkness: black gives 255 and white gives 0. For example, an opaque
            // pixel with gray 128 and a colour of alpha 1.0 ends at alpha 127.
            const int ink = 255 - qGray(pixel);
            const int alpha = static_cast<int>(std::lround(qAlpha(pixel) * ink / 255.0 * colourAlpha));
            // Premultiplies again, because the image format stores premultiplied values.
            row[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    return image;
}

}

bool SystemSymbol::exists(const QString &name)
{
    // Loading here fills the cache, so a later draw of the same name reads the cached bytes.
    return !symbolSource(name).isEmpty();
}

qreal SystemSymbol::boxSide(qreal pointSize)
{
    // The line-art fills about three quarters of its square, like a glyph of that size.
    return pointSize * 4.0 / 3.0;
}

void SystemSymbol::paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &colour,
                         QFont::Weight weight)
{
    const QByteArray source = symbolSource(name);
    const qreal side = std::min(rect.width(), rect.height());
    if (source.isEmpty() || side <= 0)
        return;
    // A painter without a device falls back to a ratio of 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Renders in device pixels. A 17.33-point side on a 2x screen becomes ceil(34.67) = 35 pixels,
    // and at least 1 pixel is always rendered.
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * ratio)));
    QImage image = renderSymbol(source, pixels, colour, weight);
    image.setDevicePixelRatio(ratio);
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    // save and restore keep the smooth-transform hint from staying on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

QPixmap SystemSymbol::pixmap(const QString &name, qreal pointSize, const QColor &colour, QFont::Weight weight,
                             qreal devicePixelRatio)
{
    const QByteArray source = symbolSource(name);
    const qreal side = boxSide(pointSize);
    // For example, 12 points at ratio 2 gives a side of 16 and 32 pixels, shown as a 16-point
    // pixmap once the ratio is set.
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * devicePixelRatio)));
    if (source.isEmpty())
        return {};
    QPixmap pixmap = QPixmap::fromImage(renderSymbol(source, pixels, colour, weight));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon SystemSymbol::icon(const QString &name, const QColor &colour, QFont::Weight weight)
{
    const QByteArray source = symbolSource(name);
    if (source.isEmpty())
        return {};
    QIcon icon;
    // Each size is rendered separately from the SVG, so no entry is a rescaled copy of another;
    // QIcon picks among them by size.
    for (const int side : {16, 22, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(renderSymbol(source, side, colour, weight)));
    return icon;
}
