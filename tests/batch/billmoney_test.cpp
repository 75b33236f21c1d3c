#include "billdeskfixture.h"

#include "registers/registerstore.h"

#include <QDateEdit>

#include <numeric>

namespace {

// The money of a bill as the clerk saw it and took it, in every bill kind: the foot stored as shown
// whichever way the bill is saved, a final stored once never turned into the other kind, and nothing
// taken dropped by a look at an advance.
class BillMoneyTest : public BillDeskTest
{
protected:
    // The foot as the window shows it.
    struct Foot
    {
        QString net;
        QString received;
        QString balance;
    };
    static Foot shown(Clerk& bill)
    {
        return {text(bill, "txt_netpayab"), text(bill, "txtrcpt"), text(bill, "txtduebal")};
    }
    // The same as the bill of the stay was stored: its net payable, the live finals of the main bill and
    // what is left due.
    Foot stored(qint64 stay)
    {
        const Money net = Money::fromVariant(db().scalar(
            QStringLiteral(
                "SELECT netpayable FROM HotelBILL WHERE activate_delete = 0 AND reservation_ID = ?"),
            {stay}));
        const Money received = paidBy(stay, true);
        return {net.toString00(), received.toString00(), (net - received).toString00()};
    }

    // A final voucher of the stay as stored: kind, number, amount and whether it is live.
    QString finalVoucher(qint64 id)
    {
        const Row r =
            *db().first(QStringLiteral("SELECT recpt_pay_char, receipt_No, total_amt, activate_delete FROM "
                                       "receipt_payment WHERE recpt_pay_id = ?"),
                        {id});
        return QStringLiteral("%1 no %2 %3%4")
            .arg(r.value(QStringLiteral("recpt_pay_char")).toString() == QString(VoucherKind::PaidOut)
                     ? QStringLiteral("payment")
                     : QStringLiteral("receipt"))
            .arg(r.integer(QStringLiteral("receipt_No")))
            .arg(r.money(QStringLiteral("total_amt")).toString00(),
                 r.flag(QStringLiteral("activate_delete")) ? QStringLiteral(" voided") : QString());
    }

    // The clerk takes a final for another amount than the due, and keeps it when the dialog asks.
    void takeOtherThanTheDue(Clerk& bill, const QString& amount)
    {
        Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
            receipt.fill("txtAmount", amount);
            receipt.click("Command10");
            m_ui.answerNext(Answer::No); // "... Do you want to change the amount"
            receipt.click("cmdAdd");
        });
        bill.click("Cmd_RECEIPTS");
    }

    // A voucher of the stay as it should stand: its kind, number, lines and day of March, and whether
    // it was voided.
    struct Taken
    {
        bool payment;
        qint64 number;
        QList<Money> lines;
        int day;
        bool voided = false;
        Money amount() const { return std::accumulate(lines.begin(), lines.end(), Money()); }
        Money moved() const { return voided ? Money() : payment ? -amount() : amount(); }
    };
    static QString day(int d) { return QLocale::c().toString(march(d), QStringLiteral("dd/MMM/yyyy")); }
    qint64 nextFinalNo(QChar kind)
    {
        return 1 +
               db().scalar(QStringLiteral("SELECT COALESCE(MAX(receipt_No), 0) FROM receipt_payment WHERE "
                                          "ADVFinal = 1 AND recpt_pay_char = ?"),
                           {QString(kind)})
                   .toLongLong();
    }

    // The stay's bill window of the member as the clerk opens it at the moment: by its room (the in-house
    // bill of a guest still in, calculated), else by the stay, its bill loaded or a new one worked out.
    static std::unique_ptr<BillWindow> openAt(const Member& k, qint64 stay, const QDateTime& moment,
                                              bool byRoom)
    {
        Clock::freeze(moment);
        gBillStayId = byRoom && k.kind->inHouseRooms ? 0 : stay;
        auto w = std::make_unique<BillWindow>(*k.kind);
        gBillStayId = 0;
        if (byRoom) {
            Clerk bill(*w);
            calculate(bill, QStringLiteral("101"));
        }
        return w;
    }

    // The stay's vouchers are the ones taken, and on each day from the first to the last the receipt and
    // payment registers and the cash ledger hold what moved that day; the ledger audit finds nothing.
    void expectEachDaysMoney(qint64 stay, const std::vector<Taken>& taken, int first, int last)
    {
        QStringList vouchers;
        QList<qint64> ids;
        for (const Row& r : db().select(
                 QStringLiteral("SELECT recpt_pay_id, recpt_pay_char, receipt_No, total_amt, Rdate, "
                                "activate_delete FROM receipt_payment WHERE reservation_ID = ? ORDER BY "
                                "recpt_pay_id"),
                 {stay})) {
            ids << r.integer(QStringLiteral("recpt_pay_id"));
            vouchers << QStringLiteral("%1 no %2 %3 of %4%5")
                            .arg(r.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut)
                                     ? QStringLiteral("payment")
                                     : QStringLiteral("receipt"))
                            .arg(r.integer(QStringLiteral("receipt_No")))
                            .arg(r.money(QStringLiteral("total_amt")).toString00(),
                                 QLocale::c().toString(r.date(QStringLiteral("Rdate")),
                                                       QStringLiteral("dd/MMM/yyyy")),
                                 r.flag(QStringLiteral("activate_delete")) ? QStringLiteral(" voided")
                                                                           : QString());
        }
        QStringList expected;
        for (const Taken& t : taken)
            expected << QStringLiteral("%1 no %2 %3 of %4%5")
                            .arg(t.payment ? QStringLiteral("payment") : QStringLiteral("receipt"))
                            .arg(t.number)
                            .arg(t.amount().toString00(), day(t.day),
                                 t.voided ? QStringLiteral(" voided") : QString());
        EXPECT_EQ(vouchers, expected);
        for (int d = first; d <= last; ++d) {
            SCOPED_TRACE(d);
            Money moved;
            QStringList shouldList[2];
            for (const Taken& t : taken)
                if (t.day == d && !t.voided) {
                    moved += t.moved();
                    shouldList[t.payment]
                        << QStringLiteral("no %1 %2").arg(t.number).arg(t.amount().toString00());
                }
            Money registered;
            for (const bool payment : {false, true}) {
                QStringList listed;
                for (const VoucherRegisterRow& row : VoucherRegister::read(
                         db(), {.kind = payment ? VoucherKind::PaidOut : VoucherKind::Received,
                               .days = std::pair{march(d), march(d)}}))
                    if (row.stayId == stay) {
                        listed << QStringLiteral("no %1 %2")
                                      .arg(row.number.toLongLong())
                                      .arg(row.amount.toString00());
                        registered += payment ? -row.amount : row.amount;
                    }
                EXPECT_EQ(listed, shouldList[payment]) << (payment ? "payments" : "receipts");
            }
            EXPECT_EQ(registered, moved);
            // The cash taken and paid back that day, as the ledger dates it.
            Money cash;
            for (qint64 id : ids)
                for (const Row& l : db().select(
                         QStringLiteral("SELECT debit, credit, pdate FROM GLEDGER WHERE billdet1 = ? AND "
                                        "billdet2 = ? AND ordno = '#1'"),
                         {kVoucherLedgerKind, QString::number(id)}))
                    if (l.date(QStringLiteral("pdate")) == march(d))
                        cash += l.money(QStringLiteral("debit")) - l.money(QStringLiteral("credit"));
            EXPECT_EQ(cash, moved);
        }
        expectAuditClean();
    }

    static QString more(const QString& received, const QString& due)
    {
        return QStringLiteral("Amount Recd %1 is more than the due amount %2, DO YOU WANT TO CONTINUE")
            .arg(received, due);
    }
    static QString less()
    {
        return QStringLiteral("Amount Recd is less than the due amount, DO YOU WANT TO CONTINUE");
    }
    static QString print() { return QStringLiteral("Do you want to print this Bill"); }
};

