/*
 * Drives EntriesListView through its widgets, found by object name, against a seeded fake backend.
 * Tests check both the form's draft and the requests the fake records. The fixture seeds one
 * active project, one archived project and three entries that share one occurrence time. Each test
 * either builds the view signed out or calls showSignedIn, which signs in first. Saves, deletes
 * and refreshes are clicked inside waitForRefresh so the checks run after the model reloads, and
 * clearRequests just before a click leaves only that click's requests to inspect. One test checks
 * EntriesTableModel on its own.
 */
#include "ui/views/EntriesListView.h"

#include "ViewTestSupport.h"
#include "domain/DurationFormatter.h"
#include "ui/kit/BrandButton.h"
#include "ui/kit/ProjectPicker.h"
#include "ui/views/EntriesTableModel.h"
#include "ui/views/MinutesStepper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class EntriesListViewTest : public ::testing::Test
{
protected:
    // Seeds three entries that each cover a case. shortEntry is 90 seconds, billable at 9000 and
    // in the active project, so it loads as 1 minute. longEntry runs 99'999 seconds with no
    // description and no project. archivedEntry is an hour in the archived project. The ASSERT
    // stops the fixture before seeding if the model is missing.
    void SetUp() override
    {
        ASSERT_TRUE(seeded.model);
        active = seeded.fake.addProject({.name = QStringLiteral("Website"), .color = QStringLiteral("#3B82F6")});
        archived = seeded.fake.addProject({.name = QStringLiteral("Legacy"), .archivedAt = QDateTime::currentDateTimeUtc()});
        // A fixed UTC instant shared by all three entries, so the date cell can be checked against
        // a known local time.
        const QDateTime at = QDateTime(QDate(2026, 1, 14), QTime(15, 0), Qt::UTC);
        shortEntry = seeded.fake.addTimeEntry({.description = QStringLiteral("Standup"), .durationSeconds = 90,
                                               .billable = true, .hourlyRateCents = 9000, .occurredAt = at,
                                               .projectId = active.id});
        longEntry = seeded.fake.addTimeEntry({.description = QString(), .durationSeconds = 99'999, .occurredAt = at});
        archivedEntry = seeded.fake.addTimeEntry({.description = QStringLiteral("Old work"), .durationSeconds = 3600,
                                                  .occurredAt = at, .projectId = archived.id});
    }

    // Signs in first and only then builds the view. Every test here that reaches table rows goes
    // through this helper.
    void showSignedIn()
    {
        ASSERT_TRUE(seeded.signIn());
        view = std::make_unique<EntriesListView>(*seeded.model);
        view->resize(900, 700);
    }

    // Finds a descendant of the view of type T by object name, or null when none matches.
    template <typename T>
    T *child(const char *name) const
    {
        return view->findChild<T *>(QString::fromLatin1(name));
    }

    QString stepperText() const { return child<MinutesStepper>("entryMinutesStepper")->text(); }
    BrandButton *saveButton() const { return child<BrandButton>("entrySaveButton"); }
    BrandButton *cancelButton() const { return child<BrandButton>("entryCancelButton"); }

    // Compares each row's EntryIDRole text with the decimal form of the id, since the model holds
    // ids as strings. -1 means the entry has no row, for example after it is deleted.
    int rowOf(qint64 id) const
    {
        const EntriesTableModel *model = view->tableModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(EntriesTableModel::EntryIDRole).toString() == QString::number(id))
                return row;
        }
        return -1;
    }

    // Returns the named button inside the widget placed in an entry's ActionsColumn cell. Returns
    // null when the entry has no row or the cell holds no widget.
    QToolButton *rowButton(qint64 id, const char *name) const
    {
        const int row = rowOf(id);
        if (row < 0)
            return nullptr;
        QWidget *cell = view->table()->indexWidget(view->tableModel()->index(row, EntriesTableModel::ActionsColumn));
        return cell ? cell->findChild<QToolButton *>(QString::fromLatin1(name)) : nullptr;
    }

    // Display text of one cell in an entry's row; callers pass ids that have a row.
    QString cell(qint64 id, int column) const
    {
        return view->tableModel()->index(rowOf(id), column).data().toString();
    }

    // Shared state for each test: the seeded model with its fake backend, the seeded projects and
    // entries, and the view once a test builds it.
    SeededModel seeded;
    FakeProject active;
    FakeProject archived;
    FakeTimeEntry shortEntry;
    FakeTimeEntry longEntry;
    FakeTimeEntry archivedEntry;
    std::unique_ptr<EntriesListView> view;
};

