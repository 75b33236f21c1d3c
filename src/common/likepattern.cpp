/*
 * Builds a prefix search as SQL text and bound values that grow in step, so each ? meets its own
 * value.
 */
#include "likepattern.h"

QString likePrefixPattern(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size() + 1);
    for (const QChar c : text) {
        // Typed 5%_ becomes 5!%!_%, where only the last % is a wildcard.
        if (c == u'!' || c == u'%' || c == u'_')
            pattern += u'!';
        pattern += c;
    }
    return pattern + u'%';
}

QString likePrefixCondition(const Dialect& dialect, const QString& column, const QString& text,
                            SqlParams& params)
{
    QString sql = column + QStringLiteral(" LIKE ?") + kLikeEscape;
    params.push_back(likePrefixPattern(text));
    if (const auto range = dialect.prefixSeekRange(text)) {
        sql += QStringLiteral(" AND %1 >= ?").arg(column);
        params.push_back(range->first);
        // An empty upper end leaves the range open above.
        if (!range->second.isEmpty()) {
            sql += QStringLiteral(" AND %1 < ?").arg(column);
            params.push_back(range->second);
        }
    }
    return sql;
}
