/*
 * Builds the weekly timesheet: an adaptive header, seven day cards and a project-by-day matrix
 * inside a horizontal scroller, all in one vertically scrolling page. The shown week is held in
 * m_week as a UTC instant. setWeek, moveWeek and the model's entry, project and settings signals
 * all end in showSummary. showSummary aggregates the week, returns early when nothing changed,
 * refills the day cards in place, and rebuilds the matrix content from scratch while keeping the
 * horizontal scroll offset.
 */
#include "ui/views/TimesheetView.h"

#include "app/AppModel.h"
#include "domain/DurationFormatter.h"
#include "domain/TimesheetAggregator.h"
#include "ui/kit/Brand.h"
#include "ui/kit/BrandButton.h"
#include "ui/kit/BrandedSection.h"
#include "ui/kit/KitFont.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/SystemColors.h"
#include "ui/views/ColourDot.h"
#include "ui/views/FittingTextLabel.h"
#include "ui/views/LocalDateText.h"
#include "ui/views/ProjectLookup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Shared by every number cell, so all matrix figures shrink by at most the same factor.
constexpr qreal cellMinimumScale = 0.85;

using TextStyle = KitFont::TextStyle;

// Only WindowText changes, the role a label draws its text with; the rest of the palette stays as
// inherited.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The text format is fixed to plain so that no label text is ever taken as markup.
QLabel *plainLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

// A number in the matrix: right-aligned, and shrunk a little before it is cut.
FittingTextLabel *numberCell(const QString &text, const QFont &font, const QColor &colour, int width,
                             const QString &objectName, QWidget *parent)
{
    auto *cell = new FittingTextLabel(text, font, colour, Qt::AlignTrailing, parent);
    cell->setObjectName(objectName);
    cell->setMinimumScaleFactor(cellMinimumScale);
    // A fixed width per column makes every row's cells line up under the header titles.
    cell->setFixedWidth(width);
    return cell;
}

// The title block beside the navigation when both fit the width on one line,
// above it (12 apart) when they do not.
class AdaptiveHeader : public QWidget
{
public:
    // The header has no layout of its own. It reparents both widgets and places them itself in
    // placeChildren, and it reports height-for-width so the outer stack asks how tall it is at a
    // given width.
    AdaptiveHeader(QWidget *title, QWidget *navigation, QWidget *parent)
        : QWidget(parent)
        , m_title(title)
        , m_navigation(navigation)
    {
        m_title->setParent(this);
        m_navigation->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    // Example: a title hint 200 wide and a navigation hint 300 wide give 200 + 24 + 300 = 524, so
    // a width of 524 is one row and 523 is stacked.
    bool isOneRow(int width) const { return width >= oneRowWidth(); }

    QSize sizeHint() const override
    {
        // The preferred size is the one-row arrangement, as tall as the taller of the two.
        return {oneRowWidth(), std::max(m_title->sizeHint().height(), m_navigation->sizeHint().height())};
    }

    QSize minimumSizeHint() const override
    {
        // In the stacked form the title may be clipped down to its minimum width, but the
        // navigation always keeps its full hinted width.
        return {std::max(m_title->minimumSizeHint().width(), m_navigation->sizeHint().width()),
                stackedHeight()};
    }

    bool hasHeightForWidth() const override { return true; }

    // Example: a title 60 high and navigation 30 high give 60 on one row and 60 + 12 + 30 = 102
    // stacked.
    int heightForWidth(int width) const override { return isOneRow(width) ? sizeHint().height() : stackedHeight(); }

protected:
    void resizeEvent(QResizeEvent *) override { placeChildren(); }

    bool event(QEvent *event) override
    {
        // A new week's range may be wider or narrower: without a layout of
        // its own the header hears of it here and places the two again.
        if (event->type() == QEvent::LayoutRequest) {
            // updateGeometry passes the new hints up, so the outer stack asks for a fresh size and
            // height.
            updateGeometry();
            placeChildren();
        }
        return QWidget::event(event);
    }

private:
    void placeChildren()
    {
        const QSize title = m_title->sizeHint();
        const QSize navigation = m_navigation->sizeHint();
        if (isOneRow(width())) {
            // One row: the title at the left and the navigation flush right, each centred
            // vertically in the header's height.
            m_title->setGeometry(0, (height() - title.height()) / 2, title.width(), title.height());
            m_navigation->setGeometry(width() - navigation.width(), (height() - navigation.height()) / 2,
                                      navigation.width(), navigation.height());
        } else {
            // Stacked: the title is clipped to the width when narrower than its hint, and the
            // navigation starts at the left, 12 below the title.
            m_title->setGeometry(0, 0, std::min(title.width(), width()), title.height());
            m_navigation->setGeometry(0, title.height() + stackedSpacing, navigation.width(), navigation.height());
        }
    }

    // The spacer's least length and the stack's spacing on either side of it.
    static constexpr int rowGap = 8 + 2 * 8;
    static constexpr int stackedSpacing = 12;

    int oneRowWidth() const { return m_title->sizeHint().width() + rowGap + m_navigation->sizeHint().width(); }
    int stackedHeight() const
    {
        return m_title->sizeHint().height() + stackedSpacing + m_navigation->sizeHint().height();
    }

    QWidget *m_title;
    QWidget *m_navigation;
};

// The matrix's horizontal scroller: as high as the matrix, plus the scroll
// bar while the width offered is narrower than the matrix.
class MatrixScroller : public QScrollArea
{
public:
    // With no frame, no vertical bar and a fixed vertical policy, the scroller's height is exactly
    // what sizeHint reports.
    explicit MatrixScroller(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The viewport paints no background of its own, so whatever lies behind it shows through.
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override
    {
        // Height is the content's hint plus the bar's height, but only while the bar is needed.
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        const int bar = scrolls() ? horizontalScrollBar()->sizeHint().height() : 0;
        return {content.width(), content.height() + bar};
    }

    // A zero minimum width lets the page squeeze the scroller to any width; the scroll bar then
    // takes over, and the height is never cut.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // Example: content needing 900 and a width shrinking from 1000 to 800 turns scrolls()
        // true. The hint then grows by the bar's height, and updateGeometry makes the layout take
        // that new height.
        if (scrolls() != m_scrolled) {
            m_scrolled = scrolls();
            updateGeometry();
        }
    }

private:
    // The bar is needed once the scroller is narrower than the content's minimum size hint, the
    // least width the content can be squeezed to.
    bool scrolls() const { return widget() && width() < widget()->minimumSizeHint().width(); }

