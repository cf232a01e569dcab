/*
 * Checks TimesheetView, which shows one week of the model's time entries as seven day cards and a
 * matrix of projects by day with total, billable and amount columns, and moves between weeks. The
 * fixture pins the New York time zone and the US English locale, so week boundaries, daylight
 * saving and date texts are fixed. Each test seeds the fake service, then signs in and builds the
 * view on a chosen instant. matrixLines and cardLines turn widgets into text lines so whole
 * layouts compare as lists. The last tests cover the static amountText formatter and billable
 * rounding under English and German locales.
 */
#include "ui/views/TimesheetView.h"

#include "ViewTestSupport.h"
#include "ui/kit/Brand.h"
#include "ui/kit/BrandButton.h"
#include "ui/views/ColourDot.h"
#include "ui/views/FittingTextLabel.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The matrix as lines of cell texts joined by " | ", rows in order.
QStringList matrixLines(const QWidget &view, const char *rowName)
{
    QStringList lines;
    for (QWidget *row : view.findChildren<QWidget *>(QString::fromLatin1(rowName))) {
        QStringList cells;
        // Only FittingTextLabel cells are joined, so a row's colour dot adds no text. An empty
        // cell leaves two separators side by side, as in the totals row's last two columns.
        for (FittingTextLabel *cell : row->findChildren<FittingTextLabel *>())
            cells << cell->text();
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

class TimesheetViewTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(seeded.model); }

    // A week in January, Monday 12 to Sunday 18, with entries in and around it.
    void seedJanuaryWeek()
    {
        website = seeded.fake.addProject({.name = QStringLiteral("Website"), .color = QStringLiteral("#3B82F6")});
        mobile = seeded.fake.addProject({.name = QStringLiteral("Mobile App"), .color = QStringLiteral("#22C55E")});
        legacy = seeded.fake.addProject(
            {.name = QStringLiteral("Legacy"), .color = QStringLiteral("#8B5CF6"), .archivedAt = QDateTime::currentDateTimeUtc()});
        auto add = [&](std::optional<qint64> project, QDateTime at, qint64 seconds, bool billable, qint64 rate) {
            seeded.fake.addTimeEntry({.description = QStringLiteral("Work"), .durationSeconds = seconds, .billable = billable,
                                      .hourlyRateCents = rate, .occurredAt = at, .projectId = project});
        };
        // Website bills 5400 s and 3600 s at 12000 cents an hour, that is 1.5 h and 1 h at $120,
        // so its row shows 2h 30m billable and $300.00.
        add(website.id, localTime(2026, 1, 12, 9, 0), 5400, true, 12000);
        add(website.id, localTime(2026, 1, 14, 14, 0), 3600, true, 12000);
        add(mobile.id, localTime(2026, 1, 13, 10, 0), 7200, false, 0);
        // 45 seconds billed at 3600 cents an hour come to 45 cents, shown as $0.45, while the time
        // itself prints as 0m.
        add(mobile.id, localTime(2026, 1, 18, 23, 59), 45, true, 3600);
        // An entry with no project feeds the "No Project" row.
        add(std::nullopt, localTime(2026, 1, 15, 16, 0), 1800, false, 0);
        // The archived Legacy project still gets a row: 2700 s at 10000 cents an hour is $75.00.
        add(legacy.id, localTime(2026, 1, 16, 11, 0), 2700, true, 10000);
        // Just outside: the instant the next week starts, and the last minute of the one before.
        add(website.id, localTime(2026, 1, 19, 0, 0), 3600, true, 12000);
        add(website.id, localTime(2026, 1, 11, 23, 59), 3600, true, 12000);
    }

    // Signs in before building, so the view starts over a model that already holds the fake's
    // data. The view then shows the week that contains the given instant. The 1100-pixel width
    // leaves room for the full 878-pixel matrix.
    void show(const QDateTime &week)
    {
        ASSERT_TRUE(seeded.signIn());
        view = std::make_unique<TimesheetView>(*seeded.model);
        view->setWeek(week);
        view->resize(1100, 900);
    }

    QString range() const { return view->findChild<QLabel *>(QStringLiteral("timesheetWeekRange"))->text(); }

    void click(const char *button) const
    {
        QTest::mouseClick(view->findChild<BrandButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    QStringList cardLines() const
    {
        QStringList lines;
        for (QWidget *card : view->findChildren<QWidget *>(QStringLiteral("dayCard"))) {
            QStringList texts;
            for (const char *name : {"dayCardWeekday", "dayCardDay", "dayCardDuration"})
                texts << card->findChild<QLabel *>(QString::fromLatin1(name))->text();
            lines << texts.join(QLatin1Char(' '));
        }
        return lines;
    }

    // These members are declared before the model and the view, so the zone and locale are in
    // force while both are built and are destroyed only after them, by the reverse order of member
    // destruction.
    ScopedTimeZone zone{"America/New_York"};
    ScopedLocale locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    SeededModel seeded;
    FakeProject website;
    FakeProject mobile;
    FakeProject legacy;
    std::unique_ptr<TimesheetView> view;
};

TEST_F(TimesheetViewTest, FixedWeekShowsItsTitleCardsRowsAndTotals)
{
    seedJanuaryWeek();
    show(localTime(2026, 1, 14, 12, 0));
    EXPECT_EQ(range(), QStringLiteral("Jan 12, 2026 - Jan 18, 2026"));
    // Cards show every day, including empty ones, as 0m, and Sunday's 45 seconds also read 0m.
    EXPECT_EQ(cardLines(), (QStringList{QStringLiteral("Mon 12 1h 30m"), QStringLiteral("Tue 13 2h 0m"),
                                        QStringLiteral("Wed 14 1h 0m"), QStringLiteral("Thu 15 30m"),
                                        QStringLiteral("Fri 16 45m"), QStringLiteral("Sat 17 0m"),
                                        QStringLiteral("Sun 18 0m")}));
    EXPECT_EQ(matrixLines(*view, "timesheetMatrixHeader"),
              QStringList{QStringLiteral("Project | M | 12 | T | 13 | W | 14 | T | 15 | F | 16 | S | 17 | S | 18 | "
                                         "Total | Billable | Amount")});
    // Matrix rows use '-' for a day with no time, so Mobile App's Sunday of 45 seconds shows 0m.
    // The entries at the next Monday's midnight and the previous Sunday's 23:59 are left out of
    // every column.
    EXPECT_EQ(matrixLines(*view, "timesheetRow"),
              (QStringList{
                  QStringLiteral("No Project | - | - | - | 30m | - | - | - | 30m | 0m | $0.00"),
                  QStringLiteral("Website | 1h 30m | - | 1h 0m | - | - | - | - | 2h 30m | 2h 30m | $300.00"),
                  QStringLiteral("Mobile App | - | 2h 0m | - | - | - | - | 0m | 2h 0m | 0m | $0.45"),
                  QStringLiteral("Legacy | - | - | - | - | 45m | - | - | 45m | 45m | $75.00"),
              }));
    // 5400+7200+3600+1800+2700+45 seconds make 5h 45m 45s, printed as 5h 45m. The billable and
    // amount columns stay empty in this row.
    EXPECT_EQ(matrixLines(*view, "timesheetTotalsRow"),
              QStringList{QStringLiteral("Week total | 1h 30m | 2h 0m | 1h 0m | 30m | 45m | - | 0m | 5h 45m |  | ")});
    // When rows exist, no empty-state widget exists anywhere in the view's tree.
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("timesheetEmptyState")), nullptr);
}

