#pragma once

#include <QString>

#include <optional>

class Database;

// One user account (table login).
struct Account
{
    qint64 logId = 0;
    QString loginId;
    QString name;
    QString passwordHash;
    QString level;
};

// The SQL over the user accounts. Login ids are looked up trimmed and without regard to letter case.
class AccountStore
{
public:
    explicit AccountStore(Database& db) : m_db(db) {}

    std::optional<Account> byLoginId(const QString& loginId);
    std::optional<Account> byLogId(qint64 logId);
    bool isEmpty();
    // Does the user have at least one rights row?
    bool hasRightsRows(qint64 logId);
    // Does an account other than ownLogId use this login id?
    bool loginIdTakenByOther(const QString& loginId, qint64 ownLogId);

    // Inside the caller's transaction: a new account with the next log_id, which is returned.
    qint64 insert(const QString& loginId, const QString& name, const QString& passwordHash,
                  const QString& level);
    void updateCredentials(qint64 logId, const QString& loginId, const QString& passwordHash);

private:
    Database& m_db;
};
