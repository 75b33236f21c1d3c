/*
 * Runs the SQL over the user accounts and turns result rows into Account values. Lookups and
 * writes trim the login id first, and both toAccount overloads serve the reading side. The
 * password hash takes a path of its own: insert, update and updateCredentials write the other
 * columns and then go through updatePassword. Deleting and numbering belong together, because
 * remove records the freed number and nextLogId reads it back. No method opens a transaction, so
 * the caller's must span the several statements of one change.
 */
#include "accountstore.h"

#include "passwordcolumn.h"

#include "common/database.h"
#include "common/nextid.h"
#include "common/values.h"

#include <algorithm>

namespace {

// Ends in a space because the WHERE clauses are appended to it directly.
const QString kColumns = QStringLiteral("SELECT log_id, loginID, name, password, level FROM login ");
// A login id is found as typed and as the account windows store it (upper case by Unicode rules, so
// "straße" is stored "STRASSE"), on both databases alike.
const QString kByLoginId = kColumns + QStringLiteral("WHERE loginID = ? OR loginID = ? ORDER BY log_id");
const QString kByLogId = kColumns + QStringLiteral("WHERE log_id = ?");
// Leaves out the password column, so the accounts from list() carry an empty passwordHash.
const QString kList =
    QStringLiteral("SELECT log_id, loginID, name, level FROM login ORDER BY loginID, log_id");
const QString kAnyAccount = QStringLiteral("SELECT log_id FROM login ORDER BY log_id LIMIT 1");
const QString kAnyRights = QStringLiteral("SELECT log_id FROM login_perm_hotel WHERE log_id = ? LIMIT 1");
// The brackets matter: AND binds tighter than OR, and without them the user's own row could match
// on the first login id.
const QString kOtherWithLoginId =
    QStringLiteral("SELECT log_id FROM login WHERE (loginID = ? OR loginID = ?) AND log_id <> ? "
                   "ORDER BY log_id LIMIT 1");
// Every account takes the point-of-sale setting 1; the other point-of-sale options keep their defaults.
// The password's hash is written on its own (PasswordColumn), never with the other columns.
const QString kInsert =
    QStringLiteral("INSERT INTO login (log_id, loginID, name, level, POSSunddet_id) VALUES (?, ?, ?, ?, 1)");
const QString kUpdate =
    QStringLiteral("UPDATE login SET loginID = ?, name = ?, level = ?, POSSunddet_id = 1 WHERE log_id = ?");
const QString kUpdateLoginId = QStringLiteral("UPDATE login SET loginID = ? WHERE log_id = ?");
const QString kDelete = QStringLiteral("DELETE FROM login WHERE log_id = ?");
const QString kKeepDeletedNumber = QStringLiteral("INSERT INTO login_deleted (log_id) VALUES (?)");

// Serves queries with and without the password column, hence the has() test before that column is
// read.
Account toAccount(const Row& row)
{
    return Account{row.integer(QStringLiteral("log_id")), row.text(QStringLiteral("loginID")),
                   row.text(QStringLiteral("name")),
                   row.has(QStringLiteral("password")) ? row.text(QStringLiteral("password")) : QString(),
                   row.text(QStringLiteral("level"))};
}

// Passes "no such row" on as an empty result, so the lookups need no test of their own.
std::optional<Account> toAccount(const std::optional<Row>& row)
{
    if (!row)
        return std::nullopt;
    return toAccount(*row);
}

} // namespace

std::optional<Account> AccountStore::byLoginId(const QString& loginId)
{
    // Should two accounts match, the one with the lowest log_id is taken, by the query's order.
    return toAccount(m_db.first(kByLoginId, {asciiTrim(loginId), asciiTrim(loginId).toUpper()}));
}

std::optional<Account> AccountStore::byLogId(qint64 logId)
{
    return toAccount(m_db.first(kByLogId, {logId}));
}

std::vector<Account> AccountStore::list()
{
    std::vector<Account> accounts;
    for (const Row& row : m_db.select(kList))
        accounts.push_back(toAccount(row));
    return accounts;
}

bool AccountStore::isEmpty()
{
    return !m_db.first(kAnyAccount).has_value();
}

bool AccountStore::hasRightsRows(qint64 logId)
{
    return m_db.first(kAnyRights, {logId}).has_value();
}

bool AccountStore::loginIdTakenByOther(const QString& loginId, qint64 ownLogId)
{
    return m_db.first(kOtherWithLoginId, {asciiTrim(loginId), asciiTrim(loginId).toUpper(), ownLogId})
        .has_value();
}

qint64 AccountStore::nextLogId()
{
    // The same column name is drawn in four tables: live accounts, deleted numbers and the two
    // rights tables, whose rows outlive their account.
    const QString column = QStringLiteral("log_id");
    KeyDraw draw;
    const int draws[] = {draw.next(QStringLiteral("login"), column),
                         draw.next(QStringLiteral("login_deleted"), column),
                         draw.next(QStringLiteral("login_perm_hotel"), column),
                         draw.next(QStringLiteral("login_perm_Hotel_extra"), column)};
    draw.run(m_db);
    // The largest of the four draws wins, and never less than 1. Draws of 8, 10, 1 and 6 give 10.
    qint64 next = 1;
    for (const int at : draws)
        next = std::max(next, draw.key(at));
    return next;
}

qint64 AccountStore::insert(const QString& loginId, const QString& name, const QString& passwordHash,
                            const QString& level)
{
    const qint64 logId = nextLogId();
    // The row has to exist before the hash is stored, because updatePassword addresses it by
    // log_id.
    m_db.exec(kInsert, {logId, asciiTrim(loginId), asciiTrim(name), level});
    updatePassword(logId, passwordHash);
    return logId;
}

void AccountStore::update(qint64 logId, const QString& loginId, const QString& name,
                          const QString& passwordHash, const QString& level)
{
    // Sets the point-of-sale setting back to 1 on every update, whatever the row held.
    m_db.exec(kUpdate, {asciiTrim(loginId), asciiTrim(name), level, logId});
    if (!passwordHash.isEmpty())
        updatePassword(logId, passwordHash);
}

void AccountStore::updateCredentials(qint64 logId, const QString& loginId, const QString& passwordHash)
{
    // Name and level stay untouched. Unlike update, the hash is passed on without a test for
    // empty.
    m_db.exec(kUpdateLoginId, {asciiTrim(loginId), logId});
    updatePassword(logId, passwordHash);
}

void AccountStore::updatePassword(qint64 logId, const QString& passwordHash)
{
    PasswordColumn::store(m_db, QStringLiteral("login"), QStringLiteral("log_id"), logId, passwordHash);
}

void AccountStore::remove(qint64 logId)
{
    // The number is recorded only when a row was really deleted, so removing an unknown or already
    // removed account adds nothing to login_deleted.
    if (m_db.exec(kDelete, {logId}) > 0)
        m_db.exec(kKeepDeletedNumber, {logId});
}
