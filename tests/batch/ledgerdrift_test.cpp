#include "repostfixture.h"

#include "batch/ledgeraudit.h"
#include "billing/stayopening.h"
#include "cashier/receiptvoucherstore.h"
#include "charges/miscmarks.h"
#include "common/rowversion.h"
#include "kitchen/kotmarks.h"
#include "kitchen/kotvoucher.h"

namespace {

// Paths where the ledger and the documents drifted apart; each scenario ends with the ledger audit.
class LedgerDriftTest : public RepostTest
{
protected:
    void SetUp() override
    {
        RepostTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10)}, m_guest);
    }

    QString audit() { return AuditLedger(db()).join(QChar('\n')); }

    qint64 vouchers(const QString& kind, qint64 id)
    {
        return count("gledger_details", QStringLiteral("billdet1 = ? AND billdet2 = ?"),
                     {kind, QString::number(id)});
    }

    ChargeMarkRow listed(const char* table, const char* key, qint64 id, bool marked)
    {
        const Row row = *db().first(QStringLiteral("SELECT row_version FROM %1 WHERE %2 = ?")
                                        .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
                                    {id});
        return {id, marked, RowVersion::of(row)};
    }

    qint64 m_guest = 0;
    qint64 m_stay = 0;
};

// A room-service charge on a misc outlet the hotel added is billed under misc charges and locked; marking
// charges complimentary, and back, posts their vouchers again in the marking's transaction.
TEST_P(LedgerDriftTest, AddedOutletChargesAreBilledAndMarkingPostsAgain)
{
    db().exec(
        QStringLiteral("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno, GCODE) SELECT '8', ordno, GCODE "
                       "FROM STDSETTINGFORLEDGER WHERE typeofentry = '1'"));
    const qint64 valet = saveMiscBill(75, 8, m_stay, m_guest);
    const qint64 laundry = saveMiscBill(20, 2, m_stay, m_guest);
    const qint64 ticket = saveTicket(KotMode::RoomService, 80, m_stay, m_guest, 5);
    ASSERT_EQ(audit(), QString());

    const auto mark = [&](bool complimentary) {
        Transaction t(db());
        db().lockTables({QStringLiteral("KOT"), QStringLiteral("Misc_exp")}); // as the register does
        const ChargeMarkContext context{kDesk, Clock::now(), m_setup, march(5)};
        const ChargeMarkResult k = WriteKotMarks(db(), ChargeMark::Complimentary,
                                                 {listed("KOT", "KOT_id", ticket, complimentary)}, context);
        const ChargeMarkResult m =
            WriteMiscMarks(db(), ChargeMark::Complimentary,
                           {listed("Misc_exp", "Misc_exp_ID", laundry, complimentary)}, context);
        ASSERT_EQ(k.outcome, ChargeMarkOutcome::Written);
        ASSERT_EQ(m.outcome, ChargeMarkOutcome::Written);
        t.commit();
    };
    mark(true);
    EXPECT_EQ(vouchers(kKotVoucherKind, ticket), 0);
    EXPECT_EQ(vouchers(QStringLiteral("2"), laundry), 0);
    EXPECT_EQ(audit(), QString());
    mark(false);
    EXPECT_EQ(vouchers(kKotVoucherKind, ticket), 1);
    EXPECT_EQ(vouchers(QStringLiteral("2"), laundry), 1);
    EXPECT_EQ(audit(), QString());

    const SavedBill bill = saveBill(m_stay, m_guest);
    ASSERT_GT(bill.billId, 0);
    EXPECT_EQ(count("Misc_exp", QStringLiteral("Misc_exp_ID = ? AND hotelbillno = ?"), {valet, bill.billId}),
              1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT totalMiscCharges FROM HotelBILL")).toDouble(), 75.0);
    EXPECT_EQ(audit(), QString());
}

// An advance or a charge taken, changed or voided at another desk while the bill is open: the save
// refuses as a changed record and keeps the document; opened again, the bill saves and its voucher
// balances, and a charge or receipt for the billed stay is refused from then on.
TEST_P(LedgerDriftTest, AdvanceOrChargeChangedWhileTheBillIsOpenRefusesItsSave)
{
    saveBookingReceipt(m_stay, 500);
    const qint64 booking =
        db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE against_reser = 1"))
            .toLongLong();
    const qint64 ticket = saveTicket(KotMode::RoomService, 80, m_stay, m_guest, kRoomServiceOutlet);
    const qint64 laundry = saveMiscBill(20, 2, m_stay, m_guest);
    const auto receipt = [&] {
        VoucherEntry e{
            .kind = QChar(161), .date = march(2), .time = QTime(9, 0), .guestNum = m_guest, .stayId = m_stay};
        e.lines = {storedLine(1, 120, 0)};
        return e;
    };
    const QString advances = QStringLiteral("Its advances changed at another desk.");
    const QString charges = QStringLiteral("Its tickets or misc bills changed at another desk.");
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> otherDesk = {
        {"advance taken", [&] { ASSERT_TRUE(SaveVoucher(db(), receipt(), m_setup, march(5)).saved()); },
         advances},
        {"advance voided",
         [&] { ASSERT_EQ(ReceiptVoucherStore(db()).voidVoucher(booking), VoidRefusal::None); }, advances},
        {"ticket saved", [&] { saveTicket(KotMode::RoomService, 35, m_stay, m_guest, kRoomServiceOutlet); },
         charges},
        {"ticket changed",
         [&] {
             KotTicket t = *KotStore::load(db(), ticket);
             t.lines[0].price = t.lines[0].amount = t.amount = t.net = Money::fromDouble(95);
             ASSERT_TRUE(KotStore::save(db(), t, {{}, m_setup, march(5)}).saved());
         },
         charges},
        {"misc bill deleted",
         [&] { ASSERT_TRUE(MiscBillStore(db()).remove(laundry, 2, QString()).text.isEmpty()); }, charges},
    };
    for (const auto& [name, change, says] : otherDesk) {
        SCOPED_TRACE(name);
        RoomBillDocument opened = billDocument(m_stay, m_guest);
        const Money shown = opened.advance;
        change();
        BillSaveResult refused = RoomBillStore(db()).save(opened, {m_setup, march(5)});
        ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(refused));
        EXPECT_EQ(std::get<BillStoreRefusal>(refused).notice.text,
                  QStringLiteral("Cant Modify Record, Someone has changes record\n") + says);
        EXPECT_EQ(opened.advance, shown);
        EXPECT_EQ(count("HotelBILL"), 0);
    }
    RoomBillDocument again = billDocument(m_stay, m_guest);
    ASSERT_TRUE(std::holds_alternative<SavedBill>(RoomBillStore(db()).save(again, {m_setup, march(5)})));
    EXPECT_EQ(audit(), QString());

    const QString billed = QStringLiteral("Cannot modify Entry, Bill Created");
    EXPECT_EQ(KotStore::save(db(), ticketOf(KotMode::RoomService, 10, m_stay, m_guest, kRoomServiceOutlet),
                             {{}, m_setup, march(5)})
                  .text,
              billed);
    EXPECT_EQ(MiscBillStore(db()).save(miscBillOf(10, 2, m_stay, m_guest), m_setup).notice.text, billed);
    const VoucherSaveResult refused = SaveVoucher(db(), receipt(), m_setup, march(5));
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text, billed);
    EXPECT_EQ(audit(), QString());
}

