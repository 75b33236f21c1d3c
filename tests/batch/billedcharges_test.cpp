#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "billing/billvouchers.h"
#include "charges/miscamounts.h"
#include "common/schema.h"
#include "kitchen/kotarithmetic.h"
#include "ledger/partyledger.h"

#include <map>

namespace {

Money m(double amount)
{
    return Money::fromDouble(amount);
}

// A ticket line: its price, VAT percent and whether it is a complimentary item.
struct Dish
{
    double price;
    double vat = 0;
    bool free = false;
};

// A room-service charge of a stay on its own day: a ticket of dishes or a misc bill of one taxed item,
// at a discount percent; and the bill cell that carries it, at the document's net unless `billed` says.
struct Charge
{
    qint64 outlet;
    std::vector<Dish> dishes; // none: a misc bill of `price` and `tax`
    double price = 0;
    double tax = 0;
    double discount = 0;
    const char* cell = "roomserv_kitch_amt";
    double billed = -1;
    bool complimentary = false; // the whole document
};

struct Case
{
    const char* name;
    std::vector<Charge> charges; // on the stay's days 1, 2 and 3
    qint64 separateOutlet;       // an outlet the stay bills separately; 0 for none
    // The accounts of the stay's documents and bill afterwards (debits less credits).
    std::map<QString, double> balances;
    qint64 freeOutlet = 0; // an outlet with a free allowance of `allowance` a day
    double allowance = 0;
};

// The charges' debtors are the seeded "KOTGUESTS" (tickets) and "GUESTLEDGER" (misc bills); the tickets'
// income "KOTSALES", discount "KOTDISC", VAT "KOTVAT" and complimentary share "KOTCOMP"; the misc bills'
// income "MISCSALES", discount "MISCDISC" and tax "MISCTAX"; what a bill charges that never reached a debtor,
// "HB-CHARGEADJHOTEL".
const char* const kAdjustment = "HB-CHARGEADJHOTEL";
const Case kCases[] = {
    // The three tickets of a stay that was billed 532.80 for the 587.44 it signed for.
    {"VAT, a percentage discount, both",
     {{5, {{292.80, 5}}}, {5, {{100}}, 0, 0, 10}, {7, {{200, 5}}, 0, 0, 10}},
     0,
     {{"KOTGUESTS", 0}, {"KOTSALES", -592.80}, {"KOTDISC", 30}, {"KOTVAT", -24.64}}},
    {"a complimentary line, with the discount",
     {{5, {{100}, {20, 0, true}}, 0, 0, 10, "roomserv_kitch_amt", 90}},
     0,
     // The ticket sells the free line with the rest; its share goes to the complimentary account.
     {{"KOTGUESTS", 0}, {"KOTCOMP", 18}, {"KOTSALES", -120}, {"KOTDISC", 12}, {kAdjustment, 0}}},
    {"a complimentary line with VAT, with the discount",
     {{5, {{200, 5}, {100, 5, true}}, 0, 0, 10, "roomserv_kitch_amt", 190}},
     0,
     {{"KOTGUESTS", 0},
      {"KOTCOMP", 95},
      {"KOTSALES", -300},
      {"KOTDISC", 30},
      {"KOTVAT", -15},
      {kAdjustment, 0}}},
    {"a complimentary line on the separate bill",
     {{5, {{200, 5}, {100, 5, true}}, 0, 0, 10, "sep_roomserv_kitch_amt", 190}},
     5,
     {{"KOTGUESTS", 0}, {"KOTCOMP", 95}, {"KOTSALES", -300}, {kAdjustment, 0}}},
    {"a complimentary ticket within the free allowance",
     {{5, {{80, 5}}, 0, 0, 0, "comp_roomserv_kitch_amt", -1, true}},
     0,
     // No voucher, and nothing billed.
     {{"KOTGUESTS", 0}, {"KOTSALES", 0}, {"KOTCOMP", 0}, {kAdjustment, 0}},
     5,
     30},
    {"a complimentary ticket beyond the free allowance",
     {{5, {{80, 5}}, 0, 0, 0, "roomserv_kitch_amt", 54, true}},
     0,
     // Three days of 10.00 stay free; the bill charges the other 54.00, which no debtor ever held.
     {{"KOTGUESTS", 0}, {"KOTSALES", 0}, {kAdjustment, -54}},
     5,
     10},
    {"a complimentary misc bill with no allowance, on the separate bill",
     {{2, {}, 60, 0, 0, "sep_laundary_amt", -1, true}},
     2,
     {{"GUESTLEDGER", 0}, {"MISCSALES", 0}, {kAdjustment, -60}},
     2,
     0},
    {"the mini bar with VAT",
     {{6, {{50, 5}}, 0, 0, 0, "minibar"}},
     0,
     {{"KOTGUESTS", 0}, {"KOTSALES", -50}, {"KOTVAT", -2.50}}},
    {"room service on the separate bill",
     {{5, {{100, 5}}, 0, 0, 10, "sep_roomserv_kitch_amt"}, {6, {{40}}, 0, 0, 0, "minibar"}},
     5,
     {{"KOTGUESTS", 0}, {"KOTSALES", -140}, {"KOTDISC", 10}, {"KOTVAT", -5}}},
    // A kitchen the hotel added is billed under room service as the fixed ones are.
    {"a ticket at a hotel's own kitchen",
     {{9, {{100, 5}}}},
     0,
     {{"KOTGUESTS", 0}, {"KOTSALES", -100}, {"KOTVAT", -5}}},
    {"a hotel's own kitchen on the separate bill",
     {{9, {{100, 5}}, 0, 0, 10, "sep_roomserv_kitch_amt"}},
     9,
     {{"KOTGUESTS", 0}, {"KOTSALES", -100}, {"KOTDISC", 10}, {"KOTVAT", -5}}},
    {"a complimentary ticket of a hotel's own kitchen beyond its free allowance",
     {{9, {{80, 5}}, 0, 0, 0, "roomserv_kitch_amt", 54, true}},
     0,
     {{"KOTGUESTS", 0}, {"KOTSALES", 0}, {kAdjustment, -54}},
     9,
     10},
    {"misc bills with tax and a discount",
     {{3, {}, 100, 10, 10, "tele_call_amt"}, {1, {}, 500, 0, 5, "xtra_bed"}},
     0,
     {{"GUESTLEDGER", 0}, {"MISCSALES", -600}, {"MISCTAX", -10}, {"MISCDISC", 36}}},
    {"laundry on the separate bill",
     {{2, {}, 80, 0, 25, "sep_laundary_amt"}},
     2,
     {{"GUESTLEDGER", 0}, {"MISCSALES", -80}, {"MISCDISC", 20}}},
};

class BilledChargesTest : public RepostTest
{
protected:
    // A room-service ticket of the stay, its lines and totals worked out as the ticket window does.
    qint64 ticket(qint64 stay, qint64 guest, const Charge& c, const QDate& day)
    {
        KotTicket t;
        t.outletId = c.outlet;
        t.date = day;
        t.time = QTime(15, 0);
        t.mode = KotMode::RoomService;
        t.bookNo = QString::number(++m_book);
        t.stayId = stay;
        t.guestId = guest;
        t.complimentary = c.complimentary;
        std::vector<KotGridLine> grid;
        for (const Dish& dish : c.dishes) {
            KotLine line;
            line.price = m(dish.price);
            line.quantity = 1;
            line.vatPercent = m(dish.vat);
            const KotLineFigures f = kotLineFigures(line.price, 1, 0, dish.vat);
            line.service = f.service.roundedTo2();
            line.amount = f.amount.roundedTo2();
            line.vat = f.vat;
            line.complimentary = dish.free;
            grid.push_back({line.service, line.amount, line.vat});
            t.lines.push_back(line);
        }
        t.discountPercent = c.discount;
        const KotTotals totals = kotTotals(grid, c.discount);
        t.amount = totals.amount;
        t.service = totals.service;
        t.discount = totals.discount;
        t.vat = totals.vat;
        t.net = totals.net;
        const KotSaveResult r = KotStore::save(db(), t, {{}, m_setup, march(5)});
        EXPECT_TRUE(r.saved()) << r.text.toStdString();
        return r.id;
    }

