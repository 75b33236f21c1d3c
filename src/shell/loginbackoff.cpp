#include "loginbackoff.h"

#include "shellschema.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace {

// Every write to the counts and the held turns is made under this one lock.
const QString kLock = QStringLiteral("login_failures");

// The counts and turns of one login id, kept in the program where the database may only be read.
struct HeldCount
{
    int failures = 0;
    QDateTime lastFailed;
    std::vector<LoginBackOff::Turn> turns;
};

// By database (a copy of the hotel's database and the hotel's own keep counts apart), then by id.
QHash<QString, QHash<QString, HeldCount>>& countsInProgram()
{
    static QHash<QString, QHash<QString, HeldCount>> counts;
    return counts;
}

QHash<QString, HeldCount>& countsOf(const Database& db)
{
    const ConnectionSettings& s = db.settings();
    return countsInProgram()[s.target() + u'|' + s.schema];
}

void dropTurn(HeldCount& count, qint64 turnId)
{
    std::erase_if(count.turns, [&](const LoginBackOff::Turn& t) { return t.id == turnId; });
}

// The same steps as the stored counts take, on the counts in the program.
LoginBackOff::Turn takeTurnInProgram(const Database& db, const QString& id, const QDateTime& now)
{
    static qint64 lastTurnId = 0;
    QHash<QString, HeldCount>& counts = countsOf(db);
    for (auto it = counts.begin(); it != counts.end();) {
        HeldCount& count = *it;
        if (count.lastFailed.isValid() && count.lastFailed < now.addDays(-1)) {
            count.failures = 0;
            count.lastFailed = QDateTime();
        }
        std::erase_if(count.turns, [&](const LoginBackOff::Turn& t) {
            return t.at < now.addSecs(-LoginBackOff::kTurnLapse);
        });
        if (count.failures == 0 && count.turns.empty())
            it = counts.erase(it);
        else
            ++it;
    }
    HeldCount& count = counts[id];
    QDateTime latest = count.lastFailed;
    for (const LoginBackOff::Turn& held : count.turns)
        if (!latest.isValid() || held.at > latest)
            latest = held.at;
    const LoginBackOff::Turn turn{
        ++lastTurnId, LoginBackOff::turnAt(count.failures + int(count.turns.size()), latest, now), true, id};
    count.turns.push_back(turn);
    return turn;
}

// What names no account is held in the program under a digest, never as the text typed.
QString digestOfTyped(const QString& id)
{
    static const QByteArray secret = [] {
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        return bytes;
    }();
    return QString::fromLatin1(
        QCryptographicHash::hash(secret + id.toUtf8(), QCryptographicHash::Sha256).toHex());
}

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

QDateTime LoginBackOff::turnAt(int counted, const QDateTime& latest, const QDateTime& now)
{
    const QDateTime earliest = latest.isValid() ? latest.addSecs(waitAfter(counted)) : now;
    return std::clamp(earliest, now, now.addSecs(kLongestTurn));
}

LoginBackOff::Turn LoginBackOff::takeTurn(const QString& loginId)
{
    const QString id = key(loginId);
    const QDateTime now = Clock::now();
    if (!namesAccount(id))
        return takeTurnInProgram(m_db, digestOfTyped(id), now);
    try {
        return takeStoredTurn(id, now);
    } catch (const DbError& e) {
        if (e.cause() != DbError::Cause::ReadOnly)
            throw;
        return takeTurnInProgram(m_db, id, now);
    }
}

bool LoginBackOff::namesAccount(const QString& id)
{
    return m_db.first(QStringLiteral("SELECT log_id FROM login WHERE loginID = ?"), {id}).has_value();
}

LoginBackOff::Turn LoginBackOff::takeStoredTurn(const QString& id, const QDateTime& now)
{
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
    const QDateTime at = turnAt(counted, latest, now);
    const qint64 turnId =
        m_db.insertReturningKey(QStringLiteral("INSERT INTO login_turns (loginID, turn) VALUES (?, ?)"),
                                {id, at}, QStringLiteral("turn_id"));
    tx.commit();
    return {turnId, at};
}

void LoginBackOff::refused(const QString& loginId, const Turn& turn)
{
    const QString id = key(loginId);
    if (turn.inProgram) {
        HeldCount& count = countsOf(m_db)[turn.heldAs];
        dropTurn(count, turn.id);
        ++count.failures;
        count.lastFailed = count.lastFailed.isValid() ? std::max(count.lastFailed, turn.at) : turn.at;
        return;
    }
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
    if (turn.inProgram) {
        for (HeldCount& count : countsOf(m_db))
            dropTurn(count, turn.id);
        return;
    }
    Transaction tx(m_db);
    m_db.lockTable(kLock);
    m_db.exec(QStringLiteral("DELETE FROM login_turns WHERE turn_id = ?"), {turn.id});
    tx.commit();
}

void LoginBackOff::succeeded(const QString& loginId)
{
    const QString id = key(loginId);
    countsOf(m_db).remove(id);
    try {
        Transaction tx(m_db);
        m_db.lockTable(kLock);
        m_db.exec(QStringLiteral("DELETE FROM login_failures WHERE loginID = ?"), {id});
        m_db.exec(QStringLiteral("DELETE FROM login_turns WHERE loginID = ?"), {id});
        tx.commit();
    } catch (const DbError& e) {
        // Nothing can have been stored where nothing can be written.
        if (e.cause() != DbError::Cause::ReadOnly)
            throw;
    }
}
