#include "billdeskfixture.h"

#include "billing/consolidatedbill.h"
#include "registers/registerstore.h"

namespace {

// Bills of every kind worked at the desk by a clerk, with the real receipt dialog: the guest's money
// against a stay is taken once, whatever was paid before the bill.
class PaidOnceTest : public BillDeskTest
{
};

// A booking took 2000 in advance; the guest stays and leaves (the in-house bills check the guest out
// themselves). In every bill kind the receipt dialog leaves the advance to the bill, which deducts it,
// and takes the due: what the stay paid is what its bill charged. The group's consolidated bill then
// shows nothing due.
TEST_P(PaidOnceTest, EveryBillKindTakesTheDueOnceBesideTheBookingsAdvance)
{
    struct Case
    {
        QString name;
        const BillWindowKind* kind;
        StayKind tag;
        const VenueConfig* venue;
        QList<qint64> groups;
    };
    std::vector<Case> cases{
        {QStringLiteral("room bill"), &roomBillWindowKind(), StayKind::Reservation, nullptr, {}},
        {QStringLiteral("in-house bill"), &inHouseBillWindowKind(), StayKind::Reservation, nullptr, {}},
        {QStringLiteral("New Group Billing"), &inHouseBillWindowKind(), StayKind::Reservation, nullptr, {1}}};
    for (const VenueConfig& venue : venueConfigs())
        cases.push_back({venue.billCaption, &venueBillWindowKind(venue), venue.tag, &venue, {}});
    qint64 groupStay = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const bool inHouse = c.kind->inHouseRooms;
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.room = c.venue ? 2 : 1,
                                          .realIn = at(1, 14),
                                          .realOut = inHouse ? QDateTime() : at(3, 10),
                                          .rate = 3500,
                                          .kind = c.tag},
                                         guest);
        if (!c.groups.isEmpty()) {
            db().exec(QStringLiteral(
                          "UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = ? WHERE reservation_ID = ?"),
                      {c.groups.front(), stay});
            groupStay = stay;
        }
        saveBookingReceipt(stay, 2000, c.venue);

        const auto w = openBill(*c.kind, stay, c.groups);
        Clerk bill(*w);
        calculate(bill, QStringLiteral("101"));
        ASSERT_EQ(bill.get<QLabel>("lbl_reserid").text(), QString::number(stay));
        EXPECT_EQ(text(bill, "txt_advancerecd"), QStringLiteral("2000.00"));
        const QString due = text(bill, "txt_netpayab");
        ASSERT_GT(leadingNumber(due), 0);
        takeTheDue(bill, due);
        EXPECT_EQ(bill.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : ") + due);
        EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));
        ASSERT_TRUE(save(bill));

        const auto [paid, charged] = paidAndCharged(stay);
        EXPECT_EQ(paid.toString00(), charged.toString00());
        EXPECT_EQ(count("receipt_payment",
                        QStringLiteral("activate_delete = 0 AND ADVFinal = 1 AND reservation_ID = ? AND "
                                       "total_amt = ?"),
                        {stay, Money::fromString(due)}),
                  1);
        EXPECT_EQ(
            count("receipt_payment", QStringLiteral("activate_delete = 0 AND reservation_ID = ?"), {stay}),
            2);
        expectAuditClean();
    }

    ASSERT_GT(groupStay, 0);
    BillWindow consolidated(consolidatedBillWindowKind(), nullptr, {groupStay});
    EXPECT_EQ(consolidated.findChild<QLineEdit*>(QStringLiteral("txtduebal"))->text(),
              QStringLiteral("0.00"));
}