// A receipt is taken for the due; then a box the foot comes from changes last (the discount typed or
// cleared, the service charge typed, the receipt taken again for more), and the bill is saved by Alt+S
// with the cursor still where it was, by the button or by Enter on Save. The question asked is about the
// foot as it now stands: more received than due is declined and the difference paid back, less is saved
// on credit; and what is stored is what was shown.
TEST_P(BillMoneyTest, TheFootShownIsTheFootStoredAtEveryWayOfSaving)
{
    enum class Change
    {
        DiscountTyped,
        ServiceChargeTyped,
        DiscountCleared,
        ReceiptTakenAgain,
    };
    enum class Way
    {
        AltS,
        Button,
        Enter,
    };
    struct Case
    {
        const char* name;
        Change change;
        Way way;
    };
    const Case cases[] = {
        {"a discount typed, Alt+S", Change::DiscountTyped, Way::AltS},
        {"a service charge typed, Alt+S", Change::ServiceChargeTyped, Way::AltS},
        {"a discount cleared, Alt+S", Change::DiscountCleared, Way::AltS},
        {"the receipt taken again for more, Alt+S", Change::ReceiptTakenAgain, Way::AltS},
        {"a discount typed, the button", Change::DiscountTyped, Way::Button},
        {"a service charge typed, Enter on Save", Change::ServiceChargeTyped, Way::Enter},
    };
    for (const Member& m : members()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.name);
            const qint64 stay = stayOf(m);
            const auto w = openBill(*m.kind, stay);
            Clerk bill(*w);
            calculate(bill, QStringLiteral("101"));
            ASSERT_EQ(bill.get<QLabel>("lbl_reserid").text(), QString::number(stay));
            if (c.change == Change::DiscountCleared)
                bill.fill("txt_disc_amt", QStringLiteral("100")).tab();
            const QString due = text(bill, "txt_netpayab");
            takeTheDue(bill, due);
            switch (c.change) {
            case Change::DiscountTyped:
                bill.fill("txt_disc_amt", QStringLiteral("100"));
                break;
            case Change::ServiceChargeTyped:
                bill.fill("Txt_schargamt", QStringLiteral("250"));
                break;
            case Change::DiscountCleared:
                bill.fill("txt_disc_amt", QString());
                break;
            case Change::ReceiptTakenAgain:
                takeOtherThanTheDue(bill, format00(leadingNumber(due) + 50));
                break;
            }
            const auto saveBy = [&] {
                switch (c.way) {
                case Way::AltS:
                    bill.alt('s');
                    break;
                case Way::Button:
                    bill.click("Cmd_save");
                    break;
                case Way::Enter:
                    bill.tabTo("Cmd_save").enter();
                    break;
                }
            };
            const Foot before = shown(bill);
            m_ui.clear();
            if (leadingNumber(before.balance) < 0) {
                // More received than due: asked, declined, nothing stored; the difference paid back.
                m_ui.answerNext(Answer::No);
                saveBy();
                EXPECT_EQ(m_ui.texts(), QStringList{more(before.received, before.net)});
                EXPECT_EQ(count("HotelBILL", QStringLiteral("reservation_ID = ?"), {stay}), 0);
                takeTheDue(bill, format00(-leadingNumber(before.balance)), "Payment Voucher");
                EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));
                m_ui.clear();
                m_ui.answerNext(Answer::No); // no print
                saveBy();
                EXPECT_EQ(m_ui.texts(), QStringList{print()});
            } else {
                ASSERT_GT(leadingNumber(before.balance), 0);
                m_ui.answerNext(Answer::Yes); // on credit
                m_ui.answerNext(Answer::No);  // no print
                saveBy();
                EXPECT_EQ(m_ui.texts(), (QStringList{less(), print()}));
            }
            const Foot saved = stored(stay);
            EXPECT_EQ(saved.net, before.net);
            EXPECT_EQ(saved.balance,
                      leadingNumber(before.balance) < 0 ? QStringLiteral("0.00") : before.balance);
            const auto [paid, charged] = paidAndCharged(stay);
            EXPECT_LE(paid, charged);
            expectAuditClean();
        }
    }
}

