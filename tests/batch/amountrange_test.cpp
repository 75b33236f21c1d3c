/*
 * Drives the stores that write money with amounts past the entry range, and tickets and misc bills
 * with discounts or nets that make no sense, and expects fixed words and unchanged documents each
 * time. Each case is a function that tries one save and reduces the store's own kind of result to
 * plain text, so a single loop can judge them all. Row counts taken before the loop are compared
 * after every case, and the ledger audit closes each test. Nothing is reset between cases, so a
 * row left behind by one would also fail those after it.
 */
#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "cashier/advanceentrystore.h"
#include "cashier/pettyexpensestore.h"
#include "kitchen/storeentrystore.h"
#include "stays/staysave.h"
#include "venues/venuelines.h"

#include <functional>

namespace {

// Every store that writes money, each with an amount that arithmetic took past what a box takes: the
// save is refused with the same words on both databases and nothing of it is stored. The documents
// saved before it keep the ledger in agreement.
class AmountRangeTest : public EveryDocumentTest
{
protected:
    // What the save says: its refusal, or the words of the database's refusal it threw.
    static QString said(const std::function<std::optional<QString>()>& save)
    {
        // An empty optional means the store accepted the save and becomes "saved", which can never
        // match the refusal words. Only DbError is turned into text; another exception would fail
        // the test.
        try {
            return save().value_or(QStringLiteral("saved"));
        } catch (const DbError& e) {
            return e.userText();
        }
    }

    // Everything the documents wrote, as counts.
    QStringList written()
    {
        QStringList out = documents();
        for (const char* table :
             {"RESERVATION_CHECKIN_WALKIN", "RESERVATION_SERVICES", "PE_exp", "PE_exp_details",
              "Store_Receipt", "Store_recpt_detail", "Advance_entry", "gledger_details", "GLEDGER"})
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(table)).arg(count(table));
        return out;
    }
};

} // namespace

