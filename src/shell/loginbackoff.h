#pragma once

#include <QDateTime>
#include <QString>

class Database;

// Consecutive failed logins per login id, counted in the database so that every workstation sees
// the same count. After the first kFreeFailures failures each further attempt for the id waits its
// turn: 1 s, 2 s, 4 s … at most kLongestWait s after the turn of the attempt before it.
//
// An attempt takes its turn before its password is checked and holds it until then, counted with
// the failures: attempts made at once from several workstations wait one behind the other, however
// many there are. Only a password checked and refused turns the held turn into a failure; a wait
// given up hands the turn back, so the count and the next wait are as if it had never been taken. A
// workstation that ends or is cut off during its wait, without handing back, leaves its turn held: it
// counts until its moment has passed by kTurnLapse seconds, then no more (a password checked that late
// and refused counts all the same). A successful login clears the count.
//
// The database keeps an id only where it names an account: what is typed into the id box and names
// none may be a password typed in the wrong box, and is never stored. Such an id is counted alike in
// the program, under a digest whose key the program draws at start, so that the wait of one workstation
// never tells whether an id exists; its count is that workstation's own.
//
// Where the program's user may only read the database, nothing of this can be stored: the counts and
// turns are then kept in the program, for that database, with the same waits.
class LoginBackOff
{
public:
    static constexpr int kFreeFailures = 5;
    static constexpr int kLongestWait = 30;
    // No attempt waits longer, whatever the count holds: however many attempts other workstations
    // made before it, or a workstation's clock set wrong. It weighs the owner's wait against the
    // guessing: only attempts kept up at once from more than 20 workstations are checked more often
    // than one every kLongestWait seconds.
    static constexpr int kLongestTurn = 20 * kLongestWait;
    // A turn still held this long after its moment has lost its attempt.
    static constexpr int kTurnLapse = 60;

    // A turn held for an attempt.
    struct Turn
    {
        qint64 id = 0;
        QDateTime at;           // when its password may be checked
        bool inProgram = false; // held in the program: the database may only be read, or the id names no
                                // account
        QString heldAs;         // the key it is held under in the program
    };

    explicit LoginBackOff(Database& db) : m_db(db) {}

    // Holds a turn for an attempt. Turns taken later never move a turn already given.
    // A day without attempts ends a count: the rows of ids not typed for a day are dropped here.
    Turn takeTurn(const QString& loginId);
    // The password was checked at the turn and refused: one more failure.
    void refused(const QString& loginId, const Turn& turn);
    // The wait was given up before the password was checked: the turn is handed back. A turn that a
    // success has cleared meanwhile is gone already; nothing else is touched.
    void givenUp(const Turn& turn);
    void succeeded(const QString& loginId);

    // The wait after a number of consecutive failures, in seconds.
    static int waitAfter(int failures);
    // The id as the count keeps it: trimmed, upper-cased as the accounts keep login ids, and cut to
    // the length of a login id, so that what is typed cannot make the table grow without bound.
    static QString key(const QString& loginId);
    // When the next attempt's password may be checked, given the attempts counted for its id and the
    // latest moment among them (invalid when none).
    static QDateTime turnAt(int counted, const QDateTime& latest, const QDateTime& now);

private:
    Turn takeStoredTurn(const QString& id, const QDateTime& now);
    bool namesAccount(const QString& id);

    Database& m_db;
};
