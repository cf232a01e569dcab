#pragma once

#include <QAbstractButton>
#include <QMargins>

#include <functional>

// A round button with its title under the disc: a white disc with a symbol
// and a thin outline. Disc and title are one button; a click, or Space or
// Return while it has focus, runs the action.
class TimerRoundAction : public QAbstractButton
{
    Q_OBJECT

public:
    TimerRoundAction(const QString &title, const QString &systemImage, std::function<void()> action,
                     QWidget *parent = nullptr);

    QString title() const { return text(); }
    QString systemImage() const { return m_systemImage; }
    // Changes what the button shows; the action stays.
    void setTitleAndImage(const QString &title, const QString &systemImage);

    // The disc in widget coordinates; the title sits 14 below it.
    QRectF discRect() const;
    // The room kept around the disc for its shadow.
    QMargins shadowMargins() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // For a look of another size and colour built the same way.
    struct Look {
        qreal discSide;
        qreal shadowRadius;
        qreal shadowOffset;
        qreal symbolSize;
    };
    TimerRoundAction(const Look &look, const QString &title, const QString &systemImage,
                     std::function<void()> action, QWidget *parent);

    virtual void paintDisc(QPainter &painter, const QRectF &disc) const;
    virtual QColor titleColour() const;

    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF titleSize() const;

    Look m_look;
    QString m_systemImage;
};
