#include "rowversion.h"

#include "database.h"
#include "schema.h"

QString RowVersion::column()
{
    return QStringLiteral("row_version");
}

qint64 RowVersion::of(const Row& row)
{
    return row.integer(column());
}

QString RowVersion::bump()
{
    return QStringLiteral("row_version = row_version + 1");
}

bool RowVersion::claim(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                       qint64 loaded)
{
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND row_version = ?")
                       .arg(Dialect::identifier(table), bump(), Dialect::identifier(keyColumn)),
                   {key, loaded}) == 1;
}

bool RowVersion::claimAll(Database& db, const QString& table, const QString& keyColumn,
                          const std::vector<std::pair<qint64, qint64>>& keyAndLoaded)
{
    for (const auto& [key, loaded] : keyAndLoaded)
        if (!claim(db, table, keyColumn, key, loaded))
            return false;
    return true;
}

bool RowVersion::holdAll(Database& db, const QString& table, const QString& keyColumn,
                         const std::vector<std::pair<qint64, qint64>>& keyAndLoaded)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(column(), Dialect::identifier(table), Dialect::identifier(keyColumn));
    for (const auto& [key, loaded] : keyAndLoaded) {
        const auto row = db.first(sql, {key});
        if (!row || of(*row) != loaded)
            return false;
    }
    return true;
}

namespace {

const QString kFloors = QStringLiteral("row_version_floor");

} // namespace

TableDef RowVersion::floorTable()
{
    return TableDef(kFloors)
        .text(QStringLiteral("table_name"), 128)
        .integer(QStringLiteral("next_version"))
        .primaryKey({QStringLiteral("table_name")});
}

qint64 RowVersion::initial(Database& db, const QString& table)
{
    const auto row =
        db.first(QStringLiteral("SELECT next_version FROM row_version_floor WHERE table_name = ?"), {table});
    return row ? row->integer(QStringLiteral("next_version")) : 0;
}

void RowVersion::retire(Database& db, const QString& table, const QString& where, const SqlParams& params)
{
    const QVariant top = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2%3")
                                       .arg(column(), Dialect::identifier(table),
                                            where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                                   params);
    if (top.isNull() || !top.isValid())
        return;
    const qint64 next = top.toLongLong() + 1;
    if (next <= initial(db, table))
        return;
    if (db.exec(QStringLiteral("UPDATE row_version_floor SET next_version = ? WHERE table_name = ?"),
                {next, table}) == 0)
        db.exec(QStringLiteral("INSERT INTO row_version_floor (table_name, next_version) VALUES (?, ?)"),
                {table, next});
}
