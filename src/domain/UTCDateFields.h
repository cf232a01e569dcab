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

// The instants whose UTC year has four digits, 0001-01-01 00:00:00.000 up to
// and including 9999-12-31 23:59:59.999, in milliseconds since 1970. The
// fixed-width texts hold no other, so a reader that took one would hand its
// writer an instant that no reader takes back.
inline constexpr qint64 kFirstFourDigitYearMilliseconds = -62'135'596'800'000;
inline constexpr qint64 kEndOfFourDigitYearsMilliseconds = 253'402'300'800'000; // the first instant after

constexpr bool hasFourDigitUTCYear(qint64 millisecondsSinceEpoch)
{
    return millisecondsSinceEpoch >= kFirstFourDigitYearMilliseconds
        && millisecondsSinceEpoch < kEndOfFourDigitYearsMilliseconds;
}
