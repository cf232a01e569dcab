#pragma once

#include <QFrame>

class QVBoxLayout;

// A panel for a group of controls: its content inset by 16 points on a
// translucent rounded background with a faint outline.
class BrandedSection : public QFrame
{
    Q_OBJECT

public:
    explicit BrandedSection(QWidget *content = nullptr, QWidget *parent = nullptr);

    // Where the content goes; more widgets may be added to it.
    QVBoxLayout *contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
};
