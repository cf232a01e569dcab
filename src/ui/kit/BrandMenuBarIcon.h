#pragma once

#include <QPixmap>
#include <QWidget>

// The tray glyph: the "menu-bar-icon" image drawn 14 points square in the
// foreground colour (only its alpha counts), else the "timer" symbol at the
// given size, semibold.
class BrandMenuBarIcon : public QWidget
{
    Q_OBJECT

public:
    explicit BrandMenuBarIcon(qreal size = 11, QWidget *parent = nullptr);

    qreal side() const { return m_size; }

    // Draws the glyph centred on the frame of the given side.
    static void paintGlyph(QPainter &painter, const QRectF &frame, const QColor &foreground);
    // The glyph as a pixmap, for the tray icon.
    static QPixmap pixmap(qreal size, const QColor &foreground, qreal devicePixelRatio = 1.0);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
};
