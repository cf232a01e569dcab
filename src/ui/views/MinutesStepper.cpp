#include "ui/views/MinutesStepper.h"

#include "domain/SaturatingMath.h"

#include <QLineEdit>

#include <algorithm>

MinutesStepper::MinutesStepper(qint64 minimum, qint64 maximum, QWidget *parent)
    : QAbstractSpinBox(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_value(minimum)
{
    // The text is the stepper's title, not a field to type into.
    lineEdit()->setReadOnly(true);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccessibleName(tr("Minutes"));
    showValue();
}

void MinutesStepper::setValue(qint64 minutes)
{
    m_value = minutes;
    showValue();
}

void MinutesStepper::stepBy(int steps)
{
    const qint64 stepped = std::clamp(saturatingAdd(m_value, steps), m_minimum, m_maximum);
    if (stepped == m_value)
        return;
    m_value = stepped;
    showValue();
    emit valueStepped(m_value);
}

QAbstractSpinBox::StepEnabled MinutesStepper::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (m_value < m_maximum)
        enabled |= StepUpEnabled;
    // From above the range a step down lands on its top.
    if (m_value > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QSize MinutesStepper::sizeHint() const
{
    QSize hint = QAbstractSpinBox::sizeHint();
    const QString widest = tr("Minutes: %1").arg(qMax(m_value, m_maximum));
    // Room for the arrows and the frame beside the title.
    hint.setWidth(qMax(hint.width(), fontMetrics().horizontalAdvance(widest) + 44));
    return hint;
}

QSize MinutesStepper::minimumSizeHint() const
{
    return sizeHint();
}

void MinutesStepper::showValue()
{
    const QString text = tr("Minutes: %1").arg(m_value);
    lineEdit()->setText(text);
    setAccessibleDescription(text);
    updateGeometry();
    update();
}
