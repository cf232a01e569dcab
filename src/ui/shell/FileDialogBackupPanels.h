#pragma once

#include "app/BackupPanels.h"

#include <QPointer>

class QWidget;

// The backup panels as the desktop's file dialogs, modal over `parent`.
class FileDialogBackupPanels : public BackupPanels {
public:
    explicit FileDialogBackupPanels(QWidget *parent = nullptr);

    std::optional<QString> chooseSaveFile(const QString &proposedFileName) override;
    std::optional<QString> chooseOpenFile() override;

private:
    QPointer<QWidget> m_parent;
};
