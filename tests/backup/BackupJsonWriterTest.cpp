/*
 * Tests the writer that turns a QJsonObject into backup text in one fixed layout: two-space
 * indents, a space on each side of the colon, keys sorted at every level, one array element per
 * line, empty containers kept on one line, slashes escaped, non-ASCII left as UTF-8 and 64-bit
 * integers written exactly. It also checks that the output parses back to the same object and that
 * a long array keeps its order.
 */
#include "backup/BackupJsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct WriterCase {
    const char *name;
    QJsonObject document;
    const char *expected;
};

TEST(BackupJsonWriterTest, WritesTheHouseLayout)
{
    // No expected text ends in a newline after the closing brace, and the empty object is written
    // as two characters.
    const WriterCase cases[] = {
        {"empty object", QJsonObject{}, "{}"},
        {"keys sorted at every level",
         QJsonObject{{"b", 1}, {"a", QJsonObject{{"z", true}, {"y", false}}}},
         "{\n  \"a\" : {\n    \"y\" : false,\n    \"z\" : true\n  },\n  \"b\" : 1\n}"},
        {"empty containers", QJsonObject{{"list", QJsonArray{}}, {"map", QJsonObject{}}},
         "{\n  \"list\" : [],\n  \"map\" : {}\n}"},
        {"array elements one per line", QJsonObject{{"list", QJsonArray{1, "x"}}},
         "{\n  \"list\" : [\n    1,\n    \"x\"\n  ]\n}"},
        {"slash escaped", QJsonObject{{"url/key", "a/b"}}, "{\n  \"url\\/key\" : \"a\\/b\"\n}"},
        {"required escapes", QJsonObject{{"t", QStringLiteral("q\"b\\n\nt\tc\x01")}},
         "{\n  \"t\" : \"q\\\"b\\\\n\\nt\\tc\\u0001\"\n}"},
        {"non-ASCII unescaped", QJsonObject{{"t", QStringLiteral("Café ☕")}},
         "{\n  \"t\" : \"Café ☕\"\n}"},
        {"64-bit integers exact",
         QJsonObject{{"max", qint64(std::numeric_limits<qint64>::max())},
                     {"min", qint64(std::numeric_limits<qint64>::min())}},
         "{\n  \"max\" : 9223372036854775807,\n  \"min\" : -9223372036854775808\n}"},
    };
    for (const WriterCase &c : cases) {
        EXPECT_EQ(BackupJsonWriter::write(c.document), QByteArray(c.expected)) << c.name;
    }
}

TEST(BackupJsonWriterTest, OutputParsesBackToTheSameObject)
{
    const QJsonObject document{
        {"text", QStringLiteral("a/b \"c\" \\ \u2028 😀")},
        {"nested", QJsonArray{QJsonObject{{"k", 3}}, QJsonArray{}, false}},
        {"number", qint64(1) << 60},
    };
    QJsonParseError error{};
    // Reading the text back with Qt's own parser shows that the escaped slash, quote, backslash,
    // U+2028 and a character beyond the Basic Multilingual Plane all survive.
    const QJsonDocument parsed = QJsonDocument::fromJson(BackupJsonWriter::write(document), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(parsed.object(), document);
    // The number is read back as an integer as well, not only through object equality.
    EXPECT_EQ(parsed.object().value("number").toInteger(), qint64(1) << 60);
}

TEST(BackupJsonWriterTest, LongArraysKeepTheirOrder)
{
    // Long enough to be written in several chunks.
    QJsonArray numbers;
    QByteArray expected = "{\n  \"list\" : [\n";
    // 50,000 elements, each on its own line with a comma after it, except the last.
    const int count = 50'000;
    for (int i = 0; i < count; ++i) {
        numbers.append(i);
        expected += "    " + QByteArray::number(i) + (i + 1 < count ? ",\n" : "\n");
    }
    expected += "  ]\n}";
    EXPECT_EQ(BackupJsonWriter::write(QJsonObject{{"list", numbers}}), expected);
}

} // namespace
