#include "outletdebtors.h"

#include "billing/billcolumns.h"
#include "billing/billsource.h"
#include "billing/billvouchers.h"
#include "common/database.h"
#include "common/money.h"
#include "common/values.h"
#include "kitchen/kotvoucher.h"
#include "ledger/ledgerposter.h"
#include "stays/idlist.h"

#include <QHash>
#include <QSet>

#include <array>
#include <map>
#include <optional>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// A bill head with its complimentary cells on the stored day lines; the tickets' head carries the mini
// bar too.
struct HeadCells
{
    BillHead head;
    std::vector<const char*> complimentary;
};

const HeadCells kHeads[] = {{BillHead::RoomService, {"comp_roomserv_kitch_amt", "comp_minibar"}},
                            {BillHead::Telephone, {"comp_tele_call_amt"}},
                            {BillHead::Laundry, {"comp_laundary_amt"}},
                            {BillHead::MiscCharges, {"comp_misc_charges_amt"}},
                            {BillHead::ExtraBed, {"comp_xtra_bed"}}};

// What a bill and its charges leave on one debtor account.
struct Tally
{
    Money put;           // the billed charges' vouchers, less their complimentary lines
    Money setAside;      // billed charges that put nothing there
    Money overflow;      // complimentary charges the bill charges beyond their allowance
    bool passes = false; // a billed charge's voucher names the account
};

class OutletDebtors
{
public:
    explicit OutletDebtors(Database& db) : m_db(db) {}

    QStringList run()
    {
        QStringList keys;
        for (const HeadCells& h : kHeads)
            keys << s(BillChargeKey(h.head));
        const QHash<QString, PostingAccount> accounts = PostingKeyAccounts(m_db, keys);
        QStringList accountList;
        for (const HeadCells& h : kHeads) {
            const auto it = accounts.constFind(s(BillChargeKey(h.head)));
            if (it == accounts.constEnd() || it->account.isEmpty())
                continue;
            m_accountOf[h.head] = it->account.toUpper();
            if (!accountList.contains(it->account.toUpper()))
                accountList << it->account.toUpper();
        }
        if (accountList.isEmpty())
            return {};
        readMovements(accountList);
        m_outlets = BillSource::headOutlets(m_db);
        for (const Row& r :
             m_db.select(s("SELECT hotelBill_ID, reservation_ID, reservation_ID_all FROM HotelBILL "
                           "WHERE activate_delete = 0 ORDER BY hotelBill_ID")))
            bill(r.integer(s("hotelBill_ID")), r.integer(s("reservation_ID")),
                 r.text(s("reservation_ID_all")));
        return m_lines;
    }

private:
    static QString at(const QString& kind, qint64 document, const QString& account)
    {
        return kind.toUpper() + QChar(0x1f) + QString::number(document) + QChar(0x1f) + account;
    }

    // Each voucher's debits less credits on the accounts, by kind, document and account.
    void readMovements(const QStringList& accounts)
    {
        QStringList marks;
        SqlParams params;
        for (const QString& account : accounts) {
            marks << s("?");
            params.push_back(account);
        }
        for (const Row& l :
             m_db.select(s("SELECT billdet1, billdet2, ordno, debit, credit FROM GLEDGER WHERE "
                           "ordno IN (%1)")
                             .arg(marks.join(s(", "))),
                         params)) {
            bool whole = false;
            const qint64 document = asciiTrim(l.text(s("billdet2"))).toLongLong(&whole);
            if (!whole)
                continue;
            m_moved[at(asciiTrim(l.text(s("billdet1"))), document, l.text(s("ordno")).toUpper())] +=
                l.money(s("debit")).roundedTo2() - l.money(s("credit")).roundedTo2();
        }
    }

    std::optional<BillHead> miscHead(qint64 outlet) const
    {
        for (std::size_t k = 0; k < m_outlets.size(); ++k)
            if (m_outlets[k].contains(outlet))
                return BillHead(int(k) + 1);
        return std::nullopt;
    }

