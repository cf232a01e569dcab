#pragma once

#include <QPushButton>

// The face of a selection menu: a white card 58 high with a symbol, the
// current choice on one line and a down chevron. Clicking it, or Space while
// it has focus, opens the menu set on it.
class PickerShell : public QPushButton
{
    Q_OBJECT

public:
    PickerShell(const QString &systemImage, const QString &title, bool hasChevron, QWidget *parent = nullptr);

    QString systemImage() const { return m_systemImage; }
    QString title() const { return m_title; }
    bool hasChevron() const { return m_hasChevron; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The shown title; the accessible name is the field's name and the title.
    void setTitle(const QString &title, const QString &fieldName);

    void paintEvent(QPaintEvent *event) override;

private:
    QString m_systemImage;
    QString m_title;
    bool m_hasChevron;
};