// The guest paid 1500 at the voucher window before the bill, "Final payment" ticked: the new bill
// shows it received and deducts it from the due, and the dialog takes only the rest. A discount given
// after the receipt leaves the guest owed money back: asked about at the save, and paid back beside what
// was taken. The saved bill links the early voucher as it links its advances, the register counts it
// with them, and the bill loaded again shows everything received, nothing due.
TEST_P(PaidOnceTest, AFinalPaymentTakenBeforeTheBillIsShownAndDeducted)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10), .rate = 3000}, guest);
    VoucherEntry early = guestReceipt(march(3), 1500, guest, stay);
    early.final = true;
    const VoucherSaveResult taken = SaveVoucher(db(), early, m_setup, march(3));
    ASSERT_TRUE(taken.saved());

    const auto w = openBill(roomBillWindowKind(), stay);
    Clerk bill(*w);
    EXPECT_EQ(text(bill, "txt_netpayab"), QStringLiteral("6000.00"));
    EXPECT_EQ(bill.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : 1500.00"));
    EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("4500.00"));
    takeTheDue(bill, QStringLiteral("4500.00"));
    EXPECT_EQ(bill.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : 6000.00"));
    EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("0.00"));

    bill.fill("txt_disc_amt", QStringLiteral("100")).tab();
    EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("-100.00"));
    m_ui.clear();
    m_ui.answerNext(Answer::No);
    bill.click("Cmd_save");
    EXPECT_EQ(m_ui.texts(),
              QStringList{QStringLiteral("Amount Recd 6000.00 is more than the due amount 5900.00, "
                                         "DO YOU WANT TO CONTINUE")});
    takeTheDue(bill, QStringLiteral("100.00"), "Payment Voucher");
    EXPECT_EQ(bill.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : 5900.00"));
    ASSERT_TRUE(save(bill));
    const auto [paid, charged] = paidAndCharged(stay);
    EXPECT_EQ(paid.toString00(), QStringLiteral("5900.00"));
    EXPECT_EQ(charged.toString00(), QStringLiteral("5900.00"));
    EXPECT_EQ(count("receipt_payment",
                    QStringLiteral("activate_delete = 0 AND ADVFinal = 1 AND total_amt = ?"),
                    {Money::fromDouble(4500)}),
              1);
    expectAuditClean();

    const qint64 billId = db().scalar(QStringLiteral("SELECT hotelBill_ID FROM HotelBILL")).toLongLong();
    EXPECT_EQ(
        count("hotelBillrecpt", QStringLiteral("hotelBill_ID = ? AND recpt_pay_id = ?"), {billId, taken.id}),
        1);
    EXPECT_EQ(
        count("receipt_payment", QStringLiteral("recpt_pay_id = ? AND hotelbillno = ?"), {taken.id, billId}),
        1);
    const std::vector<StayRegisterRow> registered = StayRegister::read(db(), {});
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].advance.toString00(), QStringLiteral("1500.00"));

    const auto again = openBill(roomBillWindowKind(), stay);
    Clerk reopened(*again);
    EXPECT_EQ(reopened.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : 5900.00"));
    EXPECT_EQ(text(reopened, "txtduebal"), QStringLiteral("0.00"));
}

// Desk A opens the bill and takes the whole due; meanwhile desk B takes 1500 from the guest as a final
// payment. A's save says the bill changed and offers it as it now stands: it shows B's 1500 received,
// A takes the rest, and the save keeps B's voucher beside A's final.
TEST_P(PaidOnceTest, AFinalPaymentTakenAtAnotherDeskWhileTheBillIsOpenIsKept)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10), .rate = 3000}, guest);
    const auto w = openBill(roomBillWindowKind(), stay);
    Clerk bill(*w);
    takeTheDue(bill, QStringLiteral("6000.00"));

    auto other = openSecondConnection();
    VoucherEntry early = guestReceipt(march(5), 1500, guest, stay);
    early.final = true;
    const VoucherSaveResult taken = SaveVoucher(*other, early, m_setup, march(5));
    ASSERT_TRUE(taken.saved());

    m_ui.clear();
    m_ui.answerNext(Answer::Ok);  // the refusal
    m_ui.answerNext(Answer::Yes); // the bill as it now stands
    bill.click("Cmd_save");
    EXPECT_EQ(m_ui.texts(), (QStringList{QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                                        "Its final receipts changed at another desk."),
                                         QStringLiteral("Do you want to see the Bill as it now stands")}));
    EXPECT_EQ(count("HotelBILL"), 0);
    EXPECT_EQ(bill.get<QLabel>("LblCurRecpt").text(), QStringLiteral("Final Recpt. : 1500.00"));
    EXPECT_EQ(text(bill, "txtduebal"), QStringLiteral("4500.00"));

    takeTheDue(bill, QStringLiteral("4500.00"));
    ASSERT_TRUE(save(bill));
    EXPECT_EQ(count("receipt_payment",
                    QStringLiteral("recpt_pay_id = ? AND activate_delete = 0 AND hotelbillno > 0"),
                    {taken.id}),
              1);
    const auto [paid, charged] = paidAndCharged(stay);
    EXPECT_EQ(paid.toString00(), charged.toString00());
    expectAuditClean();
}

