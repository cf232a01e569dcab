#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// Shapes and effects the kit's painted widgets share.
class KitPainter
{
public:
    KitPainter() = delete;

    // A rounded rectangle whose corners blend into the edges without the kink of
    // a circular arc: each corner curve starts a little before the radius would.
    static QPainterPath continuousRoundedRect(const QRectF &rect, qreal radius);

    // A soft shadow of the shape: filled with the colour, blurred by the radius
    // (the blur's extent, like a CSS blur) and moved by the offset.
    static void drawShadow(QPainter &painter, const QPainterPath &shape, const QColor &colour, qreal blurRadius,
                           QPointF offset);

    // Fills the shape with a gradient from the top colour at its top edge to the
    // bottom colour at its bottom edge.
    static void fillVerticalGradient(QPainter &painter, const QPainterPath &shape, const QColor &top,
                                     const QColor &bottom);

    // A centred stroke of the shape's outline.
    static void strokeOutline(QPainter &painter, const QPainterPath &shape, const QColor &colour, qreal width = 1.0);
};
