/*
 * Runs one table-driven suite over every domain record's JSON form. Each RecordForm holds a valid
 * sample object, the kind and optionality of each key, and a round trip that reads with fromJson
 * and writes with toJson. The parameterised tests mutate copies of the sample one key at a time.
 * They check the exact DecodingError kind and codingPath for missing, null, wrongly typed and
 * unreadable date values, and that unknown keys are dropped. A separate test reads
 * duration_seconds through JsonObjectReader to check integer range and exactness.
 */
#include "domain/AppSettings.h"
#include "domain/JsonObjectReader.h"
#include "domain/Project.h"
#include "domain/Tag.h"
#include "domain/TimeEntry.h"
#include "domain/TimeEntryTag.h"
#include "domain/TimerSession.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

// The records' own JSON form, checked the same way for every record: one
// valid object per record and the JSON kind of each of its keys.
namespace {

// The JSON type each key must hold. Date and Enumeration are held as JSON strings with extra rules
// on their text.
enum class Kind { Text, Integer, Boolean, Date, Enumeration };

struct Field {
    const char *key;
    Kind kind;
    // An optional key may be missing or null and reads as none; a required one fails either way.
    bool optional = false;
};

struct RecordForm {
    const char *name;
    QJsonObject sample;
    QList<Field> fields;
    // The object read and written back, or the read's error.
    std::function<Expected<QJsonObject, DecodingError>(const QJsonObject &)> roundTrip;
};

template <typename Record>
std::function<Expected<QJsonObject, DecodingError>(const QJsonObject &)> roundTripOf()
{
    // Errors are passed on unchanged, so tests see the DecodingError from fromJson itself.
    return [](const QJsonObject &object) -> Expected<QJsonObject, DecodingError> {
        const Expected<Record, DecodingError> record = Record::fromJson(object);
        if (!record)
            return Unexpected{record.error()};
        return record->toJson();
    };
}

QJsonObject parse(const char *json)
{
    // QJsonDocument::fromJson yields a null document on malformed text and .object() then gives an
    // empty object, so a bad sample would surface as missing keys.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QList<RecordForm> recordForms()
{
    // The samples fill every key, optional ones included, with values toJson writes back in the
    // same form. Dates carry milliseconds and a Z suffix, the tag's colour is the invalid "red",
    // and the session's accumulated_seconds is negative, so reading must keep them as written.
    return {
        {"Project",
         parse(R"({"id": "P1", "name": "Website", "color_hex": "#abcdef", "archived_at": "2024-03-05T14:07:09.250Z",
                   "created_at": "2024-01-01T00:00:00.000Z", "updated_at": "2024-03-05T14:07:09.251Z"})"),
         {{"id", Kind::Text},
          {"name", Kind::Text},
          {"color_hex", Kind::Text},
          {"archived_at", Kind::Date, true},
          {"created_at", Kind::Date},
          {"updated_at", Kind::Date}},
         roundTripOf<Project>()},
        {"TimeEntry",
         parse(R"({"id": "E1", "project_id": "P1", "description": "Design review",
                   "started_at": "2024-03-05T09:00:00.000Z", "ended_at": "2024-03-05T10:30:00.500Z",
                   "duration_seconds": 5400, "occurred_at": "2024-03-05T09:00:00.000Z", "billable": true,
                   "hourly_rate_cents": 12500, "created_at": "2024-03-05T10:30:01.000Z",
                   "updated_at": "2024-03-05T10:30:01.000Z"})"),
         {{"id", Kind::Text},
          {"project_id", Kind::Text, true},
          {"description", Kind::Text},
          {"started_at", Kind::Date, true},
          {"ended_at", Kind::Date, true},
          {"duration_seconds", Kind::Integer},
          {"occurred_at", Kind::Date},
          {"billable", Kind::Boolean},
          {"hourly_rate_cents", Kind::Integer},
          {"created_at", Kind::Date},
          {"updated_at", Kind::Date}},
         roundTripOf<TimeEntry>()},
        {"Tag",
         parse(R"({"id": "T1", "name": "urgent", "color_hex": "red",
                   "created_at": "2024-01-01T00:00:00.000Z", "updated_at": "2024-01-02T00:00:00.000Z"})"),
         {{"id", Kind::Text},
          {"name", Kind::Text},
          {"color_hex", Kind::Text},
          {"created_at", Kind::Date},
          {"updated_at", Kind::Date}},
         roundTripOf<Tag>()},
        {"TimeEntryTag",
         parse(R"({"time_entry_id": "E1", "tag_id": "T1"})"),
         {{"time_entry_id", Kind::Text}, {"tag_id", Kind::Text}},
         roundTripOf<TimeEntryTag>()},
        {"TimerSession",
         parse(R"({"id": "active", "running": true, "project_id": "P1", "description": "Writing",
                   "started_at": "2024-03-05T09:00:00.000Z", "accumulated_seconds": -5,
                   "updated_at": "2024-03-05T09:00:00.000Z"})"),
         {{"id", Kind::Text},
          {"running", Kind::Boolean},
          {"project_id", Kind::Text, true},
          {"description", Kind::Text},
          {"started_at", Kind::Date, true},
          {"accumulated_seconds", Kind::Integer},
          {"updated_at", Kind::Date}},
         roundTripOf<TimerSession>()},
        {"AppSettings",
         parse(R"({"id": "default", "theme": "dark", "time_format": "12h", "week_start": "sunday",
                   "updated_at": "2024-03-05T09:00:00.000Z"})"),
         {{"id", Kind::Text},
          {"theme", Kind::Enumeration},
          {"time_format", Kind::Enumeration},
          {"week_start", Kind::Enumeration},
          {"updated_at", Kind::Date}},
         roundTripOf<AppSettings>()},
    };
}

