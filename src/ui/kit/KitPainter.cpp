/*
 * Builds shapes and paints effects for the kit's widgets. continuousRoundedRect makes the outline
 * that the others fill, stroke or shade. drawShadow renders the shape into an alpha mask, blurs a
 * copy of its values with repeated box passes, tints it with the colour and draws the result at
 * the offset. The three painting helpers draw through the caller's painter, so its transform and
 * opacity apply to them.
 */
#include "ui/kit/KitPainter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far along each edge a corner curve reaches, in radii, and where its
// control points sit, as a share of that reach: together they give a corner
// that is slightly tighter at the apex and flatter where it meets the edge.
constexpr qreal cornerReach = 1.28;
// Worked: radius 8 gives a reach of 10.24 along each edge, with the control points 2.048 from the
// corner.
constexpr qreal controlShare = 0.2;

// One pass of a box blur along rows (horizontal) or columns of an alpha mask.
void boxBlurPass(std::vector<int> &alpha, int width, int height, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int lineCount = horizontal ? height : width;
    const int lineLength = horizontal ? width : height;
    const int step = horizontal ? 1 : width;
    // Each line is copied out first, because the running sum must read the original values while
    // the loop overwrites alpha in place.
    std::vector<int> line(static_cast<size_t>(lineLength));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lineCount; ++l) {
        const int start = horizontal ? l * width : l;
        for (int i = 0; i < lineLength; ++i)
            line[static_cast<size_t>(i)] = alpha[static_cast<size_t>(start + i * step)];
        // The sum starts as the window centred on index 0, with positions outside the line counted
        // as 0, so values near each end drop: radius 1 on a line of 255s gives 170 at each end and
        // 255 inside.
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < lineLength) ? line[static_cast<size_t>(i)] : 0;
        for (int i = 0; i < lineLength; ++i) {
            alpha[static_cast<size_t>(start + i * step)] = sum / window;
            const int leaving = i - radius;
            // After index i is written the window slides by one, dropping i-radius and adding
            // i+radius+1, so each line costs its length whatever the radius.
            const int entering = i + radius + 1;
            if (leaving >= 0)
                sum -= line[static_cast<size_t>(leaving)];
            if (entering < lineLength)
                sum += line[static_cast<size_t>(entering)];
        }
    }
}

}

QPainterPath KitPainter::continuousRoundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    if (rect.isEmpty())
        return path;
    // Reach is capped at half the width and height: a 20×20 rect with radius 20 gets reach 10, so
    // its straight edges have zero length and only the four curves remain.
    const qreal reach = std::min({radius * cornerReach, rect.width() / 2, rect.height() / 2});
    if (reach <= 0) {
        path.addRect(rect);
        return path;
    }
    const qreal control = reach * controlShare;
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    path.moveTo(l + reach, t);
    path.lineTo(r - reach, t);
    path.cubicTo(r - control, t, r, t + control, r, t + reach);
    path.lineTo(r, b - reach);
    path.cubicTo(r, b - control, r - control, b, r - reach, b);
    path.lineTo(l + reach, b);
    path.cubicTo(l + control, b, l, b - control, l, b - reach);
    path.lineTo(l, t + reach);
    path.cubicTo(l, t + control, l + control, t, l + reach, t);
    path.closeSubpath();
    return path;
}

void KitPainter::drawShadow(QPainter &painter, const QPainterPath &shape, const QColor &colour, qreal blurRadius,
                            QPointF offset)
{
    if (shape.isEmpty() || colour.alpha() == 0)
        return;
    // The pad keeps the blur from being cut at the image edge: blur 14 gives pad 15, so a 100×66
    // shape makes a 130×96 mask.
    const int pad = static_cast<int>(std::ceil(std::max<qreal>(blurRadius, 0))) + 1;
    const QRectF bounds = shape.boundingRect();
    const int width = static_cast<int>(std::ceil(bounds.width())) + 2 * pad;
    const int height = static_cast<int>(std::ceil(bounds.height())) + 2 * pad;
    // A mask over 8192 on either side is skipped, and no shadow is drawn.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return;

    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.translate(pad - bounds.left(), pad - bounds.top());
        maskPainter.fillPath(shape, Qt::black);
    }

    std::vector<int> alpha(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar *row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y * width + x)] = row[x];
    }
    // Three box passes each way come close to a Gaussian whose sigma is half the radius.
    const int boxRadius = std::max(0, static_cast<int>(std::lround(blurRadius / 2)));
    // Blur 14 gives box radius 7, a 15-pixel window; a blur below 1 rounds to radius 0 and leaves
    // only the shape's antialiased edge.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(alpha, width, height, boxRadius, true);
        boxBlurPass(alpha, width, height, boxRadius, false);
    }

    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    // Coverage is scaled by the colour's own alpha, so a fully covered pixel gets exactly that
    // alpha: at 0.28, 255 becomes 71.
    const qreal strength = colour.alphaF();
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = static_cast<int>(std::lround(alpha[static_cast<size_t>(y * width + x)] * strength));
            row[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), std::clamp(a, 0, 255)));
        }
    }
    painter.drawImage(QPointF(bounds.left() - pad + offset.x(), bounds.top() - pad + offset.y()), shadow);
}

void KitPainter::fillVerticalGradient(QPainter &painter, const QPainterPath &shape, const QColor &top,
                                      const QColor &bottom)
{
    const QRectF bounds = shape.boundingRect();
    QLinearGradient gradient(QPointF(bounds.center().x(), bounds.top()), QPointF(bounds.center().x(), bounds.bottom()));
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillPath(shape, gradient);
}

void KitPainter::strokeOutline(QPainter &painter, const QPainterPath &shape, const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(shape, pen);
}
