/*
 * Works out how much the charges on a bill have moved, debits less credits, on the ledger accounts
 * where a head's charge key and its debtor key meet. BillDebtorTakes drives it: ChargeDebtors
 * settles which heads have such an account, BillCarriedCharges lists the tickets and misc bills
 * the day lines name, and ChargeMovements reads the ledger for those documents. The results are
 * summed by head, with the main and the separate bill kept apart.
 */
#include "billdebtors.h"

#include "billsource.h"
#include "billvouchers.h"

#include "charges/miscbillstore.h"
#include "common/database.h"
#include "common/values.h"
#include "kitchen/kotticket.h"
#include "kitchen/kotvoucher.h"
#include "ledger/ledgerposter.h"
#include "stays/idlist.h"

#include <QSet>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Trimmed and upper-cased, so that spellings of an account that differ in case or outer blanks
// compare equal.
QString accountKey(const QString& account)
{
    return asciiTrim(account).toUpper();
}

// The separator keeps neighbouring parts from running together: kind 1 with document 23 and kind
// 12 with document 3 would otherwise both begin with 123.
QString movementKey(const QString& kind, qint64 document, const QString& account)
{
    return asciiTrim(kind).toUpper() + QChar(0x1f) + QString::number(document) + QChar(0x1f) +
           accountKey(account);
}

} // namespace

ChargeDebtors::ChargeDebtors(Database& db) : m_outlets(BillSource::headOutlets(db))
{
    // The keys its own charges debit, by head.
    std::map<BillHead, QStringList> debtorKeys{{BillHead::RoomService, {kRoomServiceKotKey}}};
    // Position k in m_outlets stands for kMiscHeads[k], here and in headOfMisc, so the two orders
    // must stay in step.
    for (std::size_t k = 0; k < m_outlets.size(); ++k)
        for (qint64 outlet : m_outlets[k])
            debtorKeys[kMiscHeads[k]] << MiscRoomServiceKey(outlet);
    QStringList keys;
    for (BillHead head : kAllHeads)
        keys << s(BillChargeKey(head)) << debtorKeys[head];
    const QHash<QString, PostingAccount> accounts = PostingKeyAccounts(db, keys);
    for (BillHead head : kAllHeads) {
        // A head whose charge key has no account, or a blank one, gets no entry, and accountOf
        // then returns nothing for it.
        const auto own = accounts.constFind(s(BillChargeKey(head)));
        if (own == accounts.constEnd() || accountKey(own->account).isEmpty())
            continue;
        const QString account = accountKey(own->account);
        // One matching debtor key is enough. If a head has two outlets and just the second one's
        // key names the head's own account, the head is still entered.
        for (const QString& key : debtorKeys[head]) {
            const auto debtor = accounts.constFind(key);
            if (debtor != accounts.constEnd() && accountKey(debtor->account) == account) {
                m_accounts[head] = account;
                break;
            }
        }
    }
}

std::optional<QString> ChargeDebtors::accountOf(BillHead head) const
{
    const auto found = m_accounts.find(head);
    if (found == m_accounts.end())
        return std::nullopt;
    return found->second;
}

std::optional<BillHead> ChargeDebtors::headOfMisc(qint64 outlet) const
{
    for (std::size_t k = 0; k < m_outlets.size(); ++k)
        if (m_outlets[k].contains(outlet))
            return kMiscHeads[k];
    return std::nullopt;
}

QStringList ChargeDebtors::accounts() const
{
    QStringList out;
    // Heads may share an account, and it is listed once however many do.
    for (const auto& [head, account] : m_accounts)
        if (!out.contains(account))
            out << account;
    return out;
}

std::vector<CarriedCharge> BillCarriedCharges(Database& db, const QList<qint64>& chainIds,
                                              const QList<BillDayLine>& lines, const ChargeDebtors& debtors)
{
    QHash<qint64, BillCharge> tickets;
    QHash<qint64, BillCharge> miscBills;
    for (const BillCharge& c : BillSource::tickets(db, chainIds))
        tickets.insert(c.id, c);
    for (const BillCharge& c : BillSource::miscBills(db, chainIds))
        miscBills.insert(c.id, c);
    const std::vector<StayHeadRow> separateHeads = BillSource::separateHeads(db, chainIds);
    // A charge of a stay that bills its head separately goes to the separate bill with that head,
    // as the bill moves it; the mini bar has no head and stays where it is.
    const auto separate = [&](const BillCharge& c, std::optional<BillHead> head) {
        if (c.separate)
            return true;
        for (const StayHeadRow& r : separateHeads)
            if (head && r.stayId == c.stayId && r.head == head)
                return true;
        return false;
    };

    // Each charge once, however many day lines (or lists of a line) name it.
    const auto each = [](std::initializer_list<const QList<qint64>*> lists,
                         const QHash<qint64, BillCharge>& charges, QSet<qint64>& seen, const auto& carry) {
        for (const QList<qint64>* ids : lists)
            for (qint64 id : *ids) {
                // An id that the chain's own charges do not include is passed over.
                const auto c = charges.constFind(id);
                if (c == charges.constEnd() || seen.contains(id))
                    continue;
                seen.insert(id);
                carry(*c);
            }
    };
    std::vector<CarriedCharge> out;
    // Tickets and misc bills are tracked apart, since a ticket and a misc bill may carry the same
    // id.
    QSet<qint64> seenTickets;
    QSet<qint64> seenMisc;
    for (const BillDayLine& line : lines) {
        // A removed or undated line carries nothing, but a charge it names still counts when a
        // live line names it too.
        if (!line.counted())
            continue;
        each({&line.kotIds, &line.compKotIds, &line.sepKotIds}, tickets, seenTickets,
             [&](const BillCharge& c) {
                 // The ticket is filed under room service whatever its own head; that head just
                 // helps to decide which bill it goes to.
                 out.push_back({kKotVoucherKind, c.id, BillHead::RoomService, separate(c, c.head)});
             });
        each({&line.miscIds, &line.compMiscIds, &line.sepMiscIds}, miscBills, seenMisc,
             [&](const BillCharge& c) {
                 // A misc bill's voucher kind is its outlet id as text. One whose outlet belongs
                 // to no misc head is left out.
                 if (const auto head = debtors.headOfMisc(c.outlet))
                     out.push_back({QString::number(c.outlet), c.id, *head, separate(c, head)});
             });
    }
    return out;
}

