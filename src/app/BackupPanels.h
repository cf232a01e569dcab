#pragma once

#include <QString>

#include <optional>

// The file panels of backup export and import, limited to JSON files. Each
// runs modally and answers the chosen path, or none when the user cancels.
class BackupPanels {
public:
    virtual ~BackupPanels() = default;

    // A save panel proposing `proposedFileName`; replacing an existing file is allowed.
    virtual std::optional<QString> chooseSaveFile(const QString &proposedFileName) = 0;
    // An open panel for one existing file.
    virtual std::optional<QString> chooseOpenFile() = 0;
};