    // What scrolls() said at the last resize: a change moves the height by the bar.
    bool m_scrolled = false;
};

}

// m_week is an instant inside the week, not its start; summarize works out the week from it and
// the week-start setting.
TimesheetView::TimesheetView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_week(QDateTime::currentDateTimeUtc())
{
    setObjectName(QStringLiteral("timesheetView"));

    // The whole page scrolls vertically when the window is shorter than the header, cards and
    // matrix together.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("timesheetScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *content = new QWidget(scroller);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(16);
    stack->addWidget(header());
    stack->addWidget(weekSummary());
    stack->addWidget(timesheetMatrix());
    // The trailing stretch keeps the three blocks at the top of a tall window.
    stack->addStretch(1);
    scroller->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);

    // All three signals funnel into showSummary, whose equality check turns repeats into no-ops.
    connect(&m_model, &AppModel::entryListChanged, this, &TimesheetView::showSummary);
    connect(&m_model, &AppModel::projectListChanged, this, &TimesheetView::showSummary);
    connect(&m_model, &AppModel::appSettingsChanged, this, &TimesheetView::showSummary);
    // The first call always draws, since m_shownSummary starts empty.
    showSummary();
}

void TimesheetView::setWeek(const QDateTime &week)
{
    // An invalid date leaves the current week and the display untouched.
    if (!week.isValid())
        return;
    // Stored in UTC; moveWeek converts to local time only for the calendar step.
    m_week = week.toUTC();
    showSummary();
}

TimesheetSummary TimesheetView::summary() const
{
    // Each call aggregates the full entry list afresh; the week-start setting decides the day each
    // week begins.
    return m_model.timesheetAggregator().summarize(m_model.entryList(), m_week, m_model.appSettings().weekStart);
}

