/*
 * Wraps SystemSymbol painting in a fixed-size widget. The constructor stores the name, size,
 * colour and weight, and each setter repaints. The size hints and the paint event both take their
 * square from SystemSymbol::boxSide, so the reported size and the drawn box agree.
 */
#include "ui/kit/SymbolView.h"

#include "ui/kit/SystemSymbol.h"

#include <QPainter>

#include <cmath>

SymbolView::SymbolView(const QString &name, qreal pointSize, const QColor &colour, QFont::Weight weight,
                       QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_pointSize(pointSize)
    , m_colour(colour)
    , m_weight(weight)
{
    // Mouse events pass through to the widget beneath, so a symbol inside a field or button does
    // not take its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setName(const QString &name)
{
    m_name = name;
    update();
}

void SymbolView::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QSize SymbolView::sizeHint() const
{
    // Rounds the box up to whole pixels. For example, 13 points gives a side of 17.33, which is
    // hinted as 18 by 18.
    const int side = static_cast<int>(std::ceil(SystemSymbol::boxSide(m_pointSize)));
    return {side, side};
}

QSize SymbolView::minimumSizeHint() const
{
    return sizeHint();
}

void SymbolView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal side = SystemSymbol::boxSide(m_pointSize);
    // Adds half a pixel to the integer centre of rect(). For a 17-wide widget, center().x() is 8,
    // so the box is centred on 8.5, the middle of the widget.
    const QRectF box(rect().center().x() + 0.5 - side / 2, rect().center().y() + 0.5 - side / 2, side, side);
    SystemSymbol::paint(painter, box, m_name, m_colour, m_weight);
}
