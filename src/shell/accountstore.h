#pragma once

#include <QString>

#include <optional>
#include <vector>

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
    // Every account in login id order, without the password hashes.
    std::vector<Account> list();
    bool isEmpty();
    // Does the user have at least one rights row?
    bool hasRightsRows(qint64 logId);
    // Does an account other than ownLogId use this login id?
    bool loginIdTakenByOther(const QString& loginId, qint64 ownLogId);

    // Inside the caller's transaction, as are the updates: a new account with the next log_id, which is
    // returned. A hash is written on its own, after its right (PasswordColumn).
    qint64 insert(const QString& loginId, const QString& name, const QString& passwordHash,
                  const QString& level);
    // An empty hash keeps the stored one.
    void update(qint64 logId, const QString& loginId, const QString& name, const QString& passwordHash,
                const QString& level);
    void updateCredentials(qint64 logId, const QString& loginId, const QString& passwordHash);
    void updatePassword(qint64 logId, const QString& passwordHash);
    // Deletes the account only: its rights and day-window rows stay, and its number is kept as used.
    void remove(qint64 logId);

private:
    // Above every log_id ever used, also by a deleted account (its number is kept, and so are its
    // rights and day-window rows), so a new user never inherits what an old one was given or stamped.
    qint64 nextLogId();

    Database& m_db;
};
