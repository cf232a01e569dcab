#pragma once

#include "ui/views/EntryDraft.h"

#include <QWidget>

#include <optional>

class AppModel;
class BrandButton;
class EntriesTableModel;
class MinutesStepper;
class ProjectPicker;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QTableView;

// The signed-in user's time entries: a table of them under a form that adds
// an entry by hand or changes the one picked with a row's edit button.
class EntriesListView : public QWidget
{
    Q_OBJECT

public:
    explicit EntriesListView(AppModel &model, QWidget *parent = nullptr);

    const EntryDraft &draft() const { return m_draft; }
    // None while the form adds; the id of the entry it changes otherwise.
    const std::optional<QString> &editingID() const { return m_editingID; }

    // Loads the entry into the form, dropping whatever it held.
    void edit(const TimeEntry &entry);
    // Back to adding, with a fresh draft.
    void cancelEdit();

    QTableView *table() const { return m_table; }
    EntriesTableModel *tableModel() const { return m_tableModel; }

private:
    QWidget *entryEditor();
    QWidget *rowButtons(const QString &entryID);
    void showDraft();
    void save();
    void deleteEntry(const QString &id);
    void showEntries();
    void showProjects();
    void rebuildRowButtons();

    // Which row button had the keyboard focus before the rows were rebuilt.
    struct RowButtonFocus {
        QString entryID;
        QString objectName;
    };
    std::optional<RowButtonFocus> focusedRowButton() const;
    void restoreRowButtonFocus();

    AppModel &m_model;
    EntryDraft m_draft;
    std::optional<QString> m_editingID;

    QLineEdit *m_descriptionField = nullptr;
    ProjectPicker *m_projectPicker = nullptr;
    QDateTimeEdit *m_whenPicker = nullptr;
    MinutesStepper *m_minutesStepper = nullptr;
    QCheckBox *m_billableToggle = nullptr;
    QLineEdit *m_rateField = nullptr;
    BrandButton *m_saveButton = nullptr;
    BrandButton *m_cancelButton = nullptr;

    EntriesTableModel *m_tableModel = nullptr;
    QTableView *m_table = nullptr;
    int m_scrollBeforeReset = 0;
    std::optional<RowButtonFocus> m_focusBeforeReset;
};