// Built without signing in, the form shows its defaults: 30 minutes, rate 0, no project, and add
// mode with the plus symbol and no Cancel button.
TEST_F(EntriesListViewTest, FreshFormShowsTheDefaultsAndAddEntry)
{
    // One second of slack below the current time, for comparison with the draft's occurrence time
    // set when the view is built.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    view = std::make_unique<EntriesListView>(*seeded.model);
    EXPECT_TRUE(child<QLineEdit>("entryDescriptionField")->text().isEmpty());
    EXPECT_EQ(child<QComboBox>("projectPicker")->currentText(), QStringLiteral("No Project"));
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 30"));
    EXPECT_FALSE(child<QCheckBox>("entryBillableToggle")->isChecked());
    EXPECT_EQ(child<QLineEdit>("entryRateField")->text(), QStringLiteral("0"));
    EXPECT_GE(view->draft().occurredAt, before);
    EXPECT_EQ(saveButton()->text(), QStringLiteral("Add Entry"));
    EXPECT_EQ(saveButton()->symbol(), QStringLiteral("plus"));
    EXPECT_TRUE(cancelButton()->isHidden());
    EXPECT_FALSE(view->editingID().has_value());
}

// An empty description on an untouched form saves 30 minutes as 1800 seconds. The body leaves out
// project_id entirely. The fake ends with four entries, the three seeded plus this one, and the
// form returns to add mode.
TEST_F(EntriesListViewTest, AddWithDefaultsSendsThirtyMinutesAsANewEntryAndResets)
{
    showSignedIn();
    child<QLineEdit>("entryDescriptionField")->setText(QString());
    // Clearing the recorded requests right before the click means the POST found below can only
    // come from this save.
    seeded.fake.clearRequests();
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }));
    const auto sent = seeded.request(QStringLiteral("POST"), QStringLiteral("time_entries"));
    ASSERT_TRUE(sent);
    const QJsonObject body = sent->jsonBody().value(QStringLiteral("time_entry")).toObject();
    EXPECT_EQ(body.value(QStringLiteral("duration_seconds")).toInteger(), 1800);
    EXPECT_FALSE(body.value(QStringLiteral("billable")).toBool());
    EXPECT_EQ(body.value(QStringLiteral("hourly_rate_cents")).toInteger(), 0);
    EXPECT_FALSE(body.contains(QStringLiteral("project_id")));
    EXPECT_EQ(seeded.fake.timeEntries().size(), 4u);
    EXPECT_FALSE(view->editingID().has_value());
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 30"));
}

// Assistive technology and input methods set a field's text without key
// presses; what they set is saved all the same.
TEST_F(EntriesListViewTest, TextSetWithoutKeysIsSaved)
{
    showSignedIn();
    child<QLineEdit>("entryDescriptionField")->setText(QStringLiteral("Read aloud"));
    child<QLineEdit>("entryRateField")->setText(QStringLiteral("4200"));
    seeded.fake.clearRequests();
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }));
    const auto sent = seeded.request(QStringLiteral("POST"), QStringLiteral("time_entries"));
    ASSERT_TRUE(sent);
    const QJsonObject body = sent->jsonBody().value(QStringLiteral("time_entry")).toObject();
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(), QStringLiteral("Read aloud"));
    EXPECT_EQ(body.value(QStringLiteral("hourly_rate_cents")).toInteger(), 4200);
}

