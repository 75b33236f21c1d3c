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

    // Who keeps the accounts, and what keeps user management reachable: the account in use and the
    // last administrator stay.
    enum class Guard
    {
        Ok,
        NotAdministrator,  // only the administrator's level keeps the accounts, as it opens the window
        OwnAccount,        // the logged-in account cannot be deleted
        LastAdministrator, // nor the only administrator deleted or made a user
    };

    explicit AccountService(Database& db) : m_db(db) {}

    Guard mayCreate();
    Guard mayRemove(qint64 logId);
    // Whether the account may be saved with this level.
    Guard mayUpdate(qint64 logId, bool admin);
    static QString guardNotice(Guard guard);
    // The account window and the change of password refuse a login id in use with the same words.
    static QString loginIdTakenNotice() { return QStringLiteral("Login ID already exists."); }

    // The checks before a save, in the window's order; loadedLogId is 0 for a new account.
    Check check(const AccountEntry& entry, qint64 loadedLogId);
    // Login id and name are stored trimmed in upper case, the password as its hash, the level as every
    // rights check reads it (levelOf); returns the log_id. Both writes refuse a login id in use
    // (loginIdTakenNotice) under a lock on the accounts, and a user who is no administrator, whatever
    // window was left open.
    qint64 create(const AccountEntry& entry);
    // Two empty password boxes keep the stored password. Both re-check the guard under a lock on the
    // accounts, so two administrators cannot remove each other at the same moment.
    void update(qint64 logId, const AccountEntry& entry);
    void remove(qint64 logId);

    // The level written for the option chosen: "admin", the administrator's level as the rights checks
    // read it (PassesWithoutRights), so that saving an account never takes away what its level gave;
    // "User" otherwise.
    static QString levelOf(bool admin);

private:
    // The guard for the account leaving the administrators (or the table, when removed).
    Guard leaving(qint64 logId);
    void refuseUnless(Guard guard);
    void refuseTakenLoginId(const QString& loginId, qint64 ownLogId);

    Database& m_db;
};
