#pragma once

#include <QString>

// The storage error: every failure that SQLite reports on the connection.
// Its description is the text the user sees for a failed database operation.
struct DatabaseError {
    // SQLite's extended result code, as the connection reported it.
    int extendedResultCode = 1;
    // SQLite's own message; empty when SQLite gave none.
    QString message;
    // The statement that was running, as written; empty when none was.
    QString sql;

    // The primary result code: the low eight bits of the extended one.
    int resultCode() const { return extendedResultCode & 0xff; }

    QString description() const;

    bool operator==(const DatabaseError &) const = default;
};
