/*
 * Paints a fixed-size round button: a white, shadowed disc holding a symbol, with the title
 * centred beneath it. The Look values set the sizes of the disc, the shadow and the symbol.
 * shadowMargins reserves room for the shadow. sizeHint adds the title's space below that. discRect
 * places the disc using the same margins, so these three must change together. Subclasses repaint
 * the disc and the title colour through the two virtual hooks. setTitleAndImage does nothing when
 * the title and image are unchanged.
 */
#include "ui/shell/TimerRoundAction.h"

#include "ui/kit/KitFont.h"
#include "ui/kit/KitPainter.h"
#include "ui/kit/ReturnKeyPress.h"
#include "ui/kit/SystemSymbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

constexpr qreal titleSpacing = 14;

QFont titleFont()
{
    return KitFont::system(17, QFont::Medium);
}

}

// Default look: an 88-pixel disc, a shadow of radius 12 dropped 8 down, and a symbol size of 25.
TimerRoundAction::TimerRoundAction(const QString &title, const QString &systemImage, std::function<void()> action,
                                   QWidget *parent)
    : TimerRoundAction(Look{88, 12, 8, 25}, title, systemImage, std::move(action), parent)
{
}

TimerRoundAction::TimerRoundAction(const Look &look, const QString &title, const QString &systemImage,
                                   std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_look(look)
    , m_systemImage(systemImage)
{
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ReturnKeyPress::install(this);
    // An empty action is not connected; the button still emits clicked for anyone else listening.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [run = std::move(action)] { run(); });
}

void TimerRoundAction::setTitleAndImage(const QString &title, const QString &systemImage)
{
    if (title == text() && systemImage == m_systemImage)
        return;
    setText(title);
    setAccessibleName(title);
    m_systemImage = systemImage;
    // The title's width feeds sizeHint, so a new title must ask the layout to measure again.
    updateGeometry();
    update();
}

QMargins TimerRoundAction::shadowMargins() const
{
    // With the default look, spread is 12, below is ceil(12+8)=20, and top is max(0, 12-8)=4,
    // giving margins {12, 4, 12, 20}.
    const int spread = static_cast<int>(std::ceil(m_look.shadowRadius));
    const int below = static_cast<int>(std::ceil(m_look.shadowRadius + m_look.shadowOffset));
    return {spread, std::max(0, spread - static_cast<int>(m_look.shadowOffset)), spread, below};
}

QSizeF TimerRoundAction::titleSize() const
{
    const QFontMetricsF metrics(titleFont());
    return {metrics.horizontalAdvance(text()), metrics.height()};
}

QSize TimerRoundAction::sizeHint() const
{
    const QMargins margins = shadowMargins();
    const QSizeF title = titleSize();
    // With the default look, the width is the larger of 88+12+12=112 and the title's advance, so a
    // long title widens the button.
    const qreal width = std::max(m_look.discSide + margins.left() + margins.right(), title.width());
    // With the default look, the height is 4 + 88 + max(20, 14 + title height). The title usually
    // wins over the shadow's bottom margin.
    const qreal height =
        margins.top() + m_look.discSide + std::max<qreal>(margins.bottom(), titleSpacing + title.height());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize TimerRoundAction::minimumSizeHint() const
{
    // Matching sizeHint, together with the fixed size policy, keeps layouts from squeezing the
    // disc or the title.
    return sizeHint();
}

QRectF TimerRoundAction::discRect() const
{
    const qreal side = m_look.discSide;
    // The disc is centred horizontally and sits at the shadow's top margin. For a width of 112 it
    // lands at x 12, y 4.
    return {width() / 2.0 - side / 2, static_cast<qreal>(shadowMargins().top()), side, side};
}

void TimerRoundAction::paintDisc(QPainter &painter, const QRectF &disc) const
{
    QPainterPath circle;
    circle.addEllipse(disc);
    QColor shadow(Qt::black);
    shadow.setAlphaF(0.08f);
    KitPainter::drawShadow(painter, circle, shadow, m_look.shadowRadius, QPointF(0, m_look.shadowOffset));
    painter.fillPath(circle, Qt::white);
    KitPainter::strokeOutline(painter, circle, QColor(QStringLiteral("#d8dee8")));
    const qreal side = SystemSymbol::boxSide(m_look.symbolSize);
    SystemSymbol::paint(painter, QRectF(disc.center().x() - side / 2, disc.center().y() - side / 2, side, side),
                        m_systemImage, QColor(QStringLiteral("#1e293b")), QFont::DemiBold);
}

QColor TimerRoundAction::titleColour() const
{
    return QColor(QStringLiteral("#0f172a"));
}

void TimerRoundAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF disc = discRect();
    paintDisc(painter, disc);
    // The focus ring is drawn 3 pixels outside the disc, inside the room the shadow margins keep.
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlphaF(0.6f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(-3, -3, 3, 3));
    }
    painter.setFont(titleFont());
    painter.setPen(titleColour());
    // The title spans the full widget width starting 14 below the disc, centred on one line
    // without eliding.
    const QRectF titleArea(0, disc.bottom() + titleSpacing, width(), titleSize().height());
    painter.drawText(titleArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
}
