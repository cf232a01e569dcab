#pragma once

#include "domain/RawValueEnum.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <type_traits>

// Builds one JSON object the way the records are written: dates as UTC date
// text, enumerations as their raw text, and an optional that holds nothing
// left out altogether (never written as null).
//
//   return JsonObjectWriter()
//       .insert("id", id)
//       .insert("archived_at", archivedAt)
//       .object();
class JsonObjectWriter {
public:
    JsonObjectWriter &insert(const QString &key, const QString &value);
    JsonObjectWriter &insert(const QString &key, qint64 value);
    JsonObjectWriter &insert(const QString &key, bool value);
    JsonObjectWriter &insert(const QString &key, const QDateTime &value);
    JsonObjectWriter &insert(const QString &key, const QJsonValue &value);
    JsonObjectWriter &insert(const QString &key, const QJsonObject &value);
    JsonObjectWriter &insert(const QString &key, const QJsonArray &value);

    template <RawValueEnum E>
    JsonObjectWriter &insert(const QString &key, E value)
    {
        return insert(key, rawValue(value));
    }

    template <typename T>
    JsonObjectWriter &insert(const QString &key, const std::optional<T> &value)
    {
        if (value)
            insert(key, *value);
        return *this;
    }

    // A string literal would otherwise convert to bool, and a plain int is
    // ambiguous: say QStringLiteral(...) or qint64(...).
    JsonObjectWriter &insert(const QString &key, const char *value) = delete;
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, qint64>)
    JsonObjectWriter &insert(const QString &key, T value) = delete;

    const QJsonObject &object() const { return m_object; }

private:
    QJsonObject m_object;
};
