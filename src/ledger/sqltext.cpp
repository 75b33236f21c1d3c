/*
 * Turns text into pieces of SQL, with whitespace-only input counted as Null except in
 * EscapeQuotesAndBreaks, which leaves its argument untouched.
 */
#include "sqltext.h"

#include "common/database.h"
#include "common/values.h"

QString SqlTextOrNull(QString& text)
{
    text = asciiTrim(text).isEmpty() ? QStringLiteral("Null") : SqlSafeText(text);
    return text;
}

QString SqlLiteralOrNull(QString& text)
{
    // Tested before the rewrite, since afterwards a blank text reads Null and would get
    // apostrophes.
    const bool blank = asciiTrim(text).isEmpty();
    SqlTextOrNull(text);
    return blank ? text : u'\'' + text + u'\'';
}

QString EscapeQuotesAndBreaks(const QString& text)
{
    QString result = text;
    result.replace(u'\'', QStringLiteral("''"));
    result.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return result;
}

SqlValue TextOrNull(const QString& text)
{
    return asciiTrim(text).isEmpty() ? SqlNull : SqlValue(TrimLower(text));
}
