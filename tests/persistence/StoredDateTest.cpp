/*
 * Tests StoredDate, which writes an instant as 23-character UTC text such as "2024-03-05
 * 14:07:09.250". It reads that form back, along with looser ISO-like texts and numbers of seconds
 * since 1970. Parsing accepts a date alone or with hours and minutes, a space or 'T' separator,
 * and optional seconds. A fraction of any length from one digit is kept to milliseconds, and Z or
 * ±HH:MM offsets are converted to UTC. Every accepted instant must lie within years 1 to 9999 and
 * come back unchanged after being written and parsed again.
 */
#include "persistence/StoredDate.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

TEST(StoredDateTest, WritesTwentyThreeCharactersInUTC)
{
    EXPECT_EQ(StoredDate::text(utc(2024, 3, 5, 14, 7, 9, 250)), QStringLiteral("2024-03-05 14:07:09.250"));
    // The same instant given in another zone is written in UTC.
    const QDateTime berlin = utc(2024, 3, 5, 14, 7, 9, 250).toOffsetFromUtc(3600);
    // The same instant viewed at a one-hour offset is still written as 14:07 UTC.
    EXPECT_EQ(StoredDate::text(berlin), QStringLiteral("2024-03-05 14:07:09.250"));
    EXPECT_EQ(StoredDate::text(utc(1, 1, 1)), QStringLiteral("0001-01-01 00:00:00.000"));
}

TEST(StoredDateTest, ReadsTheStoredFormAndTheLooserForms)
{
    struct Case {
        const char *text;
        QDateTime expected;
    };
    // "+02:00" moves 14:07 back to 12:07 UTC, "-01:30" moves 00:30 forward to 02:00, and ".123999"
    // is cut to 123 ms; the "+00:01" and "-00:01" cases land exactly on the year bounds, showing
    // the range is checked after converting.
    const Case cases[] = {
        {"2024-03-05 14:07:09.250", utc(2024, 3, 5, 14, 7, 9, 250)},
        {"2024-03-05", utc(2024, 3, 5)},
        {"2024-03-05 14:07", utc(2024, 3, 5, 14, 7)},
        {"2024-03-05T14:07", utc(2024, 3, 5, 14, 7)},
        {"2024-03-05T14:07:09", utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05 14:07:09.2", utc(2024, 3, 5, 14, 7, 9, 200)},
        {"2024-03-05 14:07:09.25", utc(2024, 3, 5, 14, 7, 9, 250)},
        {"2024-03-05 14:07:09.123999", utc(2024, 3, 5, 14, 7, 9, 123)},
        {"2024-03-05T14:07:09.250Z", utc(2024, 3, 5, 14, 7, 9, 250)},
        {"2024-03-05 14:07Z", utc(2024, 3, 5, 14, 7)},
        {"2024-03-05T14:07:09+02:00", utc(2024, 3, 5, 12, 7, 9)},
        {"2024-03-05T00:30:00-01:30", utc(2024, 3, 5, 2, 0, 0)},
        {"0001-01-01", utc(1, 1, 1)},
        {"9999-12-31 23:59:59.999", utc(9999, 12, 31, 23, 59, 59, 999)},
        {"0001-01-01T00:01+00:01", utc(1, 1, 1)},
        {"9999-12-31T23:58:59.999-00:01", utc(9999, 12, 31, 23, 59, 59, 999)},
    };
    for (const Case &c : cases) {
        const auto parsed = StoredDate::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->timeSpec(), Qt::UTC) << c.text;
        // What is read, the writer gives in the stored form and the reader takes back.
        const QString stored = StoredDate::text(*parsed);
        // Whatever form was read, writing gives the fixed 23-character form, and parsing that
        // yields the same instant.
        EXPECT_EQ(stored.size(), 23) << c.text;
        EXPECT_EQ(StoredDate::parse(stored), parsed) << c.text;
    }
}

TEST(StoredDateTest, RefusesEverythingElse)
{
    // Refused are unpadded or two-digit-year dates, impossible dates and times, a bare hour, a
    // short seconds field, an empty fraction, offsets missing a colon or minutes, a zone on a date
    // alone, surrounding spaces, other separators, a time alone, and year zero.
    const char *const texts[] = {
        "",
        "yesterday",
        "2024-3-5",
        "24-03-05",
        "2024-02-30",
        "2024-13-01",
        "2024-03-05 25:00",
        "2024-03-05 14:60",
        "2024-03-05 14",
        "2024-03-05 14:07:9",
        "2024-03-05 14:07:09.",
        "2024-03-05 14:07.250",
        "2024-03-05 14:07:09+0200",
        "2024-03-05 14:07:09+02",
        "2024-03-05Z",
        "2024-03-05 14:07:09 ",
        " 2024-03-05",
        "2024-03-05x14:07",
        "14:07:09",
        "0000-12-31",
        // A zone that carries the instant out of the four-digit years.
        "0001-01-01 00:00:00+00:01",
        "0001-01-01T00:00+23:59",
        "9999-12-31T23:59:00-00:01",
        "9999-12-31 23:59:59.999-23:59",
    };
    for (const char *text : texts)
        EXPECT_FALSE(StoredDate::parse(QString::fromUtf8(text)).has_value()) << text;
}

TEST(StoredDateTest, ReadsNumbersAsSecondsSince1970)
{
    struct Case {
        std::variant<qint64, double> seconds;
        std::optional<QDateTime> expected;
    };
    // Integers and doubles are both read, with fractions giving milliseconds (1709647629.25 gives
    // 250 ms). -62135596800 is the first instant of year 1 and 253402300799 the last second of
    // 9999; one step past either end, huge values, infinities and NaN all give nullopt.
    const Case cases[] = {
        {qint64(0), utc(1970, 1, 1)},
        {1709647629.25, utc(2024, 3, 5, 14, 7, 9, 250)},
        {qint64(-62135596800), utc(1, 1, 1)},
        {-62135596800.0, utc(1, 1, 1)},
        {qint64(253402300799), utc(9999, 12, 31, 23, 59, 59)},
        {253402300799.999, utc(9999, 12, 31, 23, 59, 59, 999)},
        {qint64(-62135596801), std::nullopt},
        {-62135596800.001, std::nullopt},
        {qint64(253402300800), std::nullopt},
        {253402300799.9996, std::nullopt}, // rounds to the first millisecond of the year 10000
        {qint64(1'000'000'000'000), std::nullopt},
        {1e12, std::nullopt},
        {std::numeric_limits<qint64>::max(), std::nullopt},
        {std::numeric_limits<qint64>::min(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {1e300, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> read = std::visit([](auto s) { return StoredDate::fromEpochSeconds(s); }, c.seconds);
        const std::string shown = std::visit([](auto s) { return std::to_string(s); }, c.seconds);
        ASSERT_EQ(read, c.expected) << shown;
        if (read) {
            // Every instant read from a number also survives the write-then-parse round trip.
            EXPECT_EQ(StoredDate::parse(StoredDate::text(*read)), read) << shown;
        }
    }
}