TEST_P(AmountRangeTest, EveryStoreRefusesAnAmountPastTheEntryRange)
{
    // The largest amount still accepted. Cases that start from it have a valid price and go out of
    // range only through the multiplication.
    const Money largest = Money::fromString(QStringLiteral("99999999999.99"));
    const Money past = Money::fromString(QStringLiteral("200000000000"));
    // Three nights at 60,000,000,000: each amount in range, the bill's total past it.
    const qint64 dearStay =
        addStay({.room = 2, .realIn = at(1, 14), .realOut = at(4, 10), .rate = 60000000000.0});
    const struct
    {
        const char* store;
        // Returns nothing when the save went through, otherwise the refusal text. The functions
        // run in the loop further down, after the counts are taken, so building this table writes
        // nothing.
        std::function<std::optional<QString>()> save;
    } cases[] = {
        {"ticket line at the largest price times 9,000",
         [&]() -> std::optional<QString> {
             KotTicket t = ticketOf(KotMode::CashBills, 10);
             t.lines.front().price = largest;
             t.lines.front().quantity = 9000;
             // 99,999,999,999.99 times 9,000 is 899,999,999,999,910.00, so the price passes and
             // the line amount does not.
             t.lines.front().amount = largest.times(9000);
             t.amount = t.net = t.lines.front().amount;
             const KotSaveResult r = KotStore::save(db(), t, {{}, m_setup, march(5)});
             return r.saved() ? std::nullopt : std::optional(r.text);
         }},
        {"ticket total of two lines",
         [&]() -> std::optional<QString> {
             KotTicket t = ticketOf(KotMode::CashBills, 60000000000.0);
             // The second line is a copy of the first. At 60,000,000,000 a line, neither is out of
             // range, but the total of 120,000,000,000 is.
             t.lines.push_back(t.lines.front());
             t.amount = t.net = t.lines.front().amount + t.lines.back().amount;
             const KotSaveResult r = KotStore::save(db(), t, {{}, m_setup, march(5)});
             return r.saved() ? std::nullopt : std::optional(r.text);
         }},
        {"misc bill",
         [&]() -> std::optional<QString> {
             const MiscSaveResult r = MiscBillStore(db()).save(miscBillOf(past.toDouble()), m_setup);
             return r.outcome == MiscSaveResult::Outcome::Saved ? std::nullopt : std::optional(r.notice.text);
         }},
        {"receipt voucher",
         [&]() -> std::optional<QString> {
             const VoucherSaveResult r =
                 SaveVoucher(db(), guestReceipt(march(4), past.toDouble()), m_setup, march(5));
             // The refusal is read only when the voucher was not saved, since there is none to
             // read otherwise.
             return r.saved() ? std::nullopt : std::optional(r.refusal->text);
         }},
        {"stay rate",
         [&]() -> std::optional<QString> {
             StayEntry e;
             e.window = QStringLiteral("frm_vuk_walkin");
             e.tag = StayKind::WalkIn;
             e.values = {{QStringLiteral("room_number_ID"), qint64(2)},
                         {QStringLiteral("GUEST_NUM"), double(m_guest)},
                         {QStringLiteral("reservation_CHECKIN"), march(8)},
                         {QStringLiteral("reservation_CHKOUT"), march(9)},
                         {QStringLiteral("reservation_rateROOM"),
                          QVariant::fromValue(Money::fromString(QStringLiteral("500000000000000")))}};
             const StaySaveResult r = SaveStay(db(), e);
             return r.refusal ? std::optional(r.refusal->text) : std::nullopt;
         }},
        {"venue line",
         [&]() -> std::optional<QString> {
             // This store hands back no result to inspect, so its refusal can only arrive as an
             // exception. The commit is then never reached, and said() supplies the words.
             Transaction tx(db());
             VenueLines lines;
             // Twice the largest rate is 199,999,999,999.98, again out of range by the amount
             // alone.
             lines.services.push_back(
                 {.serial = 1, .at = at(5, 12), .quantity = 2, .rate = largest, .amount = largest.times(2)});
             VenueLineStore::write(db(), m_stay, lines);
             tx.commit();
             return std::nullopt;
         }},
        {"bill",
         [&]() -> std::optional<QString> {
             // Three nights at 60,000,000,000 make 180,000,000,000. The stay itself was added
             // before the counts were taken, so its rows are part of the starting state.
             RoomBillDocument d = billDocument(dearStay, m_guest);
             const BillSaveResult result =
                 RoomBillStore(db(), roomBillWindowKind().store).save(d, {m_setup, march(5)});
             // get_if gives a null pointer when the result holds something other than a refusal,
             // which is reported as saved.
             const auto* refusal = std::get_if<BillStoreRefusal>(&result);
             return refusal ? std::optional(refusal->notice.text) : std::nullopt;
         }},
        {"petty bill",
         [&]() -> std::optional<QString> {
             PettyExpenseBill b;
             b.date = march(5);
             b.time = QTime(11, 0);
             b.vendorId = 4;
             // Three at the largest price come to 299,999,999,999.97.
             b.lines = {{.sno = 1, .headId = 1, .price = largest, .quantity = 3, .amount = largest.times(3)}};
             return PettyExpenseStore(db()).save(b).refusal;
         }},
        {"store entry",
         [&]() -> std::optional<QString> {
             StoreEntry e;
             e.kind = QChar(160);
             e.number = QStringLiteral("R1");
             e.date = march(5);
             e.time = QTime(11, 0);
             e.lines = {{.serial = 1,
                         .rawCode = QStringLiteral("RICE"),
                         .quantity = 1,
                         .price = past,
                         .amount = past}};
             // Price, line amount and total all carry the same excessive figure, so the entry is
             // consistent in itself and only the range can be at fault.
             e.total = past;
             return StoreEntryStore::save(db(), e).refusal;
         }},
        {"advance entry",
         [&]() -> std::optional<QString> {
             AdvanceEntry e;
             e.date = march(5);
             e.time = QTime(11, 0);
             e.stayId = m_stay;
             e.guestNum = m_guest;
             e.amount = past;
             return AdvanceEntryStore(db()).save(e).refusal;
         }},
    };
    // Taken once, after the stay is added and before the first save is tried.
    const QStringList before = written();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        const QString words = said(c.save);
        // Only the start and the end of the message are fixed. The part in brackets differs from
        // case to case and is left unchecked.
        EXPECT_TRUE(
            words.startsWith(QStringLiteral("An amount is out of range (")) &&
            words.endsWith(QStringLiteral("): no amount may be more than 99,999,999,999.99 either way; "
                                          "nothing was saved.")))
            << words.toStdString();
        EXPECT_EQ(written().mid(0, before.size()), before);
    }
    EXPECT_EQ(AuditLedger(db()), QStringList()) << AuditLedger(db()).join(QChar('\n')).toStdString();
}

