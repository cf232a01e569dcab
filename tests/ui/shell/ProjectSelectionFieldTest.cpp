/*
 * Tests for the project picker: which projects its menu offers, what title its card shows for a
 * selection, how it keeps an id whose project is not listed yet, and what it reports when a menu
 * item is triggered. Each test builds the field from a selection and a project list, then reads
 * the menu through the shared helpers or triggers an item found by its text.
 */
#include "SelectionFieldTestSupport.h"

#include "ui/shell/ProjectSelectionField.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Builds a project with the given id and name; an archived one gets the current time as its
// archive stamp.
Project project(const char *id, const char *name, bool archived = false)
{
    return Project{.id = QString::fromUtf8(id),
                   .name = QString::fromUtf8(name),
                   .archivedAt = archived ? std::optional<QDateTime>(QDateTime::currentDateTimeUtc()) : std::nullopt};
}

// Shared list with an ordinary name, an archived project, a name holding an ampersand and an empty
// name.
const QList<Project> projects = {project("1", "Client Work"), project("2", "Old Site", true), project("3", "R&D"),
                                 project("4", "")};

}

TEST(ProjectSelectionFieldTest, OffersNoProjectAndTheProjectsThatAreNotArchived)
{
    ProjectSelectionField field(std::nullopt, projects);
    // A QAction reads a single ampersand as a shortcut marker, so the menu text doubles it and
    // "R&D" is offered as "R&&D"; the archived project is left out, and the empty name stays an
    // empty item.
    EXPECT_EQ(menuTexts(field), (QStringList{"No Project", "Client Work", "R&&D", ""}));
    EXPECT_EQ(field.systemImage(), "folder");
    EXPECT_TRUE(field.hasChevron());
    EXPECT_EQ(field.height(), 58);

    ProjectSelectionField empty(std::nullopt, {project("2", "Old Site", true)});
    EXPECT_EQ(menuTexts(empty), QStringList{"No Project"});
    EXPECT_EQ(empty.title(), "Select project");
}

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

TEST(ProjectSelectionFieldTest, AnUnknownSelectionIsKeptUntilItsProjectArrives)
{
    ProjectSelectionField field(QStringLiteral("5"), projects);
    EXPECT_EQ(field.title(), "Select project");
    // Replacing the list resolves the kept id again, so the card picks up the name without a new
    // selection.
    field.setProjects(projects + QList<Project>{project("5", "New Arrival")});
    EXPECT_EQ(field.title(), "New Arrival");
    EXPECT_EQ(field.selection(), QStringLiteral("5"));
}

TEST(ProjectSelectionFieldTest, ChoosingAnItemReportsItsIdOrNone)
{
    ProjectSelectionField field(std::nullopt, projects);
    QSignalSpy chosen(&field, &SelectionField::selectionChanged);
    // The item is found by its menu text, with the ampersand doubled, while the card title
    // afterwards shows the plain name.
    menuAction(field, QStringLiteral("R&&D"))->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<std::optional<QString>>(), QStringLiteral("3"));
    EXPECT_EQ(field.title(), "R&D");

    menuAction(field, QStringLiteral("No Project"))->trigger();
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(1).at(0).value<std::optional<QString>>(), std::nullopt);
    EXPECT_EQ(field.title(), "Select project");
}