    void bill(qint64 billId, qint64 stayId, const QString& chain)
    {
        if (!BillGuestOnFile(m_db, stayId)) // it posts nothing
            return;
        QList<qint64> stays = ParseIdList(chain);
        if (stayId > 0)
            stays << stayId;
        stays = DistinctIds(stays);
        QHash<qint64, BillCharge> tickets;
        QHash<qint64, BillCharge> miscBills;
        for (const BillCharge& c : BillSource::tickets(m_db, stays))
            tickets.insert(c.id, c);
        for (const BillCharge& c : BillSource::miscBills(m_db, stays))
            miscBills.insert(c.id, c);

        std::map<QString, Tally> tally;
        // A charge counts once, however often the lines carry it (the lock rule names that).
        QSet<qint64> seenTickets;
        QSet<qint64> seenMisc;
        const auto first = [](QSet<qint64>& seen, qint64 id) {
            if (seen.contains(id))
                return false;
            seen.insert(id);
            return true;
        };
        const auto billed = [&](std::optional<BillHead> head, const QString& kind, const BillCharge& c) {
            const auto account = head ? m_accountOf.find(*head) : m_accountOf.end();
            if (account == m_accountOf.end())
                return;
            Tally& t = tally[account->second];
            const auto moved = m_moved.constFind(at(kind, c.id, account->second));
            if (moved == m_moved.constEnd()) {
                t.setAside += c.amount;
                return;
            }
            t.put += *moved - (c.net - c.amount);
            t.passes = true;
        };

        QStringList columns{s("kot_ids"),  s("sep_kot_ids"),  s("comp_kot_ids"),
                            s("misc_ids"), s("sep_misc_ids"), s("comp_misc_ids")};
        for (const HeadCells& h : kHeads)
            for (const char* cell : h.complimentary)
                columns << s(cell);
        for (const Row& line :
             m_db.select(s("SELECT %1 FROM hotelbilldetail WHERE hotelBill_ID = ? AND date_ofdet IS NOT NULL "
                           "ORDER BY Hotelbilldet_id")
                             .arg(columns.join(s(", "))),
                         {billId})) {
            for (const char* list : {"kot_ids", "sep_kot_ids"})
                for (qint64 id : ParseIdList(line.text(s(list))))
                    if (tickets.contains(id) && first(seenTickets, id))
                        billed(BillHead::RoomService, kKotVoucherKind, tickets.value(id));
            for (const char* list : {"misc_ids", "sep_misc_ids"})
                for (qint64 id : ParseIdList(line.text(s(list))))
                    if (miscBills.contains(id) && first(seenMisc, id)) {
                        const BillCharge& c = miscBills[id];
                        billed(miscHead(c.outlet), QString::number(c.outlet), c);
                    }
            // What the line's free limits left complimentary of its complimentary charges.
            std::map<BillHead, Money> free;
            for (qint64 id : ParseIdList(line.text(s("comp_kot_ids"))))
                if (tickets.contains(id) && first(seenTickets, id))
                    free[BillHead::RoomService] += tickets.value(id).amount;
            for (qint64 id : ParseIdList(line.text(s("comp_misc_ids"))))
                if (miscBills.contains(id) && first(seenMisc, id))
                    if (const auto head = miscHead(miscBills.value(id).outlet))
                        free[*head] += miscBills.value(id).amount;
            for (const HeadCells& h : kHeads) {
                const auto account = m_accountOf.find(h.head);
                if (account == m_accountOf.end())
                    continue;
                Money left;
                for (const char* cell : h.complimentary)
                    left += line.money(s(cell));
                const Money charged = free[h.head] - left;
                if (charged > Money())
                    tally[account->second].overflow += charged;
            }
        }

        for (const auto& [account, t] : tally) {
            if (!t.passes)
                continue;
            const Money taken = -(m_moved.value(at(kBillVoucherKind, billId, account)) +
                                  m_moved.value(at(kSeparateBillVoucherKind, billId, account))) -
                                t.overflow - t.setAside;
            if (t.put != taken)
                m_lines << s("bill %1: account %2 keeps %3 of its stay's billed charges")
                               .arg(billId)
                               .arg(account, (t.put - taken).toString00());
        }
    }

    Database& m_db;
    std::map<BillHead, QString> m_accountOf; // upper-cased
    QHash<QString, Money> m_moved;
    std::array<QList<qint64>, 4> m_outlets;
    QStringList m_lines;
};

} // namespace

QStringList AuditOutletDebtors(Database& db)
{
    return OutletDebtors(db).run();
}
