/*
 * Checks the summary card's three titles and its height. A missing project, description or tag
 * falls back to fixed text, while a present value, even an empty one, is shown unchanged. The
 * height must be three 68-pixel rows plus 2 for the dividers, 206 in all, however long the
 * description.
 */
#include "ui/shell/TimerSummaryRows.h"

#include <gtest/gtest.h>

namespace {

// Builds a record with only its name set, leaving every other field at its default.
template <typename Record>
Record named(const char *name)
{
    Record record;
    record.name = QString::fromUtf8(name);
    return record;
}

}

TEST(TimerSummaryRowsTest, FallsBackOnlyForMissingValues)
{
    const struct {
        std::optional<Project> project;
        QString description;
        std::optional<Tag> tag;
        QStringList titles;
    } cases[] = {
        {std::nullopt, QString(), std::nullopt, {"No project", "No task / activity", "No tag"}},
        // A present project or tag keeps an empty name; blanks are text.
        {named<Project>(""), QStringLiteral(" "), named<Tag>(""), {"", " ", ""}},
        {named<Project>("Client Work"), QStringLiteral("<b>%1 & co</b>"), named<Tag>("focus"),
         {"Client Work", "<b>%1 & co</b>", "focus"}},
    };
    for (const auto &testCase : cases) {
        TimerSummaryRows card(testCase.project, testCase.description, testCase.tag);
        EXPECT_EQ(card.titles(), testCase.titles);
    }
}

TEST(TimerSummaryRowsTest, IsThreeRowsOf68AndTwoDividersHigh)
{
    TimerSummaryRows card(std::nullopt, QString(QStringLiteral("x")).repeated(500), std::nullopt);
    card.resize(566, card.sizeHint().height());
    card.show();
    EXPECT_EQ(card.sizeHint().height(), 3 * 68 + 2);
}
