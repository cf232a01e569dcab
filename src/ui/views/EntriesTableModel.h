#pragma once

#include "domain/Project.h"
#include "domain/TimeEntry.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>

class DurationFormatter;

// The entries table's rows: the model's entries in its order, one column per
// shown field and a last, untitled one for the row's buttons.
class EntriesTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { DateColumn, DescriptionColumn, ProjectColumn, DurationColumn, BillableColumn, ActionsColumn, ColumnCount };
    // The name of the system symbol a cell shows.
    static constexpr int SymbolRole = Qt::UserRole + 1;
    // The row's entry id.
    static constexpr int EntryIDRole = Qt::UserRole + 2;

    explicit EntriesTableModel(const DurationFormatter &formatter, QObject *parent = nullptr);

    // An equal list changes nothing; the same ids in the same order update the
    // changed rows in place; anything else resets the rows.
    void setEntries(const QList<TimeEntry> &entries);
    void setProjects(const QList<Project> &projects);

    const QList<TimeEntry> &entries() const { return m_entries; }
    const TimeEntry *entryWithID(const QString &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString text(const TimeEntry &entry, int column) const;

    const DurationFormatter &m_formatter;
    QList<TimeEntry> m_entries;
    QList<Project> m_projects;
    // Drawn once: the table asks for them on every paint.
    QIcon m_billableIcon;
    QIcon m_notBillableIcon;
};
