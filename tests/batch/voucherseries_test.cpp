#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "cashier/voucherwindow.h"
#include "shell/commandhandover.h"
#include "stays/stays.h"
#include "support/clerk.h"
#include "support/otherdesk.h"
#include "support/scriptedui.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

// Receipts of several desks in one voucher series, saved out of date order as desks do.
class VoucherSeriesTest : public RepostTest
{
protected:
    void registerTables() override
    {
        RepostTest::registerTables();
        registerStaysWindows();
        registerCashierWindows();
    }

    void saveAdvance(qint64 stay, const QDate& date, double amount)
    {
        Transaction tx(db());
        PendingReceipt receipt = pending(QChar(161), amount);
        receipt.date = date;
        receipt.basis = LoadBookingReceiptBasis(db(), stay); // as the receipt dialog found it
        const BookingReceiptResult r = SaveBookingReceipts(
            db(),
            {.stayId = stay, .stayNumber = stay, .receipt = receipt, .setup = m_setup, .postingDay = date});
        ASSERT_FALSE(r.refusal) << r.refusal->notice.text.toStdString();
        tx.commit();
    }

    void saveReceipt(const QDate& date, double amount)
    {
        const VoucherSaveResult r = SaveVoucher(db(), guestReceipt(date, amount), m_setup, date);
        ASSERT_TRUE(r.saved()) << r.refusal->text.toStdString();
    }

    // Receipt voucher numbers by date, then number.
    QStringList receiptNumbers()
    {
        QStringList out;
        for (const Row& h :
             db().select(QStringLiteral("SELECT billdet1, pdate, VoucherNo FROM gledger_details "
                                        "WHERE book = 'RECEIPT' ORDER BY pdate, VoucherNo_num")))
            out << QStringLiteral("%1 %2 %3")
                       .arg(h.date(QStringLiteral("pdate")).toString(QStringLiteral("dd")),
                            h.text(QStringLiteral("billdet1")), h.text(QStringLiteral("VoucherNo")));
        return out;
    }
};

// A stay's advance changed a week after it was taken keeps its voucher number under its new date.
// A receipt dated between the two (its desk read the day before another desk's save of a later day)
// takes the place of the first later one: every number from that place on moves up, the advance's
// too, so no number is borne twice.
TEST_P(VoucherSeriesTest, BackDatedReceiptPastAnAdvanceSavedAgainLaterLeavesNoNumberTwice)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.realIn = at(1, 14)}, guest);
    db().exec(QStringLiteral(
                  "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_NUMBER = ? WHERE reservation_ID = ?"),
              {stay, stay});
    saveAdvance(stay, march(2), 500);
    saveReceipt(march(4), 200);
    saveAdvance(stay, march(9), 650);
    ASSERT_EQ(receiptNumbers(), QStringList({"04 PAYREC 2", "09 RESERVATION 1"}));

    saveReceipt(march(6), 80);

    EXPECT_EQ(receiptNumbers(), QStringList({"04 PAYREC 3", "06 PAYREC 1", "09 RESERVATION 2"}));
    EXPECT_EQ(AuditLedger(db()), QStringList()) << AuditLedger(db()).join(QChar('\n')).toStdString();
}

// Two "Final payment" receipts taken at the voucher window, the second saved while another desk saves a
// bill whose own final receipt it takes: each is numbered once in the final receipts' series, and the
// next ordinary receipt takes its number in the advance series.
TEST_P(VoucherSeriesTest, FinalPaymentsFromTheVoucherWindowAndABillsFinalAtAnotherDeskTakeANumberEach)
{
    qint64 guest = 0;
    const qint64 inHouse = addGuestStay({.room = 1, .realIn = at(1, 14), .rate = 3000}, guest);
    qint64 billedGuest = 0;
    const qint64 leaving =
        addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(3, 10), .rate = 2000}, billedGuest);
    RoomBillDocument bill = billDocument(leaving, billedGuest);
    bill.mainReceipt = pending(QChar(161), 4000);
    bill.mainReceipt.date = march(5);

    ScriptedUi ui;
    gVoucherKind = QChar(161);
    VoucherWindow w(guestVoucherWindow());
    gVoucherKind = QChar();
    Clerk desk(w);
    const auto takeReceipt = [&](const char* amount, bool final) {
        Clerk::onModal(ui, "frm_teno_ReservationSearchInADV", [](Clerk& stays) {
            auto& grid = stays.get<QAbstractItemView>("MSFlexGridReservation");
            stays.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("101"), 1), 1);
        });
        desk.click("cmdCustomer");
        ASSERT_EQ(desk.get<QLineEdit>("txtRoomNumber").text(), QStringLiteral("101"));
        if (final)
            desk.click("Chkheadfinal");
        desk.fill("txtAmount", QString::fromLatin1(amount));
        desk.alt('h');                        // "Add/C&hange"
        ui.answerNext(UiService::Answer::No); // "Do you want to print this Voucher"
        desk.alt('s');
    };
    takeReceipt("1500", true);
    {
        OtherDesk other(settings(), [&](Database& conn) {
            RoomBillDocument d = bill;
            const BillSaveResult r = RoomBillStore(conn).save(d, {m_setup, march(5)});
            const auto* refusal = std::get_if<BillStoreRefusal>(&r);
            return refusal ? refusal->notice.text : QString();
        });
        db().setLockObserver([&](const QString&) { other.runNow(); });
        takeReceipt("500", true);
        db().setLockObserver({});
        EXPECT_TRUE(other.started());
        EXPECT_EQ(other.outcome(), QString());
    }
    takeReceipt("700", false);
    EXPECT_EQ(ui.texts().filter(QStringLiteral("print")).size(), 3) << ui.texts().join(u'\n').toStdString();

    QStringList numbers;
    for (const Row& r : db().select(QStringLiteral("SELECT reservation_ID, total_amt, ADVFinal, receipt_No "
                                                   "FROM receipt_payment ORDER BY recpt_pay_id")))
        numbers << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.integer(QStringLiteral("reservation_ID")) == inHouse ? QStringLiteral("window")
                                                                                   : QStringLiteral("bill"),
                            r.money(QStringLiteral("total_amt")).toString00(),
                            r.flag(QStringLiteral("ADVFinal")) ? QStringLiteral("final")
                                                               : QStringLiteral("advance"))
                       .arg(r.integer(QStringLiteral("receipt_No")));
    EXPECT_EQ(numbers, QStringList({"window 1500.00 final 1", "window 500.00 final 2", "bill 4000.00 final 3",
                                    "window 700.00 advance 1"}));
    EXPECT_EQ(AuditLedger(db()), QStringList()) << AuditLedger(db()).join(QChar('\n')).toStdString();
}

FO_DB_TEST_SUITE(VoucherSeriesTest);

} // namespace