// Receipts / Payments by its shortcut, with the cursor still in the discount just typed, hands the dialog
// the due as it now stands; taken, the bill saves with nothing more to ask.
TEST_P(BillMoneyTest, ReceiptsByTheirShortcutTakeTheDueAsItNowStands)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        const qint64 stay = stayOf(m);
        const auto w = openBill(*m.kind, stay);
        Clerk bill(*w);
        calculate(bill, QStringLiteral("101"));
        const double due = leadingNumber(text(bill, "txt_netpayab"));
        bill.fill("txt_disc_amt", QStringLiteral("100"));
        const QString now = format00(due - 100);
        dueInTheDialog(now);
        bill.alt('c');
        EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));
        ASSERT_TRUE(save(bill));
        EXPECT_EQ(stored(stay).net, now);
        EXPECT_EQ(stored(stay).balance, QStringLiteral("0.00"));
        expectAuditClean();
    }
}

// A bill saved with its final, opened again and changed so that its due changes sign. The guest paid
// 1500 before the bill (a final payment at the voucher window, or a booking's advance) and the rest at
// the bill; a discount then leaves the guest owed money back: the dialog opens as a payment of the whole
// refund, and the receipt taken stays as it was. The reverse: the guest paid the whole bill before it,
// and a discount given had the difference paid back at the bill; the discount cleared, the dialog opens
// as a receipt beside that payment. Either way the stay has paid what its bill charges.
TEST_P(BillMoneyTest, AReopenedBillWhoseDueChangesSignIsSettledBesideTheKeptFinal)
{
    const std::vector<Member> kinds = members(false);
    struct Case
    {
        const char* name;
        const Member& member;
        bool refund;     // the first save takes a receipt, the second a payment; else the other way round
        bool finalFirst; // paid before at the voucher window as a final payment, else as an advance
    };
    const Case cases[] = {{"a receipt kept, the refund paid beside it", kinds[0], true, true},
                          {"a refund kept, the rest received beside it", kinds[0], false, false},
                          {"a receipt kept, the refund paid beside it", kinds[1], true, false},
                          {"a refund kept, the rest received beside it", kinds[1], false, false}};
    for (const Case& c : cases) {
        const Member& m = c.member;
        SCOPED_TRACE(std::string(m.name) + ": " + c.name);
        const qint64 stay = stayOf(m);
        const double total = [&] {
            const auto w = openBill(*m.kind, stay);
            Clerk look(*w);
            return leadingNumber(text(look, "txt_ttl_amt"));
        }();
        const double before = c.refund ? 1500 : total;
        if (c.finalFirst) {
            const qint64 guest =
                db().scalar(QStringLiteral("SELECT GUEST_NUM FROM RESERVATION_CHECKIN_WALKIN "
                                           "WHERE reservation_ID = ?"),
                            {stay})
                    .toLongLong();
            VoucherEntry early = guestReceipt(march(3), before, guest, stay);
            early.final = true;
            ASSERT_TRUE(SaveVoucher(db(), early, m_setup, march(3)).saved());
        } else {
            saveBookingReceipt(stay, before,
                               m.tag == StayKind::Banquet ? venueConfigOfKind(int(VenueKind::Banquet))
                                                          : nullptr);
        }
        const auto first = openBill(*m.kind, stay);
        Clerk opened(*first);
        if (!c.refund)
            opened.fill("txt_disc_amt", QStringLiteral("1000")).tab();
        const QString firstFinal = c.refund ? format00(total - 1500) : QStringLiteral("1000.00");
        takeTheDue(opened, firstFinal, c.refund ? "Receipt Voucher" : "Payment Voucher");
        ASSERT_TRUE(save(opened));
        const qint64 kept = db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE "
                                                       "hotelBill_ID IS NOT NULL AND reservation_ID = ?"),
                                        {stay})
                                .toLongLong();
        const QString keptAsStored = finalVoucher(kept);
        EXPECT_TRUE(keptAsStored.startsWith(QString::fromLatin1(c.refund ? "receipt no " : "payment no ")) &&
                    keptAsStored.endsWith(QLatin1Char(' ') + firstFinal))
            << keptAsStored.toStdString();

        const auto reopened = openBill(*m.kind, stay);
        Clerk last(*reopened);
        // The due turns: a discount leaving 1000 of the total, or the discount cleared.
        last.fill("txt_disc_amt", c.refund ? format00(total - 1000) : QString()).tab();
        const QString turned = c.refund ? format00(total - 1000) : QStringLiteral("1000.00");
        EXPECT_EQ(text(last, "txtduebal"), c.refund ? QStringLiteral("-") + turned : turned);
        takeTheDue(last, turned, c.refund ? "Payment Voucher" : "Receipt Voucher");
        EXPECT_EQ(text(last, "txtduebal"), QStringLiteral("0.00"));
        ASSERT_TRUE(save(last));

        EXPECT_EQ(finalVoucher(kept), keptAsStored);
        const qint64 beside =
            db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE "
                                       "hotelBill_ID IS NOT NULL AND reservation_ID = ? AND "
                                       "recpt_pay_id <> ?"),
                        {stay, kept})
                .toLongLong();
        ASSERT_GT(beside, 0);
        const QString besideAsStored = finalVoucher(beside);
        EXPECT_TRUE(
            besideAsStored.startsWith(QString::fromLatin1(c.refund ? "payment no " : "receipt no ")) &&
            besideAsStored.endsWith(QLatin1Char(' ') + turned))
            << besideAsStored.toStdString();
        const auto [paid, charged] = paidAndCharged(stay);
        EXPECT_EQ(paid.toString00(), charged.toString00());
        EXPECT_EQ(stored(stay).balance, QStringLiteral("0.00"));
        // The register of its kind still lists the kept final.
        const QChar keptKind = c.refund ? VoucherKind::Received : VoucherKind::PaidOut;
        const auto listed =
            VoucherRegister::read(db(), {.kind = keptKind, .type = VoucherQuery::Type::Final});
        EXPECT_TRUE(
            std::any_of(listed.begin(), listed.end(), [&](const auto& row) { return row.id == kept; }));
        expectAuditClean();
    }
}

