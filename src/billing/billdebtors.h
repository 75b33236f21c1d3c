#pragma once

#include "billcolumns.h"
#include "billdayline.h"

#include "common/money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

class Database;

// The outlet debtors a bill takes its charges off: each charge head whose bill key names the account
// that the head's own tickets or misc bills debit for a guest in house (as the seeded keys do). A head
// whose key the hotel points elsewhere has none, and the bill credits that key as the hotel set it.
class ChargeDebtors
{
public:
    explicit ChargeDebtors(Database& db);

    // The head's debtor account, upper-cased; none when its key names no debtor of its charges.
    std::optional<QString> accountOf(BillHead head) const;
    // The head a misc outlet is billed under; none for an outlet no head bills.
    std::optional<BillHead> headOfMisc(qint64 outlet) const;
    // Every debtor account, once each.
    QStringList accounts() const;

private:
    std::map<BillHead, QString> m_accounts;
    std::array<QList<qint64>, 4> m_outlets;
};

// A ticket or misc bill that a bill's lines carry: the voucher kind and id it posts under, the head
// the bill takes it under, and whether the separate bill takes it.
struct CarriedCharge
{
    QString kind;
    qint64 id = 0;
    BillHead head = BillHead::RoomService;
    bool separate = false;
};

// The live tickets and misc bills of the chain that the lines carry, each once, in the order met.
std::vector<CarriedCharge> BillCarriedCharges(Database& db, const QList<qint64>& chainIds,
                                              const QList<BillDayLine>& lines, const ChargeDebtors& debtors);

// Debits less credits on some accounts, by the voucher kind and document id that moved them.
class ChargeMovements
{
public:
    // The lines of every voucher on the accounts, or of the named charges' vouchers only.
    ChargeMovements(Database& db, const QStringList& accounts,
                    const std::optional<std::vector<CarriedCharge>>& documents = std::nullopt);

    Money of(const QString& kind, qint64 document, const QString& account) const;

private:
    QHash<QString, Money> m_moved;
};

// What a bill's vouchers take off the debtor of each head that has one: exactly what the charges they
// bill put there, whatever their lines, on the main bill and on the separate one.
struct DebtorTakes
{
    std::map<BillHead, Money> main;
    std::map<BillHead, Money> separate;
};
DebtorTakes BillDebtorTakes(Database& db, const QList<qint64>& chainIds, const QList<BillDayLine>& lines);