// A tour's advance of 8000 taken on room 101 (five nights, 6000) for its two rooms; the tour billed as one
// through New Group Billing: room 101's bill leaves 2000 over, which room 102's bill (2000) is settled
// by, and the consolidated bill shows nothing due. The audit reads the group as one, and waits while a
// guest of it is still in. A tour whose room 102 pays its 2000 again has paid twice.
TEST_P(PaidOnceTest, AGroupSettledAsOneIsReadAsOne)
{
    db().exec(QStringLiteral("INSERT INTO group_code (group_code_id, group_code, group_code_desc) VALUES "
                             "(2, 'G2', 'Tour two')"));
    for (const bool paidAgain : {false, true}) {
        SCOPED_TRACE(paidAgain ? "room 102 paid again" : "settled as one");
        const qint64 group = paidAgain ? 2 : 1;
        qint64 guest = 0;
        const qint64 first = addGuestStay({.room = 1, .realIn = at(1, 14), .rate = 1200}, guest);
        const qint64 second = addGuestStay({.room = 2, .realIn = at(1, 14), .rate = 400}, guest);
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET group_code_id = ? WHERE reservation_ID "
                           "IN (?, ?)"),
            {group, first, second});
        saveBookingReceipt(first, 8000);

        const auto w = openBill(inHouseBillWindowKind(), first, {group});
        Clerk bill(*w);
        calculate(bill, QStringLiteral("101"));
        ASSERT_EQ(text(bill, "txt_netpayab"), QStringLiteral("-2000.00"));
        m_ui.clear();
        m_ui.answerNext(Answer::Yes); // more received than due: the rest is the tour's
        m_ui.answerNext(Answer::No);  // "Do you want to print this Bill"
        bill.click("Cmd_save");
        ASSERT_EQ(count("HotelBILL", QStringLiteral("activate_delete = 0 AND reservation_ID = ?"), {first}),
                  1)
            << m_ui.texts().join(u'\n').toStdString();
        // Room 102 still in: nothing to read yet.
        expectAuditClean();

        calculate(bill, QStringLiteral("102"));
        ASSERT_EQ(text(bill, "txt_netpayab"), QStringLiteral("2000.00"));
        m_ui.clear();
        if (paidAgain) {
            takeTheDue(bill, QStringLiteral("2000.00"));
            ASSERT_TRUE(save(bill));
        } else {
            m_ui.answerNext(Answer::Yes); // less received than due: settled by the tour's advance
            m_ui.answerNext(Answer::No);
            bill.click("Cmd_save");
        }
        ASSERT_EQ(count("HotelBILL", QStringLiteral("activate_delete = 0 AND reservation_ID = ?"), {second}),
                  1)
            << m_ui.texts().join(u'\n').toStdString();

        BillWindow consolidated(consolidatedBillWindowKind(), nullptr, {first, second});
        EXPECT_EQ(consolidated.findChild<QLineEdit*>(QStringLiteral("txtduebal"))->text(),
                  paidAgain ? QStringLiteral("-2000.00") : QStringLiteral("0.00"));
        const QStringList lines = AuditLedger(db());
        if (!paidAgain) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
            continue;
        }
        const auto idOf = [&](qint64 stay) {
            return db()
                .scalar(QStringLiteral("SELECT hotelBill_ID FROM HotelBILL WHERE reservation_ID = ?"), {stay})
                .toString();
        };
        ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.front().startsWith(
            QStringLiteral(
                "group 2, bills %1, %2: receipts less payments 10000.00 exceed the 8000.00 its bills "
                "charged (")
                .arg(idOf(first), idOf(second))))
            << lines.front().toStdString();
    }
}

FO_DB_TEST_SUITE(PaidOnceTest);

} // namespace
