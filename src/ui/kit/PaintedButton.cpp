/*
 * Provides what the painted buttons share, while each subclass supplies the face, font, colour,
 * face size and shadow margins. The constructor wires pressed and released to a QVariantAnimation
 * that eases m_pressProgress toward 1 or 0 and repaints at each step; subclasses read it through
 * atPress. sizeHint wraps the subclass's face size in the shadow margins, and paintEvent sets the
 * disabled fade before handing the face rectangle to paintFace.
 */
#include "ui/kit/PaintedButton.h"

#include "ui/kit/ReturnKeyPress.h"
#include "ui/kit/SystemSymbol.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr qreal symbolSpacing = 8;
constexpr qreal disabledOpacity = 0.45;

}

PaintedButton::PaintedButton(const QString &text, const QString &symbol, int pressMilliseconds, QWidget *parent)
    : QPushButton(text, parent)
    , m_symbol(symbol)
{
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    ReturnKeyPress::install(this);
    m_pressAnimation.setDuration(pressMilliseconds);
    m_pressAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pressProgress = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { animatePress(true); });
    connect(this, &QAbstractButton::released, this, [this] { animatePress(false); });
}

void PaintedButton::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    updateGeometry();
    update();
}

void PaintedButton::animatePress(bool pressed)
{
    // Starting from the current progress lets a release mid-press ease back from where the press
    // got to, say 0.4, instead of jumping.
    m_pressAnimation.stop();
    m_pressAnimation.setStartValue(m_pressProgress);
    m_pressAnimation.setEndValue(pressed ? 1.0 : 0.0);
    m_pressAnimation.start();
}

QSizeF PaintedButton::labelSize() const
{
    const QFontMetricsF metrics(labelFont());
    qreal width = text().isEmpty() ? 0 : metrics.horizontalAdvance(text());
    qreal height = metrics.height();
    // The symbol counts only when it is named and SystemSymbol knows it: a box of side s adds s,
    // plus 8 points of spacing when there is text, and can raise the height to s.
    if (!m_symbol.isEmpty() && SystemSymbol::exists(m_symbol)) {
        const qreal side = SystemSymbol::boxSide(labelFont().pixelSize());
        width += side + (text().isEmpty() ? 0 : symbolSpacing);
        height = std::max(height, side);
    }
    return {width, height};
}

QRectF PaintedButton::faceRect() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins()));
}

qreal PaintedButton::drawnOpacity() const
{
    return isEnabled() ? 1.0 : disabledOpacity;
}

QSize PaintedButton::sizeHint() const
{
    const QSizeF face = faceSizeFor(labelSize());
    const QMargins margins = shadowMargins();
    // The face size is rounded up before the whole-number margins are added.
    return {static_cast<int>(std::ceil(face.width())) + margins.left() + margins.right(),
            static_cast<int>(std::ceil(face.height())) + margins.top() + margins.bottom()};
}

QSize PaintedButton::minimumSizeHint() const
{
    // Equal to sizeHint, so layouts never squeeze the face below what the label needs.
    return sizeHint();
}

void PaintedButton::paintLabel(QPainter &painter, const QRectF &rect) const
{
    const QFont font = labelFont();
    const QColor colour = labelColour();
    const QSizeF size = labelSize();
    // Symbol and text are centred as one block; the text is then drawn left-aligned from where the
    // symbol ends.
    qreal x = rect.center().x() - size.width() / 2;
    if (!m_symbol.isEmpty() && SystemSymbol::exists(m_symbol)) {
        const qreal side = SystemSymbol::boxSide(font.pixelSize());
        SystemSymbol::paint(painter, QRectF(x, rect.center().y() - side / 2, side, side), m_symbol, colour,
                            static_cast<QFont::Weight>(font.weight()));
        x += side + (text().isEmpty() ? 0 : symbolSpacing);
    }
    if (!text().isEmpty()) {
        painter.setFont(font);
        painter.setPen(colour);
        const QRectF textRect(x, rect.top(), rect.right() - x, rect.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
}

void PaintedButton::paintFocusRing(QPainter &painter, const QPainterPath &face) const
{
    // Drawn only while focused: a 2-point stroke of the highlight colour at 60% opacity along the
    // face path.
    if (!hasFocus() || focusPolicy() == Qt::NoFocus)
        return;
    QColor ring = palette().color(QPalette::Highlight);
    ring.setAlphaF(0.6f);
    QPen pen(ring, 2);
    painter.strokePath(face, pen);
}

void PaintedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // This opacity applies to everything paintFace draws, shadow and focus ring included.
    painter.setOpacity(drawnOpacity());
    paintFace(painter, faceRect());
}

void PaintedButton::changeEvent(QEvent *event)
{
    // These changes alter the fade, the label font or the colours, so a repaint is queued before
    // the usual handling.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::PaletteChange)
        update();
    QPushButton::changeEvent(event);
}
