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
    // Names go into the statement text, so only catalogue names are accepted.
    if (!SchemaCatalogue::global().hasColumn(table, column))
        throw std::invalid_argument(("not a catalogue column: " + table + "." + column).toStdString());
    db.lockTable(table); // refuses outside the saving transaction
    QString sql = QStringLiteral("SELECT MAX(%1) AS maximumid FROM %2")
                      .arg(Dialect::identifier(column), Dialect::identifier(table));
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    const auto row = db.first(sql, params);
    if (!row || row->isNull(QStringLiteral("maximumid")))
        return 1;
    return row->integer(QStringLiteral("maximumid")) + 1;
}
