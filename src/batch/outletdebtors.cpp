/*
 * Nets, for each bill whose guest is on file, two sets of movements on the outlet debtor accounts:
 * those of the bill's own two vouchers and those of the vouchers behind the charges on its saved
 * lines. A sum other than zero becomes one line of the result. A ticket that put 500 on an account
 * and a bill voucher that took 500 off it cancel out and give no line.
 */
#include "outletdebtors.h"

#include "billing/billdebtors.h"
#include "billing/billvouchers.h"
#include "billing/roombillstore.h"
#include "common/database.h"
#include "common/money.h"

#include <map>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

QStringList AuditOutletDebtors(Database& db)
{
    const ChargeDebtors debtors(db);
    const QStringList accounts = debtors.accounts();
    if (accounts.isEmpty())
        return {};
    const ChargeMovements moved(db, accounts);
    QStringList lines;
    for (const Row& r : db.select(s("SELECT hotelBill_ID, reservation_ID, reservation_ID_all FROM HotelBILL "
                                    "WHERE activate_delete = 0 ORDER BY hotelBill_ID"))) {
        const qint64 billId = r.integer(s("hotelBill_ID"));
        const qint64 stayId = r.integer(s("reservation_ID"));
        if (!BillGuestOnFile(db, stayId)) // it posts nothing
            continue;
        const QList<qint64> stays = BillStays(r.text(s("reservation_ID_all")), stayId);
        std::map<QString, Money> kept;
        for (const QString& account : accounts)
            kept[account] = moved.of(kBillVoucherKind, billId, account) +
                            moved.of(kSeparateBillVoucherKind, billId, account);
        // A charge counts just where its head resolves to an account, and then with its movement
        // on that account alone.
        for (const CarriedCharge& c : BillCarriedCharges(db, stays, SavedBillLines(db, {billId}), debtors))
            if (const auto account = debtors.accountOf(c.head))
                kept[*account] += moved.of(c.kind, c.id, *account);
        for (const auto& [account, left] : kept)
            if (!left.isZero())
                lines << s("bill %1: account %2 keeps %3 of its stay's charges")
                             .arg(billId)
                             .arg(account, left.toString00());
    }
    return lines;
}