    // A room-service misc bill of one taxed item, as the misc window works it out.
    qint64 miscBill(qint64 stay, qint64 guest, const Charge& c, const QDate& day)
    {
        MiscBill b = miscBillOf(0, c.outlet, stay, guest);
        b.date = day;
        b.time = QTime(15, 0);
        const MiscLineAmount line = miscLineAmount(m(c.price), 1, c.tax);
        b.lines = {{1, 1, QString(), m(c.price), 1, line.amount, QString()}};
        const MiscTotals totals = miscTotals(b.lines, c.discount);
        b.total = totals.total;
        b.totalTax = line.tax;
        b.discountPercent = c.discount;
        b.discount = totals.discount;
        b.net = totals.net;
        b.complimentary = c.complimentary;
        const MiscSaveResult r = MiscBillStore(db()).save(b, m_setup);
        EXPECT_EQ(r.outcome, MiscSaveResult::Outcome::Saved) << r.notice.text.toStdString();
        return r.billId;
    }

    // The bill of the stay as it is worked out, saved with the hand changes made to it.
    qint64 bill(qint64 stay, qint64 guest, const std::function<void(RoomBillDocument&)>& change = {})
    {
        RoomBillDocument d = billDocument(stay, guest);
        if (change) {
            change(d);
            recompute(d);
        }
        BillSaveResult result = RoomBillStore(db(), roomBillWindowKind().store).save(d, {m_setup, march(5)});
        if (auto* refusal = std::get_if<BillStoreRefusal>(&result)) {
            ADD_FAILURE() << "bill refused: " << refusal->notice.text.toStdString();
            return 0;
        }
        return std::get<SavedBill>(result).billId;
    }

