/*
 * Checks that TimeEntriesReply's two readers agree with a reference path that decodes the envelope
 * generically and converts each APIEntry with domain(). decode must give exactly the reference's
 * result for every body, whether that result is a value or an error. read returns an optional, and
 * the tests check which bodies it accepts; wherever it accepts one, its entries must equal the
 * reference's. The bodies are built by entry(), entryWith() and reply(), and the last test changes
 * one byte at a time to check that read never accepts a body the reference reads differently.
 */
#include "ApiTestSupport.h"

#include "api/ServiceObjects.h"
#include "api/TimeEntriesReply.h"

#include <gtest/gtest.h>

namespace {

// What the general decoder, through a JSON document, makes of a reply.
Expected<QList<TimeEntry>, DecodingError> throughDocument(const QByteArray &body)
{
    // A failure from the general decoder is passed on unchanged, so comparing this with
    // TimeEntriesReply::decode also compares error values.
    Expected<EntriesPayload, DecodingError> payload = decodeEnvelope<EntriesPayload>(body);
    if (!payload.hasValue())
        return Unexpected{payload.error()};
    QList<TimeEntry> entries;
    // Entries are converted in the order the reply gives them, and the equality checks below
    // depend on that order.
    for (const APIEntry &entry : payload.value().timeEntries)
        entries.append(entry.domain());
    return entries;
}

// Renders a result for failure output: either "error: " plus the description, or the count
// followed by id/description pairs, e.g. "1 entries: 12/Write" for the default entry.
std::string shown(const Expected<QList<TimeEntry>, DecodingError> &result)
{
    if (!result.hasValue())
        return "error: " + result.error().description().toStdString();
    std::string text = std::to_string(result.value().size()) + " entries:";
    for (const TimeEntry &entry : result.value())
        text += " " + entry.id.toStdString() + "/" + entry.description.toStdString();
    return text;
}

// A complete tag object spliced into the default entry. Tests make malformed tags by replacing
// text inside this exact string, so those replace calls must match it byte for byte.
const char *const tag = R"({"id":4,"name":"deep work","color":"#64748B","created_at":"2026-03-05T14:07:09.250Z","updated_at":"2026-03-05T14:07:09.250Z"})";

// One entry with `members` in place of the usual ones where given.
QByteArray entry(const QByteArray &members = {})
{
    // A null QByteArray, which is the default argument, selects the full sample entry. Any
    // non-null argument, even an empty one, is wrapped in braces as it stands.
    if (!members.isNull())
        return "{" + members + "}";
    // Every member is filled in, including project_id and one tag. updated_at differs from the
    // other dates, so a test can replace that date alone.
    return QByteArray(R"({"id":12,"description":"Write","billable":true,"tags":[)") + tag
        + R"(],"duration_seconds":1800,"hourly_rate_cents":9000,"occurred_at":"2026-03-05T14:07:09.250Z",)"
          R"("project_id":3,"created_at":"2026-03-05T14:07:09.250Z","updated_at":"2026-03-06T08:00:00Z"})";
}

// Wraps comma-separated entry texts in the data/time_entries envelope. An empty argument gives an
// empty list, and a trailing comma in the argument leaves the JSON malformed.
QByteArray reply(const QByteArray &entries)
{
    return R"({"data":{"time_entries":[)" + entries + "]}}";
}

// Members shared by every entryWith entry. It leaves out id, description and project_id so that
// each case states those itself. It ends without a comma, which entryWith adds.
const QByteArray plainMembers = R"("billable":false,"tags":[],"duration_seconds":60,"hourly_rate_cents":0,)"
                                R"("occurred_at":"2026-03-05T14:07:09.250Z","created_at":"2026-03-05T14:07:09.250Z",)"
                                R"("updated_at":"2026-03-05T14:07:09.250Z")";

// The case's own members come after the plain ones, so a repeated key or a missing id appears
// behind otherwise valid members.
QByteArray entryWith(const QByteArray &more)
{
    return entry(plainMembers + "," + more);
}

// Each case states only whether read should accept the body; decode is compared with the reference
// in every case. A false flag only means read must hand the body back. Its results are compared
// only where it accepts.
TEST(TimeEntriesReplyTest, GivesWhatTheGeneralDecoderGivesAndTakesOnlyWhatItIsSureOf)
{
    struct Case {
        const char *name;
        QByteArray body;
        bool read;
    };
    // Re-serialising through QJsonDocument gives the same two entries with newlines and
    // indentation, so read must skip whitespace between tokens.
    const QByteArray pretty = QJsonDocument::fromJson(reply(entry() + "," + entry())).toJson(QJsonDocument::Indented);
    // The cases run from valid layouts and unusual but valid values to malformed input, ending
    // with a 100-level nested array inside a member that is skipped.
    const Case cases[] = {
        {"one entry", reply(entry()), true},
        {"no entries", reply(""), true},
        {"indented", pretty, true},
        {"no project, null project", reply(entryWith(R"("id":1,"description":"")") + ","
                                           + entryWith(R"("id":2,"description":"x","project_id":null)")),
         true},
        {"negative and zero numbers", reply(entryWith(R"("id":-7,"description":"x","project_id":0)")), true},
        {"members of other keys at every level",
         R"({"meta":{"a":[1,-2.5,true,false,null,{"b":"c"}],"d":"\u00e9"},"data":{"page":1,"time_entries":[)"
             + entryWith(R"("id":1,"description":"x","extra":{"x":[[]]},"n":0.125)") + "]},\"z\":[]}",
         true},
        {"non-ASCII text and escapes",
         reply(entryWith(R"("id":1,"description":"Caf\u00e9 \"Zoë\" \ud83d\ude00\n\/ ☕")")), true},
        {"an escape inside a date", reply(entryWith(R"("id":1,"description":"x","project_id":null)").replace("2026-03-05T14", "2026\\u002d03-05T14")), true},
        {"a whole number written with a fraction", reply(entryWith(R"("id":5.0,"description":"x")")), false},
        {"a whole number with an exponent", reply(entryWith(R"("id":1e2,"description":"x")")), false},
        {"nineteen digits", reply(entryWith(R"("id":1234567890123456789,"description":"x")")), false},
        {"too large a number", reply(entryWith(R"("id":12345678901234567890123,"description":"x")")), false},
        {"a leading zero", reply(entryWith(R"("id":012,"description":"x")")), false},
        {"a key given twice", reply(entryWith(R"("id":1,"description":"x","description":"y")")), false},
        {"an escaped key", reply(entryWith(R"("\u0069d":1,"description":"x")")), false},
        {"a required member missing", reply(entryWith(R"("description":"x")")), false},
        {"a required member null", reply(entryWith(R"("id":1,"description":null)")), false},
        {"a member of another kind", reply(entryWith(R"("id":"1","description":"x")")), false},
        {"a date that is no date", reply(entry().replace("2026-03-06T08:00:00Z", "yesterday")), false},
        {"a tag without its name", reply(entry().replace(R"("name":"deep work",)", "")), false},
        {"a tag that is no object", reply(entry().replace(QByteArray(tag), "4")), false},
        {"an entry that is no object", reply("12"), false},
        {"no entries member", R"({"data":{}})", false},
        {"no data", R"({"time_entries":[]})", false},
        {"entries that are no list", R"({"data":{"time_entries":{}}})", false},
        {"a trailing comma", reply(entry() + ","), false},
        {"text after the reply", reply(entry()) + "x", false},
        {"a byte-order mark", "\xEF\xBB\xBF" + reply(entry()), false},
        {"not JSON", "<html>", false},
        {"empty", "", false},
        {"a list at the top", "[]", false},
        {"broken UTF-8", reply(entryWith("\"id\":1,\"description\":\"\xC3\x28\"")), false},
        {"a lone surrogate", reply(entryWith(R"("id":1,"description":"\ud800")")), false},
        {"a control character", reply(entryWith("\"id\":1,\"description\":\"a\tb\"")), false},
        {"nested too deep to skip", reply(entryWith(R"("id":1,"description":"x","deep":)" + QByteArray(100, '[') + QByteArray(100, ']'))), false},
    };
    for (const Case &c : cases) {
        // Labels any failure in this iteration with the case name.
        SCOPED_TRACE(c.name);
        const Expected<QList<TimeEntry>, DecodingError> expected = throughDocument(c.body);
        const Expected<QList<TimeEntry>, DecodingError> decoded = TimeEntriesReply::decode(c.body);
        // On a mismatch, both results are printed through shown() to make the difference visible.
        EXPECT_EQ(decoded, expected) << shown(decoded) << " / " << shown(expected);
        const std::optional<QList<TimeEntry>> read = TimeEntriesReply::read(c.body);
        // Checked exactly, so read must accept the true cases as well as decline the false ones.
        EXPECT_EQ(read.has_value(), c.read);
        if (read) {
            // If read accepts a body the reference rejects, the test fails here before
            // expected.value() is reached.
            ASSERT_TRUE(expected.hasValue());
            EXPECT_EQ(*read, expected.value());
        }
    }
}

// Each value stands in a member that is read and in members that are skipped:
// the pass reads or checks it exactly as Qt's parser does, or gives the reply
// up, and never computes what could overflow.
TEST(TimeEntriesReplyTest, TakesNumbersAndTextsOnlyAsQtReadsThem)
{
    struct Case {
        const char *name;
        QByteArray value;
        bool read;
    };
    // Per the flags, read accepts numbers of up to eighteen digits. It declines every
    // nineteen-digit or longer value, leading zeros, out-of-range exponents and malformed numbers.
    const Case numbers[] = {
        {"eighteen digits", "999999999999999999", true},
        {"eighteen digits, negative", "-922337203685477580", true},
        {"minus zero", "-0", true},
        {"the largest int64", "9223372036854775807", false},
        {"the smallest int64 but one", "-9223372036854775807", false},
        {"one past the largest int64", "9223372036854775808", false},
        {"the smallest int64", "-9223372036854775808", false},
        {"nineteen digits from 922337203685477580", "9223372036854775809", false},
        {"twenty digits", "99999999999999999999", false},
        {"forty digits", "9999999999999999999999999999999999999999", false},
        {"leading zeros", "0012", false},
        {"a negative leading zero", "-012", false},
        {"an exponent past a double", "1e400", false},
        {"a fraction without digits", "1.", false},
        {"a minus alone", "-", false},
    };
    // Valid UTF-8, byte-order marks inside text and every JSON escape are read. Invalid sequences,
    // lone or misordered surrogates, undefined escapes and raw control characters make read
    // decline.
    const Case texts[] = {
        {"raw UTF-8", "\"Caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x98\x80\"", true},
        {"escapes of every kind", R"("\"\\\/\b\f\n\r\t\u0000\u00E9\u00e9\ud83d\ude00")", true},
        {"escapes between UTF-8", "\"\xC3\xA9\\n\xC3\xA9\\u00e9\xE2\x82\xAC\"", true},
        {"a byte-order mark first, no escapes", "\"\xEF\xBB\xBFx\"", true},
        {"a byte-order mark first, then an escape", "\"\xEF\xBB\xBF\\nx\"", true},
        {"a byte-order mark after an escape", "\"\\n\xEF\xBB\xBFx\"", true},
        {"a byte-order mark alone", "\"\xEF\xBB\xBF\"", true},
        {"a raw replacement character", "\"a\xEF\xBF\xBD\"", true},
        {"an escaped replacement character", R"("a\ufffd")", true},
        {"noncharacters", "\"\xEF\xBF\xBE\xEF\xB7\x90\"", true},
        {"the last code point", "\"\xF4\x8F\xBF\xBF\"", true},
        {"delete", "\"a\x7F\"", true},
        {"past the last code point", "\"\xF4\x90\x80\x80\"", false},
        {"an overlong form", "\"\xC0\xAF\"", false},
        {"an encoded surrogate", "\"\xED\xA0\x80\"", false},
        {"a sequence cut by the quote", "\"a\xC3\"", false},
        {"a sequence cut by an escape", "\"\xE2\x82\\n\"", false},
        {"a stray continuation byte", "\"a\x80\"", false},
        {"a lone high surrogate", R"("\ud83d")", false},
        {"a lone low surrogate", R"("\ude00")", false},
        {"a pair the wrong way round", R"("\ude00\ud83d")", false},
        {"a high surrogate before text", R"("\ud83dx")", false},
        {"a high surrogate before another escape", R"("\ud83d\n")", false},
        {"an escape JSON does not define", R"("a\x")", false},
        {"a short unicode escape", R"("\u00e")", false},
        {"a raw tab", "\"a\tb\"", false},
        {"a raw NUL", QByteArray("\"a\0b\"", 5), false},
    };
    // ASSERT_EQ inside the lambda returns only from this call, so the remaining placements of the
    // same value still run.
    const auto check = [](const char *name, const QByteArray &body, bool read) {
        // One case produces several bodies, so the body is traced alongside the name.
        SCOPED_TRACE(body.constData());
        SCOPED_TRACE(name);
        const Expected<QList<TimeEntry>, DecodingError> expected = throughDocument(body);
        EXPECT_EQ(TimeEntriesReply::decode(body), expected);
        const std::optional<QList<TimeEntry>> fast = TimeEntriesReply::read(body);
        ASSERT_EQ(fast.has_value(), read);
        if (fast) {
            ASSERT_TRUE(expected.hasValue());
            EXPECT_EQ(*fast, expected.value());
        }
    };
    for (const Case &c : numbers) {
        // The value is placed as id, which is read, and as an unknown member inside an entry,
        // which is skipped. Both placements expect the same flag.
        check(c.name, reply(entryWith(R"("description":"x","id":)" + c.value)), c.read);
        check(c.name, reply(entryWith(R"("id":1,"description":"x","skipped":)" + c.value)), c.read);
        // The third placement puts the value at the top level, before the envelope's data member.
        check(c.name, R"({"skipped":)" + c.value + R"(,"data":{"time_entries":[]}})", c.read);
    }
    for (const Case &c : texts) {
        // Texts are tested as a description and inside an array in a skipped member. The shared
        // flag means skipping checks text as strictly as reading does.
        check(c.name, reply(entryWith(R"("id":1,"description":)" + c.value)), c.read);
        check(c.name, reply(entryWith(R"("id":1,"description":"x","skipped":[)" + c.value + "]")), c.read);
    }
}

TEST(TimeEntriesReplyTest, ReadsEveryFieldAsTheRecordHoldsIt)
{
    const Expected<QList<TimeEntry>, DecodingError> decoded = TimeEntriesReply::decode(reply(entry()));
    ASSERT_TRUE(decoded.hasValue());
    // Parsed with milliseconds; occurred_at and created_at share this instant.
    const QDateTime date = QDateTime::fromString(QStringLiteral("2026-03-05T14:07:09.250Z"), Qt::ISODateWithMs);
    // The numeric id and project_id come back as the decimal texts "12" and "3". startedAt and
    // endedAt are empty because the sample has no such members.
    EXPECT_EQ(decoded.value(), (QList<TimeEntry>{{.id = QStringLiteral("12"),
                                                  .projectID = QStringLiteral("3"),
                                                  .description = QStringLiteral("Write"),
                                                  .startedAt = std::nullopt,
                                                  .endedAt = std::nullopt,
                                                  .durationSeconds = 1800,
                                                  .occurredAt = date,
                                                  .billable = true,
                                                  .hourlyRateCents = 9000,
                                                  .createdAt = date,
                                                  .updatedAt = QDateTime::fromString(QStringLiteral("2026-03-06T08:00:00Z"),
                                                                                     Qt::ISODate)}}));
}

// Whatever a damaged reply looks like, the single pass takes it only where
// the general decoder reads the same records from it.
TEST(TimeEntriesReplyTest, ADamagedReplyIsReadAsTheGeneralDecoderReadsItOrLeftToIt)
{
    // The second entry holds an escaped quote, non-ASCII text and a skipped array containing a
    // fraction and an object, so the damage reaches many kinds of token.
    const QByteArray body = reply(entry() + "," + entryWith(R"("id":1,"description":"Zoë \"x\"","more":[1.5,{"k":null}])"));
    // Each position is replaced by each of these. The empty replacement deletes the byte. The
    // others add structural characters, number characters, letters, and bytes that are invalid on
    // their own.
    const QByteArray replacements[] = {"", " ", "\"", "\\", "0", "9", "-", ".", "e", ",", ":", "{", "}", "[", "]", "n", "\x80", "\x01"};
    int read = 0;
    for (qsizetype at = 0; at < body.size(); ++at) {
        for (const QByteArray &replacement : replacements) {
            QByteArray damaged = body;
            damaged.replace(at, 1, replacement);
            // Declining is always allowed; only bodies that read accepts are compared.
            const std::optional<QList<TimeEntry>> fast = TimeEntriesReply::read(damaged);
            if (!fast)
                continue;
            // Counts accepted damaged bodies. The bound checked after the loop would fail if read
            // declined nearly everything.
            ++read;
            const Expected<QList<TimeEntry>, DecodingError> expected = throughDocument(damaged);
            // An accepted body that the reference rejects fails the test, and the damaged text is
            // printed.
            ASSERT_TRUE(expected.hasValue()) << damaged.constData();
            ASSERT_EQ(*fast, expected.value()) << damaged.constData();
        }
    }
    // Harmless damage (a changed digit or letter of a text) is still read.
    EXPECT_GT(read, 100);
}

} // namespace
