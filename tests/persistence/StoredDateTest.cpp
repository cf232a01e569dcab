#include "persistence/StoredDate.h"

#include "PersistenceTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

TEST(StoredDateTest, WritesTwentyThreeCharactersInUTC)
{
    EXPECT_EQ(StoredDate::text(utc(2024, 3, 5, 14, 7, 9, 250)), QStringLiteral("2024-03-05 14:07:09.250"));
    // The same instant given in another zone is written in UTC.
    const QDateTime berlin = utc(2024, 3, 5, 14, 7, 9, 250).toOffsetFromUtc(3600);
    EXPECT_EQ(StoredDate::text(berlin), QStringLiteral("2024-03-05 14:07:09.250"));
    EXPECT_EQ(StoredDate::text(utc(1, 1, 1)), QStringLiteral("0001-01-01 00:00:00.000"));
}

TEST(StoredDateTest, ReadsTheStoredFormAndTheLooserForms)
{
    struct Case {
        const char *text;
        QDateTime expected;
    };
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
    };
    for (const Case &c : cases) {
        const auto parsed = StoredDate::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->timeSpec(), Qt::UTC) << c.text;
    }
}

TEST(StoredDateTest, RefusesEverythingElse)
{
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
    };
    for (const char *text : texts)
        EXPECT_FALSE(StoredDate::parse(QString::fromUtf8(text)).has_value()) << text;
}

TEST(StoredDateTest, ReadsNumbersAsSecondsSince1970)
{
    EXPECT_EQ(StoredDate::fromEpochSeconds(qint64(0)), utc(1970, 1, 1));
    EXPECT_EQ(StoredDate::fromEpochSeconds(1709647629.25), utc(2024, 3, 5, 14, 7, 9, 250));
    EXPECT_FALSE(StoredDate::fromEpochSeconds(std::numeric_limits<qint64>::max()).has_value());
    EXPECT_FALSE(StoredDate::fromEpochSeconds(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(StoredDate::fromEpochSeconds(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE(StoredDate::fromEpochSeconds(1e300).has_value());
}
