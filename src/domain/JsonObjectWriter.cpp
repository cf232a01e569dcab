/*
 * Implements the fixed insert overloads of JsonObjectWriter: each stores one value under its key
 * in the object being built and returns the writer so calls chain; inserting a key already present
 * replaces its earlier value.
 */
#include "domain/JsonObjectWriter.h"

#include "domain/UTCDateCoding.h"

JsonObjectWriter &JsonObjectWriter::insert(const QString &key, const QString &value)
{
    m_object.insert(key, value);
    return *this;
}

JsonObjectWriter &JsonObjectWriter::insert(const QString &key, qint64 value)
{
    m_object.insert(key, QJsonValue(value));
    return *this;
}

JsonObjectWriter &JsonObjectWriter::insert(const QString &key, bool value)
{
    m_object.insert(key, value);
    return *this;
}

JsonObjectWriter &JsonObjectWriter::insert(const QString &key, const QDateTime &value)
{
    // The date goes in as the text UTCDateCoding::string gives, not as a JSON number.
    m_object.insert(key, UTCDateCoding::string(value));
    return *this;
}

JsonObjectWriter &JsonObjectWriter::insert(const QString &key, const QJsonValue &value)
{
    m_object.insert(key, value);
    return *this;
}

JsonObjectWriter &JsonObjectWriter::insert(const QString &key, const QJsonObject &value)
{
    m_object.insert(key, value);
    return *this;
}

JsonObjectWriter &JsonObjectWriter::insert(const QString &key, const QJsonArray &value)
{
    m_object.insert(key, value);
    return *this;
}
