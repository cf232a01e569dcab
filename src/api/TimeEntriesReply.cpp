#include "api/TimeEntriesReply.h"

#include "api/ServiceObjects.h"
#include "domain/UTCDateCoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// Reads the JSON text at a cursor. Every read answers false where the pass
// gives up; the cursor is then of no further use.
class Cursor {
public:
    explicit Cursor(const QByteArray &body)
        : m_at(body.constData()), m_end(body.constData() + body.size())
    {
    }

    bool atEnd()
    {
        skipSpace();
        return m_at == m_end;
    }

    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // Calls `member(key)` with the cursor on each member's value.
    template <typename Member>
    bool object(Member member)
    {
        if (!take('{'))
            return false;
        if (take('}'))
            return true;
        do {
            Raw key;
            // A key written with an escape may name a member that is read.
            if (!rawString(key) || !key.plain() || !take(':'))
                return false;
            if (!member(std::string_view(key.start, std::size_t(key.end - key.start))))
                return false;
        } while (take(','));
        return take('}');
    }

    template <typename Element>
    bool array(Element element)
    {
        if (!take('['))
            return false;
        if (take(']'))
            return true;
        do {
            if (!element())
                return false;
        } while (take(','));
        return take(']');
    }

    bool string(QString &text)
    {
        Raw raw;
        return rawString(raw) && textOf(raw, text);
    }

    // A plain whole number of at most 18 digits, which the general decoder
    // holds as an integer too; a fraction, an exponent or more digits give up.
    bool integer(qint64 &value)
    {
        return wholeNumber(value) && !(m_at != m_end && (*m_at == '.' || *m_at == 'e' || *m_at == 'E'));
    }

    bool optionalInteger(std::optional<qint64> &value)
    {
        if (literal("null")) {
            value.reset();
            return true;
        }
        qint64 number = 0;
        if (!integer(number))
            return false;
        value = number;
        return true;
    }

    bool boolean(bool &value)
    {
        if (literal("true"))
            value = true;
        else if (literal("false"))
            value = false;
        else
            return false;
        return true;
    }

    bool date(QDateTime &value)
    {
        Raw raw;
        if (!rawString(raw))
            return false;
        std::optional<QDateTime> date;
        constexpr qsizetype longest = 40;
        const qsizetype length = raw.end - raw.start;
        if (raw.plain() && length <= longest) {
            char16_t text[longest];
            for (qsizetype i = 0; i < length; ++i)
                text[i] = char16_t(uchar(raw.start[i]));
            date = UTCDateCoding::date(QStringView(text, length));
        } else {
            QString text;
            if (!textOf(raw, text))
                return false;
            date = UTCDateCoding::date(text);
        }
        if (!date)
            return false;
        value = *date;
        return true;
    }

    // A value that is not read, checked as strictly as the rest.
    bool skip(int depth = 0)
    {
        if (depth > 64)
            return false;
        skipSpace();
        if (m_at == m_end)
            return false;
        switch (*m_at) {
        case '"': {
            // Checked without making its text.
            Raw raw;
            return rawString(raw) && (!raw.utf8 || QByteArrayView(raw.start, raw.end).isValidUtf8());
        }
        case '{':
            return object([&](std::string_view) { return skip(depth + 1); });
        case '[':
            return array([&] { return skip(depth + 1); });
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number();
        }
    }

private:
    // A string's content, between its quotes.
    struct Raw {
        const char *start = nullptr;
        const char *end = nullptr;
        bool escaped = false;
        // Bytes past ASCII, which have to be valid UTF-8.
        bool utf8 = false;

