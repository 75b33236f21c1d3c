/*
 * Draws new keys as the largest value in use plus one. A KeyDraw first collects subqueries with
 * next or read, each returning its index; run then locks the tables and reads all of them in one
 * SELECT, and value, date and key pick results by that index. The results are there only after
 * run.
 */
#include "nextid.h"

#include "database.h"
#include "schema.h"
#include "values.h"

#include <stdexcept>

qint64 NextTableId(Database& db, const QString& table, const QString& column)
{
    return NextNumberWhere(db, table, column, QString(), {});
}

qint64 NextNumberWhere(Database& db, const QString& table, const QString& column, const QString& condition,
                       const SqlParams& params)
{
    KeyDraw draw;
    const int at = draw.next(table, column, condition, params);
    draw.run(db);
    return draw.key(at);
}

namespace {

// The largest value of the column among the rows the condition selects, named as asked.
QString largestOf(const QString& table, const QString& column, const QString& condition,
                  const QString& as = {})
{
    // Table and column names become part of the SQL text and cannot be bound, so only names the
    // catalogue knows pass.
    if (!SchemaCatalogue::global().hasColumn(table, column))
        throw std::invalid_argument(("not a catalogue column: " + table + "." + column).toStdString());
    QString sql =
        QStringLiteral("SELECT MAX(%1)%2 FROM %3")
            .arg(Dialect::identifier(column), as.isEmpty() ? QString() : QStringLiteral(" AS ") + as,
                 Dialect::identifier(table));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

} // namespace

int KeyDraw::next(const QString& table, const QString& column, const QString& condition,
                  const SqlParams& params)
{
    return next(std::vector<Source>{{table, column, condition, params}});
}

int KeyDraw::next(const std::vector<Source>& sources)
{
    if (sources.empty())
        throw std::invalid_argument("a draw from no table");
    // The alias n is needed only when several sources are joined, for the outer MAX(n) to refer
    // to.
    const bool one = sources.size() == 1;
    QStringList parts;
    SqlParams params;
    for (const Source& source : sources) {
        parts << largestOf(source.table, source.column, source.condition,
                           one ? QString() : QStringLiteral("n"));
        params.insert(params.end(), source.params.begin(), source.params.end());
        // A table drawn from twice, in whatever letter case, is listed once for locking.
        if (!m_tables.contains(source.table, Qt::CaseInsensitive))
            m_tables << source.table;
    }
    if (one)
        return read(parts.front(), params);
    // Each table's largest through its own index, then the largest of them.
    return read(
        QStringLiteral("SELECT MAX(n) FROM (%1) drawn").arg(parts.join(QStringLiteral(" UNION ALL "))),
        params);
}

int KeyDraw::read(const QString& sql, const SqlParams& params)
{
    // The part's index names its column: the first is v0, the second v1.
    m_parts << QStringLiteral("(%1) AS v%2").arg(sql, QString::number(m_parts.size()));
    // Values are appended in the order of the parts, which keeps them matched to the ? marks of
    // the joined statement.
    m_params.insert(m_params.end(), params.begin(), params.end());
    return int(m_parts.size()) - 1;
}

void KeyDraw::run(Database& db)
{
    // The lock comes before the read, so the largest values are read while it is held.
    db.lockTables(m_tables); // refuses outside the saving transaction
    m_row = db.first(QStringLiteral("SELECT ") + m_parts.join(QStringLiteral(", ")), m_params);
    m_mark = db.transactionMark();
}

QVariant KeyDraw::value(int at) const
{
    return m_row ? m_row->value(at) : QVariant();
}

QDate KeyDraw::date(int at) const
{
    return m_row ? m_row->date(QStringLiteral("v%1").arg(at)) : QDate();
}

qint64 KeyDraw::key(int at) const
{
    const QString name = QStringLiteral("v%1").arg(at);
    // MAX over no rows is NULL, so numbering starts at 1; a largest value of 41 gives 42.
    if (!m_row || m_row->isNull(name))
        return 1;
    return m_row->integer(name) + 1;
}
