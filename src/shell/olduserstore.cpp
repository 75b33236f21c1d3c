/*
 * Holds the SQL for the older user list and turns its rows into OldUser values. Reads leave the
 * password column out, and insert alone stores a password, as a hash through PasswordColumn.
 * Database errors are not caught here and reach the caller.
 */
#include "olduserstore.h"

#include "passwordcolumn.h"
#include "passwordhash.h"

#include "common/database.h"
#include "common/nextid.h"

namespace {

const QString kPrivilege = QStringLiteral("SELECT previledge FROM password WHERE id = ?");
const QString kList = QStringLiteral("SELECT id, username, previledge FROM password ORDER BY id");
const QString kById = QStringLiteral("SELECT id, username, previledge FROM password WHERE id = ?");
// The password's hash is written on its own (PasswordColumn).
const QString kInsert = QStringLiteral("INSERT INTO password (id, username, previledge) VALUES (?, ?, ?)");
const QString kUpdate = QStringLiteral("UPDATE password SET username = ?, previledge = ? WHERE id = ?");
const QString kDelete = QStringLiteral("DELETE FROM password WHERE id = ?");

// Reads three columns by name, so a query whose rows come here has to select them; kPrivilege does
// not.
OldUser toUser(const Row& row)
{
    return {row.integer(QStringLiteral("id")), row.text(QStringLiteral("username")),
            row.text(QStringLiteral("previledge"))};
}

} // namespace

bool OldUserStore::hasFullPrivilege(qint64 id)
{
    const auto row = m_db.first(kPrivilege, {id});
    return row &&
           row->text(QStringLiteral("previledge")).compare(QStringLiteral("full"), Qt::CaseInsensitive) == 0;
}

std::vector<OldUser> OldUserStore::list()
{
    std::vector<OldUser> users;
    for (const Row& row : m_db.select(kList))
        users.push_back(toUser(row));
    return users;
}

std::optional<OldUser> OldUserStore::byId(qint64 id)
{
    const auto row = m_db.first(kById, {id});
    if (!row)
        return std::nullopt;
    return toUser(*row);
}

qint64 OldUserStore::insert(const QString& username, const QString& password, const QString& privilege)
{
    // Hashing is slow by design, so it is done before the transaction opens; if it throws, nothing
    // has been written yet.
    const QString hash = PasswordHash::make(password);
    Transaction tx(m_db);
    const qint64 id = NextTableId(m_db, QStringLiteral("password"), QStringLiteral("id"));
    m_db.exec(kInsert, {id, username, privilege});
    // Needs the row that kInsert has just made, as it only updates. If it throws, commit is not
    // reached.
    PasswordColumn::store(m_db, QStringLiteral("password"), QStringLiteral("id"), id, hash);
    tx.commit();
    return id;
}

void OldUserStore::update(qint64 id, const QString& username, const QString& privilege)
{
    m_db.exec(kUpdate, {username, privilege, id});
}

void OldUserStore::remove(qint64 id)
{
    m_db.exec(kDelete, {id});
}
