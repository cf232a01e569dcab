#pragma once

#include <QWidget>

// Shows whether the next timer counts as billable: two segments, "Billable"
// and "Non-billable", one of them marked. It only displays; the owner decides
// the value from the chosen project.
class BillableControl : public QWidget
{
    Q_OBJECT

public:
    explicit BillableControl(bool isBillable, QWidget *parent = nullptr);

    bool isBillable() const { return m_isBillable; }
    void setBillable(bool isBillable);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintSegment(QPainter &painter, const QRectF &area, bool isSelected) const;

    bool m_isBillable;
};
