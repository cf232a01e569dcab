/*
 * Offers the backup panels' two choices, a file to save to and a file to open, through Qt's modal
 * file dialogs over the stored parent widget. Both build a dialog limited to JSON files and hand
 * it to chosenFile, which runs it and turns a cancel or an empty selection into nullopt.
 */
#include "ui/shell/FileDialogBackupPanels.h"

#include <QDir>
#include <QFileDialog>

namespace {

const QString jsonFilter = QStringLiteral("JSON (*.json)");

std::optional<QString> chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return files.first();
}

} // namespace

FileDialogBackupPanels::FileDialogBackupPanels(QWidget *parent)
    : m_parent(parent)
{
}

std::optional<QString> FileDialogBackupPanels::chooseSaveFile(const QString &proposedFileName)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(jsonFilter);
    // A name typed without a suffix gains this one, so "backup" comes back as "backup.json".
    dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.setDirectory(QDir::homePath());
    dialog.selectFile(proposedFileName);
    return chosenFile(dialog);
}

std::optional<QString> FileDialogBackupPanels::chooseOpenFile()
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(jsonFilter);
    return chosenFile(dialog);
}