TEST_F(TimesheetViewTest, CellsTakeTheirColoursAndExactColumnWidths)
{
    seedJanuaryWeek();
    show(localTime(2026, 1, 14, 12, 0));
    const QList<QWidget *> rows = view->findChildren<QWidget *>(QStringLiteral("timesheetRow"));
    ASSERT_EQ(rows.size(), 4);
    // Empty days are secondary, 1 to 59 seconds already primary.
    const QList<FittingTextLabel *> mobileDays = rows[2]->findChildren<FittingTextLabel *>(QStringLiteral("dayCell"));
    ASSERT_EQ(mobileDays.size(), 7);
    EXPECT_NE(mobileDays[0]->colour(), mobileDays[6]->colour());
    EXPECT_EQ(mobileDays[6]->text(), QStringLiteral("0m"));
    // metricCell index 2 is the amount column, and Mobile App's $0.45 takes the brand orange.
    EXPECT_EQ(rows[2]->findChildren<FittingTextLabel *>(QStringLiteral("metricCell")).at(2)->colour(), Brand::orange());
    // No project and an archived project: slate and the project's own colour.
    EXPECT_EQ(rows[0]->findChild<ColourDot *>()->colour(), Brand::slate());
    EXPECT_EQ(rows[3]->findChild<ColourDot *>()->colour().name(), QStringLiteral("#8b5cf6"));

    for (QWidget *row : rows) {
        // Every row's size hint equals the static matrixWidth, which the narrow-width test relies
        // on to keep rows from shrinking.
        EXPECT_EQ(row->sizeHint().width() , TimesheetView::matrixWidth);
        EXPECT_GE(row->height(), 34);
    }
    EXPECT_EQ(TimesheetView::matrixWidth, 878);
    QList<int> widths;
    for (FittingTextLabel *cell : view->findChild<QWidget *>(QStringLiteral("timesheetMatrixHeader"))
                                      ->findChildren<FittingTextLabel *>(QStringLiteral("matrixHeaderTitle")))
        widths << cell->width();
    // The column widths are fixed pixel values, so changing any of them means changing these
    // numbers and matrixWidth together.
    EXPECT_EQ(widths, (QList<int>{150, 68, 68, 78}));
    for (QWidget *day : view->findChildren<QWidget *>(QStringLiteral("matrixDayHeader")))
        EXPECT_EQ(day->width(), 62);
}

