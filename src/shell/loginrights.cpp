#include "loginrights.h"

#include "common/connection.h"
#include "common/database.h"
#include "common/values.h"
#include "shell/rights.h"

namespace {

const QString kUserRows =
    QStringLiteral("SELECT form_name, per_add, per_mod, per_view, per_del, per_print FROM login_perm_hotel "
                   "WHERE log_id = ? ORDER BY log_per_ID");

} // namespace

LoginRights LoginRights::load(qint64 userId, const QString& level)
{
    LoginRights rights;
    rights.m_passesAll = PassesWithoutRights(level);
    if (rights.m_passesAll)
        return rights;
    for (const Row& row : gConnection().select(kUserRows, {userId}))
        rights.m_opens.emplace(row.text(QStringLiteral("form_name")).toLower(), RightsRowOpensWindow(row));
    return rights;
}

int LoginRights::IsFormDenied(const QString& key) const
{
    if (m_passesAll)
        return 0;
    const auto it = m_opens.find(asciiTrim(key).toLower());
    return it != m_opens.end() && it->second ? 0 : -1;
}
