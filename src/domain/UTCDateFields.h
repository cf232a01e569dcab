#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

// An instant's UTC calendar fields as "yyyy-MM-dd" + separator + "HH:mm:ss.zzz"
// (23 characters), computed straight from the count of milliseconds since 1970
// (proleptic Gregorian, as Qt's) without a round trip through QDate and QTime.
// The JSON date text and the database's stored date differ only in the
// separator and the zone mark, and both are written for every row of an
// export or a merge, so they share this one fast writer.
// None outside the years 1 to 9999, which callers write through Qt instead.
std::optional<std::array<char, 23>> utcDateTimeFields(qint64 millisecondsSinceEpoch, char separator);