TEST_F(TimesheetViewTest, WeekWithoutEntriesShowsTheEmptyState)
{
    seedJanuaryWeek();
    // A week far from every seeded entry leaves the matrix with no rows and no totals, while the
    // seven day headers and the cards still appear.
    show(localTime(2025, 6, 4, 12, 0));
    EXPECT_EQ(range(), QStringLiteral("Jun 2, 2025 - Jun 8, 2025"));
    EXPECT_TRUE(matrixLines(*view, "timesheetRow").isEmpty());
    EXPECT_TRUE(matrixLines(*view, "timesheetTotalsRow").isEmpty());
    QWidget *empty = view->findChild<QWidget *>(QStringLiteral("timesheetEmptyState"));
    ASSERT_NE(empty, nullptr);
    // The empty state spans the same 878 pixels as a full matrix.
    EXPECT_EQ(empty->width(), 878);
    EXPECT_GE(empty->height(), 180);
    EXPECT_EQ(empty->findChild<QLabel *>(QStringLiteral("emptyStateTitle"))->text(), QStringLiteral("No entries this week"));
    EXPECT_EQ(empty->findChild<QLabel *>(QStringLiteral("emptyStateMessage"))->text(),
              QStringLiteral("Saved timer entries and manual entries will appear here by project and day."));
    EXPECT_EQ(view->findChildren<QWidget *>(QStringLiteral("matrixDayHeader")).size(), 7);
    EXPECT_EQ(cardLines().first(), QStringLiteral("Mon 2 0m"));
}

TEST_F(TimesheetViewTest, NavigationMovesByCalendarWeeksAcrossADaylightSavingChange)
{
    // The start is the Sunday that ends its Monday-to-Sunday week, at 23:30, and the following
    // moves cross the spring clock change.
    show(localTime(2026, 3, 1, 23, 30));
    EXPECT_EQ(range(), QStringLiteral("Feb 23, 2026 - Mar 1, 2026"));
    click("nextWeekButton");
    EXPECT_EQ(range(), QStringLiteral("Mar 2, 2026 - Mar 8, 2026"));
    // The first move already crosses the clock change. Adding a fixed 168 hours would give 00:30
    // on the following Monday and show the wrong week, so the view must step by calendar days and
    // keep 23:30.
    EXPECT_EQ(view->week().toLocalTime().time(), QTime(23, 30));
    click("nextWeekButton");
    EXPECT_EQ(range(), QStringLiteral("Mar 9, 2026 - Mar 15, 2026"));
    EXPECT_EQ(view->week(), localTime(2026, 3, 15, 23, 30));
    click("previousWeekButton");
    click("previousWeekButton");
    EXPECT_EQ(view->week(), localTime(2026, 3, 1, 23, 30));
    EXPECT_EQ(range(), QStringLiteral("Feb 23, 2026 - Mar 1, 2026"));
}

TEST_F(TimesheetViewTest, DaylightSavingWeekKeepsSevenWholeDays)
{
    seeded.fake.addTimeEntry({.durationSeconds = 3600, .occurredAt = localTime(2026, 3, 8, 23, 30)});
    // Sunday 23:30 is inside the week and Monday 00:00 is the next week's first instant. This week
    // has only 167 hours, so a span of 168 hours from Monday's midnight would run to 01:00 on the
    // next Monday and also count the 1800-second entry.
    seeded.fake.addTimeEntry({.durationSeconds = 1800, .occurredAt = localTime(2026, 3, 9, 0, 0)});
    show(localTime(2026, 3, 4, 12, 0));
    EXPECT_EQ(range(), QStringLiteral("Mar 2, 2026 - Mar 8, 2026"));
    EXPECT_EQ(cardLines().last(), QStringLiteral("Sun 8 1h 0m"));
    EXPECT_EQ(matrixLines(*view, "timesheetTotalsRow"),
              QStringList{QStringLiteral("Week total | - | - | - | - | - | - | 1h 0m | 1h 0m |  | ")});
}

