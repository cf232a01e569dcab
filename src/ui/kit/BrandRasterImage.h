#pragma once

#include <QWidget>

// A square brand image of the given side. Without an image of that name it
// draws the brand tile: an orange gradient with a white "H". The image is
// looked up again at every repaint.
class BrandRasterImage : public QWidget
{
    Q_OBJECT

public:
    BrandRasterImage(const QString &name, qreal size, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    qreal side() const { return m_size; }

    // Draws the image, or the tile, into the square, clipped to a rounded
    // rectangle of the clip radius when it is above 0.
    static void paintImage(QPainter &painter, const QRectF &square, const QString &name, qreal clipRadius);
    static void paintFallbackTile(QPainter &painter, const QRectF &square);

    QSize sizeHint() const override;

protected:
    // The radius the view clips its image to; 0 for none.
    virtual qreal clipRadius() const { return 0; }
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_size;
};
