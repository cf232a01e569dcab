#include "ui/views/LocalDateText.h"

#include "ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalDateTextTest, AbbreviatedDatesFollowTheLocaleInTheLocalTimeZone)
{
    ScopedTimeZone zone("America/New_York");
    // 03:30 UTC on the 13th is still the 12th in New York.
    const QDateTime instant(QDate(2026, 1, 13), QTime(3, 30), Qt::UTC);
    const struct {
        QLocale locale;
        const char *date;
        const char *weekday;
        const char *narrow;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Jan 12, 2026", "Mon", "M"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "12 Jan 2026", "Mon", "M"},
        {QLocale(QLocale::German, QLocale::Germany), "12. Jan. 2026", "Mo.", "M"},
        // A quoted word goes with the weekday in front of the date.
        {QLocale(QLocale::Danish, QLocale::Denmark), "12. jan. 2026", "man.", "M"},
        // The weekday comes last, right after the day's own suffix.
        {QLocale(QLocale::Japanese, QLocale::Japan), "2026年1月12日", "月", "月"},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "2026년 1월 12일", "월", "월"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LocalDateText::abbreviatedDate(instant, c.locale), QString::fromUtf8(c.date)) << c.date;
        EXPECT_EQ(LocalDateText::abbreviatedWeekday(instant, c.locale), QString::fromUtf8(c.weekday)) << c.date;
        EXPECT_EQ(LocalDateText::narrowWeekday(instant, c.locale), QString::fromUtf8(c.narrow)) << c.date;
        EXPECT_EQ(LocalDateText::dayOfMonth(instant, c.locale), QStringLiteral("12")) << c.date;
    }
    EXPECT_EQ(LocalDateText::abbreviatedDateTime(instant, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Jan 12, 2026, 10:30 PM"));
}

TEST(LocalDateTextTest, ShortTimesShowHoursAndMinutesOnly)
{
    ScopedTimeZone zone("America/New_York");
    const QDateTime instant(QDate(2026, 1, 13), QTime(3, 30, 45), Qt::UTC);
    const struct {
        QLocale locale;
        const char *time;
        const char *dateTime;
        const char *pickerFormat;
    } cases[] = {
        // The picker takes the whole year where the short date has two digits.
        {QLocale(QLocale::English, QLocale::UnitedStates), "10:30 PM", "Jan 12, 2026, 10:30 PM", "M/d/yyyy h:mm AP"},
        {QLocale(QLocale::German, QLocale::Germany), "22:30", "12. Jan. 2026, 22:30", "dd.MM.yyyy HH:mm"},
        // The C locale's own short time has seconds.
        {QLocale::c(), "22:30", "12 Jan 2026, 22:30", "d MMM yyyy HH:mm"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LocalDateText::shortTime(instant, c.locale), QString::fromUtf8(c.time)) << c.dateTime;
        EXPECT_EQ(LocalDateText::abbreviatedDateTime(instant, c.locale), QString::fromUtf8(c.dateTime)) << c.dateTime;
        EXPECT_EQ(LocalDateText::shortDateTimeFormat(c.locale), QString::fromUtf8(c.pickerFormat)) << c.dateTime;
    }
}

}
