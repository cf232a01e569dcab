#pragma once

#include "domain/Project.h"
#include "domain/TimesheetSummary.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

class AppModel;
class BrandButton;
class BrandedSection;
class FittingTextLabel;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// One week of the user's time: the week with its navigation, a card per day
// and a matrix of time per project and day with the billable amounts.
class TimesheetView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int projectColumnWidth = 150;
    static constexpr int dayColumnWidth = 62;
    static constexpr int metricColumnWidth = 68;
    static constexpr int amountColumnWidth = 78;
    static constexpr int gridSpacing = 8;
    static constexpr int matrixWidth =
        projectColumnWidth + 7 * dayColumnWidth + 2 * metricColumnWidth + amountColumnWidth + 10 * gridSpacing;

    explicit TimesheetView(AppModel &model, QWidget *parent = nullptr);

    // Any instant of the shown week; it starts as the moment the view is made.
    QDateTime week() const { return m_week; }
    // For a host that opens the view on another week.
    void setWeek(const QDateTime &week);

    // The shown week's summary, from the model's entries and week start.
    TimesheetSummary summary() const;

    // "$" and the whole dollars, "." and two digits of cents, whatever the
    // locale; a negative amount carries its sign after the dollar sign.
    static QString amountText(qint64 cents);

private:
    QWidget *header();
    QWidget *navigationButtons();
    QWidget *weekSummary();
    QWidget *timesheetMatrix();
    QWidget *matrixContent(const TimesheetSummary &summary);
    QWidget *matrixHeader(const TimesheetSummary &summary, QWidget *parent);
    QWidget *emptyState(QWidget *parent);
    QWidget *timesheetRow(const TimesheetProjectTotal &total, const TimesheetSummary &summary, QWidget *parent);
    QWidget *totalsRow(const TimesheetSummary &summary, QWidget *parent);
    QWidget *divider(QWidget *parent);
    FittingTextLabel *metricText(const QString &text, int width, const QColor &colour, bool isHeadline,
                                 QWidget *parent);
    QString durationCell(qint64 seconds) const;

    void moveWeek(int weeks);
    void showSummary();

    AppModel &m_model;
    QDateTime m_week;

    QLabel *m_rangeLabel = nullptr;
    QList<BrandedSection *> m_dayCards;
    QScrollArea *m_matrixScroller = nullptr;

    // What the matrix and cards last showed, so an unchanged poll redraws nothing.
    std::optional<TimesheetSummary> m_shownSummary;
    QList<Project> m_shownProjects;
};