// A ticket or a misc bill whose discount is above what it discounts, or whose net is below zero, is
// refused by its store with nothing written; a discount of the whole amount is saved. The ledger agrees.
TEST_P(AmountRangeTest, TicketsAndMiscBillsRefuseADiscountAboveTheAmountOrANetBelowZero)
{
    const QString more = QStringLiteral("Discount cannot be more than the amount; nothing was saved.");
    const QString below = QStringLiteral("The net amount cannot be below zero; nothing was saved.");
    // The net is always worked out from the discount, so 300 off 275 also gives a net of -25. The
    // words expected for that case therefore show that the discount rule is answered before the
    // net rule.
    const auto ticket = [&](double amount, double percent, double discount) {
        KotTicket t = ticketOf(KotMode::CashBills, amount);
        t.discountPercent = percent;
        t.discount = Money::fromDouble(discount);
        t.net = t.amount - t.discount;
        const KotSaveResult r = KotStore::save(db(), t, {{}, m_setup, march(5)});
        return r.saved() ? QStringLiteral("saved") : r.text;
    };
    // Follows the same steps as the ticket helper, so both stores are held to the same figures.
    const auto miscBill = [&](double amount, double percent, double discount) {
        MiscBill b = miscBillOf(amount);
        b.discountPercent = percent;
        b.discount = Money::fromDouble(discount);
        b.net = b.total - b.discount;
        const MiscSaveResult r = MiscBillStore(db()).save(b, m_setup);
        return r.outcome == MiscSaveResult::Outcome::Saved ? QStringLiteral("saved") : r.notice.text;
    };
    // The 150 percent cases carry the matching discount of 412.50 on 275, so percent and amount
    // agree. 275.01 is the smallest excess, one hundredth over. The price of -50 has no discount,
    // so its net of -50 is what gets refused. A discount of -5 would raise the net to 280, which
    // neither of the other two rules would catch.
    const struct
    {
        const char* document;
        std::function<QString()> save;
        QString said;
    } cases[] = {
        {"ticket, 300 off 275", [&] { return ticket(275, 0, 300); }, more},
        {"ticket, 150 percent", [&] { return ticket(275, 150, 412.5); }, more},
        {"ticket of a negative price", [&] { return ticket(-50, 0, 0); }, below},
        {"misc bill, 275.01 off 275", [&] { return miscBill(275, 0, 275.01); }, more},
        {"misc bill, 150 percent", [&] { return miscBill(275, 150, 412.5); }, more},
        {"misc bill, a negative discount", [&] { return miscBill(275, 0, -5); },
         QStringLiteral("Discount cannot be negative; nothing was saved.")},
    };
    const QStringList before = documents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(c.save(), c.said);
        // Checked after every case, so a save that is refused but leaves a document behind is
        // reported under its own name.
        EXPECT_EQ(documents(), before);
    }
    // A discount equal to the amount leaves a net of exactly zero, the last value allowed. These
    // two saves do write documents, so they must stay after the loop, whose comparison they would
    // upset.
    EXPECT_EQ(ticket(275, 100, 275), QStringLiteral("saved"));
    EXPECT_EQ(miscBill(275, 0, 275), QStringLiteral("saved"));
    // Here the audit also covers the two fully discounted documents just saved.
    EXPECT_EQ(AuditLedger(db()), QStringList()) << AuditLedger(db()).join(QChar('\n')).toStdString();
}

FO_DB_TEST_SUITE(AmountRangeTest);
