/*
 * Checks keyboard use and accessible names across EntriesListView, ProjectsView and TimesheetView,
 * each built over one seeded, signed-in model. SetUp gives the model one active and one archived
 * project and two entries, so the entries table has two rows of buttons and the projects list has
 * both an Archive and an Unarchive button. show() sizes, shows and activates a view so focus and
 * key events reach it, and tabChain records where Tab moves the focus. Other tests press buttons
 * with the confirming keys, read each control's accessible name, and check that focus follows its
 * row when the model's data is rebuilt.
 */
#include "ViewTestSupport.h"
#include "ConfirmingKeys.h"
#include "ui/views/EntriesListView.h"
#include "ui/views/ProjectsView.h"
#include "ui/views/TimesheetView.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Every view is used from the keyboard alone: Tab reaches each control in
// reading order and Return, Enter or Space presses the focused button.
class ViewAccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(seeded.model);
        const FakeProject website = seeded.fake.addProject({.name = QStringLiteral("Website")});
        // Legacy is archived so the projects view shows an Unarchive button next to Website's
        // Archive button, which the key-press and focus tests look up.
        seeded.fake.addProject({.name = QStringLiteral("Legacy"), .archivedAt = QDateTime::currentDateTimeUtc()});
        // Two entries on Website give the entries table two rows, hence the repeated edit and
        // delete pair in the expected tab chain.
        for (int index = 0; index < 2; ++index)
            seeded.fake.addTimeEntry({.description = QStringLiteral("Work"), .durationSeconds = 600,
                                      .occurredAt = QDateTime::currentDateTimeUtc(), .projectId = website.id});
        ASSERT_TRUE(seeded.signIn());
    }

    void show(QWidget &view)
    {
        view.resize(1000, 800);
        view.show();
        // QApplication::focusWidget reports focus only within the active window, so the view is
        // activated, and processEvents lets the show and activation take effect before focus is
        // read.
        QApplication::setActiveWindow(&view);
        QCoreApplication::processEvents();
    }

    // The object names that Tab visits from `start`, a control that steps
    // through parts of itself (the date's fields) named once.
    static QStringList tabChain(QWidget *start, int steps)
    {
        start->setFocus();
        QStringList names;
        for (int step = 0; step < steps; ++step) {
            QWidget *focused = QApplication::focusWidget();
            // Stops early when no widget holds focus, so a chain shorter than the steps means
            // focus left the window.
            if (!focused)
                break;
            // Only consecutive repeats collapse, so a control whose inner fields take several Tabs
            // appears once, while the two rows' edit buttons both appear because a delete button
            // lies between them.
            if (names.isEmpty() || names.last() != focused->objectName())
                names << focused->objectName();
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return names;
    }

    SeededModel seeded;
};

TEST_F(ViewAccessibilityTest, TabWalksTheEntriesFormAndThenEachRowsButtons)
{
    EntriesListView view(*seeded.model);
    show(view);
    // The 18 steps exceed the 13 expected names to allow for extra Tabs inside multi-field
    // controls. Only the first 13 collected names are compared.
    const QStringList chain = tabChain(view.findChild<QLineEdit *>(QStringLiteral("entryDescriptionField")), 18);
    const QStringList expected{QStringLiteral("entryDescriptionField"), QStringLiteral("projectPicker"),
                               QStringLiteral("entryWhenPicker"),       QStringLiteral("entryMinutesStepper"),
                               QStringLiteral("entryBillableToggle"),   QStringLiteral("entryRateField"),
                               QStringLiteral("entrySaveButton"),       QStringLiteral("entriesTable"),
                               QStringLiteral("editEntryButton"),       QStringLiteral("deleteEntryButton"),
                               QStringLiteral("editEntryButton"),       QStringLiteral("deleteEntryButton"),
                               QStringLiteral("refreshButton")};
    EXPECT_EQ(chain.mid(0, expected.size()).join(QStringLiteral(" > ")), expected.join(QStringLiteral(" > ")));
}

TEST_F(ViewAccessibilityTest, ReturnEnterAndSpacePressTheFocusedButton)
{
    using Make = std::function<std::unique_ptr<QWidget>(AppModel &)>;
    const struct {
        const char *button;
        Make make;
    } cases[] = {
        {"entrySaveButton", [](AppModel &m) { return std::make_unique<EntriesListView>(m); }},
        {"editEntryButton", [](AppModel &m) { return std::make_unique<EntriesListView>(m); }},
        {"deleteEntryButton", [](AppModel &m) { return std::make_unique<EntriesListView>(m); }},
        {"refreshButton", [](AppModel &m) { return std::make_unique<EntriesListView>(m); }},
        {"addProjectButton", [](AppModel &m) { return std::make_unique<ProjectsView>(m); }},
        {"paletteSwatch", [](AppModel &m) { return std::make_unique<ProjectsView>(m); }},
        {"archiveButton", [](AppModel &m) { return std::make_unique<ProjectsView>(m); }},
        {"unarchiveButton", [](AppModel &m) { return std::make_unique<ProjectsView>(m); }},
        {"previousWeekButton", [](AppModel &m) { return std::make_unique<TimesheetView>(m); }},
        {"todayButton", [](AppModel &m) { return std::make_unique<TimesheetView>(m); }},
        {"nextWeekButton", [](AppModel &m) { return std::make_unique<TimesheetView>(m); }},
    };
    for (const auto &c : cases) {
        // The presses run no event loop, so the requests they start cannot
        // rebuild the rows under the keys.
        const std::unique_ptr<QWidget> view = c.make(*seeded.model);
        show(*view);
        // findChild returns the first match, such as the first row's edit button or the first
        // palette swatch.
        auto *button = view->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        pressWithConfirmingKeys(button);
        // Every press from the helper must emit clicked, and three clicks are expected in total.
        EXPECT_EQ(clicks.count(), 3) << c.button;
    }
}

