#pragma once

#include "domain/Expected.h"
#include "domain/Tag.h"
#include "persistence/StoreError.h"

#include <QList>
#include <QString>
#include <QStringList>

// The tag store, which also keeps the links of time entries to tags.
class TagRepository {
public:
    virtual ~TagRepository() = default;

    // Every tag, by name.
    virtual Expected<QList<Tag>, StoreError> list() = 0;
    virtual Expected<void, StoreError> upsert(const Tag &tag) = 0;
    // Replaces the entry's links with exactly these tags (repeats dropped).
    virtual Expected<void, StoreError> setTags(const QStringList &tagIDs, const QString &entryID) = 0;
    // The entry's tags, by name.
    virtual Expected<QList<Tag>, StoreError> tags(const QString &entryID) = 0;
};
