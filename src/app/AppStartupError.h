#pragma once

#include <QString>

// Why the model could not start: the database folder, file, migration or the
// settings load failed. The application cannot run without them.
struct AppStartupError {
    QString reason; // the failing layer's own description

    // "Unable to initialize Hourvane database: " and the reason.
    QString description() const
    {
        return QStringLiteral("Unable to initialize Hourvane database: ") + reason;
    }

    bool operator==(const AppStartupError &) const = default;
};
