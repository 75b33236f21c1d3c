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

    // A guest's stay in house since the 1st, numbered as its id.
    qint64 numberedStay(qint64& guest)
    {
        const qint64 stay = addGuestStay({.realIn = at(1, 14)}, guest);
        db().exec(
            QStringLiteral(
                "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_NUMBER = ? WHERE reservation_ID = ?"),
            {stay, stay});
        return stay;
    }

    // Taken on its day: the clock is there.
    void saveAdvance(qint64 stay, const QDate& date, double amount, QChar kind = QChar(161))
    {
        Clock::freeze(QDateTime(date, QTime(12, 0)));
        Transaction tx(db());
        PendingReceipt receipt = pending(kind, amount);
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

// A stay's advance changed a week after it was taken keeps its voucher, its number and its day; what the
// change takes is a receipt of its own day, numbered after those before it. A receipt dated between the
// two (its desk read the day before another desk's save of a later day) takes the place of the first
// later one: every number from that place on moves up, so no number is borne twice.
TEST_P(VoucherSeriesTest, BackDatedReceiptPastAnAdvanceSavedAgainLaterLeavesNoNumberTwice)
{
    qint64 guest = 0;
    const qint64 stay = numberedStay(guest);
    saveAdvance(stay, march(2), 500);
    saveReceipt(march(4), 200);
    saveAdvance(stay, march(9), 650);
    ASSERT_EQ(receiptNumbers(), QStringList({"02 RESERVATION 1", "04 PAYREC 2", "09 PAYREC 3"}));

    saveReceipt(march(6), 80);

    EXPECT_EQ(receiptNumbers(),
              QStringList({"02 RESERVATION 1", "04 PAYREC 2", "06 PAYREC 3", "09 PAYREC 4"}));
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

// A number once given in a series is never given again in it, whatever its voucher does after: moved
// to the other series ("Final payment" ticked or cleared at the voucher window), made a payment, deleted,
// changed, at two desks; the bills' finals draw in the same series. Each row
// says the number of the voucher it acted on; in the end no series holds a number twice, counting those
// vouchers took with them when they left it.
TEST_P(VoucherSeriesTest, ANumberIsGivenOnceInItsSeriesWhateverItsVoucherDoesAfter)
{
    qint64 guest = 0;
    const qint64 stay = numberedStay(guest);
    qint64 billedGuest = 0;
    const qint64 billed =
        addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(3, 10), .rate = 2000}, billedGuest);

    const auto number = [&](qint64 id) {
        const Row r =
            *db().first(QStringLiteral("SELECT recpt_pay_char, ADVFinal, receipt_No, activate_delete "
                                       "FROM receipt_payment WHERE recpt_pay_id = ?"),
                        {id});
        return QStringLiteral("%1 %2 %3%4")
            .arg(r.value(QStringLiteral("recpt_pay_char")).toString() == QString(QChar(160))
                     ? QStringLiteral("payment")
                     : QStringLiteral("receipt"),
                 r.flag(QStringLiteral("ADVFinal")) ? QStringLiteral("final") : QStringLiteral("advance"))
            .arg(r.integer(QStringLiteral("receipt_No")))
            .arg(r.flag(QStringLiteral("activate_delete")) ? QStringLiteral(" deleted") : QString());
    };
    const auto saved = [&](Database& desk, const VoucherEntry& entry) {
        const VoucherSaveResult r = SaveVoucher(desk, entry, m_setup, march(5));
        return r.saved() ? QString() : r.refusal->text;
    };
    // At the voucher window: a new receipt of the stay, or a stored one loaded, changed and saved.
    const auto fresh = [&](bool final) {
        VoucherEntry e = guestReceipt(march(5), 100, guest, stay);
        e.final = final;
        const VoucherSaveResult r = SaveVoucher(db(), e, m_setup, march(5));
        EXPECT_TRUE(r.saved()) << r.refusal->text.toStdString();
        return r.id;
    };
    const auto loaded = [&](Database& desk, qint64 id) {
        return StoredVoucherEntry(*ReceiptVoucherStore(desk).load(id));
    };
    const auto finalTicked = [&](qint64 id, bool final) {
        VoucherEntry e = loaded(db(), id);
        e.final = final;
        EXPECT_EQ(saved(db(), e), QString());
        return id;
    };
    const auto bookingVoucher = [&] {
        return db()
            .scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE against_reser = 1"))
            .toLongLong();
    };
    qint64 advance = 0, later = 0, final = 0, kept = 0;
    VoucherEntry stale;
    struct Step
    {
        const char* what;
        std::function<qint64()> act;
        const char* voucher;
    };
    const Step steps[] = {
        {"an advance", [&] { return advance = fresh(false); }, "receipt advance 1"},
        {"its Final payment ticked", [&] { return finalTicked(advance, true); }, "receipt final 1"},
        {"the next advance", [&] { return later = fresh(false); }, "receipt advance 2"},
        {"that advance deleted",
         [&] {
             EXPECT_EQ(ReceiptVoucherStore(db()).voidVoucher(later), VoidRefusal::None);
             return later;
         },
         "receipt advance 2 deleted"},
        {"the next advance", [&] { return fresh(false); }, "receipt advance 3"},
        {"the first one's Final payment cleared", [&] { return finalTicked(advance, false); },
         "receipt advance 4"},
        {"a final payment", [&] { return final = fresh(true); }, "receipt final 2"},
        {"a booking's advance",
         [&] {
             saveAdvance(stay, march(5), 400);
             return bookingVoucher();
         },
         "receipt advance 5"},
        {"the booking's advance made a payment",
         [&] {
             saveAdvance(stay, march(5), 50, QChar(160));
             return bookingVoucher();
         },
         "payment advance 1"},
        {"the next advance", [&] { return kept = fresh(false); }, "receipt advance 6"},
        {"that advance changed",
         [&] {
             VoucherEntry e = loaded(db(), kept);
             e.lines = {storedLine(1, 120, 0)};
             EXPECT_EQ(saved(db(), e), QString());
             return kept;
         },
         "receipt advance 6"},
        // Desk B opens the final payment; desk A clears its Final payment while desk C saves an advance
        // between A's lock and its commit; B's save of what it opened is refused.
        {"the final payment's Final payment cleared at one desk while another saves an advance",
         [&] {
             auto deskB = openSecondConnection();
             stale = loaded(*deskB, final);
             OtherDesk deskC(settings(), [&](Database& conn) {
                 return saved(conn, guestReceipt(march(5), 70, guest, stay));
             });
             db().setLockObserver([&](const QString&) { deskC.runNow(); });
             finalTicked(final, false);
             db().setLockObserver({});
             EXPECT_TRUE(deskC.started());
             EXPECT_EQ(deskC.outcome(), QString());
             const qint64 theirs =
                 db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE total_amt = 70"))
                     .toLongLong();
             EXPECT_EQ(number(theirs), QStringLiteral("receipt advance 8"));
             stale.lines = {storedLine(1, 90, 0)};
             EXPECT_EQ(saved(*deskB, stale),
                       QStringLiteral("Cant Modify Record, Someone has changes record"));
             return final;
         },
         "receipt advance 7"},
        {"the next final payment", [&] { return fresh(true); }, "receipt final 3"},
        {"a bill's final receipt",
         [&] {
             const qint64 billId = saveBill(billed, billedGuest).billId;
             return db()
                 .scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE "
                                        "hotelBill_ID = ?"),
                         {billId})
                 .toLongLong();
         },
         "receipt final 4"},
        {"the next advance", [&] { return fresh(false); }, "receipt advance 9"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(number(step.act()), QString::fromLatin1(step.voucher));
    }

    // Every number given in a series, borne or left, by its vouchers: none given twice.
    QStringList given;
    for (const Row& r : db().select(QStringLiteral(
             "SELECT recpt_pay_char, ADVFinal, receipt_No, recpt_pay_id FROM receipt_payment UNION SELECT "
             "recpt_pay_char, ADVFinal, receipt_No, recpt_pay_id FROM receipt_numbers_left")))
        given << QStringLiteral("%1 %2 %3")
                     .arg(r.text(QStringLiteral("recpt_pay_char")), r.text(QStringLiteral("ADVFinal")),
                          r.text(QStringLiteral("receipt_No")));
    const qsizetype all = given.size();
    given.removeDuplicates();
    EXPECT_EQ(given.size(), all) << given.join(u'\n').toStdString();
    EXPECT_EQ(AuditLedger(db()), QStringList()) << AuditLedger(db()).join(QChar('\n')).toStdString();
}