    // Debits less credits by account over the vouchers of these documents (kind and id).
    std::map<QString, Money> balances(const std::vector<std::pair<QString, qint64>>& documents)
    {
        std::map<QString, Money> out;
        for (const auto& [kind, id] : documents)
            for (const Row& l : db().select(QStringLiteral("SELECT ordno, debit, credit FROM GLEDGER WHERE "
                                                           "billdet1 = ? AND billdet2 = ?"),
                                            {kind, QString::number(id)}))
                out[l.text(QStringLiteral("ordno"))] +=
                    l.money(QStringLiteral("debit")) - l.money(QStringLiteral("credit"));
        return out;
    }

    // What a ticket or misc bill shows as its net.
    Money net(const QString& table, const QString& key, qint64 id)
    {
        return db()
            .first(QStringLiteral("SELECT NetTotal FROM %1 WHERE %2 = ?").arg(table, key), {id})
            ->money(QStringLiteral("NetTotal"));
    }

    QString keyAccount(const char* key)
    {
        return db()
            .scalar(QStringLiteral("SELECT ordno FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"),
                    {QString::fromLatin1(key)})
            .toString();
    }
};

// Each charge billed at what its ticket or misc bill shows, its debtor left with nothing, its income
// and tax posted once, by the documents themselves; the audit agrees.
TEST_P(BilledChargesTest, EachChargeIsBilledAtItsNetAndLeavesItsDebtor)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.realIn = at(1, 14), .realOut = at(4, 10)}, guest);
        if (c.separateOutlet > 0)
            addSeparateOutlet(stay, c.separateOutlet);
        if (c.freeOutlet > 0)
            addFreeLimit(stay, c.freeOutlet, c.allowance);
        std::vector<std::pair<QString, qint64>> documents;
        std::vector<std::pair<const Charge*, Money>> shown; // each charge with its document's net
        for (std::size_t i = 0; i < c.charges.size(); ++i) {
            const Charge& charge = c.charges[i];
            const QDate day = march(int(i) + 1);
            if (charge.dishes.empty()) {
                const qint64 id = miscBill(stay, guest, charge, day);
                documents.emplace_back(QString::number(charge.outlet), id);
                shown.emplace_back(&charge,
                                   net(QStringLiteral("Misc_exp"), QStringLiteral("Misc_exp_ID"), id));
            } else {
                const qint64 id = ticket(stay, guest, charge, day);
                documents.emplace_back(QStringLiteral("KOT"), id);
                shown.emplace_back(&charge, net(QStringLiteral("KOT"), QStringLiteral("KOT_id"), id));
            }
        }
        const qint64 billId = bill(stay, guest);
        ASSERT_GT(billId, 0);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const auto& [charge, net] = shown[i];
            const auto line = db().first(QStringLiteral("SELECT %1 AS cell FROM hotelbilldetail WHERE "
                                                        "hotelBill_ID = ? AND date_ofdet = ?")
                                             .arg(QString::fromLatin1(charge->cell)),
                                         {billId, QDateTime(march(int(i) + 1), QTime(0, 0))});
            ASSERT_TRUE(line.has_value());
            const Money cell = line->money(QStringLiteral("cell"));
            EXPECT_EQ(cell.toString00(),
                      (charge->billed < 0 ? net.roundedTo2() : m(charge->billed)).toString00())
                << "charge " << i + 1 << " in " << charge->cell;
        }
        documents.emplace_back(kBillVoucherKind, billId);
        documents.emplace_back(kSeparateBillVoucherKind, billId);
        const std::map<QString, Money> after = balances(documents);
        for (const auto& [account, expected] : c.balances) {
            const auto it = after.find(account);
            EXPECT_EQ((it == after.end() ? Money() : it->second).toString00(), m(expected).toString00())
                << account.toStdString();
        }
    }
    const QStringList audit = AuditLedger(db());
    EXPECT_TRUE(audit.isEmpty()) << audit.join(QChar('\n')).toStdString();
}

