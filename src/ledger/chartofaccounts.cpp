#include "chartofaccounts.h"

#include "common/database.h"

namespace {
const QString kByName = QStringLiteral("SELECT ORDID, ORDNO, PARNAM FROM \"order\" ORDER BY PARNAM, ORDID");
const QString kByCode = QStringLiteral("SELECT ORDID, ORDNO, PARNAM FROM \"order\" ORDER BY ORDNO, ORDID");
} // namespace

std::vector<ChartOfAccounts::Account> ChartOfAccounts::list(Order order) const
{
    std::vector<Account> accounts;
    for (const Row& row : m_db.select(order == Order::ByName ? kByName : kByCode))
        accounts.push_back(Account{row.text(QStringLiteral("ORDID")), row.text(QStringLiteral("ORDNO")),
                                   row.text(QStringLiteral("PARNAM"))});
    return accounts;
}
