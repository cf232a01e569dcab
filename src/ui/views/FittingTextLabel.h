#pragma once

#include <QColor>
#include <QLabel>

// One line of plain text that first shrinks, down to a given share of its
// font size, when its room is too narrow, and only then is cut at its end.
// It stays a label, so assistive tools read it as one.
class FittingTextLabel : public QLabel
{
    Q_OBJECT

public:
    // An invalid colour draws in the palette's text colour.
    FittingTextLabel(const QString &text, const QFont &font, const QColor &colour, Qt::Alignment alignment,
                     QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setMinimumScaleFactor(qreal factor) { m_minimumScale = factor; }

    // The text as it is drawn in the current width: shrunk and, if need be, cut.
    QString drawnText() const;
    qreal drawnPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fittedFont() const;
    qreal pixelSize(const QFont &font) const;

    QColor m_colour;
    qreal m_minimumScale = 1.0;
};