// A day's charge the cashier corrects by hand leaves the debtor closed, the difference going to the
// adjustment account. A ticket voucher that still holds its complimentary share on the debtor (as
// posted before the share had an account of its own) is named by the audit until the batch posts the
// ticket and then the bill again. With the hotel's own keys (the bill's charges on an income account)
// the rule has nothing to judge.
TEST_P(BilledChargesTest, TheAuditNamesADebtorUntilTheBatchPostsItsChargesAgain)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.realIn = at(1, 14), .realOut = at(4, 10)}, guest);
    const qint64 first = ticket(stay, guest, {5, {{100, 5}}}, march(1));
    const qint64 second = ticket(stay, guest, {5, {{100}, {20, 0, true}}, 0, 0, 10}, march(2));
    const qint64 misc = miscBill(stay, guest, {3, {}, 60}, march(2));
    // The clerk types 80.00 over the first day's 105.00.
    const qint64 billId = bill(stay, guest, [](RoomBillDocument& d) {
        d.lines[0].charged.roomService = m(80);
        d.lines[0].charged.total = SumDayLine(d.lines[0]);
    });
    const std::vector<std::pair<QString, qint64>> documents{{QStringLiteral("KOT"), first},
                                                            {QStringLiteral("KOT"), second},
                                                            {QStringLiteral("3"), misc},
                                                            {kBillVoucherKind, billId}};
    std::map<QString, Money> after = balances(documents);
    EXPECT_EQ(after[QStringLiteral("KOTGUESTS")], Money());
    EXPECT_EQ(after[QString::fromLatin1(kAdjustment)], m(25));
    EXPECT_EQ(AuditLedger(db()), QStringList());

    db().exec(QStringLiteral("UPDATE GLEDGER SET ordno = 'KOTGUESTS' WHERE ordno = 'KOTCOMP'"));
    const QStringList named = AuditLedger(db());
    EXPECT_TRUE(named.contains(
        QStringLiteral("bill %1: account KOTGUESTS keeps 18.00 of its stay's charges").arg(billId)))
        << named.join(QChar('\n')).toStdString();
    runBatch();
    EXPECT_EQ(AuditLedger(db()), QStringList());
    after = balances(documents);
    EXPECT_EQ(after[QStringLiteral("KOTGUESTS")], Money());
    EXPECT_EQ(after[QStringLiteral("KOTCOMP")], m(18));

    db().exec(QStringLiteral("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM) VALUES (900, 'RSINCOME', "
                             "'S01', 'Room Service Income')"));
    db().exec(QStringLiteral(
                  "UPDATE STDSETTINGFORLEDGER SET ordno = 'RSINCOME', GCODE = 'S01' WHERE typeofentry = ?"),
              {QString::fromLatin1(BillChargeKey(BillHead::RoomService))});
    runBatch();
    EXPECT_EQ(AuditLedger(db()), QStringList());
    // The bill credits its key with the whole head, as the hotel set it.
    after = balances({{kBillVoucherKind, billId}});
    EXPECT_EQ(after[QStringLiteral("RSINCOME")], -m(170));
    EXPECT_EQ(after[QString::fromLatin1(kAdjustment)], Money());
}

