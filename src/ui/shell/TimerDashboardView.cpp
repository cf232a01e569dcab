#include "ui/shell/TimerDashboardView.h"

TimerDashboardView::TimerDashboardView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("timerDashboard"));
}