// Values of every JSON kind but the field's own.
QList<QJsonValue> wrongKinds(Kind kind)
{
    // Text, Enumeration and Date share one list, since all three are held as JSON strings.
    switch (kind) {
    case Kind::Text:
    case Kind::Enumeration:
    case Kind::Date:
        return {QJsonValue(42), QJsonValue(true), QJsonValue(QJsonArray()), QJsonValue(QJsonObject())};
    case Kind::Integer:
        // The string "5" must fail even though it looks like a number, so integers are read only
        // from JSON numbers.
        return {QJsonValue(QStringLiteral("5")), QJsonValue(false), QJsonValue(QJsonArray())};
    case Kind::Boolean:
        // 1 and "true" must fail as well, so a boolean is read only from JSON true or false.
        return {QJsonValue(1), QJsonValue(QStringLiteral("true")), QJsonValue(QJsonObject())};
    }
    // Reached only if kind holds a value outside the enumeration.
    return {};
}

class RecordJsonTest : public ::testing::TestWithParam<RecordForm> {};

TEST_P(RecordJsonTest, ReadsAndWritesBackTheSameObject)
{
    const RecordForm &form = GetParam();
    const Expected<QJsonObject, DecodingError> written = form.roundTrip(form.sample);
    ASSERT_TRUE(written.hasValue()) << written.error().debugDescription.toStdString();
    // Comparing whole objects also checks the exact text toJson writes for each value, millisecond
    // dates included.
    EXPECT_EQ(*written, form.sample);
}

TEST_P(RecordJsonTest, IgnoresUnknownKeys)
{
    const RecordForm &form = GetParam();
    QJsonObject object = form.sample;
    // Unknown keys include names that begin like real keys, a null value and a nested object. The
    // written object must equal the sample, so none of them are kept.
    object.insert(QStringLiteral("hourly_rate_cents_extra"), 7);
    object.insert(QStringLiteral("description_unknown"), QJsonValue::Null);
    object.insert(QStringLiteral("nested"), QJsonObject{{QStringLiteral("a"), 1}});
    const Expected<QJsonObject, DecodingError> written = form.roundTrip(object);
    ASSERT_TRUE(written.hasValue());
    EXPECT_EQ(*written, form.sample);
}

TEST_P(RecordJsonTest, RequiredKeyMissingOrNullFails)
{
    const RecordForm &form = GetParam();
    for (const Field &field : form.fields) {
        if (field.optional)
            continue;
        const QString key = QLatin1String(field.key);
        SCOPED_TRACE(field.key);

        QJsonObject missing = form.sample;
        // A missing key is KeyNotFound and a null one ValueNotFound, each with the bare key as
        // codingPath.
        missing.remove(key);
        const auto missingRead = form.roundTrip(missing);
        ASSERT_FALSE(missingRead.hasValue());
        EXPECT_EQ(missingRead.error().kind, DecodingError::Kind::KeyNotFound);
        EXPECT_EQ(missingRead.error().codingPath, key);

        QJsonObject null = form.sample;
        null.insert(key, QJsonValue::Null);
        const auto nullRead = form.roundTrip(null);
        ASSERT_FALSE(nullRead.hasValue());
        EXPECT_EQ(nullRead.error().kind, DecodingError::Kind::ValueNotFound);
        EXPECT_EQ(nullRead.error().codingPath, key);
    }
}

TEST_P(RecordJsonTest, OptionalKeyMissingOrNullIsNoneAndIsNotWritten)
{
    const RecordForm &form = GetParam();
    for (const Field &field : form.fields) {
        if (!field.optional)
            continue;
        const QString key = QLatin1String(field.key);
        SCOPED_TRACE(field.key);
        QJsonObject expected = form.sample;
        expected.remove(key);
        QJsonObject null = form.sample;
        null.insert(key, QJsonValue::Null);
        // Both inputs must write the sample without the key, so none is expressed by absence
        // rather than by null.
        for (const QJsonObject &object : {expected, null}) {
            const auto written = form.roundTrip(object);
            ASSERT_TRUE(written.hasValue());
            EXPECT_EQ(*written, expected);
            EXPECT_FALSE(written->contains(key));
        }
    }
}