// A new database points the bill's charge keys at the debtors; an older one that has the keys keeps them
// as the hotel set them, and one that lacks them gets the debtors; likewise the complimentary and
// adjustment keys.
TEST_P(BilledChargesTest, AnUpgradeKeepsAHotelsOwnChargeKeys)
{
    const std::pair<BillHead, const char*> seeded[] = {{BillHead::RoomService, "KOTGUESTS"},
                                                       {BillHead::Telephone, "GUESTLEDGER"},
                                                       {BillHead::Laundry, "GUESTLEDGER"},
                                                       {BillHead::MiscCharges, "GUESTLEDGER"},
                                                       {BillHead::ExtraBed, "GUESTLEDGER"}};
    for (const auto& [head, account] : seeded)
        EXPECT_EQ(keyAccount(BillChargeKey(head)), QString::fromLatin1(account)) << BillChargeKey(head);

    const QString own = QString::fromLatin1(BillChargeKey(BillHead::RoomService));
    const QString missing = QString::fromLatin1(BillChargeKey(BillHead::Laundry));
    db().exec(QStringLiteral("UPDATE STDSETTINGFORLEDGER SET ordno = 'HB-RMSERHOTEL' WHERE typeofentry = ?"),
              {own});
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"), {missing});
    // The keys that keep the debtors closed: one the hotel points at its own account, one missing.
    db().exec(
        QStringLiteral("UPDATE STDSETTINGFORLEDGER SET ordno = 'KOTDISC' WHERE typeofentry = 'COMPKOT'"));
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"),
              {QString::fromLatin1(kChargeAdjustmentKey)});
    db().exec(QStringLiteral("UPDATE schema_version SET version = 34"));
    SchemaInstaller::install(db());
    EXPECT_EQ(keyAccount("RMSERHOTEL"), QStringLiteral("HB-RMSERHOTEL"));
    EXPECT_EQ(keyAccount("RMLAUNHOTEL"), QStringLiteral("GUESTLEDGER"));
    EXPECT_EQ(keyAccount("COMPKOT"), QStringLiteral("KOTDISC"));
    EXPECT_EQ(keyAccount(kChargeAdjustmentKey), QString::fromLatin1(kAdjustment));
}

// An older database seeded the tickets' accounts as "#40" to "#44" and lacks "COMPKOT": the ledgers
// the accounting helpers make pass over those codes (one of them takes the free "#45"), and the
// upgrade puts "COMPKOT" on an account of its own, never on that ledger. No two accounts share a code.
TEST_P(BilledChargesTest, LedgersTheHelpersMakeNeverMeetASeededCode)
{
    const std::pair<const char*, const char*> older[] = {{"KOTSALES", "#40"},
                                                         {"KOTGUESTS", "#41"},
                                                         {"KOTDISC", "#42"},
                                                         {"KOTSERVICE", "#43"},
                                                         {"KOTVAT", "#44"}};
    for (const auto& [seeded, code] : older) {
        db().exec(QStringLiteral("UPDATE \"order\" SET ORDNO = ? WHERE ORDNO = ?"),
                  {QString::fromLatin1(code), QString::fromLatin1(seeded)});
        db().exec(QStringLiteral("UPDATE STDSETTINGFORLEDGER SET ordno = ? WHERE ordno = ?"),
                  {QString::fromLatin1(code), QString::fromLatin1(seeded)});
    }
    db().exec(QStringLiteral("DELETE FROM \"order\" WHERE ORDNO = 'KOTCOMP'"));
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'COMPKOT'"));

    QStringList made;
    for (int i = 1; i <= 60; ++i) {
        ASSERT_TRUE(InsertLedgerUnderGroup(db(), QStringLiteral("Party %1").arg(i),
                                           QStringLiteral("Sundry Debtors")));
        made << db().scalar(QStringLiteral("SELECT ORDNO FROM \"order\" WHERE PARNAM = ?"),
                            {QStringLiteral("Party %1").arg(i)})
                    .toString();
    }
    for (const auto& [seeded, code] : older)
        EXPECT_FALSE(made.contains(QString::fromLatin1(code))) << code;
    ASSERT_TRUE(made.contains(QStringLiteral("#45")));

    db().exec(QStringLiteral("UPDATE schema_version SET version = 38"));
    SchemaInstaller::install(db());
    EXPECT_EQ(keyAccount("COMPKOT"), QStringLiteral("KOTCOMP"));
    EXPECT_EQ(keyAccount("RoomServiceKOT"), QStringLiteral("#41"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PARNAM FROM \"order\" WHERE ORDNO = 'KOTCOMP'")).toString(),
              QStringLiteral("Kitchen Complimentary"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"order\" WHERE ORDNO = 'KOTSALES'")).toInt(),
              0);
    EXPECT_TRUE(db().select(QStringLiteral("SELECT ORDNO FROM \"order\" GROUP BY ORDNO HAVING COUNT(*) > 1"))
                    .empty());
}

FO_DB_TEST_SUITE(BilledChargesTest);

} // namespace
