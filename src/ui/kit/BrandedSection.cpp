/*
 * Lays the given content into a vertical layout inset by 16 points and paints the panel behind it
 * on each repaint: a rounded shape filled with the material colour, then outlined.
 */
#include "ui/kit/BrandedSection.h"

#include "ui/kit/KitPainter.h"
#include "ui/kit/SystemColors.h"

#include <QPainter>
#include <QVBoxLayout>

BrandedSection::BrandedSection(QWidget *content, QWidget *parent)
    : QFrame(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(16, 16, 16, 16);
    if (content)
        m_layout->addWidget(content);
}

void BrandedSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a point so the centred 1-point outline stays inside the widget.
    const QPainterPath panel = KitPainter::continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8);
    painter.fillPath(panel, SystemColors::regularMaterial(palette()));
    KitPainter::strokeOutline(painter, panel, SystemColors::quaternaryLabel(palette()));
}
