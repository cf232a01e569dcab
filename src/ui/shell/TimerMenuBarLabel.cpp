/*
 * Shows the brand icon and a fixed-pitch clock of the timer's elapsed time in the menu bar. The
 * seconds come from the model's timer session, measured against a replaceable wall clock. Two
 * triggers call updateDisplay: a one-second ticker and the model's session signal. updateDisplay
 * stores the seconds, shows or hides the clock, and emits displayChanged only when the visibility
 * or the text differs from what was on screen.
 */
#include "ui/shell/TimerMenuBarLabel.h"

#include "app/AppModel.h"
#include "domain/DurationFormatter.h"
#include "ui/kit/BrandMenuBarIcon.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

#include <utility>

TimerMenuBarLabel::TimerMenuBarLabel(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_clock(new QLabel(this))
{
    setAccessibleName(tr("Hourvane timer"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new BrandMenuBarIcon(11, this), 0, Qt::AlignVCenter);
    // A fixed-pitch font gives every digit the same width, so the clock does not jitter as it
    // counts.
    QFont clockFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    clockFont.setPixelSize(11);
    clockFont.setWeight(QFont::Medium);
    m_clock->setFont(clockFont);
    m_clock->setTextFormat(Qt::PlainText);
    m_clock->setObjectName(QStringLiteral("menuBarClock"));
    layout->addWidget(m_clock, 0, Qt::AlignVCenter);
    setFixedHeight(12);

    m_ticker.setObjectName(QStringLiteral("ticker"));
    m_ticker.setParent(this);
    m_ticker.setInterval(1000);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &TimerMenuBarLabel::updateDisplay);
    connect(&m_model, &AppModel::timerSessionChanged, this, &TimerMenuBarLabel::updateDisplay);
    // Computed once before the ticker starts, so the first frame is current instead of waiting a
    // full second.
    updateDisplay();
    m_ticker.start();
}

void TimerMenuBarLabel::setWallClock(WallClock clock)
{
    m_now = std::move(clock);
    updateDisplay();
}

bool TimerMenuBarLabel::isClockVisible() const
{
    // Running at zero seconds still shows the clock: a fresh start reads as zero rather than
    // nothing.
    return m_displaySeconds > 0 || m_model.timerSession().running;
}

QString TimerMenuBarLabel::clockText() const
{
    return isClockVisible() ? m_model.durationFormatter().clock(m_displaySeconds) : QString();
}

void TimerMenuBarLabel::updateDisplay()
{
    // The old state is captured before recomputing, so the change test compares against what was
    // actually displayed.
    const bool wasVisible = m_clockShown;
    const QString shownText = m_clock->text();
    m_displaySeconds = m_model.timerSession().elapsedSeconds(m_now());
    const bool visible = isClockVisible();
    const QString text = clockText();
    m_clock->setText(text);
    m_clock->setVisible(visible);
    m_clockShown = visible;
    // A tick that leaves the text unchanged, such as a hidden idle clock, emits nothing.
    if (visible != wasVisible || text != shownText)
        emit displayChanged();
}
