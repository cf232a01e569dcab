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

void FittingTextLabel::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QSize FittingTextLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSizeF(metrics.horizontalAdvance(text()), metrics.height()).toSize() + QSize(1, 0);
}

QSize FittingTextLabel::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

QFont FittingTextLabel::fittedFont() const
{
    QFont fitted = font();
    const qreal natural = QFontMetricsF(fitted).horizontalAdvance(text());
    if (natural <= width() || natural <= 0)
        return fitted;
    const qreal scale = std::max(m_minimumScale, qreal(width()) / natural);
    if (fitted.pixelSize() > 0)
        fitted.setPixelSize(std::max(1, int(fitted.pixelSize() * scale)));
    else
        fitted.setPointSizeF(fitted.pointSizeF() * scale);
    return fitted;
}

qreal FittingTextLabel::drawnPixelSize() const
{
    const QFont fitted = fittedFont();
    return fitted.pixelSize() > 0 ? fitted.pixelSize() : fitted.pointSizeF();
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
    const QString shown = QFontMetricsF(fitted).elidedText(text(), Qt::ElideRight, width());
    painter.drawText(rect(), int(alignment()) | Qt::TextSingleLine, shown);
}
