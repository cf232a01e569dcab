/*
 * Checks UTCDateCoding, which writes a QDateTime as fixed 24-character UTC text with milliseconds
 * and reads back a strict date-time that carries a zone. The reading table pairs each accepted
 * text with its UTC instant and each rejected one with nullopt. Every accepted result is written
 * again and read back, to check that both directions agree.
 */
#include "domain/UTCDateCoding.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
}

struct WriteCase {
    QDateTime date;
    const char *text;
};

TEST(UTCDateCodingTest, WritesUtcTextWithMilliseconds)
{
    // Offsets are turned into UTC before writing, years below 1000 are padded to four digits, and
    // an invalid date gives an empty string.
    const WriteCase cases[] = {
        {QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), "1970-01-01T00:00:00.000Z"},
        {utc(2024, 3, 5, 14, 7, 9, 250), "2024-03-05T14:07:09.250Z"},
        {utc(2024, 3, 5, 14, 7, 9, 250).toOffsetFromUtc(2 * 3600), "2024-03-05T14:07:09.250Z"},
        {utc(999, 12, 31, 23, 59, 59, 999), "0999-12-31T23:59:59.999Z"},
        {QDateTime(), ""},
    };
    for (const WriteCase &c : cases)
        EXPECT_EQ(UTCDateCoding::string(c.date), QLatin1String(c.text)) << c.text;
}

struct ReadCase {
    const char *text;
    std::optional<QDateTime> expected;
};

TEST(UTCDateCodingTest, ReadsOnlyInternetDateTimes)
{
    const QDateTime instant = utc(2024, 3, 5, 14, 7, 9, 250);
    // Accepted text needs an uppercase T, and either Z or a ±hh:mm offset with its colon. A
    // six-digit fraction is accepted but a ten-digit one is not. Extra digits are cut, so .250999
    // gives 250 rather than the 251 that rounding would give. The year range is checked after the
    // offset is applied: "0001-01-01T00:00:00+00:01" is 23:59 UTC on the last day of year 0, so it
    // is rejected.
    const ReadCase cases[] = {
        {"2024-03-05T14:07:09.250Z", instant},
        {"2024-03-05T14:07:09Z", utc(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05T16:07:09.250+02:00", instant},
        {"2024-03-05T09:07:09.250-05:00", instant},
        {"2024-03-05T14:07:09.2Z", utc(2024, 3, 5, 14, 7, 9, 200)},
        {"2024-03-05T14:07:09.250999Z", instant}, // digits past the millisecond are cut
        {"2024-02-29T00:00:00.000Z", utc(2024, 2, 29, 0, 0, 0)},
        {"", std::nullopt},
        {"2024-03-05", std::nullopt},
        {"14:07:09Z", std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-03-05T14:07:09.250", std::nullopt},  // no zone
        {"2024-03-05 14:07:09.250Z", std::nullopt}, // blank for T
        {"2024-03-05t14:07:09.250z", std::nullopt},
        {"2024-03-05T14:07:09.250+0200", std::nullopt},
        {"2024-03-05T14:07:09.Z", std::nullopt},
        {"2024-03-05T14:07:09.250Z ", std::nullopt},
        {" 2024-03-05T14:07:09.250Z", std::nullopt},
        {"2023-02-29T00:00:00.000Z", std::nullopt},
        {"2024-13-05T14:07:09.250Z", std::nullopt},
        {"2024-03-05T24:00:00.000Z", std::nullopt},
        {"2024-03-05T14:60:09.250Z", std::nullopt},
        {"2024-03-05T14:07:60.250Z", std::nullopt},
        {"0000-01-01T00:00:00.000Z", std::nullopt},
        {"2024-03-05T14:07:09.1234567890Z", std::nullopt},
        {"+2024-03-05T14:07:09.250Z", std::nullopt},
        // Only instants of the four-digit years, whatever the zone says.
        {"0001-01-01T00:00:00.000Z", utc(1, 1, 1, 0, 0, 0)},
        {"9999-12-31T23:59:59.999Z", utc(9999, 12, 31, 23, 59, 59, 999)},
        {"0001-01-01T00:01:00+00:01", utc(1, 1, 1, 0, 0, 0)},
        {"9999-12-31T23:58:59.999-00:01", utc(9999, 12, 31, 23, 59, 59, 999)},
        {"0001-01-01T00:00:00+00:01", std::nullopt},
        {"0001-01-01T00:00:00.000+23:59", std::nullopt},
        {"9999-12-31T23:59:00-00:01", std::nullopt},
        {"9999-12-31T23:59:59.999-23:59", std::nullopt},
    };
    for (const ReadCase &c : cases) {
        const std::optional<QDateTime> read = UTCDateCoding::date(QString::fromLatin1(c.text));
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(*read, *c.expected) << c.text;
            EXPECT_EQ(read->timeSpec(), Qt::UTC) << c.text;
            // What is read, the writer gives in the fixed form and the reader takes back.
            const QString written = UTCDateCoding::string(*read);
            // 24 characters is the "YYYY-MM-DDTHH:MM:SS.mmmZ" form, which every instant the reader
            // accepts fits into.
            EXPECT_EQ(written.size(), 24) << c.text;
            EXPECT_EQ(UTCDateCoding::date(written), read) << c.text;
        }
    }
    // Both a missing optional and an empty string read as no date.
    EXPECT_EQ(UTCDateCoding::date(std::optional<QString>()), std::nullopt);
    EXPECT_EQ(UTCDateCoding::date(QString()), std::nullopt);
}

TEST(UTCDateCodingTest, RoundTripKeepsTheMillisecond)
{
    // -86,400,001 ms is one day and one millisecond before the epoch, which checks that negative
    // values keep their millisecond. 1709647629250 is the 2024-03-05T14:07:09.250Z instant used
    // above.
    for (const qint64 msecs : {qint64(0), qint64(1), qint64(1709647629250), qint64(-86'400'001), qint64(253402300799999)}) {
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        EXPECT_EQ(UTCDateCoding::date(UTCDateCoding::string(date)), date) << msecs;
    }
}

} // namespace
