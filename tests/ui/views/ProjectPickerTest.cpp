/*
 * Checks ProjectPicker, a combo box with a "No Project" row followed by unarchived projects, each
 * row carrying its id as item data and a colour dot icon. setProjects rebuilds the rows, and
 * setSelection holds an id even when no row matches it. selectionChanged fires only when a row is
 * activated by mouse or arrow keys, not when code sets the selection, and "No Project" maps to
 * nullopt.
 */
#include "ui/kit/ProjectPicker.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a project; an archived one gets the current time as archivedAt.
Project project(const QString &id, const QString &name, bool archived = false, const QString &colour = QStringLiteral("#3B82F6"))
{
    return Project{.id = id,
                   .name = name,
                   .colorHex = colour,
                   .archivedAt = archived ? std::optional<QDateTime>(QDateTime::currentDateTimeUtc()) : std::nullopt};
}

// Texts of the picker's combo rows, top to bottom.
QStringList rowTexts(const ProjectPicker &picker)
{
    QStringList texts;
    for (int row = 0; row < picker.comboBox()->count(); ++row)
        texts << picker.comboBox()->itemText(row);
    return texts;
}

// Unsorted, with archived id 3 and two projects both named Alpha, to test ordering, filtering and
// duplicate names.
QList<Project> sampleProjects()
{
    return {project(QStringLiteral("9"), QStringLiteral("Zeta")), project(QStringLiteral("3"), QStringLiteral("Old"), true),
            project(QStringLiteral("10"), QStringLiteral("Alpha")), project(QStringLiteral("11"), QStringLiteral("Alpha"))};
}

// Rows keep list order without sorting. The archived project is left out, and both Alphas stay,
// told apart by the id in item data: row 3 holds 11.
TEST(ProjectPickerTest, OffersNoProjectThenTheUnarchivedProjectsInListOrder)
{
    ProjectPicker picker;
    picker.setProjects(sampleProjects());
    EXPECT_EQ(rowTexts(picker), (QStringList{QStringLiteral("No Project"), QStringLiteral("Zeta"),
                                             QStringLiteral("Alpha"), QStringLiteral("Alpha")}));
    EXPECT_EQ(picker.comboBox()->itemData(3).toString(), QStringLiteral("11"));
    EXPECT_EQ(picker.comboBox()->accessibleName(), QStringLiteral("Project"));
}

TEST(ProjectPickerTest, EmptyOrAllArchivedListOffersNoProjectAlone)
{
    for (const QList<Project> &projects : {QList<Project>{}, QList<Project>{project(QStringLiteral("1"), QStringLiteral("Old"), true)}}) {
        ProjectPicker picker;
        picker.setProjects(projects);
        EXPECT_EQ(rowTexts(picker), QStringList{QStringLiteral("No Project")});
    }
}

// Both nullopt and the empty id select row 0, and selection() hands back exactly what was set
// without folding one into the other.
TEST(ProjectPickerTest, NoIdAndTheEmptyIdBothShowNoProject)
{
    for (const std::optional<QString> &selection : {std::optional<QString>(), std::optional<QString>(QString())}) {
        ProjectPicker picker;
        picker.setProjects(sampleProjects());
        picker.setSelection(selection);
        EXPECT_EQ(picker.comboBox()->currentIndex(), 0);
        EXPECT_EQ(picker.selection(), selection);
    }
}

// An archived id (3) and an unknown id (404) both leave no row selected (-1). The id survives
// later rebuilds, even with an empty list, and no selectionChanged is emitted.
TEST(ProjectPickerTest, UnlistedIdStaysSelectedAndUntouchedAcrossRebuilds)
{
    for (const QString &id : {QStringLiteral("3"), QStringLiteral("404")}) {
        ProjectPicker picker;
        QSignalSpy changes(&picker, &ProjectPicker::selectionChanged);
        picker.setProjects(sampleProjects());
        picker.setSelection(id);
        EXPECT_EQ(picker.comboBox()->currentIndex(), -1) << id.toStdString();
        QList<Project> refreshed = sampleProjects();
        refreshed.append(project(QStringLiteral("12"), QStringLiteral("New")));
        picker.setProjects(refreshed);
        picker.setProjects({});
        EXPECT_EQ(picker.selection(), std::optional<QString>(id));
        EXPECT_EQ(picker.comboBox()->currentIndex(), -1);
        EXPECT_EQ(changes.count(), 0);
    }
}

// A listed id follows its project to the new row after a rebuild: id 10 moves from row 2 to row 1.
TEST(ProjectPickerTest, ListedSelectionFollowsItsRowAcrossRebuilds)
{
    ProjectPicker picker;
    picker.setProjects(sampleProjects());
    picker.setSelection(QStringLiteral("10"));
    EXPECT_EQ(picker.comboBox()->currentText(), QStringLiteral("Alpha"));
    picker.setProjects({project(QStringLiteral("10"), QStringLiteral("Alpha"))});
    EXPECT_EQ(picker.comboBox()->currentIndex(), 1);
}

// setCurrentIndex alone writes nothing back; each activated signal writes once. Row 2 is the first
// Alpha, id 10.
TEST(ProjectPickerTest, OnlyTheUsersChoiceWritesBack)
{
    ProjectPicker picker;
    picker.setProjects(sampleProjects());
    picker.setSelection(QString());
    QSignalSpy changes(&picker, &ProjectPicker::selectionChanged);

    picker.comboBox()->setCurrentIndex(2);
    emit picker.comboBox()->activated(2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<std::optional<QString>>(), std::optional<QString>(QStringLiteral("10")));
    EXPECT_EQ(picker.selection(), std::optional<QString>(QStringLiteral("10")));

    picker.comboBox()->setCurrentIndex(0);
    emit picker.comboBox()->activated(0);
    ASSERT_EQ(changes.count(), 2);
    // "No Project" stores none, never the empty text.
    EXPECT_EQ(picker.selection(), std::nullopt);
}

// Down from "No Project" chooses Zeta, id 9, and Up returns to nullopt.
TEST(ProjectPickerTest, ArrowKeysChooseARowLikeTheMouse)
{
    ProjectPicker picker;
    picker.setProjects(sampleProjects());
    picker.show();
    picker.comboBox()->setFocus();
    QTest::keyClick(picker.comboBox(), Qt::Key_Down);
    EXPECT_EQ(picker.selection(), std::optional<QString>(QStringLiteral("9")));
    QTest::keyClick(picker.comboBox(), Qt::Key_Up);
    EXPECT_EQ(picker.selection(), std::nullopt);
}

// The colour text "blue" is replaced: the middle pixel of the 8 by 8 icon is the fixed fallback
// colour this test expects.
TEST(ProjectPickerTest, InvalidColourGetsTheDefaultProjectColourDot)
{
    ProjectPicker picker;
    Project odd = project(QStringLiteral("1"), QStringLiteral("Odd"));
    odd.colorHex = QStringLiteral("blue");
    picker.setProjects({odd});
    const QImage dot = picker.comboBox()->itemIcon(1).pixmap(QSize(8, 8)).toImage();
    ASSERT_FALSE(dot.isNull());
    EXPECT_EQ(dot.pixelColor(dot.width() / 2, dot.height() / 2).name(), QStringLiteral("#ff7143"));
}

}
