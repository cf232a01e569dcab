#pragma once

#include <QString>

// The failure of reading a record or a reply from JSON. It carries no
// user-facing text of its own: description() is the generic sentence, while
// the kind, the path and debugDescription say what went wrong and where.
struct DecodingError {
    enum class Kind {
        TypeMismatch,
        KeyNotFound,
        ValueNotFound,
        DataCorrupted,
    };

    Kind kind = Kind::DataCorrupted;
    // Where the failure happened, e.g. "data.entries[3].started_at"; empty at the top level.
    QString codingPath;
    QString debugDescription;

    QString description() const;

    static DecodingError typeMismatch(const QString &codingPath, const QString &debugDescription);
    static DecodingError keyNotFound(const QString &codingPath, const QString &debugDescription);
    static DecodingError valueNotFound(const QString &codingPath, const QString &debugDescription);
    static DecodingError dataCorrupted(const QString &codingPath, const QString &debugDescription);

    bool operator==(const DecodingError &) const = default;
};
