#pragma once

#include <QColor>
#include <QWidget>

// One line of plain text that first shrinks, down to a given share of its
// font size, when its room is too narrow, and only then is cut at its end.
class FittingTextLabel : public QWidget
{
    Q_OBJECT

public:
    // An invalid colour draws in the palette's text colour.
    FittingTextLabel(const QString &text, const QFont &font, const QColor &colour, Qt::Alignment alignment,
                     QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    Qt::Alignment alignment() const { return m_alignment; }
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

    QString m_text;
    QColor m_colour;
    Qt::Alignment m_alignment;
    qreal m_minimumScale = 1.0;
};
