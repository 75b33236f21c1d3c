/*
 * Reads the whole chart of accounts through one of two fixed queries, leaving the sorting to the
 * database. No filter is applied, and an empty table gives an empty vector.
 */
#include "chartofaccounts.h"

#include "common/database.h"

namespace {
// Accounts without a name or code come first on either database.
const QString kByName = QStringLiteral("SELECT ORDID, ORDNO, PARNAM FROM \"order\" "
                                       "ORDER BY (PARNAM IS NULL) DESC, PARNAM, ORDID");
// ORDID settles ties, so accounts sharing a code come in the same order on each read.
const QString kByCode = QStringLiteral("SELECT ORDID, ORDNO, PARNAM FROM \"order\" "
                                       "ORDER BY (ORDNO IS NULL) DESC, ORDNO, ORDID");
} // namespace

std::vector<ChartOfAccounts::Account> ChartOfAccounts::list(Order order) const
{
    std::vector<Account> accounts;
    for (const Row& row : m_db.select(order == Order::ByName ? kByName : kByCode))
        accounts.push_back(Account{row.integer(QStringLiteral("ORDID")), row.text(QStringLiteral("ORDNO")),
                                   row.text(QStringLiteral("PARNAM"))});
    return accounts;
}
