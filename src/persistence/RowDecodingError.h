#pragma once

#include <QString>

// A stored row that cannot be turned into a record: a missing column, a NULL
// where a value is required, or a value of the wrong kind. The whole read that
// met it fails, so no partial list ever reaches a caller.
struct RowDecodingError {
    QString column;
    // What was wrong with the column's value, e.g. "the value is not a date".
    QString problem;

    QString description() const;

    bool operator==(const RowDecodingError &) const = default;
};
