/*
 * Lists time entries in a display-only table above a form for adding an entry or changing one.
 * Form widgets write each change into m_draft. showDraft writes the draft back into the widgets,
 * and save hands the draft and m_editingID to the model, then clears the form. Each table row gets
 * its own edit and delete buttons as index widgets, rebuilt on every model reset. Scroll position
 * and keyboard focus are therefore saved before a reset and restored after. Entries and projects
 * refresh from the model's change signals.
 */
#include "ui/views/EntriesListView.h"

#include "app/AppModel.h"
#include "ui/kit/BrandButton.h"
#include "ui/kit/BrandedSection.h"
#include "ui/kit/ProjectPicker.h"
#include "ui/kit/ReturnKeyPress.h"
#include "ui/kit/SystemSymbol.h"
#include "ui/views/EntriesTableModel.h"
#include "ui/views/LocalDateText.h"
#include "ui/views/MinutesStepper.h"
#include "ui/views/ViewTitleRow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

EntriesListView::EntriesListView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("entriesListView"));

    auto *titleRow = new ViewTitleRow(tr("Entries"), this);
    connect(titleRow->refreshButton(), &QPushButton::clicked, this, [this] { m_model.refreshCurrentMode(); });

    // entryEditor creates every form widget that showDraft and the handlers below use, so it must
    // run before them.
    auto *section = new BrandedSection(entryEditor(), this);

    m_tableModel = new EntriesTableModel(m_model.durationFormatter(), this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("entriesTable"));
    m_table->setAccessibleName(tr("Entries"));
    m_table->setModel(m_tableModel);
    // The table only displays; changes go through the form above it, filled by each row's edit
    // button.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(false);
    m_table->setWordWrap(false);
    // Tab leaves the table for its rows' buttons instead of walking its cells.
    m_table->setTabKeyNavigation(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->verticalHeader()->hide();
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Every column fits its content, except two: the description takes the leftover width, and the
    // actions column's width is set by rebuildRowButtons.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(EntriesTableModel::DescriptionColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(EntriesTableModel::ActionsColumn, QHeaderView::Fixed);

    // A reset (rows added or gone) keeps the user where they were reading.
    connect(m_tableModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Captured before the reset, while the old buttons still exist and may hold the focus.
        m_scrollBeforeReset = m_table->verticalScrollBar()->value();
        m_focusBeforeReset = focusedRowButton();
    });
    connect(m_tableModel, &QAbstractItemModel::modelReset, this, [this] {
        // Order matters: the buttons must exist before scrolling, and focus can only move to them
        // after both.
        rebuildRowButtons();
        m_table->verticalScrollBar()->setValue(m_scrollBeforeReset);
        restoreRowButtonFocus();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(titleRow);
    layout->addWidget(section);
    layout->addWidget(m_table, 1);

    connect(&m_model, &AppModel::entryListChanged, this, &EntriesListView::showEntries);
    connect(&m_model, &AppModel::projectListChanged, this, &EntriesListView::showProjects);
    showProjects();
    showEntries();
    // Fills the form from the initial draft and puts the save button into add mode.
    showDraft();
}

QWidget *EntriesListView::entryEditor()
{
    auto *editor = new QWidget(this);
    editor->setObjectName(QStringLiteral("entryEditor"));

    m_descriptionField = new QLineEdit(editor);
    m_descriptionField->setObjectName(QStringLiteral("entryDescriptionField"));
    m_descriptionField->setPlaceholderText(tr("Description"));
    m_descriptionField->setAccessibleName(tr("Description"));
    // Every change reaches the draft, not only typed keys: assistive
    // technology and input methods set the text too.
    connect(m_descriptionField, &QLineEdit::textChanged, this, [this](const QString &text) { m_draft.description = text; });

    m_projectPicker = new ProjectPicker(editor);
    // The picker's selection goes straight into the draft's project ID.
    connect(m_projectPicker, &ProjectPicker::selectionChanged, this,
            [this](const std::optional<QString> &id) { m_draft.projectID = id; });

    auto *when = new QWidget(editor);
    auto *whenLabel = new QLabel(tr("When"), when);
    m_whenPicker = new QDateTimeEdit(when);
    m_whenPicker->setObjectName(QStringLiteral("entryWhenPicker"));
    m_whenPicker->setAccessibleName(tr("When"));
    m_whenPicker->setCalendarPopup(true);
    // The picker works in local time; the handler below converts its value back to UTC for the
    // draft.
    m_whenPicker->setTimeSpec(Qt::LocalTime);
    m_whenPicker->setDisplayFormat(LocalDateText::shortDateTimeFormat());
    whenLabel->setBuddy(m_whenPicker);
    auto *whenLayout = new QHBoxLayout(when);
    whenLayout->setContentsMargins(0, 0, 0, 0);
    whenLayout->addWidget(whenLabel);
    whenLayout->addWidget(m_whenPicker);
    // Only the user's own change replaces the instant, so an untouched entry
    // keeps its seconds and milliseconds.
    connect(m_whenPicker, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime &value) { m_draft.occurredAt = value.toUTC(); });

    // The stepper's bounds come from EntryDraft, so the form cannot step outside what the draft
    // allows.
    m_minutesStepper = new MinutesStepper(EntryDraft::minimumStepMinutes, EntryDraft::maximumStepMinutes, editor);
    m_minutesStepper->setObjectName(QStringLiteral("entryMinutesStepper"));
    connect(m_minutesStepper, &MinutesStepper::valueStepped, this, [this](qint64 minutes) { m_draft.minutes = minutes; });

    m_billableToggle = new QCheckBox(tr("Billable"), editor);
    m_billableToggle->setObjectName(QStringLiteral("entryBillableToggle"));
    m_billableToggle->setAccessibleName(tr("Billable"));
    connect(m_billableToggle, &QCheckBox::toggled, this, [this](bool on) { m_draft.billable = on; });

    m_rateField = new QLineEdit(editor);
    m_rateField->setObjectName(QStringLiteral("entryRateField"));
    m_rateField->setPlaceholderText(tr("Hourly rate cents"));
    m_rateField->setAccessibleName(tr("Hourly rate cents"));
    // A whole number in the user's locale; text that is not one leaves the
    // rate as it was and is put back when editing ends.
    connect(m_rateField, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        // Surrounding blanks are ignored, so " 1500 " sets 1500. "12.5" is not a whole number and
        // leaves the previous rate.
        const qlonglong value = QLocale().toLongLong(text.trimmed(), &ok);
        if (ok)
            m_draft.hourlyRateCents = value;
    });
    // After an entry the draft rejected, such as "12.5", the field shows the last accepted rate
    // again.
    connect(m_rateField, &QLineEdit::editingFinished, this,
            [this] { m_rateField->setText(QString::number(m_draft.hourlyRateCents)); });

    m_saveButton = new BrandButton(BrandButton::Style::Primary, tr("Add Entry"), QStringLiteral("plus"), editor);
    m_saveButton->setObjectName(QStringLiteral("entrySaveButton"));
    connect(m_saveButton, &QPushButton::clicked, this, &EntriesListView::save);
    m_cancelButton = new BrandButton(BrandButton::Style::Neutral, tr("Cancel"), QStringLiteral("xmark"), editor);
    m_cancelButton->setObjectName(QStringLiteral("entryCancelButton"));
    m_cancelButton->setAccessibleName(tr("Cancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, &EntriesListView::cancelEdit);

    auto *buttons = new QWidget(editor);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(10);
    buttonLayout->addWidget(m_saveButton, 0, Qt::AlignVCenter);
    buttonLayout->addWidget(m_cancelButton, 0, Qt::AlignVCenter);
    buttonLayout->addStretch(1);

    auto *grid = new QGridLayout(editor);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(m_descriptionField, 0, 0, 1, 2);
    grid->addWidget(m_projectPicker, 0, 2, Qt::AlignLeading);
    grid->addWidget(when, 1, 0, Qt::AlignLeading);
    grid->addWidget(m_minutesStepper, 1, 1, Qt::AlignLeading);
    grid->addWidget(m_billableToggle, 1, 2, Qt::AlignLeading);
    grid->addWidget(m_rateField, 2, 0);
    grid->addWidget(buttons, 2, 1, 1, 2, Qt::AlignLeading);
    // A stretching empty fourth column absorbs extra width, keeping the fields at their natural
    // sizes on the left.
    grid->setColumnStretch(3, 1);

    // The project picker takes focus through its combo box, so the chain links to that rather than
    // to the picker itself.
    setTabOrder(m_descriptionField, m_projectPicker->comboBox());
    setTabOrder(m_projectPicker->comboBox(), m_whenPicker);
    setTabOrder(m_whenPicker, m_minutesStepper);
    setTabOrder(m_minutesStepper, m_billableToggle);
    setTabOrder(m_billableToggle, m_rateField);
    setTabOrder(m_rateField, m_saveButton);
    setTabOrder(m_saveButton, m_cancelButton);
    return editor;
}

void EntriesListView::edit(const TimeEntry &entry)
{
    // Setting the ID switches the form into edit mode; showDraft then relabels the save button and
    // shows Cancel.
    m_editingID = entry.id;
    m_draft = EntryDraft(entry);
    showDraft();
}

void EntriesListView::cancelEdit()
{
    // Clearing the ID and the draft returns the form to adding a new entry.
    m_editingID.reset();
    m_draft = EntryDraft();
    showDraft();
}

void EntriesListView::showDraft()
{
    {
        // While the draft is written into these widgets their handlers stay silent; otherwise the
        // when picker's handler would replace the draft's exact instant with the picker's value.
        const QSignalBlocker blockDescription(m_descriptionField);
        const QSignalBlocker blockWhen(m_whenPicker);
        const QSignalBlocker blockBillable(m_billableToggle);
        m_descriptionField->setText(m_draft.description);
        m_whenPicker->setDateTime(m_draft.occurredAt.toLocalTime());
        m_billableToggle->setChecked(m_draft.billable);
    }
    m_projectPicker->setSelection(m_draft.projectID);
    m_minutesStepper->setValue(m_draft.minutes);
    m_rateField->setText(QString::number(m_draft.hourlyRateCents));

    const bool editing = m_editingID.has_value();
    m_saveButton->setText(editing ? tr("Save Changes") : tr("Add Entry"));
    m_saveButton->setSymbol(editing ? QStringLiteral("checkmark") : QStringLiteral("plus"));
    m_saveButton->setAccessibleName(m_saveButton->text());
    m_cancelButton->setVisible(editing);
}

void EntriesListView::save()
{
    // With an ID this saves changes to that entry; without one it adds a new entry.
    m_model.saveEntry(m_draft.entry(m_editingID));
    // The outcome lands in the model's message; the form starts over at once.
    cancelEdit();
}

void EntriesListView::deleteEntry(const QString &id)
{
    m_model.deleteEntry(id);
    // Deleting the entry under edit resets the form, so a later save cannot target an entry that
    // is gone.
    if (m_editingID == id)
        cancelEdit();
}

void EntriesListView::showEntries()
{
    m_tableModel->setEntries(m_model.entryList());
}

void EntriesListView::showProjects()
{
    m_tableModel->setProjects(m_model.projectList());
    m_projectPicker->setProjects(m_model.projectList());
}

QWidget *EntriesListView::rowButtons(const QString &entryID)
{
    // The cell is parented to the viewport, which is what focusedRowButton's ancestry test relies
    // on.
    auto *cell = new QWidget(m_table->viewport());
    const QColor ink = palette().color(QPalette::Text);
    auto makeButton = [&](const QString &symbol, const QString &name, const QString &objectName) {
        auto *button = new QToolButton(cell);
        button->setObjectName(objectName);
        // Each button carries its entry's ID so that, after a rebuild, focus can find the matching
        // new button.
        button->setProperty("entryID", entryID);
        button->setAutoRaise(true);
        button->setIcon(SystemSymbol::icon(symbol, ink));
        button->setAccessibleName(name);
        button->setFocusPolicy(Qt::StrongFocus);
        ReturnKeyPress::install(button);
        return button;
    };
    QToolButton *editButton = makeButton(QStringLiteral("pencil"), tr("Edit"), QStringLiteral("editEntryButton"));
    QToolButton *deleteButton = makeButton(QStringLiteral("trash"), tr("Delete"), QStringLiteral("deleteEntryButton"));
    connect(editButton, &QToolButton::clicked, this, [this, entryID] {
        // The entry is looked up by ID at click time; if it is no longer in the table, the click
        // does nothing.
        if (const TimeEntry *entry = m_tableModel->entryWithID(entryID))
            edit(*entry);
    });
    connect(deleteButton, &QToolButton::clicked, this, [this, entryID] { deleteEntry(entryID); });

    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(8);
    layout->addWidget(editButton);
    layout->addWidget(deleteButton);
    return cell;
}

std::optional<EntriesListView::RowButtonFocus> EntriesListView::focusedRowButton() const
{
    QWidget *focused = QApplication::focusWidget();
    // Only focus on a widget inside the table's viewport counts, which means one of the row
    // buttons.
    if (!focused || !m_table->viewport()->isAncestorOf(focused))
        return std::nullopt;
    // The edit or delete button is identified by its object name, and the row by its entry ID.
    return RowButtonFocus{focused->property("entryID").toString(), focused->objectName()};
}

void EntriesListView::restoreRowButtonFocus()
{
    // The saved focus is used up here, so each reset restores at most once.
    const std::optional<RowButtonFocus> wanted = std::exchange(m_focusBeforeReset, std::nullopt);
    if (!wanted)
        return;
    // The row's buttons are new widgets: a keyboard user who pressed one
    // stays on it, or on the table when its row is gone or out of sight.
    // Laying the rows out now shows the new buttons: only a shown widget
    // can take the focus.
    m_table->doItemsLayout();
    // Buttons are searched by object name, then matched on entry ID and visibility, so a
    // scrolled-away row falls through to the table.
    for (QToolButton *button : m_table->viewport()->findChildren<QToolButton *>(wanted->objectName)) {
        if (button->property("entryID").toString() == wanted->entryID && button->isVisible()) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // The row is gone or hidden, so the focus falls back to the table itself.
    m_table->setFocus(Qt::TabFocusReason);
}

void EntriesListView::rebuildRowButtons()
{
    int width = 0;
    // Tab goes from the table through the rows' buttons in row order.
    QWidget *previous = m_table;
    // One button cell per row; the column takes the widest cell's hinted width.
    for (int row = 0; row < m_tableModel->rowCount(); ++row) {
        const QModelIndex index = m_tableModel->index(row, EntriesTableModel::ActionsColumn);
        QWidget *buttons = rowButtons(index.data(EntriesTableModel::EntryIDRole).toString());
        width = qMax(width, buttons->sizeHint().width());
        m_table->setIndexWidget(index, buttons);
        for (QToolButton *button : buttons->findChildren<QToolButton *>()) {
            // Each button is chained after the previous one, starting from the table, so Tab walks
            // the rows top to bottom.
            setTabOrder(previous, button);
            previous = button;
        }
    }
    // With no rows the width stays 0, and the actions column keeps the width it already had.
    if (width > 0)
        m_table->horizontalHeader()->resizeSection(EntriesTableModel::ActionsColumn, width);
}
