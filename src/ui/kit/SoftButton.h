#pragma once

#include "ui/kit/PaintedButton.h"

// The soft button styles that go with the soft text fields. Primary is a tall
// orange slab with an orange glow below it; Secondary a white 88-point disc
// with a thin outline. Pressing shrinks the face a little and tightens the glow.
class SoftButton : public PaintedButton
{
    Q_OBJECT

public:
    enum class Style { Primary, Secondary };

    SoftButton(Style style, const QString &text, const QString &symbol = {}, QWidget *parent = nullptr);

    Style style() const { return m_style; }

    // The scale the face is drawn at: 1 at rest, a little less while pressed.
    qreal drawnScale() const;

protected:
    QMargins shadowMargins() const override;
    QSizeF faceSizeFor(const QSizeF &labelSize) const override;
    void paintFace(QPainter &painter, const QRectF &face) override;
    QFont labelFont() const override;
    QColor labelColour() const override;

private:
    Style m_style;
};
