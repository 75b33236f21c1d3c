#include "loginservice.h"

#include "accountstore.h"
#include "loginbackoff.h"
#include "passwordhash.h"
#include "rights.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "common/values.h"

#include <algorithm>

namespace {

bool samePassword(const QString& a, const QString& b)
{
    return TrimLower(a) == TrimLower(b);
}

} // namespace

LoginService::Attempt LoginService::beginAttempt(const QString& typedLoginId)
{
    return {typedLoginId, LoginBackOff(m_db).takeTurn(typedLoginId)};
}

void LoginService::giveUp(const Attempt& attempt)
{
    LoginBackOff(m_db).givenUp(attempt.turn);
}

int LoginService::secondsToTurn(const Attempt& attempt)
{
    return int(std::max<qint64>(0, Clock::now().secsTo(attempt.turn.at)));
}

LoginService::LoginOutcome LoginService::logIn(const QString& typedLoginId, const QString& typedPassword)
{
    return finishAttempt(beginAttempt(typedLoginId), typedPassword);
}

LoginService::LoginOutcome LoginService::finishAttempt(const Attempt& attempt, const QString& typedPassword)
{
    Clock::wait(secondsToTurn(attempt));
    const QString& typedLoginId = attempt.typedLoginId;
    AccountStore store(m_db);
    const auto account = store.byLoginId(typedLoginId);
    const auto refused = [&] {
        LoginBackOff(m_db).refused(typedLoginId, attempt.turn);
        return LoginOutcome{};
    };
    // An unknown user and a wrong password get the same answer, after the same work.
    if (!account) {
        PasswordHash::refuseAtFullCost(typedPassword);
        return refused();
    }
    if (PasswordHash::isHash(account->passwordHash)) {
        if (!PasswordHash::matches(account->passwordHash, typedPassword))
            return refused();
    } else {
        // An older database keeps the password as text: compared as it always was, then replaced
        // by its hash.
        if (!samePassword(account->passwordHash, typedPassword))
            return refused();
        try {
            Transaction tx(m_db);
            store.updatePassword(account->logId, PasswordHash::make(typedPassword));
            tx.commit();
        } catch (const DbError& e) {
            // A database that may only be read, or a column too narrow for the hash, keeps the text,
            // and it is compared so again next time.
            if (e.cause() != DbError::Cause::ReadOnly && e.cause() != DbError::Cause::Refused)
                throw;
        }
    }

    LoginBackOff(m_db).succeeded(typedLoginId);
    gLoginId = account->logId;
    gLoginName = typedLoginId;
    gUserLevel = account->level;
    const bool warn = !isAdministrator(account->level) && !store.hasRightsRows(account->logId);
    return {true, warn};
}

bool LoginService::noAccountYet()
{
    return AccountStore(m_db).isEmpty();
}

LoginService::FirstAdmin LoginService::createFirstAdministrator(const QString& loginId,
                                                                const QString& password, const QString& again)
{
    if (asciiTrim(loginId).isEmpty())
        return FirstAdmin::MissingLoginId;
    if (asciiTrim(password).isEmpty())
        return FirstAdmin::MissingPassword;
    if (!samePassword(password, again))
        return FirstAdmin::Mismatch;

    const QString hash = PasswordHash::make(password);
    Transaction tx(m_db);
    m_db.lockTable(QStringLiteral("login"));
    AccountStore store(m_db);
    // Another workstation may have created it meanwhile: only ever into an empty table.
    if (!store.isEmpty())
        return FirstAdmin::AccountsExist;
    const QString id = asciiTrim(loginId).toUpper();
    store.insert(id, id, hash, QStringLiteral("admin"));
    tx.commit();
    return FirstAdmin::Created;
}

LoginService::Change LoginService::changePassword(const QString& newLoginId, const QString& existing,
                                                  const QString& newPassword, const QString& again)
{
    if (gLoginId == 0)
        return Change::NotLoggedIn;
    AccountStore store(m_db);
    const auto account = store.byLogId(gLoginId);
    if (!account || !PasswordHash::matches(account->passwordHash, existing))
        return Change::WrongExisting;
    if (!samePassword(newPassword, again))
        return Change::Mismatch;

    const QString loginId = asciiTrim(newLoginId).isEmpty() ? account->loginId : asciiTrim(newLoginId);
    const QString hash = PasswordHash::make(newPassword);
    Transaction tx(m_db);
    m_db.lockTable(QStringLiteral("login"));
    if (store.loginIdTakenByOther(loginId, account->logId))
        return Change::LoginIdTaken;
    store.updateCredentials(account->logId, loginId, hash);
    tx.commit();
    return Change::Changed;
}

bool LoginService::isAdministrator(const QString& level)
{
    return PassesWithoutRights(level);
}

bool LoginService::mayCreateNewUser(const QString& level)
{
    return level.compare(QStringLiteral("Full"), Qt::CaseInsensitive) == 0;
}