// A booking's advance of cash 1000 and a cheque of 500 taken on the 2nd, changed on the 4th to cash
// 1000 and a card of 700: the 2nd's receipt stands as taken, and the 4th has a receipt of the card and
// a payment of the cheque given back, each numbered next in its series; a desk that read the advance
// before that change is refused. On the 5th every line removed pays back all that stands, by mode.
TEST_P(VoucherSeriesTest, AnAdvanceChangedOnALaterDayMovesEachModesMoneyThatDay)
{
    qint64 guest = 0;
    const qint64 stay = numberedStay(guest);
    const auto handed = [](std::vector<StoredReceiptLine> lines) {
        PendingReceipt r{
            .kind = VoucherKind::Received, .time = QTime(10, 0), .guestNum = QStringLiteral("1")};
        for (const StoredReceiptLine& l : lines) {
            r.lines.push_back({int(l.serialNo),
                               l.amount,
                               {},
                               l.payMode,
                               l.payModeCode,
                               l.instrumentNo,
                               l.issuingAuthority});
            r.total += l.amount;
        }
        r.lineCount = int(r.lines.size());
        return r;
    };
    const auto line = [](int sno, double amount, int mode, const char* instrument = "",
                         const char* authority = "") {
        StoredReceiptLine l = storedLine(sno, amount, mode);
        l.instrumentNo = QString::fromLatin1(instrument);
        l.issuingAuthority = QString::fromLatin1(authority);
        return l;
    };
    const auto save = [&](int on, PendingReceipt receipt, const BookingReceiptBasis& basis) {
        Clock::freeze(at(on, 10));
        receipt.date = march(on);
        receipt.basis = basis;
        Transaction tx(db());
        const BookingReceiptResult r = SaveBookingReceipts(db(), {.stayId = stay,
                                                                  .stayNumber = stay,
                                                                  .receipt = receipt,
                                                                  .setup = m_setup,
                                                                  .postingDay = march(on)});
        tx.commit();
        return r.refusal ? r.refusal->notice.text : QString();
    };
    // Each voucher of the stay: kind and number, day, whether the booking's or a change of it, its lines.
    const auto vouchers = [&] {
        QStringList out;
        for (const Row& v :
             db().select(QStringLiteral("SELECT recpt_pay_id, recpt_pay_char, receipt_No, Rdate, "
                                        "against_reser, booking_change FROM receipt_payment WHERE "
                                        "reservation_ID = ? ORDER BY recpt_pay_id"),
                         {stay})) {
            QStringList lines;
            for (const Row& l :
                 db().select(QStringLiteral("SELECT amount_p, mode_of_pay, instrumentno FROM "
                                            "receipt_payment_details WHERE recpt_pay_id = ? ORDER BY sno"),
                             {v.integer(QStringLiteral("recpt_pay_id"))}))
                lines << QStringLiteral("%1 %2%3").arg(
                    l.money(QStringLiteral("amount_p")).toString00(), l.text(QStringLiteral("mode_of_pay")),
                    l.text(QStringLiteral("instrumentno")).isEmpty()
                        ? QString()
                        : QLatin1Char(' ') + l.text(QStringLiteral("instrumentno")));
            // Each posted on its day, under its stay's booking or as a voucher of its own.
            const bool booking = v.flag(QStringLiteral("against_reser"));
            const auto posted = db().first(
                QStringLiteral(
                    "SELECT billdet1, pdate FROM gledger_details WHERE billdet1 = ? AND billdet2 = ?"),
                {booking ? kBookingVoucherKind : kVoucherLedgerKind,
                 booking ? QString::number(stay) : v.text(QStringLiteral("recpt_pay_id"))});
            out << QStringLiteral("%1 %2 of %3%4%5: %6; %7")
                       .arg(v.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut)
                                ? QStringLiteral("payment")
                                : QStringLiteral("receipt"))
                       .arg(v.integer(QStringLiteral("receipt_No")))
                       .arg(v.date(QStringLiteral("Rdate")).day())
                       .arg(v.flag(QStringLiteral("against_reser")) ? QStringLiteral(", the booking's")
                                                                    : QString(),
                            v.flag(QStringLiteral("booking_change")) ? QStringLiteral(", its change")
                                                                     : QString(),
                            lines.join(QStringLiteral(", ")),
                            posted ? QStringLiteral("%1 of %2")
                                         .arg(posted->text(QStringLiteral("billdet1")))
                                         .arg(posted->date(QStringLiteral("pdate")).day())
                                   : QStringLiteral("not posted"));
        }
        return out;
    };

    ASSERT_EQ(save(2, handed({line(1, 1000, 0), line(2, 500, 1, "000123", "City Bank")}),
                   LoadBookingReceiptBasis(db(), stay)),
              QString());
    const QString booked =
        QStringLiteral("receipt 1 of 2, the booking's: 1000.00 Cash, 500.00 Cheque 000123; RESERVATION of 2");
    const BookingReceiptBasis read = LoadBookingReceiptBasis(db(), stay);
    QStringList shown;
    for (const StoredReceiptLine& l : BookingAdvanceLines(db(), read))
        shown << l.amount.toString00() + QLatin1Char(' ') + l.payMode;
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1000.00 Cash"), QStringLiteral("500.00 Cheque")}));

    ASSERT_EQ(save(4, handed({line(1, 1000, 0), line(2, 700, 2, "1234", "Visa")}), read), QString());
    const QStringList fourth{
        booked, QStringLiteral("receipt 2 of 4, its change: 700.00 Credit Card 1234; PAYREC of 4"),
        QStringLiteral("payment 1 of 4, its change: 500.00 Cheque 000123; PAYREC of 4")};
    EXPECT_EQ(vouchers(), fourth);
    EXPECT_EQ(save(4, handed({line(1, 1500, 0)}), read),
              QStringLiteral("Cant Modify Record, Someone has changes record"));
    EXPECT_EQ(vouchers(), fourth);

    PendingReceipt emptied = handed({});
    emptied.lineCount = 0;
    ASSERT_EQ(save(5, emptied, LoadBookingReceiptBasis(db(), stay)), QString());
    EXPECT_EQ(vouchers(),
              fourth +
                  QStringList{QStringLiteral(
                      "payment 2 of 5, its change: 1000.00 Cash, 700.00 Credit Card 1234; PAYREC of 5")});
    for (const StoredReceiptLine& l : BookingAdvanceLines(db(), LoadBookingReceiptBasis(db(), stay)))
        EXPECT_TRUE(l.amount.isZero()) << l.payMode.toStdString();
    EXPECT_EQ(AuditLedger(db()), QStringList()) << AuditLedger(db()).join(QChar('\n')).toStdString();
}

FO_DB_TEST_SUITE(VoucherSeriesTest);

} // namespace
