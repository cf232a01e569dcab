#pragma once

#include "domain/DecodingError.h"
#include "domain/Expected.h"

#include <QJsonObject>
#include <QString>

class JsonObjectReader;

// The link of one time entry to one tag; the pair of ids is the link.
struct TimeEntryTag {
    QString timeEntryID;
    QString tagID;

    // Keys: time_entry_id, tag_id.
    QJsonObject toJson() const;
    static Expected<TimeEntryTag, DecodingError> fromJson(const QJsonObject &object,
                                                          const QString &codingPath = QString());
    static TimeEntryTag read(JsonObjectReader &reader);

    bool operator==(const TimeEntryTag &) const = default;
};

size_t qHash(const TimeEntryTag &link, size_t seed = 0);