// A bill saved with the guest's receipt, opened again with a service charge: the due is still to be
// received, so the dialog opens on the bill's own receipt, which the clerk corrects in place: one
// receipt, its number kept, for the new due.
TEST_P(BillMoneyTest, TheBillsOwnFinalOfTheDuesKindIsCorrectedInPlace)
{
    const Member m = members().front();
    const qint64 stay = stayOf(m);
    const auto first = openBill(*m.kind, stay);
    Clerk bill(*first);
    const QString due = text(bill, "txt_netpayab");
    takeTheDue(bill, due);
    ASSERT_TRUE(save(bill));
    const qint64 kept =
        db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE reservation_ID = ?"),
                    {stay})
            .toLongLong();
    const QString number = QString::number(
        db().scalar(QStringLiteral("SELECT receipt_No FROM receipt_payment WHERE recpt_pay_id = ?"), {kept})
            .toLongLong());

    const auto again = openBill(*m.kind, stay);
    Clerk reopened(*again);
    reopened.fill("Txt_schargamt", QStringLiteral("250"));
    const QString now = format00(leadingNumber(due) + 250);
    Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
        EXPECT_EQ(receipt.window().windowTitle(), QStringLiteral("Receipt Voucher"));
        EXPECT_EQ(text(receipt, "txtKOTNo"), number);
        EXPECT_EQ(receipt.get<QLabel>("lbl_pay_adj").text(),
                  QStringLiteral("Total Amount to Adjust : ") + now);
        receipt.fill("txtAmount", QStringLiteral("250"));
        receipt.click("Command10");
        receipt.click("cmdAdd");
    });
    reopened.alt('c');
    EXPECT_EQ(text(reopened, "txtduebal"), QStringLiteral("0.00"));
    ASSERT_TRUE(save(reopened));
    EXPECT_EQ(finalVoucher(kept), QStringLiteral("receipt no %1 %2").arg(number, now));
    EXPECT_EQ(count("receipt_payment", QStringLiteral("reservation_ID = ?"), {stay}), 1);
    const auto [paid, charged] = paidAndCharged(stay);
    EXPECT_EQ(paid.toString00(), charged.toString00());
    expectAuditClean();
}

