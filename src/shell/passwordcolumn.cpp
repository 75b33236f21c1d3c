/*
 * Writes a hash in three updates of one row, each of which has to succeed before the next is sent.
 */
#include "passwordcolumn.h"

#include "common/database.h"

void PasswordColumn::store(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                           const QString& hash)
{
    db.exec(QStringLiteral("UPDATE %1 SET password = password WHERE %2 = ?").arg(table, keyColumn), {key});
    const QString write = QStringLiteral("UPDATE %1 SET password = ? WHERE %2 = ?").arg(table, keyColumn);
    try {
        // A hash of 97 characters is preceded by 97 # signs.
        db.exec(write, {QString(hash.size(), u'#'), key});
    } catch (const DbError& e) {
        // Other causes go on unchanged, so that they are not reported as a narrow column.
        if (e.cause() != DbError::Cause::Statement)
            throw;
        throw DbError(
            QStringLiteral("password column too narrow"), e.statement(),
            QStringLiteral("The database's password column is too narrow for the password; nothing was "
                           "saved."),
            DbError::Cause::Refused);
    }
    db.exec(write, {hash, key});
}
