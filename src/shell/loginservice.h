#pragma once

#include "loginbackoff.h"

#include <QDateTime>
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

    // A login holding its turn for its id, waiting for it before its password is checked.
    struct Attempt
    {
        QString typedLoginId;
        LoginBackOff::Turn turn;
    };

    explicit LoginService(Database& db) : m_db(db) {}

    // Takes a turn for the typed id. Repeated failures for an id make the next attempts wait
    // (LoginBackOff): the turn may lie ahead. A login on a database the program's user may only read
    // writes nothing: its turn and failures are counted in the program.
    Attempt beginAttempt(const QString& typedLoginId);
    // The attempt is given up before its password is checked: it counts for nothing.
    void giveUp(const Attempt& attempt);
    // The seconds until the attempt's turn; 0 once it has come.
    static int secondsToTurn(const Attempt& attempt);
    // Checks the typed password at the attempt's turn, waiting first for what is left of it; on
    // success sets gLoginId, gLoginName (as typed) and gUserLevel. A failed login changes none of them
    // and counts as a failure for the id.
    LoginOutcome finishAttempt(const Attempt& attempt, const QString& typedPassword);
    // Both at once, for callers without a window: the wait takes no input.
    LoginOutcome logIn(const QString& typedLoginId, const QString& typedPassword);

    // While no account exists, the login offers to create the first administrator.
    bool noAccountYet();
    FirstAdmin createFirstAdministrator(const QString& loginId, const QString& password,
                                        const QString& again);

    // Changes the logged-in user's password and, when a new id is given, login id.
    Change changePassword(const QString& newLoginId, const QString& existing, const QString& newPassword,
                          const QString& again);

    // The administrator's level, as every rights check reads it (PassesWithoutRights).
    static bool isAdministrator(const QString& level);
    // "Create New User" is for the level "Full" in any letter case.
    static bool mayCreateNewUser(const QString& level);

private:
    Database& m_db;
};