        // ASCII without escapes: the bytes are the text.
        bool plain() const { return !escaped && !utf8; }
    };

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }

    bool literal(std::string_view word)
    {
        skipSpace();
        if (m_end - m_at < qsizetype(word.size()) || std::string_view(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    // "-", then "0" or digits that do not start with "0", at most 18 of them.
    bool wholeNumber(qint64 &value)
    {
        skipSpace();
        const bool negative = m_at != m_end && *m_at == '-';
        if (negative)
            ++m_at;
        const char *digits = m_at;
        qint64 result = 0;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9') {
            // A 19th digit could overflow: give up before it is added.
            if (m_at - digits == 18)
                return false;
            result = result * 10 + (*m_at - '0');
            ++m_at;
        }
        const qsizetype count = m_at - digits;
        if (count == 0 || (count > 1 && *digits == '0'))
            return false;
        value = negative ? -result : result;
        return true;
    }

    // A number of a member that is not read: a whole number, with a fraction
    // or without, never so long or with an exponent that it could overflow.
    bool number()
    {
        qint64 whole = 0;
        if (!wholeNumber(whole))
            return false;
        if (m_at != m_end && *m_at == '.') {
            const char *digits = ++m_at;
            while (m_at != m_end && *m_at >= '0' && *m_at <= '9')
                ++m_at;
            const qsizetype count = m_at - digits;
            if (count == 0 || count > 20)
                return false;
        }
        return !(m_at != m_end && (*m_at == 'e' || *m_at == 'E'));
    }

    // A string, found through to its closing quote with its escapes
    // checked; its UTF-8 is checked where it is used. Where Qt's parser would
    // read a string otherwise than the pass does or refuse it, the pass gives
    // up, and the general decoder has the reply: a control character (Qt
    // takes some of them raw), an escape JSON does not define (Qt reads a
    // backslash and "x" as "x"), a surrogate escape that is not half of a
    // pair (Qt keeps it alone), and invalid UTF-8.
    bool rawString(Raw &raw)
    {
        skipSpace();
        if (m_at == m_end || *m_at != '"')
            return false;
        raw.start = ++m_at;
        raw.escaped = false;
        quint64 bytes = 0; // every byte of the text OR-ed together
        for (;;) {
            // Eight bytes at a time while none of them ends the run, then
            // one at a time: long texts are found at memory speed.
            for (quint64 word; m_end - m_at >= 8 && !endsRun(word = eightBytes(m_at)); m_at += 8)
                bytes |= word;
            while (m_at != m_end && isText(uchar(*m_at)))
                bytes |= uchar(*m_at++);
            if (m_at == m_end || *m_at != '\\')
                break;
            char16_t units[2];
            if (escape(m_at, m_end, units) == 0)
                return false;
            raw.escaped = true;
        }
        if (m_at == m_end || *m_at != '"')
            return false;
        raw.end = m_at++;
        raw.utf8 = bytes & 0x8080808080808080;
        return true;
    }

    // The text of a string that rawString() has found, as Qt's parser makes
    // it; false for invalid UTF-8.
    static bool textOf(const Raw &raw, QString &text)
    {
        const QByteArrayView bytes(raw.start, raw.end);
        if (raw.plain()) {
            text = QString::fromLatin1(bytes);
            return true;
        }
        if (!raw.escaped) {
            text = QString::fromUtf8(bytes);
            // Invalid UTF-8 comes out as replacement characters, which valid
            // UTF-8 holds only where it writes one.
            return !(raw.utf8 && text.contains(QChar::ReplacementCharacter) && !bytes.isValidUtf8());
        }
        // No escape or UTF-8 sequence makes more units than it has bytes.
        text = QString(bytes.size(), Qt::Uninitialized);
        QChar *out = text.data();
        // Qt's parser keeps every byte-order mark of a text with escapes.
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        for (const char *at = raw.start; at != raw.end;) {
            if (*at == '\\') {
                char16_t units[2];
                for (int i = 0, count = escape(at, raw.end, units); i < count; ++i)
                    *out++ = QChar(units[i]);
            } else if (uchar(*at) < 0x80) {
                *out++ = QLatin1Char(*at++);
            } else {
                // UTF-8 through to the next escape, which never splits a
                // valid sequence.
                const char *run = at;
                at = std::find(at, raw.end, '\\');
                out = utf8.appendToBuffer(out, QByteArrayView(run, at));
            }
        }
        text.truncate(out - text.constData());
        return !utf8.hasError();
    }

    static quint64 eightBytes(const char *at)
    {
        quint64 word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    // Whether any of eight bytes is a control character, the quote or the
    // backslash, by the usual tests for a zero byte and a byte below a bound.
    static bool endsRun(quint64 word)
    {
        constexpr quint64 ones = ~quint64(0) / 255;
        constexpr quint64 highs = ones * 0x80;
        const auto zeroIn = [](quint64 w) { return (w - ones) & ~w & highs; };
        const quint64 below20 = (word - ones * 0x20) & ~word & highs;
        return below20 | zeroIn(word ^ (ones * '"')) | zeroIn(word ^ (ones * '\\'));
    }

    // Any byte of a string's text but a control character, the quote and
    // the backslash. One look-up a byte keeps the usual text's loop tight.
    static bool isText(uchar c)
    {
        static constexpr auto text = [] {
            std::array<bool, 256> table{};
            for (int byte = 0x20; byte < 0x100; ++byte)
                table[std::size_t(byte)] = byte != '"' && byte != '\\';
            return table;
        }();
        return text[c];
    }

    // The unit of a backslash, "u" and four hex digits at `at`, or -1. The
    // digits are looked up, as "00e9" would otherwise mislead the branches.
    static int unicodeEscape(const char *at, const char *end)
    {
        static constexpr auto value = [] {
            std::array<qint8, 256> table{};
            table.fill(-1);
            for (int digit = 0; digit < 16; ++digit) {
                table[std::size_t("0123456789abcdef"[digit])] = qint8(digit);
                table[std::size_t("0123456789ABCDEF"[digit])] = qint8(digit);
            }
            return table;
        }();
        if (end - at < 6 || at[0] != '\\' || at[1] != 'u')
            return -1;
        const int digits[4] = {value[uchar(at[2])], value[uchar(at[3])], value[uchar(at[4])], value[uchar(at[5])]};
        if ((digits[0] | digits[1] | digits[2] | digits[3]) < 0)
            return -1;
        return digits[0] << 12 | digits[1] << 8 | digits[2] << 4 | digits[3];
    }

    // The escape at `at`, which is moved past it: the units it stands for,
    // one, or two for a surrogate pair; 0 where the pass gives up on it.
    static int escape(const char *&at, const char *end, char16_t (&units)[2])
    {
        if (end - at < 2)
            return 0;
        char16_t meant = 0;
        switch (at[1]) {
        case '"':
        case '\\':
        case '/':
            meant = char16_t(at[1]);
            break;
        case 'b':
            meant = u'\b';
            break;
        case 'f':
            meant = u'\f';
            break;
        case 'n':
            meant = u'\n';
            break;
        case 'r':
            meant = u'\r';
            break;
        case 't':
            meant = u'\t';
            break;
        }
        if (meant != 0) {
            units[0] = meant;
            at += 2;
            return 1;
        }
        const int unit = unicodeEscape(at, end);
        if (unit < 0 || QChar::isLowSurrogate(char16_t(unit)))
            return 0;
        units[0] = char16_t(unit);
        if (!QChar::isHighSurrogate(char16_t(unit))) {
            at += 6;
            return 1;
        }
        const int low = unicodeEscape(at + 6, end);
        if (low < 0 || !QChar::isLowSurrogate(char16_t(low)))
            return 0;
        units[1] = char16_t(low);
        at += 12;
        return 2;
    }

    const char *m_at;
    const char *m_end;
};

// Each member of an object is taken at most once: which of two equal keys the
// general decoder would read is not for this pass to guess.
class Members {
public:
    bool first(unsigned bit)
    {
        if (m_seen & bit)
            return false;
        m_seen |= bit;
        return true;
    }
    bool all(unsigned bits) const { return (m_seen & bits) == bits; }

private:
    unsigned m_seen = 0;
};

// Its tags are only checked, as the general decoder reads and drops them.
bool checkTag(Cursor &cursor)
{
    Members members;
    qint64 id = 0;
    QString text;
    QDateTime date;
    return cursor.object([&](std::string_view key) {
        if (key == "id")
            return members.first(1) && cursor.integer(id);
        if (key == "name")
            return members.first(2) && cursor.string(text);
        if (key == "color")
            return members.first(4) && cursor.string(text);
        if (key == "created_at")
            return members.first(8) && cursor.date(date);
        if (key == "updated_at")
            return members.first(16) && cursor.date(date);
        return cursor.skip();
    }) && members.all(31);
}

bool readEntry(Cursor &cursor, QList<TimeEntry> &entries)
{
    Members members;
    APIEntry entry;
    bool read = cursor.object([&](std::string_view key) {
        if (key == "id")
            return members.first(1) && cursor.integer(entry.id);
        if (key == "description")
            return members.first(2) && cursor.string(entry.description);
        if (key == "billable")
            return members.first(4) && cursor.boolean(entry.billable);
        if (key == "tags")
            return members.first(8) && cursor.array([&] { return checkTag(cursor); });
        if (key == "duration_seconds")
            return members.first(16) && cursor.integer(entry.durationSeconds);
        if (key == "hourly_rate_cents")
            return members.first(32) && cursor.integer(entry.hourlyRateCents);
        if (key == "occurred_at")
            return members.first(64) && cursor.date(entry.occurredAt);
        if (key == "project_id")
            return members.first(128) && cursor.optionalInteger(entry.projectID);
        if (key == "created_at")
            return members.first(256) && cursor.date(entry.createdAt);
        if (key == "updated_at")
            return members.first(512) && cursor.date(entry.updatedAt);
        return cursor.skip();
    });
    // Every member but the project is required.
    if (!read || !members.all(1023 & ~128u))
        return false;
    entries.append(entry.domain());
    return true;
}

} // namespace

std::optional<QList<TimeEntry>> TimeEntriesReply::read(const QByteArray &body)
{
    Cursor cursor(body);
    QList<TimeEntry> entries;
    Members root;
    Members data;
    const bool read = cursor.object([&](std::string_view key) {
        if (key != "data")
            return cursor.skip();
        return root.first(1) && cursor.object([&](std::string_view key) {
                   if (key != "time_entries")
                       return cursor.skip();
                   return data.first(1) && cursor.array([&] { return readEntry(cursor, entries); });
               });
    });
    if (!read || !root.all(1) || !data.all(1) || !cursor.atEnd())
        return std::nullopt;
    return entries;
}

Expected<QList<TimeEntry>, DecodingError> TimeEntriesReply::decode(const QByteArray &body)
{
    if (std::optional<QList<TimeEntry>> entries = read(body))
        return *std::move(entries);
    Expected<EntriesPayload, DecodingError> payload = decodeEnvelope<EntriesPayload>(body);
    if (!payload.hasValue())
        return Unexpected{payload.error()};
    QList<TimeEntry> entries;
    entries.reserve(payload.value().timeEntries.size());
    for (const APIEntry &entry : payload.value().timeEntries)
        entries.append(entry.domain());
    return entries;
}
