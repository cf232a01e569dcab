#pragma once

#include "backup/BackupJsonWriter.h"
#include "backup/ParallelChunks.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/JsonObjectReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>

#include <vector>

// The one encoder and the one decoder setup of both backup documents. Each
// call stands alone; nothing is shared between two operations.
//
// Encoding: the document's JSON object through BackupJsonWriter (sorted keys,
// "/" escaped, pretty printed, UTF-8); dates are already UTC text and absent
// optionals already left out by the records' own writers.
// Decoding: the whole text must be one JSON object, read strictly by the
// document's `read(JsonObjectReader &)`; the first failure fails it all.
struct BackupCoding {
    BackupCoding() = delete;

    template <typename Document>
    static QByteArray encode(const Document &document)
    {
        return BackupJsonWriter::write(document.toJson());
    }

    template <typename Document>
    static Expected<Document, DecodingError> decode(const QByteArray &json)
    {
        const Expected<QJsonObject, DecodingError> object = JsonObjectReader::parseObject(json);
        if (!object)
            return Unexpected{object.error()};
        return JsonObjectReader::decode<Document>(object.value());
    }

    // The records' JSON objects in list order. Building the objects is most
    // of an export's time, so large lists are split across threads.
    template <typename Record>
    static QJsonArray jsonArray(const QList<Record> &records)
    {
        std::vector<QJsonObject> objects(size_t(records.size()));
        forEachChunk(records.size(), [&](qsizetype, qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i)
                objects[size_t(i)] = records.at(i).toJson();
        });
        QJsonArray array;
        for (const QJsonObject &object : objects)
            array.append(object);
        return array;
    }
};