// The guest paid a booking advance; the clerk takes the due at the bill, then double-clicks the
// advance and closes its voucher window unchanged: the bill shows the receipt still taken, and the save
// stores it.
TEST_P(BillMoneyTest, LookingAtAnAdvanceKeepsTheReceiptTaken)
{
    const Member m = members().front();
    const qint64 stay = stayOf(m);
    saveBookingReceipt(stay, 2000);
    const auto w = openBill(*m.kind, stay);
    Clerk bill(*w);
    const QString due = text(bill, "txt_netpayab");
    takeTheDue(bill, due);
    bill.fill("txt_disc_amt", QStringLiteral("100")).tab();
    Clerk::onModal(m_ui, "frm_teno_payment", [this](Clerk& voucher) {
        m_ui.answerNext(Answer::Yes); // "Would you like to close the form"
        voucher.click("cmdExit");
    });
    auto& advances = bill.get<QAbstractItemView>("flx_advance_rep");
    bill.doubleClickCell(advances, 0, 4);
    EXPECT_EQ(bill.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : ") + due);
    EXPECT_EQ(text(bill, "txt_disc_amt"), QStringLiteral("100"));
    EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("-100.00"));
    takeTheDue(bill, QStringLiteral("100.00"), "Payment Voucher");
    ASSERT_TRUE(save(bill));
    EXPECT_EQ(
        count("receipt_payment",
              QStringLiteral("activate_delete = 0 AND ADVFinal = 1 AND reservation_ID = ? AND total_amt = ?"),
              {stay, Money::fromString(due)}),
        1);
    const auto [paid, charged] = paidAndCharged(stay);
    EXPECT_EQ(paid.toString00(), charged.toString00());
    expectAuditClean();
}

