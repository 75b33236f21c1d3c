#pragma once

#include <QString>

class Database;

// What the account window saves: the boxes as typed.
struct AccountEntry
{
    QString loginId;
    QString name;
    QString password;
    QString confirmation;
    bool admin = false;
};

// The checks and writes of the login accounts window, without the window.
class AccountService
{
public:
    enum class Check
    {
        Ok,
        Blank,
        Mismatch,
        Duplicate
    };

    explicit AccountService(Database& db) : m_db(db) {}

    // The checks before a save, in the window's order; loadedLogId is 0 for a new account.
    Check check(const AccountEntry& entry, qint64 loadedLogId);
    // Login id and name are stored trimmed in upper case, the password as its hash; returns the log_id.
    qint64 create(const AccountEntry& entry);
    // Two empty password boxes keep the stored password.
    void update(qint64 logId, const AccountEntry& entry);
    void remove(qint64 logId);

    // The level written for the option chosen.
    static QString levelOf(bool admin);

private:
    Database& m_db;
};
