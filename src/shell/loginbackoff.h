#pragma once

#include <QString>

class Database;

// Consecutive failed logins per login id, counted in the database so that every workstation sees
// the same count. After the first kFreeFailures failures each further attempt for the id waits,
// counted from the last failure: 1 s, 2 s, 4 s … at most kLongestWait s. A successful login
// clears the count. Unknown ids are counted alike, so the wait never tells whether an id exists.
class LoginBackOff
{
public:
    static constexpr int kFreeFailures = 5;
    static constexpr int kLongestWait = 30;

    explicit LoginBackOff(Database& db) : m_db(db) {}

    // Waits (Clock::wait), when the id's failures ask for it, before the attempt is checked.
    void waitBeforeAttempt(const QString& loginId);
    void failed(const QString& loginId);
    void succeeded(const QString& loginId);

    // The wait after a number of consecutive failures, in seconds.
    static int waitAfter(int failures);

private:
    Database& m_db;
};
