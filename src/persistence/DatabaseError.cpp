/*
 * Builds the text the user sees for a failed database operation. It joins the primary result code,
 * SQLite's message when there is one, and the running statement with whitespace and semicolons
 * trimmed from both ends.
 */
#include "persistence/DatabaseError.h"

namespace {

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QLatin1Char(';');
}

// Only the ends are trimmed, so "\n  SELECT 1;\n" becomes "SELECT 1" while inner semicolons and
// newlines stay.
QString trimmedStatement(const QString &sql)
{
    qsizetype begin = 0;
    qsizetype end = sql.size();
    while (begin < end && isTrimmed(sql.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(sql.at(end - 1)))
        --end;
    return sql.mid(begin, end - begin);
}

} // namespace

QString DatabaseError::description() const
{
    // With code 1, message "no such table" and sql "SELECT 1;" the result is: SQLite error 1: no
    // such table - while executing `SELECT 1`.
    QString text = QStringLiteral("SQLite error %1").arg(resultCode());
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message;
    if (!sql.isEmpty())
        text += QStringLiteral(" - while executing `") + trimmedStatement(sql) + QLatin1Char('`');
    return text;
}
