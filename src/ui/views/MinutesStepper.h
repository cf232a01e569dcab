#pragma once

#include <QAbstractSpinBox>

// The entry form's duration stepper, titled "Minutes: " and the count. It
// shows any count it is given, also one above the stepping range (an existing
// entry of more than a day), and stepping always lands within the range.
class MinutesStepper : public QAbstractSpinBox
{
    Q_OBJECT

public:
    MinutesStepper(qint64 minimum, qint64 maximum, QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    // Shows the count as it is, unclamped; emits nothing.
    void setValue(qint64 minutes);

    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Only for a step the user took.
    void valueStepped(qint64 minutes);

protected:
    StepEnabled stepEnabled() const override;

private:
    void showValue();

    qint64 m_minimum;
    qint64 m_maximum;
    qint64 m_value;
};
