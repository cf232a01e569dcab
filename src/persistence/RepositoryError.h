#pragma once

#include <QHash>
#include <QString>

// The store's own refusal, raised before anything reaches SQLite.
struct RepositoryError {
    enum Case {
        // A time entry must last at least one second to be stored.
        invalidDuration,
    };

    Case errorCase = invalidDuration;

    // No text of its own: where it reaches a message a generic sentence stands.
    QString description() const;

    bool operator==(const RepositoryError &) const = default;
};

inline size_t qHash(const RepositoryError &error, size_t seed = 0)
{
    return qHash(static_cast<int>(error.errorCase), seed);
}
