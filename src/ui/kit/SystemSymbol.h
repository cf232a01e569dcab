#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The symbols the views name ("gearshape", "envelope", "timer", …), drawn from
// the application's own line-art so they look the same with or without an icon
// theme. A symbol is one colour; the weight thickens its strokes like a bolder
// font would.
class SystemSymbol
{
public:
    SystemSymbol() = delete;

    static bool exists(const QString &name);

    // The square a symbol of the given font size takes: a little larger than
    // the size itself, as a glyph's advance is.
    static qreal boxSide(qreal pointSize);

    // Draws the symbol centred in the rectangle, as large as its shorter side.
    // An unknown name draws nothing.
    static void paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &colour,
                      QFont::Weight weight = QFont::Normal);

    // The symbol in its box for the font size, at the screen's pixel ratio.
    static QPixmap pixmap(const QString &name, qreal pointSize, const QColor &colour,
                          QFont::Weight weight = QFont::Normal, qreal devicePixelRatio = 1.0);

    // An icon for buttons and menu items; null for an unknown name.
    static QIcon icon(const QString &name, const QColor &colour, QFont::Weight weight = QFont::Normal);
};
