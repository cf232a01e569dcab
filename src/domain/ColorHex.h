#pragma once

#include <QColor>
#include <QString>

// Colour text: "#" and six hexadecimal digits (red, green, blue), the form
// the records hold and the database's CHECK constraint accepts.
struct ColorHex {
    ColorHex() = delete;

    // Exactly seven characters: "#" then six ASCII hexadecimal digits. Nothing
    // is trimmed or repaired first.
    static bool isValid(QStringView text);
    // The text with a-f upper-cased when valid, else the fallback exactly as passed.
    static QString normalized(const QString &text, const QString &fallback);
};

// The display colour of a colour text: opaque sRGB; an invalid text shows as
// the default project colour whatever the caller meant it for.
QColor colorFromHex(const QString &hex);
