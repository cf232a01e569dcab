#pragma once

#include "backup/BackupJsonWriter.h"
#include "backup/ParallelChunks.h"
#include "domain/DecodingError.h"
#include "domain/Expected.h"
#include "domain/JsonObjectReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>

#include <optional>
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

    // The whole text as one JSON object. A lone number, text, boolean or null
    // is JSON of the wrong type, not broken bytes, although Qt's parser
    // refuses it at the top level; wrapped in an array it parses, which
    // tells the two apart. A text, key or value, that holds a lone surrogate
    // fails the document at its path: Qt's parser keeps it, but no UTF-8
    // text, and so no stored row, can hold it as it is.
    static Expected<QJsonObject, DecodingError> parse(const QByteArray &json);

    template <typename Document>
    static Expected<Document, DecodingError> decode(const QByteArray &json)
    {
        const Expected<QJsonObject, DecodingError> object = parse(json);
        if (!object)
            return Unexpected{object.error()};
        return Document::fromJson(object.value());
    }

    // The array at `key` of the reader's object, each element read with
    // `read`. Large arrays are read in chunks on several threads; the failure
    // kept is the one a reading in order would meet first, and any failure
    // leaves the list empty.
    template <typename Record>
    static QList<Record> readArray(JsonObjectReader &reader, const QString &key, Record (*read)(JsonObjectReader &))
    {
        const JsonArrayReader array = reader.requiredArray(key);
        if (reader.failed())
            return {};
        const auto chunkCount = static_cast<size_t>(maximumChunkCount);
        std::vector<QList<Record>> parts(chunkCount);
        std::vector<std::optional<DecodingError>> failures(chunkCount);
        const qsizetype used = forEachChunk(array.size(), [&](qsizetype chunk, qsizetype begin, qsizetype end) {
            JsonArrayReader part(array.array(), array.codingPath());
            QList<Record> &records = parts[size_t(chunk)];
            records.reserve(end - begin);
            for (qsizetype i = begin; i < end; ++i) {
                JsonObjectReader element = part.object(i);
                Record record = read(element);
                if (part.failed()) {
                    failures[size_t(chunk)] = part.error();
                    return;
                }
                records.append(std::move(record));
            }
        });
        QList<Record> records;
        records.reserve(array.size());
        for (qsizetype chunk = 0; chunk < used; ++chunk) {
            if (const std::optional<DecodingError> &failure = failures[size_t(chunk)]) {
                reader.fail(*failure);
                return {};
            }
            records.append(std::move(parts[size_t(chunk)]));
        }
        return records;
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
