#include "passwordcolumn.h"

#include "common/database.h"

void PasswordColumn::store(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                           const QString& hash)
{
    db.exec(QStringLiteral("UPDATE %1 SET password = password WHERE %2 = ?").arg(table, keyColumn), {key});
    db.exec(QStringLiteral("UPDATE %1 SET password = ? WHERE %2 = ?").arg(table, keyColumn), {hash, key});
}
