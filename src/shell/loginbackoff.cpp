#include "loginbackoff.h"

#include "shellschema.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

#include <algorithm>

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

QDateTime LoginBackOff::takeTurn(const QString& loginId)
{
    const QString id = key(loginId);
    const QDateTime now = Clock::now();
    Transaction tx(m_db);
    m_db.lockTable(QStringLiteral("login_failures"));
    m_db.exec(QStringLiteral("DELETE FROM login_failures WHERE last_failed < ?"), {now.addDays(-1)});
    const auto row = m_db.first(
        QStringLiteral("SELECT failures, last_failed FROM login_failures WHERE loginID = ?"), {id});
    // last_failed holds the turn of the latest attempt counted, which may still lie ahead.
    QDateTime turn = now;
    if (row) {
        const QDateTime last = row->dateTime(QStringLiteral("last_failed"));
        const QDateTime earliest =
            last.isValid() ? last.addSecs(waitAfter(int(row->integer(QStringLiteral("failures"))))) : now;
        turn = std::clamp(earliest, now, now.addSecs(kLongestTurn));
        m_db.exec(QStringLiteral("UPDATE login_failures SET failures = failures + 1, last_failed = ? "
                                 "WHERE loginID = ?"),
                  {turn, id});
    } else {
        m_db.exec(
            QStringLiteral("INSERT INTO login_failures (loginID, failures, last_failed) VALUES (?, 1, ?)"),
            {id, turn});
    }
    tx.commit();
    return turn;
}

void LoginBackOff::succeeded(const QString& loginId)
{
    m_db.exec(QStringLiteral("DELETE FROM login_failures WHERE loginID = ?"), {key(loginId)});
}
