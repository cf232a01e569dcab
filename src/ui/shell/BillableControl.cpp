/*
 * Paints a two-segment bar entirely by hand. First a white rounded frame, then the selected half
 * tinted by paintSegment, then a dot and a label in the left half and a label in the right.
 * setBillable repaints and renames the widget for accessibility only on a real change. The widget
 * handles no input, and both size hints give it a height of 64.
 */
#include "ui/shell/BillableControl.h"

#include "ui/kit/Brand.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Sizes are in logical pixels. segmentRadius equals barRadius minus segmentInset, so the inner
// corners run parallel to the outer frame.
constexpr int barHeight = 64;
constexpr qreal barRadius = 8;
constexpr qreal segmentInset = 1;
constexpr qreal segmentRadius = 7;
constexpr qreal dotSide = 18;
constexpr qreal dotSpacing = 10;

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

}

BillableControl::BillableControl(bool isBillable, QWidget *parent)
    : QWidget(parent)
    , m_isBillable(isBillable)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The accessible name states the current value, since nothing else about the painted bar is
    // exposed to assistive technology.
    setAccessibleName(isBillable ? tr("Billable") : tr("Non-billable"));
}

void BillableControl::setBillable(bool isBillable)
{
    // Setting the same value again neither renames nor repaints.
    if (m_isBillable == isBillable)
        return;
    m_isBillable = isBillable;
    setAccessibleName(isBillable ? tr("Billable") : tr("Non-billable"));
    update();
}

QSize BillableControl::sizeHint() const
{
    return {320, barHeight};
}

QSize BillableControl::minimumSizeHint() const
{
    // Width may shrink to 120, but both hints keep the height at barHeight, matching the fixed
    // vertical policy.
    return {120, barHeight};
}

void BillableControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Half a point in, so the centred 1-point outline stays inside the widget.
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath frame = KitPainter::continuousRoundedRect(bar, barRadius);
    painter.fillPath(frame, Qt::white);
    KitPainter::strokeOutline(painter, frame, QColor(QStringLiteral("#d8dee8")));

    // The segments sit one pixel inside the widget's edge. A 320-wide widget gives a 318-wide row
    // and two halves of 159.
    const QRectF row = QRectF(rect()).adjusted(segmentInset, segmentInset, -segmentInset, -segmentInset);
    const qreal half = row.width() / 2;
    paintSegment(painter, QRectF(row.left(), row.top(), half, row.height()), m_isBillable);
    paintSegment(painter, QRectF(row.left() + half, row.top(), half, row.height()), !m_isBillable);

    const QFont font = KitFont::system(16, QFont::Medium);
    const QFontMetricsF metrics(font);
    painter.setFont(font);

    // Billable: the dot and the word, centred together in the leading segment.
    const QString billable = tr("Billable");
    const QRectF leading(row.left(), row.top(), half, row.height());
    // Measures the dot, the gap and the word together so the pair is centred as one unit. If
    // "Billable" measures 60, the content is 88 wide and starts 44 left of the half's centre.
    const qreal contentWidth = dotSide + dotSpacing + metrics.horizontalAdvance(billable);
    const qreal x = leading.center().x() - contentWidth / 2;
    painter.setPen(Qt::NoPen);
    // The dot and the word are orange when billable, and slate greys otherwise.
    painter.setBrush(m_isBillable ? Brand::orange() : QColor(QStringLiteral("#cbd5e1")));
    painter.drawEllipse(QRectF(x, leading.center().y() - dotSide / 2, dotSide, dotSide));
    painter.setPen(m_isBillable ? Brand::orange() : QColor(QStringLiteral("#94a3b8")));
    // The text is left-aligned starting just after the dot and the gap, so it lands where
    // contentWidth planned it.
    painter.drawText(QRectF(x + dotSide + dotSpacing, leading.top(), leading.right() - x, leading.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, billable);

    // The Non-billable label is darker when its own half is the selected one.
    painter.setPen(m_isBillable ? QColor(QStringLiteral("#64748b")) : QColor(QStringLiteral("#475569")));
    painter.drawText(QRectF(row.left() + half, row.top(), half, row.height()), Qt::AlignCenter | Qt::TextSingleLine,
                     tr("Non-billable"));
}

void BillableControl::paintSegment(QPainter &painter, const QRectF &area, bool isSelected) const
{
    // An unselected half gets no fill and shows the frame's white.
    if (!isSelected)
        return;
    // Inset by half a pixel so that the 1-pixel outline stays inside the segment.
    const QPainterPath shape = KitPainter::continuousRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), segmentRadius);
    // The caller selects the Billable half exactly when m_isBillable is true, so the orange style
    // always falls on that half and the plain fill on Non-billable.
    if (m_isBillable) {
        painter.fillPath(shape, withAlpha(Brand::orange(), 0.08));
        KitPainter::strokeOutline(painter, shape, withAlpha(Brand::orange(), 0.65));
    } else {
        painter.fillPath(shape, QColor(QStringLiteral("#f8fafc")));
    }
}
