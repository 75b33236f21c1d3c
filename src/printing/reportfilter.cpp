/*
 * Turns a typed filter into the condition text of an SQL statement, with a "?" mark for each value
 * and the value itself appended to the caller's params. filterConditions builds the whole
 * condition and hands its text part to textMatchCondition, which picks a LIKE or an equality test.
 * The marks are positional, so each step must append its values in the order in which its marks
 * stand in the joined text. matchFromCaption stands apart and turns a choice's caption into the
 * kind of match.
 */
#include "reportfilter.h"

#include "common/values.h"

#include <QStringList>

namespace {

// Puts "!" before the two LIKE wildcards and before "!" itself, since kLike names it as the escape
// character: "5%!" becomes "5!%!!".
QString escapeLike(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out;
}

const QString kLike = QStringLiteral(" LIKE ? ESCAPE '!'");

} // namespace

std::optional<ReportFilter::Match> ReportFilter::matchFromCaption(const QString& caption)
{
    const QString text = asciiTrim(caption);
    if (text.compare(QLatin1String("Start With"), Qt::CaseInsensitive) == 0)
        return Match::StartWith;
    if (text.compare(QLatin1String("End With"), Qt::CaseInsensitive) == 0)
        return Match::EndWith;
    if (text.compare(QLatin1String("Phrase"), Qt::CaseInsensitive) == 0)
        return Match::Phrase;
    if (text.compare(QLatin1String("Exact"), Qt::CaseInsensitive) == 0)
        return Match::Exact;
    if (text.startsWith(QLatin1String("All"), Qt::CaseInsensitive))
        return Match::All;
    return std::nullopt;
}

QString textMatchCondition(const QString& columnSql, const ReportFilter::TextMatch& match, SqlParams& params)
{
    const QString value = asciiTrim(match.value);
    // The pattern is appended before the plain value because the LIKE mark stands before the
    // equality mark.
    auto likeOrEqual = [&](const QString& pattern) {
        params.emplace_back(pattern);
        params.emplace_back(value);
        return QStringLiteral("(") + columnSql + kLike + QStringLiteral(" OR ") + columnSql +
               QStringLiteral(" = ?)");
    };
    switch (match.match) {
    case ReportFilter::Match::StartWith:
        return likeOrEqual(escapeLike(value) + u'%');
    case ReportFilter::Match::EndWith:
        return likeOrEqual(u'%' + escapeLike(value));
    case ReportFilter::Match::Phrase:
        return likeOrEqual(u'%' + escapeLike(value) + u'%');
    case ReportFilter::Match::Exact:
        params.emplace_back(value);
        return columnSql + QStringLiteral(" = ?");
    case ReportFilter::Match::All: {
        QStringList parts;
        // An empty part matches every entry that has a value, as its pattern of two wildcards did.
        for (const QString& part : value.split(u';')) {
            // "a; b" gives the patterns "%a%" and "%b%", as each part is trimmed on its own.
            params.emplace_back(u'%' + escapeLike(asciiTrim(part)) + u'%');
            parts << columnSql + kLike;
        }
        return parts.isEmpty() ? QString() : QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + u')';
    }
    }
    return QString();
}

QString filterConditions(const ReportFilter& filter, SqlParams& params, const QString& deletedColumn)
{
    QStringList conditions;
    if (filter.dates) {
        conditions << filter.dates->column + QStringLiteral(" >= ?")
                   << filter.dates->column + QStringLiteral(" < ?");
        params.emplace_back(QDateTime(filter.dates->from, QTime(0, 0)));
        // A range ending on 31 January binds 1 February 00:00, so entries timed during the last
        // day are still included.
        params.emplace_back(QDateTime(filter.dates->to.addDays(1), QTime(0, 0)));
    }
    for (const ReportFilter::Numbers& numbers : filter.numbers) {
        if (numbers.values.empty()) {
            // An empty list selects no row; leaving the condition out would widen the selection
            // instead.
            conditions << QStringLiteral("1 = 0");
            continue;
        }
        QStringList marks;
        for (qint64 value : numbers.values) {
            marks << QStringLiteral("?");
            params.emplace_back(value);
        }
        conditions << numbers.column + QStringLiteral(" IN (") + marks.join(u',') + u')';
    }
    if (filter.kinds) {
        QStringList marks;
        for (QChar c : filter.kinds->characters) {
            marks << QStringLiteral("?");
            // Each character is bound as a text of its own, so "AB" gives IN (?,?) with two
            // values.
            params.emplace_back(QString(c));
        }
        conditions << (marks.isEmpty()
                           ? QStringLiteral("1 = 0")
                           : filter.kinds->column + QStringLiteral(" IN (") + marks.join(u',') + u')');
    }
    if (filter.liveOnly) {
        conditions << deletedColumn + QStringLiteral(" = ?");
        params.emplace_back(0);
    }
    if (filter.text) {
        const QString condition = textMatchCondition(filter.text->column, *filter.text, params);
        // An empty condition in the list would leave an AND with nothing on one side of it.
        if (!condition.isEmpty())
            conditions << condition;
    }
    return conditions.join(QStringLiteral(" AND "));
}
