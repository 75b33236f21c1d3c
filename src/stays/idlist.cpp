/*
 * Turns id lists into text and back, and splits long lists into pieces small enough to bind in one
 * statement.
 */
#include "idlist.h"

#include "common/values.h"

#include <QSet>
#include <QStringList>

QString joinIds(const QList<qint64>& ids)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QStringLiteral(", "));
}

namespace {

// Well below the bound-value limits of both dialects, and one of the lengths key lists come in.
constexpr qsizetype kChunk = 256;

} // namespace

QList<qint64> DistinctIds(const QList<qint64>& ids)
{
    QList<qint64> distinct;
    QSet<qint64> seen;
    for (qint64 id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            distinct << id;
        }
    return distinct;
}

QList<qint64> ParseIdList(const QString& text)
{
    QList<qint64> ids;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Items whose leading number is zero or negative are dropped; repeats stay in, so callers
        // wanting each id once use DistinctIds.
        const qint64 id = qint64(leadingNumber(asciiTrim(item)));
        if (id > 0)
            ids << id;
    }
    return ids;
}

void ForIdChunks(const QList<qint64>& ids,
                 const std::function<void(const QString& placeholders, const SqlParams& idValues)>& run)
{
    // Repeats go before the cut, so no id lands in two chunks: 600 different ids run as 256, 256
    // and 88.
    const QList<qint64> distinct = DistinctIds(ids);
    for (qsizetype from = 0; from < distinct.size(); from += kChunk) {
        SqlParams values;
        // The list may be padded with its last id, so the number of placeholders is not a count of
        // ids.
        const QString marks = keyMarks(distinct.mid(from, kChunk), values);
        run(marks, values);
    }
}