ChargeMovements::ChargeMovements(Database& db, const QStringList& accounts,
                                 const std::optional<std::vector<CarriedCharge>>& documents)
{
    // No list of documents means the accounts' whole ledger, while an empty list means nothing to
    // read. Returning here also avoids an empty IN (), and of() then answers with a default
    // amount.
    if (accounts.isEmpty() || (documents && documents->empty()))
        return;
    QStringList marks;
    SqlParams params;
    for (const QString& account : accounts) {
        marks << s("?");
        params.push_back(account);
    }
    QString sql = s("SELECT billdet1, billdet2, ordno, debit, credit FROM GLEDGER WHERE ordno IN (%1)")
                      .arg(marks.join(s(", ")));
    const auto take = [this](const auto& rows) {
        for (const Row& l : rows) {
            bool whole = false;
            // The document id is stored as text; a line whose text is blank or not a whole number
            // is skipped.
            const qint64 document = asciiTrim(l.text(s("billdet2"))).toLongLong(&whole);
            if (whole)
                m_moved[movementKey(l.text(s("billdet1")), document, l.text(s("ordno")))] +=
                    l.money(s("debit")).roundedTo2() - l.money(s("credit")).roundedTo2();
        }
    };
    if (!documents) {
        take(db.select(sql, params));
        return;
    }
    // Named by their voucher kind and id, which the ledger's lines are indexed by: what a save reads
    // stays the lines of its own documents however many others are on file.
    std::map<QString, QList<qint64>> byKind;
    for (const CarriedCharge& c : *documents)
        byKind[c.kind] << c.id;
    sql += s(" AND billdet1 = ?");
    for (const auto& [kind, ids] : byKind) {
        // The column holds the ids as text.
        ForIdChunks(ids, [&](const QString& placeholders, const SqlParams& chunkIds) {
            // Starts again from the account parameters for each chunk, so ids of an earlier one do
            // not pile up. The order must follow the placeholders: accounts, kind, ids.
            SqlParams chunk = params;
            chunk.push_back(kind);
            for (const SqlValue& id : chunkIds)
                chunk.push_back(QString::number(id.variant().toLongLong()));
            take(db.select(sql + s(" AND billdet2 IN (%1)").arg(placeholders), chunk));
        });
    }
}

Money ChargeMovements::of(const QString& kind, qint64 document, const QString& account) const
{
    // Built by the same key function as the stored sums, so case and outer blanks in the arguments
    // do not matter.
    return m_moved.value(movementKey(kind, document, account));
}

DebtorTakes BillDebtorTakes(Database& db, const QList<qint64>& chainIds, const QList<BillDayLine>& lines)
{
    DebtorTakes takes;
    const ChargeDebtors debtors(db);
    for (BillHead head : kAllHeads)
        if (debtors.accountOf(head)) {
            // Seeded in both maps, so a head that qualifies but has not moved shows zero, while a
            // head without an account is absent.
            takes.main[head] = Money();
            takes.separate[head] = Money();
        }
    // With no qualifying head the charges and the ledger need not be read.
    if (takes.main.empty())
        return takes;
    const std::vector<CarriedCharge> carried = BillCarriedCharges(db, chainIds, lines, debtors);
    const ChargeMovements moved(db, debtors.accounts(), carried);
    // If ticket 12 on the main bill moved 200.00 and ticket 13 on the separate bill 80.00, room
    // service takes 200.00 in main and 80.00 in separate. A charge whose head has no account is
    // passed over, so no unseeded head appears.
    for (const CarriedCharge& c : carried)
        if (const auto account = debtors.accountOf(c.head))
            (c.separate ? takes.separate : takes.main)[c.head] += moved.of(c.kind, c.id, *account);
    return takes;
}
