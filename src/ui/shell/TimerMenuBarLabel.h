#pragma once

#include "ui/shell/WallClock.h"

#include <QTimer>
#include <QWidget>

class AppModel;
class QLabel;

// The tray's label: the brand glyph and, while the timer runs or holds time,
// its clock, recomputed every second by the label's own ticker.
class TimerMenuBarLabel : public QWidget
{
    Q_OBJECT

public:
    explicit TimerMenuBarLabel(AppModel &model, QWidget *parent = nullptr);

    // Replaces the clock the label reads; recomputes at once.
    void setWallClock(WallClock clock);

    qint64 displaySeconds() const { return m_displaySeconds; }
    // The clock shows while the timer runs or holds seconds to show.
    bool isClockVisible() const;
    // The clock as shown, or empty while it is hidden.
    QString clockText() const;

    // Reads "now" and recomputes the seconds; each tick does exactly this.
    void updateDisplay();

signals:
    // The clock appeared, disappeared or shows another text.
    void displayChanged();

private:
    AppModel &m_model;
    WallClock m_now = systemWallClock();
    qint64 m_displaySeconds = 0;
    bool m_clockShown = false;
    QLabel *m_clock;
    QTimer m_ticker;
};