// A booking's advance saved again in the voucher window keeps its booking's voucher, under its stay.
TEST_P(LedgerDriftTest, BookingAdvanceSavedInTheVoucherWindowKeepsItsBookingVoucher)
{
    saveBookingReceipt(m_stay, 500);
    const qint64 id =
        db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE against_reser = 1"))
            .toLongLong();
    const StoredReceipt v = *ReceiptVoucherStore(db()).load(id);
    VoucherEntry e{.id = v.id,
                   .receiptNo = v.receiptNo,
                   .kind = v.kind,
                   .date = v.date,
                   .time = v.time,
                   .guestNum = m_guest,
                   .stayId = v.stayId,
                   .againstReservation = true,
                   .loadedVersion = v.version,
                   .lines = v.lines};
    e.lines.front().amount = Money::fromDouble(650);
    ASSERT_TRUE(SaveVoucher(db(), e, m_setup, march(5)).saved());
    EXPECT_EQ(vouchers(kVoucherLedgerKind, id), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(credit) FROM GLEDGER WHERE billdet1 = 'RESERVATION'"))
                  .toDouble(),
              650.0);
    EXPECT_EQ(audit(), QString());
}

// A booking's advance or a bill's final receipt saved again as a payment (or back) leaves its kind's
// number series, for its receipt number and its voucher's number alike.
TEST_P(LedgerDriftTest, AReceiptTurnedPaymentTakesThePaymentSeriesNumbers)
{
    qint64 otherGuest = 0;
    const qint64 other = addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(3, 10)}, otherGuest);
    // On the day the advances are taken, so the booking's own is changed in place.
    Clock::freeze(at(2, 12));
    saveBookingReceipt(m_stay, 500);
    saveBookingReceipt(other, 100, nullptr, QChar(160));
    saveBookingReceipt(m_stay, 200, nullptr, QChar(160));
    Clock::freeze(at(5, 12));
    EXPECT_EQ(count("receipt_payment", QStringLiteral("against_reser = 1 AND receipt_No = 2")), 1);
    EXPECT_EQ(audit(), QString());

    // Each stay's bill with a main final receipt, the second's a payment; then the first's turned too.
    const auto bill = [&](qint64 stay, qint64 guest, QChar kind, qint64 billId = 0) {
        RoomBillDocument d = billDocument(stay, guest);
        if (billId > 0)
            d = std::get<RoomBillDocument>(RoomBillStore(db()).load(billId));
        d.mainReceipt = pending(kind, 50);
        d.mainReceipt.date = march(5);
        BillSaveResult r = RoomBillStore(db()).save(d, {m_setup, march(5)});
        EXPECT_TRUE(std::holds_alternative<SavedBill>(r));
        return std::holds_alternative<SavedBill>(r) ? std::get<SavedBill>(r).billId : 0;
    };
    const qint64 first = bill(m_stay, m_guest, QChar(161));
    bill(other, otherGuest, QChar(160));
    bill(m_stay, m_guest, QChar(160), first);
    EXPECT_EQ(count("receipt_payment", QStringLiteral("ADVFinal = 1 AND receipt_No = 2")), 1);
    EXPECT_EQ(audit(), QString());
}

FO_DB_TEST_SUITE(LedgerDriftTest);

} // namespace
