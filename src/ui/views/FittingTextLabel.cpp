/*
 * Draws one line of plain text itself. fittedFont() shrinks the font toward the available width,
 * no further than the minimum scale, and paintEvent then elides whatever still does not fit.
 * drawnText() and drawnPixelSize() repeat that work outside a paint. The size hints ask for the
 * full natural width but accept a zero minimum, so layouts may squeeze it.
 */
#include "ui/views/FittingTextLabel.h"

#include <QFontMetricsF>
#include <QPainter>

FittingTextLabel::FittingTextLabel(const QString &text, const QFont &font, const QColor &colour,
                                   Qt::Alignment alignment, QWidget *parent)
    : QLabel(text, parent)
    , m_colour(colour)
{
    setTextFormat(Qt::PlainText);
    setAlignment(alignment | Qt::AlignVCenter);
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize FittingTextLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The extra pixel covers the rounded width falling just short of the fractional advance.
    return QSizeF(metrics.horizontalAdvance(text()), metrics.height()).toSize() + QSize(1, 0);
}

QSize FittingTextLabel::minimumSizeHint() const
{
    // The height stays fixed; the width may shrink to nothing.
    return {0, sizeHint().height()};
}

QFont FittingTextLabel::fittedFont() const
{
    QFont fitted = font();
    const qreal natural = QFontMetricsF(fitted).horizontalAdvance(text());
    // A non-positive natural width, as for empty text, returns the font unchanged and avoids
    // dividing by zero.
    if (natural <= width() || natural <= 0)
        return fitted;
    // Natural 200 px in 150 px gives 0.75; with a minimum of 0.8 it stays 0.8 and the rest is
    // elided. The default minimum of 1.0 never shrinks.
    const qreal scale = std::max(m_minimumScale, qreal(width()) / natural);
    // Whole pixel sizes would round the least scale down past its bound, so
    // the shrunk size is set in fractional points.
    fitted.setPointSizeF(pixelSize(fitted) * scale * 72.0 / logicalDpiY());
    return fitted;
}

qreal FittingTextLabel::pixelSize(const QFont &font) const
{
    // Pixel-sized fonts are read directly; point sizes are converted, so 12 pt at 96 dpi gives 16
    // px.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * logicalDpiY() / 72.0;
}

qreal FittingTextLabel::drawnPixelSize() const
{
    return pixelSize(fittedFont());
}

QString FittingTextLabel::drawnText() const
{
    return QFontMetricsF(fittedFont()).elidedText(text(), Qt::ElideRight, width());
}

void FittingTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    painter.setPen(m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText));
    // The same elision as drawnText(), from the same fitted font.
    const QString shown = QFontMetricsF(fitted).elidedText(text(), Qt::ElideRight, width());
    painter.drawText(rect(), int(alignment()) | Qt::TextSingleLine, shown);
}