QString TimesheetView::amountText(qint64 cents)
{
    // From the integer itself: no floating point to lose cents, no locale to
    // change the separator, and the most negative amount is no overflow.
    const bool negative = cents < 0;
    // The negation is done in unsigned arithmetic, so the most negative qint64 still gets its
    // exact magnitude. Example: -1205 gives magnitude 1205 and the text "$-12.05", with the sign
    // after the dollar.
    const quint64 magnitude = negative ? 0 - quint64(cents) : quint64(cents);
    const quint64 remainder = magnitude % 100;
    // The cents are padded to two digits: 7 cents reads ".07", and 100050 reads "$1000.50".
    return QStringLiteral("$") + (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100)
        + QStringLiteral(".") + (remainder < 10 ? QStringLiteral("0") : QString()) + QString::number(remainder);
}

void TimesheetView::moveWeek(int weeks)
{
    // Calendar days in local time, so a week across a daylight-saving change
    // still moves by exactly one week.
    const QDateTime moved = m_week.toLocalTime().addDays(qint64(weeks) * 7);
    // If the step leaves QDateTime's valid range, the week stays as it was, and showSummary still
    // runs.
    if (moved.isValid())
        m_week = moved.toUTC();
    showSummary();
}

QWidget *TimesheetView::header()
{
    auto *titleBlock = new QWidget(this);
    auto *titleLayout = new QVBoxLayout(titleBlock);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(4);
    QLabel *title = plainLabel(tr("Timesheet"), KitFont::style(TextStyle::LargeTitle, QFont::Bold), titleBlock);
    title->setObjectName(QStringLiteral("timesheetTitle"));
    // Left empty here; showSummary writes the week's range into it.
    m_rangeLabel = plainLabel(QString(), KitFont::style(TextStyle::Body), titleBlock);
    m_rangeLabel->setObjectName(QStringLiteral("timesheetWeekRange"));
    setTextColour(m_rangeLabel, SystemColors::secondaryLabel(palette()));
    titleLayout->addWidget(title);
    titleLayout->addWidget(m_rangeLabel);

    // AdaptiveHeader reparents both the title block and the navigation, so it owns them from here
    // on.
    auto *headerRow = new AdaptiveHeader(titleBlock, navigationButtons(), this);
    headerRow->setObjectName(QStringLiteral("timesheetHeader"));
    return headerRow;
}

QWidget *TimesheetView::navigationButtons()
{
    auto *buttons = new QWidget(this);
    auto *layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    struct Action {
        const char *objectName;
        QString title;
        const char *symbol;
        BrandButton::Style style;
        std::function<void()> run;
    };
    // The array's order is the buttons' left-to-right order.
    const Action actions[] = {
        {"previousWeekButton", tr("Previous"), "chevron.left", BrandButton::Style::Neutral, [this] { moveWeek(-1); }},
        {"todayButton", tr("Today"), "calendar", BrandButton::Style::Neutral,
         [this] { setWeek(QDateTime::currentDateTimeUtc()); }},
        {"nextWeekButton", tr("Next"), "chevron.right", BrandButton::Style::Neutral, [this] { moveWeek(1); }},
        {"refreshButton", tr("Refresh"), "arrow.clockwise", BrandButton::Style::Primary,
         [this] { m_model.refreshCurrentMode(); }},
    };
    // Each button's click runs its own copy of the action's callable.
    for (const Action &action : actions) {
        auto *button = new BrandButton(action.style, action.title, QString::fromLatin1(action.symbol), buttons);
        button->setObjectName(QString::fromLatin1(action.objectName));
        button->setAccessibleName(action.title);
        connect(button, &QPushButton::clicked, this, action.run);
        layout->addWidget(button, 0, Qt::AlignVCenter);
    }
    return buttons;
}

QWidget *TimesheetView::weekSummary()
{
    auto *grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("timesheetWeekSummary"));
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(8);
    // The seven cards are built once and reused. Equal column stretch gives them equal widths, and
    // showSummary refills their labels, found by the object names set here.
    for (int column = 0; column < 7; ++column) {
        auto *card = new BrandedSection(nullptr, grid);
        card->setObjectName(QStringLiteral("dayCard"));
        card->setMinimumSize(64, 106);
        QVBoxLayout *cardLayout = card->contentLayout();
        cardLayout->setContentsMargins(10, 10, 10, 10);
        cardLayout->setSpacing(6);
        QLabel *weekday = plainLabel(QString(), KitFont::style(TextStyle::Caption, QFont::DemiBold), card);
        weekday->setObjectName(QStringLiteral("dayCardWeekday"));
        setTextColour(weekday, SystemColors::secondaryLabel(palette()));
        QLabel *day = plainLabel(QString(), KitFont::style(TextStyle::Title3, QFont::DemiBold), card);
        day->setObjectName(QStringLiteral("dayCardDay"));
        QLabel *duration = plainLabel(QString(), KitFont::style(TextStyle::Callout), card);
        duration->setObjectName(QStringLiteral("dayCardDuration"));
        cardLayout->addWidget(weekday);
        cardLayout->addWidget(day);
        cardLayout->addWidget(duration);
        cardLayout->addStretch(1);
        layout->addWidget(card, 0, column);
        layout->setColumnStretch(column, 1);
        // A card's index in m_dayCards is the index of the day total it shows.
        m_dayCards.append(card);
    }
    return grid;
}

