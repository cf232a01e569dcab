#include "domain/ColorHex.h"

#include "domain/HourvaneDefaults.h"

namespace {

bool isAsciiHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

bool ColorHex::isValid(QStringView text)
{
    if (text.size() != 7 || text[0] != QLatin1Char('#'))
        return false;
    for (qsizetype i = 1; i < 7; ++i) {
        if (!isAsciiHexDigit(text[i]))
            return false;
    }
    return true;
}

QString ColorHex::normalized(const QString &text, const QString &fallback)
{
    if (!isValid(text))
        return fallback;
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() >= u'a' && c.unicode() <= u'f')
            c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    }
    return result;
}

QColor colorFromHex(const QString &hex)
{
    const QString normalized = ColorHex::normalized(hex, HourvaneDefaults::projectColor);
    // Both the normalised text and the fallback are valid, so this always reads.
    const uint value = QStringView(normalized).mid(1).toUInt(nullptr, 16);
    // 8-bit components are exact in QColor (x/255 is stored as x*257/65535),
    // so this is the same colour as fractions computed in double precision.
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), 255);
}
