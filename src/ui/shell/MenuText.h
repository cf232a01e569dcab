#pragma once

#include <QString>

// A data text as a menu or button title: "&" would otherwise mark the next
// letter as a mnemonic and disappear, so it is doubled to show as itself.
inline QString escapedMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