QWidget *TimesheetView::timesheetMatrix()
{
    // The scroller lives as long as the view, while its content is swapped for every new summary.
    m_matrixScroller = new MatrixScroller(this);
    m_matrixScroller->setObjectName(QStringLiteral("timesheetMatrixScroller"));
    auto *section = new BrandedSection(m_matrixScroller, this);
    section->setObjectName(QStringLiteral("timesheetMatrix"));
    return section;
}

QWidget *TimesheetView::matrixContent(const TimesheetSummary &summary)
{
    // Created without a parent; setWidget in showSummary hands it to the scroller, which then owns
    // it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("timesheetMatrixContent"));
    // The content never narrows below matrixWidth, so the scroller shows a bar instead of
    // squeezing the columns.
    content->setMinimumWidth(matrixWidth);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    stack->addWidget(matrixHeader(summary, content));
    stack->addWidget(divider(content));
    // An empty week gets the header, one divider and the empty message, and no totals row.
    if (summary.projectTotals.isEmpty()) {
        stack->addWidget(emptyState(content));
        return content;
    }
    // Every project row is followed by a divider, so the last divider sits directly above the
    // totals row.
    for (const TimesheetProjectTotal &total : summary.projectTotals) {
        stack->addWidget(timesheetRow(total, summary, content));
        stack->addWidget(divider(content));
    }
    stack->addWidget(totalsRow(summary, content));
    return content;
}

QWidget *TimesheetView::matrixHeader(const TimesheetSummary &summary, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("timesheetMatrixHeader"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gridSpacing);
    const QFont titleFont = KitFont::style(TextStyle::Caption, QFont::DemiBold);
    const QColor secondary = SystemColors::secondaryLabel(palette());
    // Header titles are added in column order, with the same widths and spacing the rows use, so
    // titles sit over their columns.
    auto title = [&](const QString &text, int width, Qt::Alignment alignment) {
        auto *cell = new FittingTextLabel(text, titleFont, secondary, alignment, row);
        cell->setObjectName(QStringLiteral("matrixHeaderTitle"));
        cell->setFixedWidth(width);
        layout->addWidget(cell, 0, Qt::AlignVCenter);
    };
    title(tr("Project"), projectColumnWidth, Qt::AlignLeading);

    auto *days = new QHBoxLayout;
    days->setSpacing(gridSpacing);
    // The number of day columns follows the summary's dayTotals, not a fixed seven.
    for (const TimesheetDayTotal &day : summary.dayTotals) {
        auto *dayHeader = new QWidget(row);
        dayHeader->setObjectName(QStringLiteral("matrixDayHeader"));
        dayHeader->setFixedWidth(dayColumnWidth);
        auto *dayLayout = new QVBoxLayout(dayHeader);
        dayLayout->setContentsMargins(0, 0, 0, 0);
        dayLayout->setSpacing(2);
        auto *weekday = new FittingTextLabel(LocalDateText::narrowWeekday(day.day), titleFont, secondary,
                                             Qt::AlignTrailing, dayHeader);
        auto *date = new FittingTextLabel(LocalDateText::dayOfMonth(day.day), KitFont::style(TextStyle::Caption2),
                                          secondary, Qt::AlignTrailing, dayHeader);
        dayLayout->addWidget(weekday);
        dayLayout->addWidget(date);
        days->addWidget(dayHeader);
    }
    layout->addLayout(days);
    title(tr("Total"), metricColumnWidth, Qt::AlignTrailing);
    title(tr("Billable"), metricColumnWidth, Qt::AlignTrailing);
    title(tr("Amount"), amountColumnWidth, Qt::AlignTrailing);
    // The trailing stretch keeps the columns packed to the left when the matrix is wider than they
    // need.
    layout->addStretch(1);
    return row;
}