TEST_F(TimesheetViewTest, WeekStartsOnTheSettingsDay)
{
    const struct {
        const char *weekStart;
        const char *range;
        const char *firstCard;
    } cases[] = {{"monday", "Jan 12, 2026 - Jan 18, 2026", "Mon 12 0m"}, {"sunday", "Jan 18, 2026 - Jan 24, 2026", "Sun 18 0m"}};
    for (const auto &c : cases) {
        // The first pass signs in and builds the view. The second only refreshes the model, so the
        // view must pick up the new week start without being rebuilt. Viewing a Sunday, a Monday
        // start gives the week that ends on it and a Sunday start gives the week that begins on
        // it.
        seeded.fake.setSettings({.weekStart = QString::fromLatin1(c.weekStart)});
        if (seeded.model->isAuthenticated())
            ASSERT_TRUE(seeded.refresh());
        else
            show(localTime(2026, 1, 18, 12, 0));
        EXPECT_EQ(range(), QLatin1String(c.range)) << c.weekStart;
        EXPECT_EQ(cardLines().first(), QLatin1String(c.firstCard)) << c.weekStart;
    }
}

TEST_F(TimesheetViewTest, TodayReturnsToTheCurrentWeek)
{
    show(localTime(2019, 5, 5, 12, 0));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    click("todayButton");
    // The click must set week() to the current instant, bounded by clock readings taken before and
    // after it.
    EXPECT_GE(view->week(), before);
    EXPECT_LE(view->week(), QDateTime::currentDateTimeUtc());
}

TEST_F(TimesheetViewTest, RowsFollowProjectIdsComparedAsText)
{
    seeded.fake.addProject({.id = 9, .name = QStringLiteral("Alpha")});
    seeded.fake.addProject({.id = 10, .name = QStringLiteral("Beta")});
    seeded.fake.addTimeEntry({.durationSeconds = 60, .occurredAt = localTime(2026, 1, 13, 9, 0), .projectId = 9});
    seeded.fake.addTimeEntry({.durationSeconds = 60, .occurredAt = localTime(2026, 1, 13, 9, 0), .projectId = 10});
    show(localTime(2026, 1, 13, 12, 0));
    QStringList names;
    for (QWidget *row : view->findChildren<QWidget *>(QStringLiteral("timesheetRow")))
        names << row->findChild<FittingTextLabel *>(QStringLiteral("projectName"))->text();
    // Ids 10 and 9 compared as text put "10" first, so Beta's row precedes Alpha's even though 9
    // is the smaller number.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Beta"), QStringLiteral("Alpha")}));
}

TEST_F(TimesheetViewTest, NarrowWidthScrollsTheMatrixWhoseRowsKeepTheirWidth)
{
    seedJanuaryWeek();
    show(localTime(2026, 1, 14, 12, 0));
    // 620 pixels is narrower than the matrix, so the scroller gains a horizontal range once the
    // deferred layout runs, which is why the test waits.
    view->resize(620, 900);
    view->show();
    auto *scroller = view->findChild<QScrollArea *>(QStringLiteral("timesheetMatrixScroller"));
    ASSERT_TRUE(waitUntil([&] { return scroller->horizontalScrollBar()->maximum() > 0; }));
    for (QWidget *row : view->findChildren<QWidget *>(QStringLiteral("timesheetRow")))
        EXPECT_GE(row->width(), TimesheetView::matrixWidth);
    // The header stacks its title above the buttons when one row does not fit.
    QWidget *header = view->findChild<QWidget *>(QStringLiteral("timesheetHeader"));
    QWidget *previous = view->findChild<QWidget *>(QStringLiteral("previousWeekButton"));
    QWidget *title = view->findChild<QWidget *>(QStringLiteral("timesheetWeekRange"));
    // Previous sits at the header's left edge and below the title's bottom edge, which holds only
    // when the buttons wrap under the title.
    EXPECT_EQ(previous->mapTo(header, QPoint(0, 0)).x(), 0);
    EXPECT_GT(previous->mapTo(header, QPoint(0, 0)).y(), title->mapTo(header, QPoint(0, title->height())).y());
}

