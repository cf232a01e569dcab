/*
 * Checks the JSON reading and writing helpers. A JsonObjectReader keeps only its first failure,
 * with its kind and a coding path built from the reader's base path, and after that hands back
 * default values. Readers made from it for nested objects and arrays report into that same
 * failure. The file also covers optional getters, mapObjects, explicit DataCorrupted failures,
 * root-kind checks in parseObject and parseArray, and what JsonObjectWriter leaves out and how it
 * writes values.
 */
#include "domain/AppTheme.h"
#include "domain/JsonObjectReader.h"
#include "domain/JsonObjectWriter.h"
#include "domain/TimeEntry.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Dereferences the parse result without a check, so the text must be a valid JSON object.
QJsonObject parse(const char *json)
{
    return *JsonObjectReader::parseObject(QByteArray(json));
}

TEST(JsonObjectReaderTest, KeepsTheFirstFailureAndHandsBackDefaults)
{
    // "a" holds a number, so the first read fails with TypeMismatch at data.a. Later failures, the
    // missing key included, are not recorded, and each getter returns an empty string or 0.
    JsonObjectReader reader(parse(R"({"a": 1, "b": "text", "c": null})"), QStringLiteral("data"));
    EXPECT_EQ(reader.requiredString("a"), QString());
    EXPECT_EQ(reader.requiredString("b"), QString()); // readable, but a failure came first
    EXPECT_EQ(reader.requiredInt64("missing"), 0);
    ASSERT_TRUE(reader.error().has_value());
    EXPECT_EQ(reader.error()->kind, DecodingError::Kind::TypeMismatch);
    EXPECT_EQ(reader.error()->codingPath, QStringLiteral("data.a"));
    EXPECT_EQ(reader.error()->description(),
              QStringLiteral("The data couldn’t be read because it isn’t in the correct format."));
}

struct OptionalCase {
    const char *json;
    bool fails;
    std::optional<qint64> value;
};

TEST(JsonObjectReaderTest, OptionalGettersTakeAbsentAndNullAsNone)
{
    // Absent and null both give none without a failure. A number inside a string fails instead of
    // being converted.
    const OptionalCase cases[] = {
        {R"({})", false, std::nullopt},
        {R"({"n": null})", false, std::nullopt},
        {R"({"n": 7})", false, 7},
        {R"({"n": "7"})", true, std::nullopt},
    };
    for (const OptionalCase &c : cases) {
        JsonObjectReader reader(parse(c.json));
        EXPECT_EQ(reader.optionalInt64("n"), c.value) << c.json;
        EXPECT_EQ(reader.failed(), c.fails) << c.json;
    }
}

TEST(JsonObjectReaderTest, OptionalDateAndEnumeration)
{
    // Text without milliseconds still reads as a UTC date. Null gives none to optional getters,
    // while a required getter on a missing key fails with KeyNotFound.
    JsonObjectReader reader(parse(R"({"at": "2024-03-05T14:07:09Z", "theme": "dark", "none": null})"));
    EXPECT_EQ(reader.optionalDate("at"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(reader.optionalDate("none"), std::nullopt);
    EXPECT_EQ(reader.optionalEnum<AppTheme>("theme"), AppTheme::dark);
    EXPECT_EQ(reader.optionalEnum<AppTheme>("none"), std::nullopt);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.requiredDouble("missing"), 0.0);
    EXPECT_EQ(reader.error()->kind, DecodingError::Kind::KeyNotFound);
}

TEST(JsonObjectReaderTest, NestedReadersShareTheFailureAndNameTheirPath)
{
    JsonObjectReader top(parse(R"({"data": {"entries": [{"id": "1"}, {"id": "2"}, {"id": 3}]}})"));
    // data, entries and each entry reader come from top, and the third entry's numeric id fails.
    // The failure shows on top with the full path, and that read gives an empty string.
    JsonObjectReader data = top.requiredObject("data");
    JsonArrayReader entries = data.requiredArray("entries");
    ASSERT_EQ(entries.size(), 3);
    QStringList ids;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        JsonObjectReader entry = entries.object(i);
        ids.append(entry.requiredString("id"));
    }
    EXPECT_EQ(ids, (QStringList{"1", "2", ""}));
    ASSERT_TRUE(top.error().has_value());
    EXPECT_EQ(top.error()->codingPath, QStringLiteral("data.entries[2].id"));
    EXPECT_EQ(top.error()->kind, DecodingError::Kind::TypeMismatch);
}

