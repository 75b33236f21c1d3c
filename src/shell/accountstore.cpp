#include "accountstore.h"

#include "common/database.h"
#include "common/nextid.h"
#include "common/values.h"

namespace {

const QString kColumns = QStringLiteral("SELECT log_id, loginID, name, password, level FROM login ");
const QString kByLoginId = kColumns + QStringLiteral("WHERE loginID = ? ORDER BY log_id");
const QString kByLogId = kColumns + QStringLiteral("WHERE log_id = ?");
const QString kAnyAccount = QStringLiteral("SELECT log_id FROM login ORDER BY log_id LIMIT 1");
const QString kAnyRights = QStringLiteral("SELECT log_id FROM login_perm_hotel WHERE log_id = ? LIMIT 1");
const QString kOtherWithLoginId =
    QStringLiteral("SELECT log_id FROM login WHERE loginID = ? AND log_id <> ? ORDER BY log_id LIMIT 1");
const QString kInsert =
    QStringLiteral("INSERT INTO login (log_id, loginID, name, password, level) VALUES (?, ?, ?, ?, ?)");
const QString kUpdateCredentials =
    QStringLiteral("UPDATE login SET loginID = ?, password = ? WHERE log_id = ?");

Account toAccount(const Row& row)
{
    return Account{row.integer(QStringLiteral("log_id")), row.text(QStringLiteral("loginID")),
                   row.text(QStringLiteral("name")), row.text(QStringLiteral("password")),
                   row.text(QStringLiteral("level"))};
}

std::optional<Account> toAccount(const std::optional<Row>& row)
{
    if (!row)
        return std::nullopt;
    return toAccount(*row);
}

} // namespace

std::optional<Account> AccountStore::byLoginId(const QString& loginId)
{
    return toAccount(m_db.first(kByLoginId, {asciiTrim(loginId)}));
}

std::optional<Account> AccountStore::byLogId(qint64 logId)
{
    return toAccount(m_db.first(kByLogId, {logId}));
}

bool AccountStore::isEmpty()
{
    return !m_db.first(kAnyAccount).has_value();
}

bool AccountStore::hasRightsRows(qint64 logId)
{
    return m_db.first(kAnyRights, {logId}).has_value();
}

bool AccountStore::loginIdTakenByOther(const QString& loginId, qint64 ownLogId)
{
    return m_db.first(kOtherWithLoginId, {asciiTrim(loginId), ownLogId}).has_value();
}

qint64 AccountStore::insert(const QString& loginId, const QString& name, const QString& passwordHash,
                            const QString& level)
{
    const qint64 logId = NextTableId(m_db, QStringLiteral("login"), QStringLiteral("log_id"));
    m_db.exec(kInsert, {logId, asciiTrim(loginId), asciiTrim(name), passwordHash, level});
    return logId;
}

void AccountStore::updateCredentials(qint64 logId, const QString& loginId, const QString& passwordHash)
{
    m_db.exec(kUpdateCredentials, {asciiTrim(loginId), passwordHash, logId});
}