TEST_F(ViewAccessibilityTest, EveryControlIsNamedByItsTitleOrPlaceholder)
{
    const std::unique_ptr<QWidget> views[] = {std::make_unique<EntriesListView>(*seeded.model),
                                              std::make_unique<ProjectsView>(*seeded.model),
                                              std::make_unique<TimesheetView>(*seeded.model)};
    QHash<QString, QString> names;
    for (const std::unique_ptr<QWidget> &view : views) {
        // Only buttons, line edits, combo boxes and spin boxes are checked, across all three views
        // built up front.
        for (QWidget *control : view->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QLineEdit *>(control)
                && !qobject_cast<QComboBox *>(control) && !qobject_cast<QAbstractSpinBox *>(control))
                continue;
            // A spin box's own line edit is named through the spin box; the
            // table's corner button takes no focus.
            if (qobject_cast<QAbstractSpinBox *>(control->parentWidget()) || !(control->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QString name = accessible->text(QAccessible::Name);
            // On Linux a combo box reads out its choice and is named by the
            // label it is tied to.
            if (qobject_cast<QComboBox *>(control)) {
                const auto labels = accessible->relations(QAccessible::Label);
                name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
            }
            EXPECT_FALSE(name.isEmpty()) << control->metaObject()->className() << " " << qPrintable(control->objectName());
            // Keyed by object name, so repeated controls such as each row's Edit button keep the
            // name read last, and the table below expects one title for all of them.
            names.insert(control->objectName(), name);
        }
    }
    const struct {
        const char *control;
        const char *name;
    } cases[] = {
        {"entryDescriptionField", "Description"}, {"projectPicker", "Project"}, {"entryWhenPicker", "When"},
        {"entryBillableToggle", "Billable"}, {"entryRateField", "Hourly rate cents"}, {"entrySaveButton", "Add Entry"},
        {"editEntryButton", "Edit"}, {"deleteEntryButton", "Delete"}, {"projectNameField", "Project name"},
        {"projectColourField", "#RRGGBB"}, {"addProjectButton", "Add"}, {"archiveButton", "Archive"},
        {"unarchiveButton", "Unarchive"}, {"previousWeekButton", "Previous"}, {"todayButton", "Today"},
        {"nextWeekButton", "Next"}, {"refreshButton", "Refresh"},
    };
    // The colour and name fields carry no title and are named by their placeholders, "#RRGGBB" and
    // "Project name".
    for (const auto &c : cases)
        EXPECT_EQ(names.value(QString::fromLatin1(c.control)), QLatin1String(c.name)) << c.control;
}

TEST_F(ViewAccessibilityTest, KeyboardFocusStaysWithItsRowWhenTheRowsAreRebuilt)
{
    {
        // The enclosing block destroys the entries view before the projects view is built over the
        // same model.
        EntriesListView view(*seeded.model);
        show(view);
        auto buttons = [&](const char *name) {
            return view.findChild<QTableView *>(QStringLiteral("entriesTable"))
                ->viewport()
                ->findChildren<QToolButton *>(QString::fromLatin1(name));
        };
        // A new entry rebuilds the rows; the focused row keeps its focus.
        QToolButton *edit = buttons("editEntryButton").last();
        // The entry id is remembered so the test can check that focus returns to the same entry's
        // button, not merely to a button in the same position.
        const QString kept = edit->property("entryID").toString();
        edit->setFocus();
        seeded.fake.addTimeEntry({.description = QStringLiteral("Later"), .durationSeconds = 60});
        ASSERT_TRUE(seeded.refresh());
        ASSERT_EQ(buttons("editEntryButton").size(), 3);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("editEntryButton"));
        EXPECT_EQ(QApplication::focusWidget()->property("entryID").toString(), kept);
        // Deleting a row from the keyboard leaves the focus on the table.
        QToolButton *remove = buttons("deleteEntryButton").first();
        remove->setFocus();
        // Return on the delete button removes its entry, and waitForRefresh holds until the
        // refresh publishes the shorter list.
        ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::keyClick(remove, Qt::Key_Return); }));
        ASSERT_EQ(buttons("deleteEntryButton").size(), 2);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // With the focused row gone, focus lands on the table itself instead of being lost.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("entriesTable"));
    }
    ProjectsView view(*seeded.model);
    show(view);
    // The first Archive button belongs to Website, the only active project.
    QPushButton *archive = view.findChild<QPushButton *>(QStringLiteral("archiveButton"));
    const QString project = archive->parentWidget()->property("projectID").toString();
    archive->setFocus();
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::keyClick(archive, Qt::Key_Return); }));
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Archiving moves the row into the Archived section, and focus follows it to that project's
    // new Unarchive button.
    EXPECT_EQ(focused->objectName(), QStringLiteral("unarchiveButton"));
    EXPECT_EQ(focused->parentWidget()->property("projectID").toString(), project);
}

}