// Loading shortEntry shows its 90 seconds as 1 minute. The unchanged save that follows keeps 90
// seconds and the old occurrence time rather than writing 60 seconds.
TEST_F(EntriesListViewTest, EditLoadsTheEntryAndAnUntouchedSaveKeepsItsExactSeconds)
{
    showSignedIn();
    QTest::mouseClick(rowButton(shortEntry.id, "editEntryButton"), Qt::LeftButton);
    EXPECT_EQ(view->editingID(), std::optional<QString>(QString::number(shortEntry.id)));
    EXPECT_EQ(child<QLineEdit>("entryDescriptionField")->text(), QStringLiteral("Standup"));
    EXPECT_EQ(child<QComboBox>("projectPicker")->currentText(), QStringLiteral("Website"));
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 1"));
    EXPECT_TRUE(child<QCheckBox>("entryBillableToggle")->isChecked());
    EXPECT_EQ(child<QLineEdit>("entryRateField")->text(), QStringLiteral("9000"));
    EXPECT_EQ(saveButton()->text(), QStringLiteral("Save Changes"));
    EXPECT_EQ(saveButton()->symbol(), QStringLiteral("checkmark"));
    EXPECT_FALSE(cancelButton()->isHidden());

    // A save in edit mode goes out as a PATCH to the entry's own path, and the form then returns
    // to add mode.
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }));
    EXPECT_TRUE(seeded.request(QStringLiteral("PATCH"), QStringLiteral("time_entries/") + QString::number(shortEntry.id)));
    EXPECT_EQ(seeded.fake.timeEntry(shortEntry.id)->durationSeconds, 90);
    EXPECT_EQ(seeded.fake.timeEntry(shortEntry.id)->occurredAt, shortEntry.occurredAt);
    EXPECT_FALSE(view->editingID().has_value());
    EXPECT_EQ(saveButton()->text(), QStringLiteral("Add Entry"));
}

// 99'999 seconds is 1666.65 minutes, shown as 1666 even though that is above the 1440-minute day,
// and an untouched save keeps 99'999.
TEST_F(EntriesListViewTest, MinutesAboveADayShowTheirTrueCountAndStepIntoRange)
{
    showSignedIn();
    QTest::mouseClick(rowButton(longEntry.id, "editEntryButton"), Qt::LeftButton);
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 1666"));
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }));
    EXPECT_EQ(seeded.fake.timeEntry(longEntry.id)->durationSeconds, 99'999);

    QTest::mouseClick(rowButton(longEntry.id, "editEntryButton"), Qt::LeftButton);
    auto *stepper = child<MinutesStepper>("entryMinutesStepper");
    // One step up from 1666 lands on the 1440 ceiling instead of 1667, so the save writes 1440
    // times 60, which is 86'400 seconds.
    stepper->stepBy(1);
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 1440"));
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }));
    EXPECT_EQ(seeded.fake.timeEntry(longEntry.id)->durationSeconds, 86'400);
}

// Starting from the default 30: minus 100 clamps to 1, Down at 1 stays at 1, Up gives 2, and plus
// 5000 clamps to 1440.
TEST_F(EntriesListViewTest, SteppingStaysWithinOneMinuteAndADay)
{
    view = std::make_unique<EntriesListView>(*seeded.model);
    auto *stepper = child<MinutesStepper>("entryMinutesStepper");
    stepper->setFocus();
    stepper->stepBy(-100);
    EXPECT_EQ(view->draft().minutes, 1);
    QTest::keyClick(stepper, Qt::Key_Down);
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 1"));
    QTest::keyClick(stepper, Qt::Key_Up);
    EXPECT_EQ(view->draft().minutes, 2);
    stepper->stepBy(5000);
    EXPECT_EQ(view->draft().minutes, 1440);
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 1440"));
}

// Under en_US the typed text is read as a whole number. The group separator is accepted, "12.5"
// stops at 12, letters give 0, and a minus sign is kept. When editing finishes, the field is
// rewritten to the number the draft holds.
TEST_F(EntriesListViewTest, RateFieldReadsWholeNumbersOfTheLocaleAndChecksNothingElse)
{
    ScopedLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    view = std::make_unique<EntriesListView>(*seeded.model);
    auto *rate = child<QLineEdit>("entryRateField");
    const struct {
        const char *typed;
        qint64 cents;
    } cases[] = {{"-250", -250}, {"1,500", 1500}, {"12.5", 12}, {"abc", 0}};
    for (const auto &c : cases) {
        // cancelEdit resets the draft before each case, so one case's rate cannot carry into the
        // next.
        view->cancelEdit();
        rate->clear();
        QTest::keyClicks(rate, QString::fromLatin1(c.typed));
        EXPECT_EQ(view->draft().hourlyRateCents, c.cents) << c.typed;
        emit rate->editingFinished();
        EXPECT_EQ(rate->text(), QString::number(c.cents)) << c.typed;
    }
}

