/*
 * Tests the timer panel's smaller widgets directly, without a model: project and tag pickers, the
 * billable control, the summary rows and the round action button. Fields are built from plain
 * Project and Tag values. Their drop-down menus are read and triggered through QAction texts, in
 * which any ampersand appears doubled. Signal spies check what a picker reports when an item is
 * chosen.
 */
#include "ui/shell/BillableControl.h"
#include "ui/shell/ProjectSelectionField.h"
#include "ui/shell/TagSelectionField.h"
#include "ui/shell/TimerRoundAction.h"
#include "ui/shell/TimerSummaryRows.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a project with only id, name and, when archived, an archivedAt time set.
Project project(const char *id, const char *name, bool archived = false)
{
    return Project{.id = QString::fromUtf8(id),
                   .name = QString::fromUtf8(name),
                   .archivedAt = archived ? std::optional<QDateTime>(QDateTime::currentDateTimeUtc()) : std::nullopt};
}

Tag tag(const char *id, const char *name)
{
    return Tag{.id = QString::fromUtf8(id), .name = QString::fromUtf8(name)};
}

// Texts come back as the actions hold them, so an ampersand in a name appears doubled.
QStringList menuTexts(const SelectionField &field)
{
    QStringList texts;
    for (const QAction *action : field.menu()->actions())
        texts << action->text();
    return texts;
}

// Returns the first action whose text matches exactly, doubled ampersands included, or nullptr
// when none does.
QAction *menuAction(const SelectionField &field, const QString &text)
{
    for (QAction *action : field.menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Holds one archived project, one name with an ampersand and one empty name, the cases the pickers
// treat differently.
const QList<Project> projects = {project("1", "Client Work"), project("2", "Old Site", true), project("3", "R&D"),
                                 project("4", "")};

}

// The archived project is left out, "No Project" comes first, and an empty name still gets an
// item. With only archived projects, the menu holds just "No Project" and the title falls back to
// the prompt.
TEST(ProjectSelectionFieldTest, OffersNoProjectAndTheProjectsThatAreNotArchived)
{
    ProjectSelectionField field(std::nullopt, projects);
    EXPECT_EQ(menuTexts(field), (QStringList{"No Project", "Client Work", "R&&D", ""}));
    EXPECT_EQ(field.systemImage(), "folder");
    EXPECT_TRUE(field.hasChevron());
    EXPECT_EQ(field.height(), 58);

    ProjectSelectionField empty(std::nullopt, {project("2", "Old Site", true)});
    EXPECT_EQ(menuTexts(empty), QStringList{"No Project"});
    EXPECT_EQ(empty.title(), "Select project");
}

// The title is looked up among all given projects, archived included; an unknown id shows the
// prompt, yet selection() still returns it.
TEST(ProjectSelectionFieldTest, CardShowsTheChosenProjectsName)
{
    const struct {
        std::optional<QString> selection;
        const char *title;
    } cases[] = {
        {std::nullopt, "Select project"},
        {QStringLiteral("1"), "Client Work"},
        {QStringLiteral("2"), "Old Site"},        // archived: not offered, still named
        {QStringLiteral("4"), ""},                // an empty name stays empty
        {QStringLiteral("99"), "Select project"}, // not (yet) in the list
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.selection.value_or(QStringLiteral("none")).toStdString());
        ProjectSelectionField field(testCase.selection, projects);
        EXPECT_EQ(field.title(), QString::fromUtf8(testCase.title));
        EXPECT_EQ(field.selection(), testCase.selection);
    }
}

// Giving a list that later contains the kept id makes its name the title without changing the
// selection.
TEST(ProjectSelectionFieldTest, AnUnknownSelectionIsKeptUntilItsProjectArrives)
{
    ProjectSelectionField field(QStringLiteral("5"), projects);
    EXPECT_EQ(field.title(), "Select project");
    field.setProjects(projects + QList<Project>{project("5", "New Arrival")});
    EXPECT_EQ(field.title(), "New Arrival");
    EXPECT_EQ(field.selection(), QStringLiteral("5"));
}

// Each choice emits selectionChanged once with the id, or nullopt for "No Project"; the title
// shows the name with a single ampersand.
TEST(ProjectSelectionFieldTest, ChoosingAnItemReportsItsIdOrNone)
{
    ProjectSelectionField field(std::nullopt, projects);
    QSignalSpy chosen(&field, &SelectionField::selectionChanged);
    menuAction(field, QStringLiteral("R&&D"))->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<std::optional<QString>>(), QStringLiteral("3"));
    EXPECT_EQ(field.title(), "R&D");

    menuAction(field, QStringLiteral("No Project"))->trigger();
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(1).at(0).value<std::optional<QString>>(), std::nullopt);
    EXPECT_EQ(field.title(), "Select project");
}

