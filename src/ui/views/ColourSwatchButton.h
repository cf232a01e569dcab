#pragma once

#include <QAbstractButton>

// One colour of the projects view's palette: a plain circle that hands its
// colour text to the form when clicked, or on Space or Return while it has
// focus.
class ColourSwatchButton : public QAbstractButton
{
    Q_OBJECT

public:
    ColourSwatchButton(const QString &colorHex, QWidget *parent = nullptr);

    QString colorHex() const { return m_colorHex; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_colorHex;
};