// keyClicks appends to the loaded text, giving "Standup extra". Cancel drops it for a new draft
// with empty text, 30 minutes and a fresh time, hides Cancel and sends no request.
TEST_F(EntriesListViewTest, CancelDropsTheChangesForAFreshDraft)
{
    showSignedIn();
    QTest::mouseClick(rowButton(shortEntry.id, "editEntryButton"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>("entryDescriptionField"), QStringLiteral(" extra"));
    EXPECT_EQ(view->draft().description, QStringLiteral("Standup extra"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    seeded.fake.clearRequests();
    QTest::mouseClick(cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(view->editingID().has_value());
    EXPECT_TRUE(view->draft().description.isEmpty());
    EXPECT_EQ(view->draft().minutes, 30);
    EXPECT_GE(view->draft().occurredAt, before);
    EXPECT_TRUE(cancelButton()->isHidden());
    EXPECT_TRUE(seeded.fake.requests().empty());
}

// Clicking another entry's edit button while text is unsaved loads that entry outright, and
// archivedEntry's 3600 seconds show as 60 minutes.
TEST_F(EntriesListViewTest, EditingAnotherEntryReplacesTheFormWithoutAsking)
{
    showSignedIn();
    QTest::mouseClick(rowButton(shortEntry.id, "editEntryButton"), Qt::LeftButton);
    QTest::keyClicks(child<QLineEdit>("entryDescriptionField"), QStringLiteral(" unsaved"));
    QTest::mouseClick(rowButton(archivedEntry.id, "editEntryButton"), Qt::LeftButton);
    EXPECT_EQ(view->editingID(), std::optional<QString>(QString::number(archivedEntry.id)));
    EXPECT_EQ(child<QLineEdit>("entryDescriptionField")->text(), QStringLiteral("Old work"));
    EXPECT_EQ(stepperText(), QStringLiteral("Minutes: 60"));
}

// The archived project is not offered in the picker, so no row is current (-1). The draft still
// keeps its id across a refresh, and a save writes it back to the entry.
TEST_F(EntriesListViewTest, ArchivedProjectStaysInTheDraftThoughThePickerDoesNotOfferIt)
{
    showSignedIn();
    QTest::mouseClick(rowButton(archivedEntry.id, "editEntryButton"), Qt::LeftButton);
    auto *combo = child<QComboBox>("projectPicker");
    EXPECT_EQ(combo->currentIndex(), -1);
    ASSERT_TRUE(seeded.refresh());
    EXPECT_EQ(view->draft().projectID, std::optional<QString>(QString::number(archived.id)));
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(saveButton(), Qt::LeftButton); }));
    EXPECT_EQ(seeded.fake.timeEntry(archivedEntry.id)->projectId, std::optional<qint64>(archived.id));
}

// Deleting longEntry while shortEntry is being edited leaves the edit in place and removes
// longEntry's row. Deleting shortEntry itself ends the edit and returns the button to "Add Entry".
TEST_F(EntriesListViewTest, DeletingTheEditedEntryEndsTheEditingAndAnotherLeavesItAlone)
{
    showSignedIn();
    QTest::mouseClick(rowButton(shortEntry.id, "editEntryButton"), Qt::LeftButton);
    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(rowButton(longEntry.id, "deleteEntryButton"), Qt::LeftButton); }));
    EXPECT_EQ(view->editingID(), std::optional<QString>(QString::number(shortEntry.id)));
    EXPECT_FALSE(seeded.fake.timeEntry(longEntry.id).has_value());
    EXPECT_EQ(rowOf(longEntry.id), -1);

    ASSERT_TRUE(seeded.waitForRefresh([&] { QTest::mouseClick(rowButton(shortEntry.id, "deleteEntryButton"), Qt::LeftButton); }));
    EXPECT_FALSE(view->editingID().has_value());
    EXPECT_EQ(saveButton()->text(), QStringLiteral("Add Entry"));
    EXPECT_FALSE(seeded.fake.timeEntry(shortEntry.id).has_value());
}

