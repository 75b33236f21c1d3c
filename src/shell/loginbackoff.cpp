#include "loginbackoff.h"

#include "shellschema.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

#include <algorithm>

namespace {

// Every write to the counts and the held turns is made under this one lock.
const QString kLock = QStringLiteral("login_failures");

} // namespace

QString LoginBackOff::key(const QString& loginId)
{
    return asciiTrim(loginId).toUpper().left(kLoginIdLength);
}

int LoginBackOff::waitAfter(int failures)
{
    if (failures < kFreeFailures)
        return 0;
    const int doublings = std::min(failures - kFreeFailures, 5); // 2^5 is past the longest wait
    return std::min(1 << doublings, kLongestWait);
}

LoginBackOff::Turn LoginBackOff::takeTurn(const QString& loginId)
{
    const QString id = key(loginId);
    const QDateTime now = Clock::now();
    Transaction tx(m_db);
    m_db.lockTable(kLock);
    m_db.exec(QStringLiteral("DELETE FROM login_failures WHERE last_failed < ?"), {now.addDays(-1)});
    // A check comes at its turn, so a turn held past it has lost its attempt: it counts no more.
    m_db.exec(QStringLiteral("DELETE FROM login_turns WHERE turn < ?"), {now.addSecs(-kTurnLapse)});

    // The refused attempts and those still holding their turns, each behind the latest of them.
    int counted = 0;
    QDateTime latest;
    if (const auto row = m_db.first(
            QStringLiteral("SELECT failures, last_failed FROM login_failures WHERE loginID = ?"), {id})) {
        counted = int(row->integer(QStringLiteral("failures")));
        latest = row->dateTime(QStringLiteral("last_failed"));
    }
    for (const Row& held :
         m_db.select(QStringLiteral("SELECT turn FROM login_turns WHERE loginID = ?"), {id})) {
        ++counted;
        const QDateTime at = held.dateTime(QStringLiteral("turn"));
        if (!latest.isValid() || at > latest)
            latest = at;
    }
    const QDateTime earliest = latest.isValid() ? latest.addSecs(waitAfter(counted)) : now;
    const QDateTime at = std::clamp(earliest, now, now.addSecs(kLongestTurn));
    const qint64 turnId =
        m_db.insertReturningKey(QStringLiteral("INSERT INTO login_turns (loginID, turn) VALUES (?, ?)"),
                                {id, at}, QStringLiteral("turn_id"));
    tx.commit();
    return {turnId, at};
}

void LoginBackOff::refused(const QString& loginId, const Turn& turn)
{
    const QString id = key(loginId);
    Transaction tx(m_db);
    m_db.lockTable(kLock);
    m_db.exec(QStringLiteral("DELETE FROM login_turns WHERE turn_id = ?"), {turn.id});
    const auto row =
        m_db.first(QStringLiteral("SELECT last_failed FROM login_failures WHERE loginID = ?"), {id});
    if (row) {
        const QDateTime last = row->dateTime(QStringLiteral("last_failed"));
        m_db.exec(QStringLiteral("UPDATE login_failures SET failures = failures + 1, last_failed = ? "
                                 "WHERE loginID = ?"),
                  {last.isValid() ? std::max(last, turn.at) : turn.at, id});
    } else {
        m_db.exec(
            QStringLiteral("INSERT INTO login_failures (loginID, failures, last_failed) VALUES (?, 1, ?)"),
            {id, turn.at});
    }
    tx.commit();
}

void LoginBackOff::givenUp(const Turn& turn)
{
    Transaction tx(m_db);
    m_db.lockTable(kLock);
    m_db.exec(QStringLiteral("DELETE FROM login_turns WHERE turn_id = ?"), {turn.id});
    tx.commit();
}

void LoginBackOff::succeeded(const QString& loginId)
{
    const QString id = key(loginId);
    Transaction tx(m_db);
    m_db.lockTable(kLock);
    m_db.exec(QStringLiteral("DELETE FROM login_failures WHERE loginID = ?"), {id});
    m_db.exec(QStringLiteral("DELETE FROM login_turns WHERE loginID = ?"), {id});
    tx.commit();
}
