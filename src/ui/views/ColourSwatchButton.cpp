/*
 * Draws one clickable colour choice: an 18-pixel circle filled with the colour parsed from its hex
 * text. Its size is fixed to sizeHint and it takes keyboard focus. ReturnKeyPress lets Return
 * press it as well as Space. The hex text also serves as the accessible name.
 */
#include "ui/views/ColourSwatchButton.h"

#include "domain/ColorHex.h"
#include "ui/kit/ReturnKeyPress.h"

#include <QPainter>

namespace {
constexpr int swatchDiameter = 18;
}

ColourSwatchButton::ColourSwatchButton(const QString &colorHex, QWidget *parent)
    : QAbstractButton(parent)
    , m_colorHex(colorHex)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(colorHex);
    // Fixing the size to the hint keeps layouts from stretching the circle into an ellipse.
    setFixedSize(sizeHint());
    ReturnKeyPress::install(this);
}

QSize ColourSwatchButton::sizeHint() const
{
    return {swatchDiameter, swatchDiameter};
}

void ColourSwatchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorFromHex(m_colorHex));
    painter.drawEllipse(QRectF(rect()));
    // Without a face of its own the swatch shows keyboard focus as a ring.
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The ring is inset 1 pixel so a 2-pixel pen stays within the 18-pixel rect instead of
        // being clipped.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
