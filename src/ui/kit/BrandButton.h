#pragma once

#include "ui/kit/PaintedButton.h"

// The brand's button styles: a 13-point semibold label on a face with a
// vertical gradient, resting on a 2-point ledge. Pressing sinks the face onto
// its ledge. Primary is white on orange; Neutral follows the light or dark
// theme through the desktop's colours.
class BrandButton : public PaintedButton
{
    Q_OBJECT

public:
    enum class Style { Primary, Neutral };

    BrandButton(Style style, const QString &text, const QString &symbol = {}, QWidget *parent = nullptr);

    Style style() const { return m_style; }

protected:
    QMargins shadowMargins() const override;
    QSizeF faceSizeFor(const QSizeF &labelSize) const override;
    void paintFace(QPainter &painter, const QRectF &face) override;
    QFont labelFont() const override;
    QColor labelColour() const override;

private:
    Style m_style;
};
