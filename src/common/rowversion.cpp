#include "rowversion.h"

#include "database.h"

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
