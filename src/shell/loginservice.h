#pragma once

#include <QString>

class Database;

// Logging in, the first administrator and the change of password, without any window.
class LoginService
{
public:
    struct LoginOutcome
    {
        bool loggedIn = false;
        // A user who is not an administrator and has no rights row: warned, then let in.
        bool warnNoRights = false;
    };
    enum class FirstAdmin
    {
        Created,
        AccountsExist,
        MissingLoginId,
        MissingPassword,
        Mismatch
    };
    enum class Change
    {
        NotLoggedIn,
        WrongExisting,
        Mismatch,
        LoginIdTaken,
        Changed
    };

    explicit LoginService(Database& db) : m_db(db) {}

    // Checks the typed user id and password; on success sets gLoginId, gLoginName (as typed) and
    // gUserLevel. A failed login changes none of them. Repeated failures for an id make the next
    // attempts wait (LoginBackOff).
    LoginOutcome logIn(const QString& typedLoginId, const QString& typedPassword);

    // While no account exists, the login offers to create the first administrator.
    bool noAccountYet();
    FirstAdmin createFirstAdministrator(const QString& loginId, const QString& password,
                                        const QString& again);

    // Changes the logged-in user's password and, when a new id is given, login id.
    Change changePassword(const QString& newLoginId, const QString& existing, const QString& newPassword,
                          const QString& again);

    // The level the login treats as administrator: "admin" in any letter case.
    static bool isAdministrator(const QString& level);
    // "Create New User" is for the level "Full" in any letter case.
    static bool mayCreateNewUser(const QString& level);

private:
    Database& m_db;
};