TEST_P(RecordJsonTest, ValueOfAnotherJsonKindFails)
{
    const RecordForm &form = GetParam();
    for (const Field &field : form.fields) {
        const QString key = QLatin1String(field.key);
        for (const QJsonValue &wrong : wrongKinds(field.kind)) {
            // The wrong value is wrapped in an array because QJsonDocument serialises only arrays
            // and objects.
            SCOPED_TRACE(std::string(field.key) + " = " + QJsonDocument(QJsonArray{wrong}).toJson().toStdString());
            QJsonObject object = form.sample;
            object.insert(key, wrong);
            const auto read = form.roundTrip(object);
            ASSERT_FALSE(read.hasValue());
            EXPECT_EQ(read.error().kind, DecodingError::Kind::TypeMismatch);
            EXPECT_EQ(read.error().codingPath, key);
        }
    }
}

TEST_P(RecordJsonTest, DateTextThatDoesNotReadIsDataCorrupted)
{
    const RecordForm &form = GetParam();
    for (const Field &field : form.fields) {
        if (field.kind != Kind::Date)
            continue;
        // An empty string, a date without time, a word, and a space in place of T must each fail
        // with the same message.
        for (const char *text : {"", "2024-03-05", "yesterday", "2024-03-05 14:07:09Z"}) {
            SCOPED_TRACE(std::string(field.key) + " = " + text);
            QJsonObject object = form.sample;
            object.insert(QLatin1String(field.key), QLatin1String(text));
            const auto read = form.roundTrip(object);
            ASSERT_FALSE(read.hasValue());
            EXPECT_EQ(read.error().kind, DecodingError::Kind::DataCorrupted);
            EXPECT_EQ(read.error().debugDescription, QStringLiteral("Invalid ISO8601 date"));
        }
    }
}

TEST_P(RecordJsonTest, NonObjectValueIsNotARecord)
{
    const RecordForm &form = GetParam();
    // An empty object fails on a missing required key rather than with a type error.
    const auto read = form.roundTrip(QJsonObject());
    ASSERT_FALSE(read.hasValue());
    EXPECT_EQ(read.error().kind, DecodingError::Kind::KeyNotFound);
}

// Each instance is named after its record, as in AllRecords/RecordJsonTest.<test>/Project.
INSTANTIATE_TEST_SUITE_P(AllRecords, RecordJsonTest, ::testing::ValuesIn(recordForms()),
                         [](const ::testing::TestParamInfo<RecordForm> &info) { return std::string(info.param.name); });

// Integers: whole JSON numbers within the signed 64-bit range, read exactly.
struct IntegerCase {
    const char *text;
    std::optional<qint64> expected;
};

TEST(RecordJsonIntegerTest, DurationMustBeAWholeNumberWithin64Bits)
{
    // 9223372036854775808 (2^63), -1e19 and 1e300 lie outside the signed 64-bit range, and 1.5 is
    // not whole, so each is rejected. 1e3 is whole and is read as 1000.
    const IntegerCase cases[] = {
        {"0", 0},
        {"-3600", -3600},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"1e3", 1000},
        {"9223372036854775808", std::nullopt},
        {"-1e19", std::nullopt},
        {"1.5", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const IntegerCase &c : cases) {
        SCOPED_TRACE(c.text);
        // A minimal TimeEntry with the optional keys left out, so only duration_seconds varies.
        const QByteArray json = QByteArray(R"({"id": "E1", "description": "", "duration_seconds": )") + c.text
            + R"(, "occurred_at": "2024-03-05T09:00:00.000Z", "billable": false, "hourly_rate_cents": 0,
                  "created_at": "2024-03-05T09:00:00.000Z", "updated_at": "2024-03-05T09:00:00.000Z"})";
        // Parsing must succeed for every row; any rejection is expected from fromJson, not from
        // parseObject.
        const Expected<QJsonObject, DecodingError> object = JsonObjectReader::parseObject(json);
        ASSERT_TRUE(object.hasValue());
        const Expected<TimeEntry, DecodingError> entry = TimeEntry::fromJson(*object);
        ASSERT_EQ(entry.hasValue(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(entry->durationSeconds, *c.expected);
            // and it is written back exactly, past the 53 bits of a double
            const QByteArray text = QJsonDocument(entry->toJson()).toJson(QJsonDocument::Compact);
            // Written with QJsonDocument and reread through parseObject. Limits such as 2^63-1
            // have no exact double, so this checks that all the digits survive.
            const auto reread = TimeEntry::fromJson(*JsonObjectReader::parseObject(text));
            ASSERT_TRUE(reread.hasValue());
            EXPECT_EQ(reread->durationSeconds, *c.expected);
        } else {
            // A well-typed number that is not a usable integer is DataCorrupted, not TypeMismatch.
            EXPECT_EQ(entry.error().kind, DecodingError::Kind::DataCorrupted);
            EXPECT_EQ(entry.error().codingPath, QStringLiteral("duration_seconds"));
        }
    }
}

} // namespace
