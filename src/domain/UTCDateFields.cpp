/*
 * Converts milliseconds since 1970 into fixed-width UTC calendar text through day arithmetic on a
 * year that starts in March.
 */
#include "domain/UTCDateFields.h"

namespace {

void putDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        // Writes exactly width digits from the right; higher digits of a larger value are dropped.
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

} // namespace

std::optional<std::array<char, 23>> utcDateTimeFields(qint64 milliseconds, char separator)
{
    constexpr qint64 kFirst = -62167219200000; // 0000-01-01 00:00:00.000, astronomical
    if (!hasFourDigitUTCYear(milliseconds))
        return std::nullopt;
    // The range check above keeps shifted and days non-negative, so / and % here act as floor
    // division and remainder.
    const qint64 shifted = milliseconds - kFirst;
    const qint64 dayNumber = shifted / 86'400'000; // days since 0000-01-01
    const qint64 inDay = shifted % 86'400'000;
    // Nets to 60 days back, January and February of leap year 0, so counting starts at 1 March.
    const qint64 days = dayNumber - 719'528 + 719'468; // days since 0000-03-01
    const qint64 era = days / 146'097;
    const qint64 dayOfEra = days - era * 146'097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Example, 1970-01-01 (0 ms): days 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear
    // 306, monthIndex 10, giving day 1, month 1, year 369 + 1600 + 1 = 1970.
    const qint64 monthIndex = (5 * dayOfYear + 2) / 153; // March is 0
    const int day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));

    std::array<char, 23> text{};
    char *out = text.data();
    putDigits(out, year, 4);
    out[4] = '-';
    putDigits(out + 5, month, 2);
    out[7] = '-';
    putDigits(out + 8, day, 2);
    out[10] = separator;
    putDigits(out + 11, int(inDay / 3'600'000), 2);
    out[13] = ':';
    putDigits(out + 14, int(inDay / 60'000 % 60), 2);
    out[16] = ':';
    putDigits(out + 17, int(inDay / 1'000 % 60), 2);
    out[19] = '.';
    putDigits(out + 20, int(inDay % 1'000), 3);
    return text;
}