TEST_F(TimesheetViewTest, TitleMakesRoomForALongerWeekRange)
{
    // The second range's size hint is wider than the first, which the ASSERT confirms. The test
    // then gives the label two seconds to widen, instead of keeping the width from its first
    // layout.
    show(localTime(2025, 12, 31, 12, 0));
    view->show();
    QCoreApplication::processEvents();
    auto *title = view->findChild<QLabel *>(QStringLiteral("timesheetWeekRange"));
    EXPECT_EQ(range(), QStringLiteral("Dec 29, 2025 - Jan 4, 2026"));
    const int before = title->sizeHint().width();
    view->setWeek(localTime(2025, 5, 7, 12, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(range(), QStringLiteral("May 5, 2025 - May 11, 2025"));
    ASSERT_GT(title->sizeHint().width(), before);
    EXPECT_TRUE(waitUntil([&] { return title->width() >= title->sizeHint().width(); }, 2000))
        << title->width() << " < " << title->sizeHint().width();
}

TEST_F(TimesheetViewTest, EqualRefreshKeepsTheMatrixWidgets)
{
    seedJanuaryWeek();
    show(localTime(2026, 1, 14, 12, 0));
    QWidget *content = view->findChild<QWidget *>(QStringLiteral("timesheetMatrixContent"));
    ASSERT_TRUE(seeded.refresh());
    // A refresh that brings equal data must not rebuild the matrix, and comparing the content
    // widget's pointer catches any rebuild.
    EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("timesheetMatrixContent")), content);
}

TEST(TimesheetAmountTextTest, WritesDollarsAndTwoDigitCentsFromTheInteger)
{
    const struct {
        qint64 cents;
        const char *text;
    } cases[] = {{0, "$0.00"},
                 {5, "$0.05"},
                 {250, "$2.50"},
                 {123456789, "$1234567.89"},
                 {-5, "$-0.05"},
                 {-250, "$-2.50"},
                 {std::numeric_limits<qint64>::max(), "$92233720368547758.07"},
                 {std::numeric_limits<qint64>::min(), "$-92233720368547758.08"}};
    // The text is identical under the English and German locales, so no locale separators enter
    // it. Negatives put the sign after the dollar, and the qint64 minimum prints in full instead
    // of overflowing when negated.
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        ScopedLocale scoped(locale);
        for (const auto &c : cases)
            EXPECT_EQ(TimesheetView::amountText(c.cents), QLatin1String(c.text)) << c.cents;
    }
}

// Runs the whole view fixture once for each language listed in the instantiation at the end.
class TimesheetAmountTest : public TimesheetViewTest, public ::testing::WithParamInterface<QLocale::Language> {};

TEST_P(TimesheetAmountTest, BillableAmountsRoundToTheCentInEveryLocale)
{
    // German is paired with Germany and every other language with the United States.
    ScopedLocale scoped(QLocale(GetParam(), GetParam() == QLocale::German ? QLocale::Germany : QLocale::UnitedStates));
    const struct {
        qint64 seconds;
        qint64 rate;
        const char *amount;
    } cases[] = {{1800, 1001, "$5.01"}, {1, 1800, "$0.01"}, {1, 1799, "$0.00"}, {3600, 250, "$2.50"}, {36'000'000, 1'000'000, "$100000000.00"}};
    // Each project is named after its expected amount, so a row's name and amount cells compare
    // directly. 1800 s at 1001 cents an hour is 500.5 cents, shown as $5.01. 1 s at 1800 is half a
    // cent, shown as $0.01, while 1 s at 1799 falls just short and shows $0.00. 36,000,000 s at
    // 1,000,000 cents is 10,000 hours at $10,000.
    for (const auto &c : cases) {
        const FakeProject project = seeded.fake.addProject({.name = QString::fromLatin1(c.amount)});
        seeded.fake.addTimeEntry({.durationSeconds = c.seconds, .billable = true, .hourlyRateCents = c.rate,
                                  .occurredAt = localTime(2026, 1, 13, 9, 0), .projectId = project.id});
    }
    show(localTime(2026, 1, 13, 12, 0));
    const QList<QWidget *> rows = view->findChildren<QWidget *>(QStringLiteral("timesheetRow"));
    ASSERT_EQ(rows.size(), int(std::size(cases)));
    for (QWidget *row : rows) {
        const QString expected = row->findChild<FittingTextLabel *>(QStringLiteral("projectName"))->text();
        EXPECT_EQ(row->findChildren<FittingTextLabel *>(QStringLiteral("metricCell")).at(2)->text(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TimesheetAmountTest, ::testing::Values(QLocale::English, QLocale::German));

}
