#include "loginbackoff.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

#include <algorithm>

namespace {

// Stored as the accounts store login ids: trimmed, upper-cased.
QString key(const QString& loginId)
{
    return asciiTrim(loginId).toUpper();
}

} // namespace

int LoginBackOff::waitAfter(int failures)
{
    if (failures < kFreeFailures)
        return 0;
    const int doublings = std::min(failures - kFreeFailures, 5); // 2^5 is past the longest wait
    return std::min(1 << doublings, kLongestWait);
}

void LoginBackOff::waitBeforeAttempt(const QString& loginId)
{
    const auto row = m_db.first(
        QStringLiteral("SELECT failures, last_failed FROM login_failures WHERE loginID = ?"), {key(loginId)});
    if (!row)
        return;
    const int wait = waitAfter(int(row->integer(QStringLiteral("failures"))));
    const QDateTime last = row->dateTime(QStringLiteral("last_failed"));
    const qint64 left = last.isValid() ? Clock::now().secsTo(last.addSecs(wait)) : wait;
    if (left <= 0)
        return;
    Clock::wait(int(std::min<qint64>(left, kLongestWait)));
}

void LoginBackOff::failed(const QString& loginId)
{
    Transaction tx(m_db);
    m_db.lockTable(QStringLiteral("login_failures"));
    const QDateTime now = Clock::now();
    if (m_db.exec(QStringLiteral("UPDATE login_failures SET failures = failures + 1, last_failed = ? "
                                 "WHERE loginID = ?"),
                  {now, key(loginId)}) == 0)
        m_db.exec(
            QStringLiteral("INSERT INTO login_failures (loginID, failures, last_failed) VALUES (?, 1, ?)"),
            {key(loginId), now});
    tx.commit();
}

void LoginBackOff::succeeded(const QString& loginId)
{
    m_db.exec(QStringLiteral("DELETE FROM login_failures WHERE loginID = ?"), {key(loginId)});
}
