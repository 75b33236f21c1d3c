/*
 * Decides who may change login accounts and carries out the changes. Each write follows one path:
 * open a transaction, lock the login table, ask the guard, write through AccountStore, commit;
 * create() and update() also check the login id before writing. A refusal is thrown before the
 * commit, while check() and the guard questions return their answer as a value, so a window can
 * ask them beforehand.
 */
#include "accountservice.h"

#include "accountstore.h"
#include "administratorgate.h"
#include "passwordhash.h"
#include "rights.h"

#include "loginservice.h"

#include "common/database.h"
#include "common/session.h"
#include "common/values.h"

namespace {

QString upperTrimmed(const QString& text)
{
    return asciiTrim(text).toUpper();
}

// The hash to store; empty when both boxes are empty, which keeps a stored password on update.
QString hashOf(const AccountEntry& entry)
{
    // Boxes holding only blanks count as empty as well.
    if (asciiTrim(entry.password).isEmpty() && asciiTrim(entry.confirmation).isEmpty())
        return {};
    return PasswordHash::make(entry.password);
}

} // namespace

// The first failure is returned, so a blank name with differing passwords gives Blank. The
// database is asked last, once the entry itself is in order.
AccountService::Check AccountService::check(const AccountEntry& entry, qint64 loadedLogId)
{
    if (asciiTrim(entry.loginId).isEmpty() || asciiTrim(entry.name).isEmpty())
        return Check::Blank;
    if (TrimLower(entry.password) != TrimLower(entry.confirmation))
        return Check::Mismatch;
    if (AccountStore(m_db).loginIdTakenByOther(entry.loginId, loadedLogId))
        return Check::Duplicate;
    return Check::Ok;
}

qint64 AccountService::create(const AccountEntry& entry)
{
    // A new account with an empty password logs in with an empty password.
    const QString hash = PasswordHash::make(entry.password);
    // The hash is made before this point, so the table is not kept locked while it is computed.
    Transaction tx(m_db);
    // The lock must come before the checks: their answers have to hold until the commit.
    m_db.lockTable(QStringLiteral("login"));
    refuseUnless(mayCreate());
    refuseTakenLoginId(entry.loginId, 0);
    const qint64 logId = AccountStore(m_db).insert(upperTrimmed(entry.loginId), upperTrimmed(entry.name),
                                                   hash, levelOf(entry.admin));
    tx.commit();
    return logId;
}

void AccountService::update(qint64 logId, const AccountEntry& entry)
{
    Transaction tx(m_db);
    m_db.lockTable(QStringLiteral("login"));
    refuseUnless(mayUpdate(logId, entry.admin));
    refuseTakenLoginId(entry.loginId, logId);
    AccountStore(m_db).update(logId, upperTrimmed(entry.loginId), upperTrimmed(entry.name), hashOf(entry),
                              levelOf(entry.admin));
    tx.commit();
}

void AccountService::remove(qint64 logId)
{
    Transaction tx(m_db);
    m_db.lockTable(QStringLiteral("login"));
    refuseUnless(mayRemove(logId));
    AccountStore(m_db).remove(logId);
    tx.commit();
}

AccountService::Guard AccountService::mayCreate()
{
    return PassesWithoutRights(gUserLevel) ? Guard::Ok : Guard::NotAdministrator;
}

// Own account is tested before last administrator, so a sole administrator deleting himself gets
// the own-account notice.
AccountService::Guard AccountService::mayRemove(qint64 logId)
{
    if (!PassesWithoutRights(gUserLevel))
        return Guard::NotAdministrator;
    if (logId == gLoginId)
        return Guard::OwnAccount;
    return leaving(logId);
}

AccountService::Guard AccountService::mayUpdate(qint64 logId, bool admin)
{
    if (!PassesWithoutRights(gUserLevel))
        return Guard::NotAdministrator;
    // An account saved as administrator takes none away, so only the other level needs the count.
    return admin ? Guard::Ok : leaving(logId);
}

// An unknown account or one that is no administrator may go freely. With account 1 as
// administrator and 2 as user, leaving(1) gives LastAdministrator and leaving(2) gives Ok; once a
// third account is administrator, leaving(1) gives Ok too.
AccountService::Guard AccountService::leaving(qint64 logId)
{
    AccountStore store(m_db);
    const std::optional<Account> account = store.byLogId(logId);
    if (!account || !LoginService::isAdministrator(account->level))
        return Guard::Ok;
    for (const Account& other : store.list())
        if (other.logId != logId && LoginService::isAdministrator(other.level))
            return Guard::Ok;
    return Guard::LastAdministrator;
}

void AccountService::refuseTakenLoginId(const QString& loginId, qint64 ownLogId)
{
    // Checked again under the lock: another desk may have taken the id since the window's check.
    if (AccountStore(m_db).loginIdTakenByOther(loginId, ownLogId))
        throw DbError::refusal(loginIdTakenNotice());
}

// Throwing ends the calling write at once, so its later steps, the commit among them, are not run.
void AccountService::refuseUnless(Guard guard)
{
    if (guard != Guard::Ok)
        throw DbError::refusal(guardNotice(guard));
}

QString AccountService::guardNotice(Guard guard)
{
    switch (guard) {
    case Guard::NotAdministrator:
        return AdministratorGate::refusal();
    case Guard::OwnAccount:
        return QStringLiteral("The account you are logged in with cannot be deleted.");
    case Guard::LastAdministrator:
        return QStringLiteral("This is the last administrator account: another account must have the Admin "
                              "Level before this one is deleted or made a user.");
    // Ok has no notice and falls through to the empty string below.
    case Guard::Ok:
        break;
    }
    return QString();
}

QString AccountService::levelOf(bool admin)
{
    return admin ? QStringLiteral("admin") : QStringLiteral("User");
}
