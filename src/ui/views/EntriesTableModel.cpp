/*
 * Turns a list of time entries and the known projects into a read-only table with one row per
 * entry, in list order. Data comes in only through setEntries and setProjects. Each compares the
 * new list with the one it holds and sends the least the view needs: nothing, a dataChanged for
 * changed rows or for the project column, or a full reset. data() answers each role from the row's
 * entry. It uses text() for the shown and spoken strings and the two prebuilt icons for the
 * billable column, and every column of a row answers its entry id under EntryIDRole.
 */
#include "ui/views/EntriesTableModel.h"

#include "domain/DurationFormatter.h"
#include "ui/kit/SystemSymbol.h"
#include "ui/views/LocalDateText.h"
#include "ui/views/ProjectLookup.h"

#include <QApplication>
#include <QPalette>

namespace {

// True when both lists hold the same ids at the same positions, whatever else differs: [a, b]
// against [a, b] with a new description matches, [a, b] against [b, a] does not.
bool sameRows(const QList<TimeEntry> &a, const QList<TimeEntry> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (a[row].id != b[row].id)
            return false;
    }
    return true;
}

// One symbol name feeds both the drawn icon and SymbolRole, so the two cannot disagree.
QString billableSymbol(bool billable)
{
    return billable ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

}

// Both icons are tinted once, with the application palette's text colour at construction, and are
// not redrawn if the palette changes later. The formatter is held by reference and must outlive
// the model.
EntriesTableModel::EntriesTableModel(const DurationFormatter &formatter, QObject *parent)
    : QAbstractTableModel(parent)
    , m_formatter(formatter)
    , m_billableIcon(SystemSymbol::icon(billableSymbol(true), QApplication::palette().color(QPalette::Text)))
    , m_notBillableIcon(SystemSymbol::icon(billableSymbol(false), QApplication::palette().color(QPalette::Text)))
{
}

void EntriesTableModel::setEntries(const QList<TimeEntry> &entries)
{
    // Every poll publishes the list again; an unchanged one must leave the
    // table, its scroll position and its row buttons alone.
    if (entries == m_entries)
        return;
    // Same ids in the same order: the old list is kept only to compare, and each row whose entry
    // differs gets one dataChanged over all its columns, so the view keeps its rows.
    if (sameRows(entries, m_entries)) {
        const QList<TimeEntry> previous = std::exchange(m_entries, entries);
        for (qsizetype row = 0; row < m_entries.size(); ++row) {
            if (!(m_entries[row] == previous[row]))
                emit dataChanged(index(int(row), 0), index(int(row), ColumnCount - 1));
        }
        return;
    }
    // Any added, removed or reordered entry resets the whole model, and views rebuild from
    // rowCount.
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

void EntriesTableModel::setProjects(const QList<Project> &projects)
{
    if (projects == m_projects)
        return;
    m_projects = projects;
    // Only the project column shows project data, so only it is refreshed; with no rows,
    // index(rowCount() - 1, …) would be invalid, hence the check.
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, ProjectColumn), index(rowCount() - 1, ProjectColumn));
}

// Linear search in row order; the pointer points into m_entries and is only valid until setEntries
// next replaces the list.
const TimeEntry *EntriesTableModel::entryWithID(const QString &id) const
{
    for (const TimeEntry &entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// A flat table: any valid parent has no children.
int EntriesTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int EntriesTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// DisplayRole and AccessibleTextRole both use this, so assistive tools hear the shown words; the
// billable and actions columns fall to the default and get empty text.
QString EntriesTableModel::text(const TimeEntry &entry, int column) const
{
    switch (column) {
    case DateColumn:
        return LocalDateText::abbreviatedDateTime(entry.occurredAt);
    case DescriptionColumn:
        // Blanks are a description; only the empty text is not.
        return entry.description.isEmpty() ? QStringLiteral("No description") : entry.description;
    case ProjectColumn:
        return ProjectLookup::name(m_projects, entry.projectID);
    case DurationColumn:
        return m_formatter.compact(entry.durationSeconds);
    default:
        return {};
    }
}

QVariant EntriesTableModel::data(const QModelIndex &index, int role) const
{
    // An index past the list's end yields an empty value instead of reading out of range.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const TimeEntry &entry = m_entries[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The billable column shows only its icon, never text.
        return column == BillableColumn ? QVariant() : QVariant(text(entry, column));
    case Qt::DecorationRole:
        if (column == BillableColumn)
            return entry.billable ? m_billableIcon : m_notBillableIcon;
        return {};
    case Qt::AccessibleTextRole:
        if (column == BillableColumn)
            return entry.billable ? tr("Billable") : tr("Not billable");
        return text(entry, column);
    case Qt::TextAlignmentRole:
        if (column == BillableColumn)
            return int(Qt::AlignCenter);
        // Other columns lead with the layout direction and centre vertically.
        return QVariant(Qt::AlignLeading | Qt::AlignVCenter);
    case SymbolRole:
        return column == BillableColumn ? QVariant(billableSymbol(entry.billable)) : QVariant();
    case EntryIDRole:
        return entry.id;
    default:
        return {};
    }
}

QVariant EntriesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display-role headers are named here; the actions column falls to the default
    // and stays untitled.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DateColumn:
        return tr("Date");
    case DescriptionColumn:
        return tr("Description");
    case ProjectColumn:
        return tr("Project");
    case DurationColumn:
        return tr("Duration");
    case BillableColumn:
        return tr("Billable");
    default:
        return QString();
    }
}

Qt::ItemFlags EntriesTableModel::flags(const QModelIndex &index) const
{
    // Rows are read, not chosen: no selection, no editing.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
