#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// A system symbol as a widget: the symbol for a font size, centred in whatever
// room the layout gives it. An unknown or empty name leaves the room empty.
class SymbolView : public QWidget
{
    Q_OBJECT

public:
    explicit SymbolView(const QString &name, qreal pointSize, const QColor &colour,
                        QFont::Weight weight = QFont::Normal, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    void setColour(const QColor &colour);
    QColor colour() const { return m_colour; }
    qreal pointSize() const { return m_pointSize; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    qreal m_pointSize;
    QColor m_colour;
    QFont::Weight m_weight;
};
