#include "api/TimeEntriesReply.h"

#include "api/ServiceObjects.h"
#include "domain/UTCDateCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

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
            if (!rawString(key) || !key.plain || !take(':'))
                return false;
            if (!member(std::string_view(key.start, std::size_t(key.length))))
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
        if (raw.plain && raw.length <= longest) {
            char16_t text[longest];
            for (qsizetype i = 0; i < raw.length; ++i)
                text[i] = char16_t(uchar(raw.start[i]));
            date = UTCDateCoding::date(QStringView(text, raw.length));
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
            QString text;
            return string(text);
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
    struct Raw {
        const char *start = nullptr;
        qsizetype length = 0;
        // Printable ASCII without escapes: the bytes are the text.
        bool plain = true;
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

    bool rawString(Raw &raw)
    {
        skipSpace();
        if (m_at == m_end || *m_at != '"')
            return false;
        raw.start = ++m_at;
        raw.plain = true;
        while (m_at != m_end && *m_at != '"') {
            const uchar c = uchar(*m_at);
            if (c < 0x20)
                return false;
            if (c == '\\') {
                raw.plain = false;
                if (++m_at == m_end)
                    return false;
            } else if (c >= 0x80) {
                raw.plain = false;
            }
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        raw.length = m_at - raw.start;
        ++m_at;
        return true;
    }

    // Escapes and UTF-8 are read by Qt's own parser, so they mean here
    // exactly what they mean to the general decoder.
    static bool textOf(const Raw &raw, QString &text)
    {
        if (raw.plain) {
            text = QString::fromLatin1(raw.start, raw.length);
            return true;
        }
        QByteArray single;
        single.reserve(raw.length + 4);
        single.append('[');
        single.append(raw.start - 1, raw.length + 2);
        single.append(']');
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(single, &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            return false;
        const QJsonValue value = document.array().at(0);
        if (!value.isString())
            return false;
        text = value.toString();
        return true;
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
