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

int KeyDraw::next(const QString& table, const QString& column, const QString& condition,
                  const SqlParams& params)
{
    if (!SchemaCatalogue::global().hasColumn(table, column))
        throw std::invalid_argument(("not a catalogue column: " + table + "." + column).toStdString());
    QString sql =
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(Dialect::identifier(column), Dialect::identifier(table));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    if (!m_tables.contains(table, Qt::CaseInsensitive))
        m_tables << table;
    return read(sql, params);
}

int KeyDraw::read(const QString& sql, const SqlParams& params)
{
    m_parts << QStringLiteral("(%1) AS v%2").arg(sql, QString::number(m_parts.size()));
    m_params.insert(m_params.end(), params.begin(), params.end());
    return int(m_parts.size()) - 1;
}

void KeyDraw::run(Database& db)
{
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
    if (!m_row || m_row->isNull(name))
        return 1;
    return m_row->integer(name) + 1;
}
