#include "accountservice.h"

#include "accountstore.h"
#include "passwordhash.h"

#include "common/database.h"
#include "common/values.h"

namespace {

QString upperTrimmed(const QString& text)
{
    return asciiTrim(text).toUpper();
}

// The hash to store; empty when both boxes are empty, which keeps a stored password on update.
QString hashOf(const AccountEntry& entry)
{
    if (asciiTrim(entry.password).isEmpty() && asciiTrim(entry.confirmation).isEmpty())
        return {};
    return PasswordHash::make(entry.password);
}

} // namespace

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
    Transaction tx(m_db);
    const qint64 logId = AccountStore(m_db).insert(upperTrimmed(entry.loginId), upperTrimmed(entry.name),
                                                   hash, levelOf(entry.admin));
    tx.commit();
    return logId;
}

void AccountService::update(qint64 logId, const AccountEntry& entry)
{
    AccountStore(m_db).update(logId, upperTrimmed(entry.loginId), upperTrimmed(entry.name), hashOf(entry),
                              levelOf(entry.admin));
}

void AccountService::remove(qint64 logId)
{
    AccountStore(m_db).remove(logId);
}

QString AccountService::levelOf(bool admin)
{
    return admin ? QStringLiteral("Admin") : QStringLiteral("User");
}