// A bill of every kind reopened over four days, its due changing each day: on the 5th the guest pays
// the bill (a receipt); on the 6th a discount of 1000 leaves the guest owed money back, paid that day (a
// payment); on the 7th the discount raised to 1500 in a window opened at 23:50 the evening before has 500
// more paid back at 00:10 (a payment of the 7th beside the 6th's), then cleared has the 1500 taken again
// (a receipt of the 7th beside the 5th's), which a service charge of 250 typed later that day corrects
// in place; a service charge of 400 typed at 23:50 that night and taken at 00:10 is a receipt of the 8th
// beside the 7th's. Money taken at 23:55 and saved at 00:05 is refused until it is taken again, on the
// 9th. The dialog starts from the bill's own voucher of the kind only on the day the money is taken,
// whenever the window was opened. After each step every voucher keeps its amount, date and number, each
// day's receipt and payment registers and its cash ledger hold what moved that day, and the bill opened
// again shows and prints every voucher and nothing due.
TEST_P(BillMoneyTest, ABillReopenedOnLaterDaysTakesEachDaysMoneyAsAVoucherOfThatDay)
{
    for (const Member& k : members(true, true)) {
        SCOPED_TRACE(k.name);
        Clock::freeze(at(5, 12));
        const qint64 stay = stayOf(k);
        std::vector<Taken> taken;
        qint64 receiptNo = nextFinalNo(VoucherKind::Received);
        qint64 paymentNo = nextFinalNo(VoucherKind::PaidOut);
        Money total;

        // The clerk opens the bill on the day (the in-house bill of a guest still in, by its room), or
        // at 23:50 the evening before, types the box, and takes what Receipts / Payments asks for (after
        // midnight when the window was opened before it): the dialog opens as the kind the due calls
        // for, from the bill's own voucher of the day or empty, with what settles the due.
        struct Dialog
        {
            bool payment;
            QString adjust; // empty: the whole net payable, which the clerk takes
            QString number; // the bill's own voucher of the day the dialog starts from, or empty
            QString line;   // what the clerk adds
        };
        const auto takeIn = [&](Clerk& bill, int on, const Dialog& expected) {
            Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
                EXPECT_EQ(receipt.window().windowTitle(), expected.payment
                                                              ? QStringLiteral("Payment Voucher")
                                                              : QStringLiteral("Receipt Voucher"));
                EXPECT_EQ(text(receipt, "txtKOTNo"), expected.number);
                EXPECT_EQ(receipt.get<QLabel>("lbl_pay_adj").text(),
                          QStringLiteral("Total Amount to Adjust : ") + expected.adjust);
                EXPECT_EQ(receipt.window().findChild<QDateEdit*>()->date(), march(on));
                receipt.fill("txtAmount", expected.line);
                receipt.click("Command10");
                receipt.click("cmdAdd");
            });
            bill.click("Cmd_RECEIPTS");
            EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));
        };
        const auto reopen = [&](int on, const char* box, const QString& typed, Dialog expected,
                                bool openedTheEveningBefore = false) {
            const auto w =
                openAt(k, stay, openedTheEveningBefore ? at(on - 1, 23, 50) : at(on, 11), taken.empty());
            Clerk bill(*w);
            ASSERT_EQ(bill.get<QLabel>("lbl_reserid").text(), QString::number(stay));
            if (box)
                bill.fill(box, typed).tab();
            if (expected.adjust.isEmpty()) {
                total = Money::fromString(text(bill, "txt_netpayab"));
                expected.adjust = expected.line = total.toString00();
            }
            if (openedTheEveningBefore)
                Clock::freeze(at(on, 0, 10));
            takeIn(bill, on, expected);
            ASSERT_TRUE(save(bill));
        };

        // What stands after the step: the vouchers, the registers and the cash ledger of each day, and
        // the bill as it shows and prints.
        const auto expectStanding = [&] {
            expectEachDaysMoney(stay, taken, 5, 9);
            QStringList printed;
            for (const Taken& t : taken)
                for (const Money line : t.lines)
                    printed << (t.payment ? -line : line).toString00();
            gBillStayId = stay;
            const auto again = std::make_unique<BillWindow>(*k.kind);
            gBillStayId = 0;
            Clerk shown(*again);
            const QString net = text(shown, "txt_netpayab");
            EXPECT_EQ(shown.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : ") + net);
            EXPECT_EQ(text(shown, "txtduebal"), QStringLiteral("0.00"));
            const qint64 billId = leadingNumber(shown.get<QLabel>("lbl_hotelbill_id").text());
            const ReportData print = again->printData(billId).first;
            EXPECT_EQ(print.table(QStringLiteral("tempc"))->value(0, QStringLiteral("tempf_8")).toDouble(),
                      0.0);
            const ReportTable& receipts = *print.table(QStringLiteral("tempc11"));
            QStringList lines;
            for (int row = 0; row < receipts.rowCount(); ++row)
                lines << Money::fromVariant(receipts.value(row, QStringLiteral("tempf_1"))).toString00();
            EXPECT_EQ(lines, printed);
        };

        reopen(5, nullptr, {}, {false, QString(), QString(), QString()});
        ASSERT_GT(total, Money::fromDouble(1500));
        taken.push_back({false, receiptNo++, {total}, 5});
        expectStanding();

        reopen(6, "txt_disc_amt", QStringLiteral("1000"),
               {true, QStringLiteral("1000.00"), QString(), QStringLiteral("1000")});
        taken.push_back({true, paymentNo++, {Money::fromDouble(1000)}, 6});
        expectStanding();

        // Opened at 23:50 on the 6th, when the 6th's payment was the bill's own.
        reopen(7, "txt_disc_amt", QStringLiteral("1500"),
               {true, QStringLiteral("500.00"), QString(), QStringLiteral("500")}, true);
        taken.push_back({true, paymentNo++, {Money::fromDouble(500)}, 7});
        expectStanding();

        reopen(7, "txt_disc_amt", QString(),
               {false, QStringLiteral("1500.00"), QString(), QStringLiteral("1500")});
        const qint64 seventh = receiptNo++;
        taken.push_back({false, seventh, {Money::fromDouble(1500)}, 7});
        expectStanding();

        reopen(7, "Txt_schargamt", QStringLiteral("250"),
               {false, QStringLiteral("1750.00"), QString::number(seventh), QStringLiteral("250")});
        taken.back().lines << Money::fromDouble(250);
        expectStanding();

        // Opened at 23:50 on the 7th, when the 7th's receipt was the bill's own.
        reopen(8, "Txt_schargamt", QStringLiteral("400"),
               {false, QStringLiteral("150.00"), QString(), QStringLiteral("150")}, true);
        taken.push_back({false, receiptNo++, {Money::fromDouble(150)}, 8});
        expectStanding();

        // At 23:55 on the 8th the clerk corrects the 8th's receipt for a service charge of 500; saved at
        // 00:05 it is refused and nothing is stored; taken again it is a receipt of the 9th.
        {
            const auto w = openAt(k, stay, at(8, 23, 50), false);
            Clerk bill(*w);
            bill.fill("Txt_schargamt", QStringLiteral("500")).tab();
            Clock::freeze(at(8, 23, 55));
            takeIn(bill, 8,
                   {false, QStringLiteral("250.00"), QString::number(taken.back().number),
                    QStringLiteral("100")});
            Clock::freeze(at(9, 0, 5));
            m_ui.clear();
            bill.click("Cmd_save");
            EXPECT_EQ(m_ui.texts(),
                      QStringList{QStringLiteral("The receipts were taken on %1; take them again to save "
                                                 "them today")
                                      .arg(day(8))});
            expectEachDaysMoney(stay, taken, 5, 9);
            takeIn(bill, 9, {false, QStringLiteral("100.00"), QString(), QStringLiteral("100")});
            ASSERT_TRUE(save(bill));
            taken.push_back({false, receiptNo++, {Money::fromDouble(100)}, 9});
            expectStanding();
        }
    }
}