TEST(JsonObjectReaderTest, MapObjectsReadsRecordsOrNothing)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'709'647'629'000, Qt::UTC);
    const TimeEntry entry{.id = "E1", .projectID = std::nullopt, .startedAt = std::nullopt, .endedAt = std::nullopt,
                          .durationSeconds = 60, .occurredAt = at, .createdAt = at, .updatedAt = at};
    // broken lacks the required billable member.
    QJsonObject broken = entry.toJson();
    broken.remove("billable");

    JsonArrayReader good(QJsonArray{entry.toJson(), entry.toJson()}, QStringLiteral("time_entries"));
    EXPECT_EQ(good.mapObjects(&TimeEntry::read), (QList<TimeEntry>{entry, entry}));
    EXPECT_FALSE(good.failed());

    // The second element fails first, so the whole list comes back empty and the error names
    // [1].billable. The null third element is never reported.
    JsonArrayReader bad(QJsonArray{entry.toJson(), broken, QJsonValue::Null}, QStringLiteral("time_entries"));
    EXPECT_TRUE(bad.mapObjects(&TimeEntry::read).isEmpty());
    ASSERT_TRUE(bad.error().has_value());
    EXPECT_EQ(bad.error()->codingPath, QStringLiteral("time_entries[1].billable"));
    EXPECT_EQ(bad.error()->kind, DecodingError::Kind::KeyNotFound);
}

TEST(JsonObjectReaderTest, ExplicitFailureIsDataCorruptedAtTheKey)
{
    JsonObjectReader reader(parse(R"({"email": "x"})"), QStringLiteral("user"));
    reader.failDataCorrupted("email", QStringLiteral("Not an address"));
    // Ignored, because a failure is already set.
    reader.failDataCorrupted("other", QStringLiteral("second"));
    EXPECT_EQ(*reader.error(), DecodingError::dataCorrupted(QStringLiteral("user.email"), QStringLiteral("Not an address")));
}

struct ParseCase {
    const char *json;
    bool wantObject;
    std::optional<DecodingError::Kind> failure;
};

TEST(JsonObjectReaderTest, ParsesDocumentsOfTheExpectedKind)
{
    // wantObject picks parseObject, otherwise parseArray. A valid document of the other root kind
    // fails with TypeMismatch; truncated, empty or non-JSON text fails with DataCorrupted.
    const ParseCase cases[] = {
        {R"({"a": 1})", true, std::nullopt},
        {R"([1, 2])", false, std::nullopt},
        {R"([1, 2])", true, DecodingError::Kind::TypeMismatch},
        {R"({"a": 1})", false, DecodingError::Kind::TypeMismatch},
        {R"({"a": )", true, DecodingError::Kind::DataCorrupted},
        {"", false, DecodingError::Kind::DataCorrupted},
        {"not json", true, DecodingError::Kind::DataCorrupted},
    };
    for (const ParseCase &c : cases) {
        const QByteArray json(c.json);
        const std::optional<DecodingError> error = c.wantObject
            ? (JsonObjectReader::parseObject(json) ? std::nullopt : std::optional(JsonObjectReader::parseObject(json).error()))
            : (JsonObjectReader::parseArray(json) ? std::nullopt : std::optional(JsonObjectReader::parseArray(json).error()));
        ASSERT_EQ(error.has_value(), c.failure.has_value()) << c.json;
        if (error) {
            EXPECT_EQ(error->kind, *c.failure) << c.json;
        }
    }
}

TEST(JsonObjectWriterTest, LeavesOutEmptyOptionalsAndWritesDatesAsText)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the expected text
    // checks that the integer is written without loss. The empty optional is left out and the
    // present one written as its value. The enumeration is written as its raw text, and the date
    // as UTC text with milliseconds.
    const QJsonObject object = JsonObjectWriter()
                                   .insert("text", QStringLiteral("t"))
                                   .insert("count", qint64(9'007'199'254'740'993))
                                   .insert("flag", false)
                                   .insert("at", QDateTime::fromMSecsSinceEpoch(250, Qt::UTC))
                                   .insert("theme", AppTheme::light)
                                   .insert("missing", std::optional<QString>())
                                   .insert("present", std::optional<qint64>(4))
                                   .object();
    // Members come out sorted by key in the compact text.
    EXPECT_EQ(QJsonDocument(object).toJson(QJsonDocument::Compact),
              QByteArray(R"({"at":"1970-01-01T00:00:00.250Z","count":9007199254740993,"flag":false,"present":4,"text":"t","theme":"light"})"));
}

} // namespace
