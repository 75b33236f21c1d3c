/*
 * Checks what is gathered when a bill is opened for a guest who changed rooms, so that two stay
 * records form one chain. Rows are written straight into the tables, then LoadAdvances and
 * OpenStayBill read them back. The first case follows advance vouchers into a list and a net sum.
 * The second opens the same stay before and after a bill is stored, expecting a fresh build the
 * first time and the stored bill's key the second.
 */
#include "billingfixture.h"

#include "billing/billvouchers.h"
#include "billing/stayopening.h"

namespace {

class StayOpeningTest : public BillingTest
{
protected:
    // Writes one voucher header and one detail row per mode, splitting the amount evenly: 500 over
    // two modes gives two rows of 250. With no modes the loop does not run, so the header keeps
    // its total without detail rows and nothing is divided by zero. The key doubles as the receipt
    // number.
    qint64 addVoucher(qint64 stay, QChar kind, double amount, bool final, bool voided,
                      const QStringList& modes)
    {
        const qint64 id = ++m_key;
        db().exec(QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, "
                                 "reservation_ID, Rdate, total_amt, ADVFinal, Activate_delete) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, id, QString(kind), stay, march(1), Money::fromDouble(amount), final, voided});
        int sno = 0;
        for (const QString& mode : modes)
            db().exec(QStringLiteral(
                          "INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, amount_p) "
                          "VALUES (?, ?, ?, ?)"),
                      {id, ++sno, mode, Money::fromDouble(amount / modes.size())});
        return id;
    }
};

TEST_P(StayOpeningTest, AdvancesOfTheChainWithTheirModes)
{
    const qint64 a = addStay({.realIn = at(1, 14), .realOut = at(2, 10)});
    const qint64 b = addStay({.room = 2, .realIn = at(2, 10), .realOut = at(3, 10)});
    chain(a, b);
    const qint64 received = addVoucher(a, QChar(161), 500, false, false, {"Cash", "Cheque"});
    const qint64 paid = addVoucher(b, QChar(160), 100, false, false, {"Cash"});
    addVoucher(b, QChar(161), 70, false, true, {"Cash"}); // voided
    addVoucher(b, QChar(161), 90, true, false, {"Cash"}); // a bill's final receipt
    addVoucher(b, QChar(' '), 5, false, false, {"Cash"}); // a blank kind is not a payment
    // Each stay is passed twice to show that a repeated id does not count its vouchers twice.
    const Advances adv = LoadAdvances(db(), {b, a, b, a});
    ASSERT_EQ(adv.lines.size(), 3);
    EXPECT_EQ(adv.lines[0].voucherId, received);
    EXPECT_EQ(adv.lines[0].modes, "Cash / Cheque");
    EXPECT_FALSE(adv.lines[0].payment);
    EXPECT_EQ(adv.lines[1].voucherId, paid);
    EXPECT_TRUE(adv.lines[1].payment);
    EXPECT_FALSE(adv.lines[2].payment);
    // 500 received less 100 paid out, plus 5 of the blank kind, which counts as received.
    EXPECT_EQ(adv.net, Money::fromDouble(405));

    // Counted line by line against the main bill, as the bill's voucher counts them: a header's total
    // without lines adds nothing, and an advance marked against the separate bill is not the main bill's.
    addVoucher(b, QChar(161), 30, false, false, {});
    const qint64 separate = addVoucher(b, QChar(161), 40, false, false, {"Cash"});
    db().exec(QStringLiteral("UPDATE receipt_payment SET Agnsupp = 1 WHERE recpt_pay_id = ?"), {separate});
    const Advances counted = LoadAdvances(db(), {b, a});
    EXPECT_EQ(counted.net, Money::fromDouble(405));
    // The advance list and the receipts sum are two routes to one figure and must agree, here with
    // the stays given in opposite orders.
    EXPECT_EQ(counted.net, ChainReceiptsNet(db(), {a, b}, false, ChainReceipts::Advances));
    // The list grows from three to four while the net stands still: a voucher can be listed
    // without being counted.
    EXPECT_EQ(counted.lines.size(), 4);
}

TEST_P(StayOpeningTest, OpensTheSavedBillElseBuildsWithTheGuest)
{
    const qint64 a = addStay({.realIn = at(1, 14), .realOut = at(2, 10)});
    const qint64 b = addStay({.room = 2, .realIn = at(2, 10), .realOut = at(3, 10)});
    chain(a, b);
    const qint64 guest =
        db().insertReturningKey(QStringLiteral("INSERT INTO Mast_guest (G_FNAME, G_LNAME) VALUES (?, ?)"),
                                {"Asha", "Rao"}, QStringLiteral("GUEST_NUM"));
    // The guest's details go on the second stay only, so finding them from the first shows that
    // they are read from the chain's last stay.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ?, grno = ?, "
                       "reservation_PI_title = ?, reservation_PI_frstname = ?, reservation_PI_lastname = ?, "
                       "reservation_PI_city = ?, reservation_PI_zip = ?, reservation_PI_phone1 = ? "
                       "WHERE reservation_ID = ?"),
        {guest, "GR-9", "Ms", "Asha", "Rao", "Pune", "411001", "5550101", b});
    addVoucher(a, QChar(161), 300, false, false, {"Cash"});

    const StayBillOpening built = OpenStayBill(db(), a, at(10, 9), {});
    EXPECT_EQ(built.lastStayId, b);
    EXPECT_EQ(built.savedBillId, 0);
    ASSERT_TRUE(built.build && std::holds_alternative<BuiltBill>(*built.build));
    EXPECT_EQ(std::get<BuiltBill>(*built.build).lines.size(), 2);
    ASSERT_TRUE(built.customer);
    EXPECT_EQ(built.customer->guestNo, guest);
    EXPECT_EQ(built.customer->name, "Ms Asha Rao");
    EXPECT_EQ(built.customer->address2, "Pune 411001");
    EXPECT_EQ(built.grNo, "GR-9");
    // This advance was taken on the first stay, so the opening gathers vouchers over the whole
    // chain.
    EXPECT_EQ(built.advances.net, Money::fromDouble(300));

    db().exec(QStringLiteral(
                  "INSERT INTO HotelBILL (hotelBill_ID, reservation_ID, activate_delete) VALUES (?, ?, 1)"),
              {41, b});
    db().exec(QStringLiteral(
                  "INSERT INTO HotelBILL (hotelBill_ID, reservation_ID, activate_delete) VALUES (?, ?, 0)"),
              {42, b});
    // Both bills belong to the last stay. Opening from the first must pass over 41, marked
    // deleted, and find 42; with a saved bill nothing is built.
    const StayBillOpening saved = OpenStayBill(db(), a, at(10, 9), {});
    EXPECT_EQ(saved.savedBillId, 42);
    EXPECT_FALSE(saved.build.has_value());
}

FO_DB_TEST_SUITE(StayOpeningTest);

} // namespace
