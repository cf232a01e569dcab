#pragma once

#include <QString>

// A folder the application needs could not be made.
struct FileSystemError {
    QString path;
    // The operating system's reason, e.g. "File exists".
    QString reason;

    QString description() const
    {
        return QStringLiteral("The folder “%1” couldn’t be created: %2").arg(path, reason);
    }

    bool operator==(const FileSystemError &) const = default;
};
