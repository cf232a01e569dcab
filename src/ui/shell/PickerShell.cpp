/*
 * Paints a push button as a white rounded card with an outline, a highlight ring while focused, a
 * symbol in a fixed column on the left, the title elided to one line and, when asked for, a
 * chevron at the right end. Its height is fixed at 58 while its width expands, and setTitle
 * repaints only when the text changes but always refreshes the accessible name.
 */
#include "ui/shell/PickerShell.h"

#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"
#include "ui/kit/SystemSymbol.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Fixed height of the card; both size hints report it as well.
constexpr int cardHeight = 58;
constexpr qreal cardRadius = 8;
// Padding from each side edge to the symbol and to the chevron.
constexpr qreal inset = 18;
// Width of the symbol's column; the symbol is centred in it, so the title starts at 18 + 22 + 14 =
// 54.
constexpr qreal iconColumn = 22;
constexpr qreal spacing = 14;
// The flexible gap between the title and the chevron never gets narrower than this.
constexpr qreal minimumGap = 8;

}

PickerShell::PickerShell(const QString &systemImage, const QString &title, bool hasChevron, QWidget *parent)
    : QPushButton(parent)
    , m_systemImage(systemImage)
    , m_title(title)
    , m_hasChevron(hasChevron)
{
    // StrongFocus lets Tab reach the card, so the focus ring and the Space key apply to it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(cardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PickerShell::setTitle(const QString &title, const QString &fieldName)
{
    // The accessible name is refreshed even when the title is unchanged, so a new field name
    // always takes effect.
    setAccessibleName(fieldName + QStringLiteral(": ") + title);
    // An equal title skips the repaint.
    if (title == m_title)
        return;
    m_title = title;
    update();
}

QSize PickerShell::sizeHint() const
{
    return {320, cardHeight};
}

QSize PickerShell::minimumSizeHint() const
{
    // The narrowest useful card: both insets, the symbol column and its spacing, plus 60 for the
    // title, 2 × 18 + 22 + 14 + 60 = 132.
    return {static_cast<int>(2 * inset + iconColumn + spacing + 60), cardHeight};
}

void PickerShell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset keeps the one-pixel outline inside the widget's rectangle.
    const QPainterPath card = KitPainter::continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cardRadius);
    painter.fillPath(card, Qt::white);
    KitPainter::strokeOutline(painter, card, QColor(QStringLiteral("#d8dee8")));
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlphaF(0.6f);
        // The ring sits one pixel further in, so its 2-pixel pen stays inside the card.
        painter.strokePath(KitPainter::continuousRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), cardRadius),
                           QPen(ring, 2));
    }

    const QColor muted(QStringLiteral("#334155"));
    const qreal middle = height() / 2.0;
    const qreal iconSide = SystemSymbol::boxSide(18);
    SystemSymbol::paint(painter, QRectF(inset + iconColumn / 2 - iconSide / 2, middle - iconSide / 2, iconSide, iconSide),
                        m_systemImage, muted, QFont::Medium);

    // The title keeps the row's spacing before the flexible gap, and again after it before the chevron.
    qreal titleRight = width() - inset - minimumGap - spacing;
    if (m_hasChevron) {
        const qreal chevronSide = SystemSymbol::boxSide(12);
        // The chevron's box ends flush against the right inset.
        const qreal chevronLeft = width() - inset - chevronSide;
        SystemSymbol::paint(painter, QRectF(chevronLeft, middle - chevronSide / 2, chevronSide, chevronSide),
                            QStringLiteral("chevron.down"), muted, QFont::DemiBold);
        // With a chevron, the title stops before it by one spacing, the minimum gap and another
        // spacing.
        titleRight = chevronLeft - spacing - minimumGap - spacing;
    }

    const QFont font = KitFont::system(16);
    const QFontMetricsF metrics(font);
    const qreal titleLeft = inset + iconColumn + spacing;
    // Clamped at zero, so a card narrower than its minimum elides the title to nothing instead of
    // being given a negative width.
    const qreal titleWidth = std::max<qreal>(0, titleRight - titleLeft);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#475569")));
    painter.drawText(QRectF(titleLeft, 0, titleWidth, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(m_title, Qt::ElideRight, titleWidth));
}
