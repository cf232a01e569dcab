#pragma once

#include <QWidget>

class AppModel;

// The signed-in content of the main window: the setup form while the timer is
// idle, the running clock with its controls and totals otherwise.
class TimerDashboardView : public QWidget
{
    Q_OBJECT

public:
    explicit TimerDashboardView(AppModel &model, QWidget *parent = nullptr);

private:
    AppModel &m_model;
};