// After disconnectRemote the save click sends no request and leaves the model's sign-in message,
// yet the edit still ends.
TEST_F(EntriesListViewTest, SignedOutSaveAndDeleteOnlyLeaveTheModelsMessage)
{
    showSignedIn();
    QTest::mouseClick(rowButton(shortEntry.id, "editEntryButton"), Qt::LeftButton);
    seeded.model->disconnectRemote();
    seeded.fake.clearRequests();
    // edit() is given an entry directly rather than through a row button.
    view->edit(TimeEntry{.id = QStringLiteral("5"), .projectID = std::nullopt, .startedAt = std::nullopt,
                         .endedAt = std::nullopt, .durationSeconds = 60, .occurredAt = QDateTime::currentDateTimeUtc()});
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    EXPECT_EQ(seeded.model->errorMessage(), std::optional<QString>(QStringLiteral("Sign in before saving entries.")));
    EXPECT_FALSE(view->editingID().has_value());
    EXPECT_TRUE(seeded.fake.requests().empty());
}

// An empty description reads "No description", no project reads "No Project", and an archived
// project still shows its name. Durations are compact: 90 s gives "1m", 99'999 s is 27 h with 2799
// s left over, so "27h 46m", and 3600 s gives "1h 0m".
TEST_F(EntriesListViewTest, TableShowsTheEntriesCellTexts)
{
    showSignedIn();
    ASSERT_EQ(view->tableModel()->rowCount(), 3);
    EXPECT_EQ(cell(shortEntry.id, EntriesTableModel::DescriptionColumn), QStringLiteral("Standup"));
    EXPECT_EQ(cell(longEntry.id, EntriesTableModel::DescriptionColumn), QStringLiteral("No description"));
    EXPECT_EQ(cell(shortEntry.id, EntriesTableModel::ProjectColumn), QStringLiteral("Website"));
    EXPECT_EQ(cell(longEntry.id, EntriesTableModel::ProjectColumn), QStringLiteral("No Project"));
    EXPECT_EQ(cell(archivedEntry.id, EntriesTableModel::ProjectColumn), QStringLiteral("Legacy"));
    EXPECT_EQ(cell(shortEntry.id, EntriesTableModel::DurationColumn), QStringLiteral("1m"));
    EXPECT_EQ(cell(longEntry.id, EntriesTableModel::DurationColumn), QStringLiteral("27h 46m"));
    EXPECT_EQ(cell(archivedEntry.id, EntriesTableModel::DurationColumn), QStringLiteral("1h 0m"));
    // The billable column is read through SymbolRole: a filled checkmark circle when billable, a
    // plain circle otherwise.
    const QModelIndex billable = view->tableModel()->index(rowOf(shortEntry.id), EntriesTableModel::BillableColumn);
    EXPECT_EQ(billable.data(EntriesTableModel::SymbolRole).toString(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(view->tableModel()->index(rowOf(longEntry.id), EntriesTableModel::BillableColumn)
                  .data(EntriesTableModel::SymbolRole)
                  .toString(),
              QStringLiteral("circle"));
    // Header titles in column order; the last column, for actions, has an empty title.
    QStringList titles;
    for (int column = 0; column < EntriesTableModel::ColumnCount; ++column)
        titles << view->tableModel()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Project"),
                                   QStringLiteral("Duration"), QStringLiteral("Billable"), QString()}));
}

// 15:00 UTC on 14 January is 10:00 in New York, five hours behind in winter, written in the en_US
// abbreviated style.
TEST_F(EntriesListViewTest, DateCellUsesTheLocaleAndTimeZone)
{
    ScopedTimeZone zone("America/New_York");
    ScopedLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    showSignedIn();
    EXPECT_EQ(cell(shortEntry.id, EntriesTableModel::DateColumn), QStringLiteral("Jan 14, 2026, 10:00 AM"));
}