QWidget *TimesheetView::emptyState(QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("timesheetEmptyState"));
    // The fixed width makes the message wrap within the matrix width and not widen it.
    area->setFixedWidth(matrixWidth);
    area->setMinimumHeight(180);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addStretch(1);
    auto *symbol = new SymbolView(QStringLiteral("calendar.badge.clock"), 28, Brand::orange(), QFont::Normal, area);
    layout->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel *headline = plainLabel(tr("No entries this week"), KitFont::style(TextStyle::Headline), area);
    headline->setObjectName(QStringLiteral("emptyStateTitle"));
    layout->addWidget(headline, 0, Qt::AlignHCenter);
    QLabel *message = plainLabel(tr("Saved timer entries and manual entries will appear here by project and day."),
                                 KitFont::style(TextStyle::Subheadline), area);
    message->setObjectName(QStringLiteral("emptyStateMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignHCenter);
    setTextColour(message, SystemColors::secondaryLabel(palette()));
    layout->addWidget(message);
    layout->addStretch(1);
    return area;
}

QWidget *TimesheetView::timesheetRow(const TimesheetProjectTotal &total, const TimesheetSummary &summary,
                                     QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("timesheetRow"));
    row->setProperty("projectID", total.id());
    row->setMinimumHeight(34);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gridSpacing);

    const QList<Project> &projects = m_model.projectList();
    auto *projectCell = new QWidget(row);
    projectCell->setFixedWidth(projectColumnWidth);
    auto *projectLayout = new QHBoxLayout(projectCell);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    projectLayout->setSpacing(8);
    // Names and colours are looked up in the current project list, so a rename or recolour changes
    // the matrix; this is why showSummary also compares the project list.
    auto *dot = new ColourDot(ProjectLookup::colour(projects, total.projectID), 9, projectCell);
    dot->setObjectName(QStringLiteral("projectDot"));
    auto *name = new FittingTextLabel(ProjectLookup::name(projects, total.projectID), KitFont::style(TextStyle::Body),
                                      QColor(), Qt::AlignLeading, projectCell);
    name->setObjectName(QStringLiteral("projectName"));
    projectLayout->addWidget(dot);
    projectLayout->addWidget(name, 1);
    layout->addWidget(projectCell, 0, Qt::AlignVCenter);

    auto *days = new QHBoxLayout;
    days->setSpacing(gridSpacing);
    const QColor secondary = SystemColors::secondaryLabel(palette());
    for (const TimesheetDayTotal &day : summary.dayTotals) {
        // Days on which this project has no seconds read as 0, which durationCell shows as "-".
        const qint64 seconds = total.daySeconds.value(day.day, 0);
        // Only positive durations get the primary colour; zero falls back to the secondary one.
        days->addWidget(numberCell(durationCell(seconds), KitFont::style(TextStyle::Callout),
                                   seconds > 0 ? SystemColors::primaryLabel(palette()) : secondary, dayColumnWidth,
                                   QStringLiteral("dayCell"), row),
                        0, Qt::AlignVCenter);
    }
    layout->addLayout(days);

    const DurationFormatter &formatter = m_model.durationFormatter();
    layout->addWidget(metricText(formatter.compact(total.durationSeconds), metricColumnWidth, QColor(), false, row), 0,
                      Qt::AlignVCenter);
    layout->addWidget(metricText(formatter.compact(total.billableSeconds), metricColumnWidth, QColor(), false, row),
                      0, Qt::AlignVCenter);
    // Only the amount column is drawn in the brand orange.
    layout->addWidget(metricText(amountText(total.billableAmountCents), amountColumnWidth, Brand::orange(), false, row),
                      0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget *TimesheetView::totalsRow(const TimesheetSummary &summary, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("timesheetTotalsRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(gridSpacing);
    const QFont headline = KitFont::style(TextStyle::Headline);

    auto *title = new FittingTextLabel(tr("Week total"), headline, QColor(), Qt::AlignLeading, row);
    title->setFixedWidth(projectColumnWidth);
    layout->addWidget(title, 0, Qt::AlignVCenter);

    auto *days = new QHBoxLayout;
    days->setSpacing(gridSpacing);
    // These cells add up every project for each day, from the summary's own day totals.
    for (const TimesheetDayTotal &day : summary.dayTotals) {
        days->addWidget(numberCell(durationCell(day.durationSeconds), headline, QColor(), dayColumnWidth,
                                   QStringLiteral("dayCell"), row),
                        0, Qt::AlignVCenter);
    }
    layout->addLayout(days);
    // The week total is the only metric cell drawn in the headline style.
    layout->addWidget(metricText(m_model.durationFormatter().compact(summary.totalSeconds), metricColumnWidth, QColor(),
                                 true, row),
                      0, Qt::AlignVCenter);
    // The week has no billable time or amount of its own: the cells only keep the widths.
    layout->addWidget(metricText(QString(), metricColumnWidth, QColor(), false, row), 0, Qt::AlignVCenter);
    layout->addWidget(metricText(QString(), amountColumnWidth, QColor(), false, row), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget *TimesheetView::divider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("matrixDivider"));
    line->setFixedHeight(1);
    // The 1-pixel line is the widget's own filled background, painted in the separator colour
    // through the Window role.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, SystemColors::separatorColor(palette));
    line->setPalette(palette);
    return line;
}

FittingTextLabel *TimesheetView::metricText(const QString &text, int width, const QColor &colour, bool isHeadline,
                                            QWidget *parent)
{
    return numberCell(text, KitFont::style(isHeadline ? TextStyle::Headline : TextStyle::Callout), colour, width,
                      QStringLiteral("metricCell"), parent);
}

QString TimesheetView::durationCell(qint64 seconds) const
{
    // Zero reads as "-"; any other value, negative included, goes through the compact formatter.
    return seconds == 0 ? QStringLiteral("-") : m_model.durationFormatter().compact(seconds);
}

void TimesheetView::showSummary()
{
    // The summary is always recomputed first; the comparison then decides whether anything is
    // redrawn.
    const TimesheetSummary current = summary();
    const QList<Project> &projects = m_model.projectList();
    // Every poll publishes the entries again; an unchanged week keeps the
    // matrix and its scroll position as they are.
    if (m_shownSummary && *m_shownSummary == current && m_shownProjects == projects)
        return;
    m_shownSummary = current;
    m_shownProjects = projects;

    // The label's end is weekEnd moved back one local calendar day. If that step is invalid,
    // weekEnd itself is shown.
    const QDateTime lastDay = current.weekEnd.toLocalTime().addDays(-1);
    m_rangeLabel->setText(LocalDateText::abbreviatedDate(current.weekStart) + QStringLiteral(" - ")
                          + LocalDateText::abbreviatedDate(lastDay.isValid() ? lastDay : current.weekEnd));

    const QColor secondary = SystemColors::secondaryLabel(palette());
    // The loop stops at whichever is shorter, the cards or the summary's day totals.
    for (int index = 0; index < m_dayCards.size() && index < current.dayTotals.size(); ++index) {
        const TimesheetDayTotal &day = current.dayTotals[index];
        BrandedSection *card = m_dayCards[index];
        // These lookups depend on the object names set in weekSummary; renaming one there leaves
        // findChild returning null here.
        card->findChild<QLabel *>(QStringLiteral("dayCardWeekday"))->setText(LocalDateText::abbreviatedWeekday(day.day));
        card->findChild<QLabel *>(QStringLiteral("dayCardDay"))->setText(LocalDateText::dayOfMonth(day.day));
        QLabel *duration = card->findChild<QLabel *>(QStringLiteral("dayCardDuration"));
        duration->setText(m_model.durationFormatter().compact(day.durationSeconds));
        // A day with logged time is drawn in orange, and an empty day in the secondary colour.
        setTextColour(duration, day.durationSeconds > 0 ? Brand::orange() : secondary);
    }

    // The offset is read before the old content goes, because swapping the widget resets the bar.
    const int scrolled = m_matrixScroller->horizontalScrollBar()->value();
    // takeWidget gives up ownership of the old content, so it has to be deleted here.
    delete m_matrixScroller->takeWidget();
    m_matrixScroller->setWidget(matrixContent(current));
    // The new content can differ in height (the empty state against project rows), so the
    // scroller's fixed height is asked for again.
    m_matrixScroller->updateGeometry();
    // The old offset goes back onto the bar, so moving between weeks keeps the same columns in
    // view.
    m_matrixScroller->horizontalScrollBar()->setValue(scrolled);
}