// Tags keep the given list order rather than being sorted by id or name. Setting an id that is not
// in the list shows the prompt.
TEST(TagSelectionFieldTest, OffersNoTagAndEveryTagInListOrder)
{
    TagSelectionField field(std::nullopt, {tag("t2", "meeting"), tag("t1", "focus & flow")});
    EXPECT_EQ(menuTexts(field), (QStringList{"No Tag", "meeting", "focus && flow"}));
    EXPECT_EQ(field.title(), "Add tag (optional)");
    EXPECT_EQ(field.systemImage(), "tag");

    QSignalSpy chosen(&field, &SelectionField::selectionChanged);
    menuAction(field, QStringLiteral("meeting"))->trigger();
    EXPECT_EQ(field.title(), "meeting");
    menuAction(field, QStringLiteral("No Tag"))->trigger();
    EXPECT_EQ(field.title(), "Add tag (optional)");
    EXPECT_EQ(chosen.count(), 2);

    field.setSelection(QStringLiteral("gone"));
    EXPECT_EQ(field.title(), "Add tag (optional)");
}

// The control only displays its value. A click at (400, 32) inside its 486-by-64 area leaves it
// true. It takes no focus, and its accessible name follows setBillable.
TEST(BillableControlTest, ShowsTheValueItWasGivenAndIgnoresClicks)
{
    BillableControl control(true);
    control.resize(486, control.sizeHint().height());
    EXPECT_EQ(control.sizeHint().height(), 64);
    EXPECT_TRUE(control.isBillable());
    EXPECT_EQ(control.accessibleName(), "Billable");
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(400, 32));
    EXPECT_TRUE(control.isBillable());
    control.setBillable(false);
    EXPECT_EQ(control.accessibleName(), "Non-billable");
    EXPECT_EQ(control.focusPolicy(), Qt::NoFocus);
}

// A missing project, description or tag shows a fallback title. A present value is shown as given,
// even empty or blank, and markup or %1 in a description stays literal.
TEST(TimerSummaryRowsTest, FallsBackOnlyForMissingValues)
{
    const struct {
        std::optional<Project> project;
        QString description;
        std::optional<Tag> tag;
        QStringList titles;
    } cases[] = {
        {std::nullopt, QString(), std::nullopt, {"No project", "No task / activity", "No tag"}},
        {project("1", ""), QStringLiteral(" "), tag("t", ""), {"", " ", ""}},
        {project("1", "Client Work"), QStringLiteral("<b>%1 & co</b>"), tag("t", "focus"),
         {"Client Work", "<b>%1 & co</b>", "focus"}},
    };
    for (const auto &testCase : cases) {
        TimerSummaryRows card(testCase.project, testCase.description, testCase.tag);
        EXPECT_EQ(card.titles(), testCase.titles);
    }
}

// With a 500-character description in a 566-wide card, the height stays 3 × 68 + 2 = 206, so long
// text does not grow the rows.
TEST(TimerSummaryRowsTest, IsThreeRowsOf68AndTwoDividersHigh)
{
    TimerSummaryRows card(std::nullopt, QString(QStringLiteral("x")).repeated(500), std::nullopt);
    card.resize(566, card.sizeHint().height());
    card.show();
    EXPECT_EQ(card.sizeHint().height(), 3 * 68 + 2);
}

// The disc is 88 wide and keeps that width after the title and image change. A click on the disc
// centre, a click 24 pixels below the disc, and Space with focus each run the action once.
TEST(TimerRoundActionTest, OneClickOnTheDiscOrTheTitleRunsTheActionOnce)
{
    int runs = 0;
    TimerRoundAction button(QStringLiteral("Pause"), QStringLiteral("pause.fill"), [&runs] { ++runs; });
    button.resize(button.sizeHint());
    EXPECT_EQ(button.discRect().width(), 88);
    EXPECT_EQ(button.accessibleName(), "Pause");

    QTest::mouseClick(&button, Qt::LeftButton, {}, button.discRect().center().toPoint());
    EXPECT_EQ(runs, 1);
    const QPoint title(button.width() / 2, static_cast<int>(button.discRect().bottom()) + 24);
    QTest::mouseClick(&button, Qt::LeftButton, {}, title);
    EXPECT_EQ(runs, 2);

    button.setTitleAndImage(QStringLiteral("Resume"), QStringLiteral("play.fill"));
    EXPECT_EQ(button.title(), "Resume");
    EXPECT_EQ(button.systemImage(), "play.fill");
    EXPECT_EQ(button.discRect().width(), 88);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(runs, 3);
}
