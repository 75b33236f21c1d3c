/*
 * Reads and writes a user's six rights for one window key, kept as one row of login_perm_hotel.
 * The captions, the column names, the placeholders in the SQL and the positions in WindowRights
 * share one order, and nothing but that order ties them together.
 */
#include "permissionstore.h"

#include "common/database.h"
#include "common/nextid.h"

namespace {

const std::array<const char*, 6> kCaptions = {"Add",    "Modify", "View",
                                              "Delete", "Print",  "Rights On Check Out"};

// If a user has several rows for one key, the lowest log_per_ID comes first and is the one find
// returns.
const QString kFind = QStringLiteral(
    "SELECT log_per_ID, per_add, per_mod, per_view, per_del, per_print, percheckout FROM login_perm_hotel "
    "WHERE log_id = ? AND form_name = ? ORDER BY log_per_ID");
const QString kExists = QStringLiteral("SELECT log_per_ID FROM login_perm_hotel WHERE log_per_ID = ?");
const QString kInsert = QStringLiteral(
    "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, per_view, per_del, "
    "per_print, percheckout) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdate = QStringLiteral(
    "UPDATE login_perm_hotel SET log_id = ?, form_name = ?, per_add = ?, per_mod = ?, per_view = ?, "
    "per_del = ?, per_print = ?, percheckout = ? WHERE log_per_ID = ?");
const QString kDelete = QStringLiteral("DELETE FROM login_perm_hotel WHERE log_per_ID = ?");
// Position 2 is per_view here, View in kCaptions and rights[2] in the result; a new right goes at
// the same place in them all.
const std::array<const char*, 6> kColumns = {"per_add", "per_mod",   "per_view",
                                             "per_del", "per_print", "percheckout"};

// Adds the six rights after the leading values: for insert 3 + 6 = 9 parameters, matching its nine
// placeholders.
SqlParams withRights(SqlParams params, const WindowRights& rights)
{
    for (bool right : rights)
        params.push_back(right);
    return params;
}

} // namespace

const std::array<const char*, 6>& PermissionStore::rightCaptions()
{
    return kCaptions;
}

std::optional<StoredRights> PermissionStore::find(qint64 userId, const QString& key)
{
    const auto row = m_db.first(kFind, {userId, key});
    if (!row)
        return std::nullopt;
    StoredRights stored{row->integer(QStringLiteral("log_per_ID")), {}};
    for (size_t i = 0; i < kColumns.size(); ++i)
        stored.rights[i] = row->flag(QString::fromLatin1(kColumns[i]));
    return stored;
}

bool PermissionStore::exists(qint64 logPerId)
{
    return m_db.first(kExists, {logPerId}).has_value();
}

qint64 PermissionStore::insert(qint64 userId, const QString& key, const WindowRights& rights)
{
    Transaction tx(m_db);
    const qint64 id = NextTableId(m_db, QStringLiteral("login_perm_hotel"), QStringLiteral("log_per_ID"));
    m_db.exec(kInsert, withRights({id, userId, key}, rights));
    tx.commit();
    return id;
}

void PermissionStore::update(qint64 logPerId, qint64 userId, const QString& key, const WindowRights& rights)
{
    SqlParams params = withRights({userId, key}, rights);
    // The row id goes last, because its placeholder stands in the WHERE clause: 2 + 6 + 1 = 9.
    params.push_back(logPerId);
    m_db.exec(kUpdate, params);
}

void PermissionStore::remove(qint64 logPerId)
{
    m_db.exec(kDelete, {logPerId});
}
