#pragma once

#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/TimeEntry.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The records of a time-entries reply, {"data": {"time_entries": [...]}}.
//
// A user with years of entries gets a reply of several megabytes with every
// poll, and building a JSON document of it first took most of the poll's time
// and memory. So the reply is read straight from its bytes in one pass, as far
// as that pass is sure of what it reads: anything it does not take as it is (a
// malformed or unexpected reply, a member of another kind, a key given twice,
// an escaped key, a number that is not a plain whole number of at most 18
// digits, a text that Qt's parser reads otherwise than as written or refuses)
// leaves the reply to the general decoder, which gives its records or its
// error. Either way the result is the one the general decoder gives.
class TimeEntriesReply {
public:
    TimeEntriesReply() = delete;

    static Expected<QList<TimeEntry>, DecodingError> decode(const QByteArray &body);
    // The single pass alone: none where it leaves the reply to the general decoder.
    static std::optional<QList<TimeEntry>> read(const QByteArray &body);
};
