#pragma once

#include <QByteArray>
#include <QJsonObject>

// The one writer of both backup documents. QJsonDocument sorts keys, but it
// leaves "/" unescaped and lays out whitespace its own way; the files this
// app has always written escape "/" and use this layout, so the text is
// produced here.
//
// Output: UTF-8, one member or element per line, indented two spaces per
// level, "key" : value, members of every object in ascending key order,
// "[]" and "{}" for empty containers.
class BackupJsonWriter {
public:
    static QByteArray write(const QJsonObject &document);
};
