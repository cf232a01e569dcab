#pragma once

#include <QMargins>
#include <QPushButton>
#include <QVariantAnimation>

// The base of the kit's painted buttons: a title with an optional symbol in
// front, a face drawn by the subclass, press feedback that eases out over a
// short time, the whole button faded when it is disabled, and Return or Enter
// pressing it while it has focus. The widget keeps room around the face for
// its shadow; faceRect() is the face alone.
class PaintedButton : public QPushButton
{
    Q_OBJECT

public:
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);

    // 0 at rest, 1 fully pressed; animated between the two.
    qreal pressProgress() const { return m_pressProgress; }

    // The face at rest, in widget coordinates.
    QRectF faceRect() const;

    // Opacity of the whole button: 1 when enabled, 0.45 when not.
    qreal drawnOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    PaintedButton(const QString &text, const QString &symbol, int pressMilliseconds, QWidget *parent);

    // Room for the shadow around the face.
    virtual QMargins shadowMargins() const = 0;
    // The face's size for a label of the given size.
    virtual QSizeF faceSizeFor(const QSizeF &labelSize) const = 0;
    virtual void paintFace(QPainter &painter, const QRectF &face) = 0;
    virtual QFont labelFont() const = 0;
    virtual QColor labelColour() const = 0;

    // The value that goes from `rest` to `pressed` as the press progresses.
    qreal atPress(qreal rest, qreal pressed) const { return rest + (pressed - rest) * m_pressProgress; }

    // The symbol and title, centred in the rectangle.
    void paintLabel(QPainter &painter, const QRectF &rect) const;
    QSizeF labelSize() const;
    void paintFocusRing(QPainter &painter, const QPainterPath &face) const;

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void animatePress(bool pressed);

    QString m_symbol;
    qreal m_pressProgress = 0;
    QVariantAnimation m_pressAnimation;
};