// A bill of every kind paid on the 5th and part paid back on the 6th is deleted on the 7th: both days'
// money stays as taken, and the bill built again shows it received, so the guest pays only what the 6th
// gave back. That bill deleted the same day voids its own receipt of the 7th (after the question); built
// again with a larger discount, the money given back is a payment of the 7th. After each step each day's
// vouchers, registers and cash ledger hold what moved that day.
TEST_P(BillMoneyTest, ABillDeletedOnALaterDayKeepsWhatEarlierDaysReceived)
{
    for (const Member& k : members(true, true)) {
        SCOPED_TRACE(k.name);
        Clock::freeze(at(5, 11));
        const qint64 stay = stayOf(k);
        std::vector<Taken> taken;
        const qint64 receiptNo = nextFinalNo(VoucherKind::Received);
        const qint64 paymentNo = nextFinalNo(VoucherKind::PaidOut);
        const auto deleteAt = [&](const QDateTime& moment, bool askedAboutReceipts) {
            const auto w = openAt(k, stay, moment, taken.empty());
            Clerk bill(*w);
            const QString number = text(bill, "m_bill");
            QStringList asked;
            m_ui.clear();
            if (askedAboutReceipts) {
                asked << QStringLiteral(
                    "Receipt exist against this bill, OK to delete Receipt Voucher against bill");
                m_ui.answerNext(Answer::Ok);
            }
            asked << QStringLiteral("Do you want to delete Bill No. : ") + number;
            m_ui.answerNext(Answer::Yes);
            bill.click("Cmd_delete");
            EXPECT_EQ(m_ui.texts(), asked);
            EXPECT_EQ(
                count("HotelBILL", QStringLiteral("activate_delete = 0 AND reservation_ID = ?"), {stay}), 0);
        };

        {
            const auto w = openAt(k, stay, at(5, 11), taken.empty());
            Clerk bill(*w);
            const QString due = text(bill, "txt_netpayab");
            takeTheDue(bill, due);
            ASSERT_TRUE(save(bill));
            taken.push_back({false, receiptNo, {Money::fromString(due)}, 5});
        }
        const Money total = taken.front().amount();
        {
            const auto w = openAt(k, stay, at(6, 11), taken.empty());
            Clerk bill(*w);
            bill.fill("txt_disc_amt", QStringLiteral("1000")).tab();
            takeTheDue(bill, QStringLiteral("1000.00"), "Payment Voucher");
            ASSERT_TRUE(save(bill));
            taken.push_back({true, paymentNo, {Money::fromDouble(1000)}, 6});
        }
        expectEachDaysMoney(stay, taken, 5, 7);

        deleteAt(at(7, 10), false);
        expectEachDaysMoney(stay, taken, 5, 7);

        {
            const auto w = openAt(k, stay, at(7, 11), taken.empty());
            Clerk bill(*w);
            EXPECT_EQ(bill.get<QLabel>("LblCurRecpt").text(),
                      QStringLiteral("Final Recpt. : ") + (total - Money::fromDouble(1000)).toString00());
            EXPECT_EQ(text(bill, "txt_netpayab"), total.toString00());
            takeTheDue(bill, QStringLiteral("1000.00"));
            ASSERT_TRUE(save(bill));
            taken.push_back({false, receiptNo + 1, {Money::fromDouble(1000)}, 7});
        }
        expectEachDaysMoney(stay, taken, 5, 7);

        deleteAt(at(7, 12), true);
        taken.back().voided = true;
        expectEachDaysMoney(stay, taken, 5, 7);

        {
            const auto w = openAt(k, stay, at(7, 13), taken.empty());
            Clerk bill(*w);
            bill.fill("txt_disc_amt", QStringLiteral("1500")).tab();
            takeTheDue(bill, QStringLiteral("500.00"), "Payment Voucher");
            ASSERT_TRUE(save(bill));
            taken.push_back({true, paymentNo + 1, {Money::fromDouble(500)}, 7});
        }
        expectEachDaysMoney(stay, taken, 5, 7);
        const auto [paid, charged] = paidAndCharged(stay);
        EXPECT_EQ(paid.toString00(), charged.toString00());
    }
}

