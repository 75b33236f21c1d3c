/*
 * Reads a searchable table's rows for the pick dialogs and formats date and time cells.
 * pickTableRows() builds one SELECT from a PickTable and a PickQuery, and pickRows() reshapes its
 * rows for the dialog's grid. Column and table names go through Dialect::identifier(), while
 * values are bound as parameters.
 */
#include "picktable.h"

#include "common/dialect.h"
#include "common/likepattern.h"
#include "common/values.h"

namespace {

QString id(const QString& column)
{
    return Dialect::identifier(column);
}

} // namespace

std::vector<PickTableRow> pickTableRows(Database& db, const PickTable& t, const PickQuery& query)
{
    const QString code = asciiTrim(query.search.value(0));
    const QString description = asciiTrim(query.search.value(1));
    const QString codeColumn = id(t.codeColumn);
    const QString descColumn = id(t.descriptionColumn);
    QStringList where;
    QString order = codeColumn;
    SqlParams params;
    // Conditions and parameters are added in the same order, because the ? marks are matched by
    // position. An empty list, not blank texts, stands for the full list.
    if (!query.search.isEmpty()) {
        if (description.isEmpty()) {
            where << codeColumn + QStringLiteral(" = ?");
            params.push_back(code);
        } else if (code.isEmpty()) {
            where << likePrefixCondition(db.dialect(), descColumn, description, params);
            if (!t.descriptionSearchByCode)
                order = descColumn;
        } else {
            where << codeColumn + QStringLiteral(" = ? AND ") + descColumn + QStringLiteral(" = ?");
            params.push_back(code);
            params.push_back(description);
        }
    }
    if (!t.filterColumn.isEmpty() && query.filter) {
        where << id(t.filterColumn) + QStringLiteral(" = ?");
        params.push_back(*query.filter);
    }
    QString sql =
        QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(id(t.keyColumn), codeColumn, descColumn, id(t.table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The key breaks ties, so rows with equal codes or descriptions keep a steady order from one
    // read to the next.
    sql += QStringLiteral(" ORDER BY %1, %2").arg(order, id(t.keyColumn));
    std::vector<PickTableRow> rows;
    for (const Row& row : db.select(sql, params))
        rows.push_back({row.integer(t.keyColumn), row.text(t.codeColumn), row.text(t.descriptionColumn)});
    return rows;
}

std::vector<PickRow> pickRows(Database& db, const PickTable& table, const PickQuery& query)
{
    std::vector<PickRow> rows;
    for (const PickTableRow& row : pickTableRows(db, table, query))
        rows.push_back({row.key, {row.code, row.description}});
    return rows;
}

QString pickStampText(const Row& row, const QString& column)
{
    const QDateTime at = row.dateTime(column);
    return at.isValid() ? displayStamp(at) : QString();
}

QString pickTimeText(const Row& row, const QString& column)
{
    // The null test comes first because midnight is a real time and must show as 00:00:00. The
    // date merely completes the QDateTime; the format leaves it out.
    return row.isNull(column)
               ? QString()
               : formatC(QDateTime(QDate(1900, 1, 1), row.time(column)), QStringLiteral("hh:mm:ss"));
}