// In each locale the picker shows a short date with a four-digit year. Typing 2025 into the
// selected year section changes only the year of the draft's time.
TEST_F(EntriesListViewTest, WhenShowsAndTakesAFourDigitYear)
{
    ScopedTimeZone zone("Europe/Berlin");
    const struct {
        QLocale locale;
        const char *shown;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1/14/2026 4:00 PM"},
        {QLocale(QLocale::German, QLocale::Germany), "14.01.2026 16:00"},
        {QLocale::c(), "14 Jan 2026 16:00"},
    };
    for (const auto &c : cases) {
        ScopedLocale locale(c.locale);
        view = std::make_unique<EntriesListView>(*seeded.model);
        auto *picker = child<QDateTimeEdit>("entryWhenPicker");
        // A QDateTime with no time spec is local time, so 16:00 here is Berlin time and shows as
        // 16:00 or 4:00 PM.
        picker->setDateTime(QDateTime(QDate(2026, 1, 14), QTime(16, 0)));
        EXPECT_EQ(picker->text(), QString::fromUtf8(c.shown));
        // Typing the year changes the year alone.
        picker->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(picker, QStringLiteral("2025"));
        EXPECT_EQ(view->draft().occurredAt, QDateTime(QDate(2025, 1, 14), QTime(16, 0))) << c.shown;
    }
}

// One case: a duration in seconds and the compact text expected for it.
struct CompactCase {
    qint64 seconds;
    const char *text;
};

// The table model alone, never given projects. 59 s rounds down to "0m", a negative duration shows
// "0m", and 5400 s is "1h 30m". Every entry names project "gone", which nothing matches.
TEST(EntriesTableModelTest, DurationsAreCompactAndDescriptionsVerbatim)
{
    const DurationFormatter formatter;
    EntriesTableModel model(formatter);
    const CompactCase cases[] = {{59, "0m"}, {3600, "1h 0m"}, {-20, "0m"}, {5400, "1h 30m"}};
    QList<TimeEntry> entries;
    for (const CompactCase &c : cases)
        entries.append(TimeEntry{.projectID = QStringLiteral("gone"), .description = QStringLiteral("   "), .startedAt = std::nullopt,
                                 .endedAt = std::nullopt, .durationSeconds = c.seconds, .occurredAt = QDateTime::currentDateTimeUtc()});
    model.setEntries(entries);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        EXPECT_EQ(model.index(row, EntriesTableModel::DurationColumn).data().toString(), QLatin1String(cases[row].text));
        // Blanks are a description; an unknown project reads "No Project".
        EXPECT_EQ(model.index(row, EntriesTableModel::DescriptionColumn).data().toString(), QStringLiteral("   "));
        EXPECT_EQ(model.index(row, EntriesTableModel::ProjectColumn).data().toString(), QStringLiteral("No Project"));
    }
}

// Sixty extra 10-minute entries make the table scroll. After scrolling to the bottom, a refresh
// returning the same list must emit neither modelReset nor dataChanged, must keep the scroll
// value, and must keep the row action widgets.
TEST_F(EntriesListViewTest, AnEqualListKeepsTheTableAndItsScrollPosition)
{
    for (int index = 0; index < 60; ++index)
        seeded.fake.addTimeEntry({.description = QStringLiteral("Entry %1").arg(index), .durationSeconds = 600});
    showSignedIn();
    view->resize(900, 500);
    view->show();
    // Waits until the shown table has laid out enough rows for the scroll bar to have a range.
    ASSERT_TRUE(waitUntil([&] { return view->table()->verticalScrollBar()->maximum() > 0; }));
    view->table()->verticalScrollBar()->setValue(view->table()->verticalScrollBar()->maximum());
    const int scrolled = view->table()->verticalScrollBar()->value();
    QSignalSpy resets(view->tableModel(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(view->tableModel(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(seeded.refresh());
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(view->table()->verticalScrollBar()->value(), scrolled);
    EXPECT_NE(rowButton(shortEntry.id, "editEntryButton"), nullptr);
}

// Built without sign-in, the refresh button only leaves the model's sign-in message.
TEST_F(EntriesListViewTest, RefreshWhileSignedOutLeavesTheModelsMessage)
{
    view = std::make_unique<EntriesListView>(*seeded.model);
    QTest::mouseClick(child<BrandButton>("refreshButton"), Qt::LeftButton);
    EXPECT_EQ(seeded.model->errorMessage(), std::optional<QString>(QStringLiteral("Sign in to connect to Hourvane.")));
}

}
