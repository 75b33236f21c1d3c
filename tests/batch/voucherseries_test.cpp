#include "repostfixture.h"

#include "batch/ledgeraudit.h"

namespace {

// Receipts of several desks in one voucher series, saved out of date order as desks do.
class VoucherSeriesTest : public RepostTest
{
protected:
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

FO_DB_TEST_SUITE(VoucherSeriesTest);

} // namespace