// A bill of every kind paid on the 5th and settled again on each later day is renumbered on the 6th and
// the 9th, and saved with its number box cleared, at 0 and at -5 between: those keep the number printed.
// After each save every final of the bill, of whatever day, names the number the bill bears in its
// ledger line, with its amount, date and voucher number as they were; each day's money and the audit
// stand. Deleted on the 10th and built again, its finals of earlier days name themselves by their own
// number, never as a bill.
TEST_P(BillMoneyTest, ARenumberedBillsFinalsOfEveryDayNameTheNumberItBears)
{
    for (const Member& k : members(true, true)) {
        SCOPED_TRACE(k.name);
        const qint64 stay = stayOf(k);
        std::vector<Taken> taken;
        const qint64 firstReceipt = nextFinalNo(VoucherKind::Received);
        const qint64 firstPayment = nextFinalNo(VoucherKind::PaidOut);
        const auto highestNo = [&] {
            return db()
                .scalar(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(Bill_No) AS n FROM HotelBILL "
                                       "UNION ALL SELECT MAX(Bill_No) FROM HotelBILL_log) b"))
                .toLongLong();
        };
        const auto billNo = [&] {
            return db()
                .scalar(QStringLiteral("SELECT Bill_No FROM HotelBILL WHERE activate_delete = 0 AND "
                                       "reservation_ID = ?"),
                        {stay})
                .toLongLong();
        };
        // The party line of each of the stay's live vouchers, with its amount, date and ledger number.
        const auto ledgerLines = [&] {
            QStringList out;
            for (const Row& v : db().select(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE "
                                                           "reservation_ID = ? AND activate_delete = 0 ORDER "
                                                           "BY recpt_pay_id"),
                                            {stay}))
                for (const Row& r : db().select(
                         QStringLiteral(
                             "SELECT l.narration, l.debit, l.credit, l.pdate, h.VoucherNo FROM GLEDGER "
                             "l INNER JOIN gledger_details h ON h.VCSNO = l.vcsno WHERE l.billdet1 = "
                             "? AND l.billdet2 = ? AND l.narration NOT LIKE ?"),
                         {kVoucherLedgerKind, v.text(QStringLiteral("recpt_pay_id")),
                          QStringLiteral("Through %")}))
                    out << QStringLiteral("%1 %2 of %3 (%4)")
                               .arg(r.text(QStringLiteral("narration")),
                                    (r.money(QStringLiteral("debit")) + r.money(QStringLiteral("credit")))
                                        .toString00(),
                                    day(r.date(QStringLiteral("pdate")).day()),
                                    r.text(QStringLiteral("VoucherNo")));
            return out;
        };
        QStringList numbers; // the ledger number of each voucher, as first posted
        const auto expectNamed = [&](const QString& words) {
            QStringList expected;
            int i = 0;
            for (const Taken& t : taken)
                if (!t.voided)
                    expected << QStringLiteral("%1 %2 of %3 (%4)")
                                    .arg(words.isEmpty()
                                             ? QStringLiteral("By Guest, Hotel entry No:%1").arg(billNo())
                                             : words
                                                   .arg(t.payment ? QStringLiteral("Payment")
                                                                  : QStringLiteral("Receipt"))
                                                   .arg(t.number),
                                         t.amount().toString00(), day(t.day), numbers.value(i++));
            EXPECT_EQ(ledgerLines(), expected);
            expectEachDaysMoney(stay, taken, 5, 10);
        };
        // The bill reopened on the day, the discount typed, the due taken (none: nothing moves) as the
        // voucher of that number, and the number box typed.
        const auto settleOn = [&](int on, const QString& discount, const QString& box, bool payment,
                                  int amount, qint64 voucherNo) {
            const auto w = openAt(k, stay, at(on, 11), false);
            Clerk bill(*w);
            if (!discount.isNull())
                bill.fill("txt_disc_amt", discount).tab();
            if (amount > 0) {
                takeTheDue(bill, Money::fromDouble(amount).toString00(),
                           payment ? "Payment Voucher" : "Receipt Voucher");
                taken.push_back({payment, voucherNo, {Money::fromDouble(amount)}, on});
            }
            bill.fill("m_bill", box);
            ASSERT_TRUE(save(bill));
            for (const QString& line : ledgerLines().mid(numbers.size()))
                numbers << line.section(QLatin1Char('('), -1).chopped(1);
        };

        Clock::freeze(at(5, 11));
        {
            const auto w = openAt(k, stay, at(5, 11), true);
            Clerk bill(*w);
            const QString due = text(bill, "txt_netpayab");
            takeTheDue(bill, due);
            ASSERT_TRUE(save(bill));
            taken.push_back({false, firstReceipt, {Money::fromString(due)}, 5});
            numbers = {ledgerLines().value(0).section(QLatin1Char('('), -1).chopped(1)};
        }
        const qint64 first = billNo();
        expectNamed({});

        // Renumbered on the 6th, 1000 paid back that day.
        const qint64 renumbered = highestNo() + 10;
        settleOn(6, QStringLiteral("1000"), QString::number(renumbered), true, 1000, firstPayment);
        EXPECT_EQ(billNo(), renumbered);
        EXPECT_NE(billNo(), first);
        expectNamed({});

        // Cleared, 0 and -5: the number printed stays; each day's money is a voucher of its own.
        const struct
        {
            int day;
            const char* discount;
            const char* box;
            bool payment;
            int amount;
            qint64 voucherNo;
        } kept[] = {{7, "1500", "", true, 500, firstPayment + 1},
                    {8, "1000", "0", false, 500, firstReceipt + 1},
                    {9, "1200", "-5", true, 200, firstPayment + 2}};
        for (const auto& c : kept) {
            SCOPED_TRACE(c.box);
            settleOn(c.day, QString::fromLatin1(c.discount), QString::fromLatin1(c.box), c.payment, c.amount,
                     c.voucherNo);
            EXPECT_EQ(billNo(), renumbered);
            expectNamed({});
        }

        // Renumbered again with no money moving: every day's final follows.
        const qint64 again = highestNo() + 10;
        settleOn(9, QString(), QString::number(again), false, 0, 0);
        EXPECT_EQ(billNo(), again);
        expectNamed({});

        // Deleted on the 10th: its finals of earlier days stand, as final receipts and payments of their
        // own numbers; the bill built again deducts them and leaves their words.
        {
            const auto w = openAt(k, stay, at(10, 10), false);
            Clerk bill(*w);
            m_ui.clear();
            m_ui.answerNext(Answer::Yes);
            bill.click("Cmd_delete");
            EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Do you want to delete Bill No. : ") +
                                                QString::number(again)});
        }
        expectNamed(QStringLiteral("By Guest, Final %1 No:%2"));
        {
            const auto w = openAt(k, stay, at(10, 11), false);
            Clerk bill(*w);
            bill.fill("txt_disc_amt", QStringLiteral("1200")).tab();
            EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));
            ASSERT_TRUE(save(bill));
        }
        expectNamed(QStringLiteral("By Guest, Final %1 No:%2"));
    }
}

FO_DB_TEST_SUITE(BillMoneyTest);

} // namespace
