#include "billingfixture.h"

#include "billing/billprint.h"
#include "billing/billvouchers.h"
#include "billing/roombillstore.h"
#include "billing/stayopening.h"
#include "common/clock.h"
#include "common/rowversion.h"
#include "ledger/paymodecode.h"
#include "ledger/postingsetup.h"
#include "shell/daywindowright.h"
#include "stays/staysave.h"
#include "support/otherdesk.h"
#include "support/todaysclerk.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

const QChar kReceived(161);
const QChar kPaidOut(160);

// One ledger line as a test reads it: the posting key (or mode account), the side and the amount.
using VoucherLine = std::tuple<QString, QString, QString>;

class RoomBillStoreTest : public BillingTest
{
protected:
    void registerTables() override
    {
        registerShellSchema(); // the users' day windows
        BillingTest::registerTables();
    }

    void SetUp() override
    {
        BillingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::freeze(at(5, 12));
        m_context.setup = LoadPostingSetup(db(), QStringLiteral("1"));
        m_context.postingDay = march(5);
        m_stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10)}, m_guest);
        m_kot = addKot({.stay = m_stay, .outlet = 5, .at = at(1, 20), .amount = 150});
        addKot({.stay = m_stay, .outlet = 6, .at = at(1, 21), .amount = 60});
        m_misc = addMisc({.stay = m_stay, .outlet = 3, .at = at(2, 9), .amount = 40});
        m_advance = addReceipt(m_stay, kReceived, 500, false, false);
    }

    void TearDown() override
    {
        Clock::unfreeze();
        BillingTest::TearDown();
    }

    qint64 addReceipt(qint64 stay, QChar kind, double amount, bool final, bool separate)
    {
        const qint64 id = ++m_key;
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, "
                      "reservation_ID, Rdate, total_amt, ADVFinal, Agnsupp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, id, QString(kind), stay, march(1), Money::fromDouble(amount), final, separate});
        db().exec(
            QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, amount_p) "
                           "VALUES (?, 1, 'Cash', ?)"),
            {id, Money::fromDouble(amount)});
        return id;
    }

    RoomBillDocument document(double discount = 0, qint64 stay = 0)
    {
        return billDocument(stay > 0 ? stay : m_stay, m_guest, m_days, discount);
    }

    static PendingReceipt receipt(QChar kind, std::vector<std::pair<int, double>> modes)
    {
        PendingReceipt r{.kind = kind, .date = march(5), .time = QTime(12, 0)};
        int sno = 0;
        for (const auto& [mode, amount] : modes) {
            const bool general = mode == kGeneralLedgerMode;
            r.lines.push_back({.serialNo = ++sno,
                               .amount = Money::fromDouble(amount),
                               .payMode = PayModeName(mode),
                               .payModeCode = mode,
                               .instrumentNo = general ? QStringLiteral("#2") : QString(),
                               .issuingAuthority = general ? QStringLiteral("Bank") : QString()});
            r.total += Money::fromDouble(amount);
        }
        r.lineCount = int(r.lines.size());
        return r;
    }

    SavedBill saved(RoomBillDocument d)
    {
        BillSaveResult result = RoomBillStore(db(), m_kind).save(d, m_context);
        if (auto* refusal = std::get_if<BillStoreRefusal>(&result)) {
            ADD_FAILURE() << "refused: " << refusal->notice.text.toStdString() << " "
                          << refusal->reason.toStdString();
            return {};
        }
        return std::get<SavedBill>(result);
    }

    RoomBillDocument loaded(qint64 billId)
    {
        auto result = RoomBillStore(db(), m_kind).load(billId);
        if (!std::holds_alternative<RoomBillDocument>(result)) {
            ADD_FAILURE() << "not loaded";
            return {};
        }
        return std::get<RoomBillDocument>(result);
    }

    // The voucher's lines as (key, side, amount), the bill keys without their "HB-" account prefix;
    // every voucher read here must balance.
    std::vector<VoucherLine> voucher(const QString& kind, qint64 documentId)
    {
        std::vector<VoucherLine> lines;
        Money debit;
        Money credit;
        for (const Row& row :
             db().select(QStringLiteral("SELECT ordno, cd, debit, credit FROM GLEDGER WHERE billdet1 = "
                                        "? AND billdet2 = ? ORDER BY GLID"),
                         {kind, QString::number(documentId)})) {
            const bool d = row.text(QStringLiteral("cd")) == QStringLiteral("D");
            const Money amount = row.money(d ? QStringLiteral("debit") : QStringLiteral("credit"));
            (d ? debit : credit) += amount;
            lines.emplace_back(row.text(QStringLiteral("ordno")).remove(QStringLiteral("HB-")),
                               row.text(QStringLiteral("cd")), amount.toString00());
        }
        EXPECT_EQ(debit, credit) << kind.toStdString();
        return lines;
    }

    qint64 count(const QString& sql, const SqlParams& params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

    std::map<QString, qint64> locks(qint64 billId)
    {
        std::map<QString, qint64> out;
        for (const char* table : {"KOT", "Misc_exp", "receipt_payment", "RESERVATION_CHECKIN_WALKIN"})
            out[QString::fromLatin1(table)] =
                count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE hotelbillno = ?")
                          .arg(QString::fromLatin1(table)),
                      {billId});
        return out;
    }

    RoomBillKind m_kind;
    BillDays m_days = BillDays::Hotel;
    BillPostingContext m_context;
    qint64 m_guest = 0;
    qint64 m_stay = 0;
    qint64 m_kot = 0;
    qint64 m_misc = 0;
    qint64 m_advance = 0;
};

TEST_P(RoomBillStoreTest, NewBillThenResaveKeepsNumbersAndRewritesLines)
{
    // Saved by a desk that logged in: its voucher names its maker, whose first stamp the re-save keeps.
    gLoginId = 3;
    gLoginName = QStringLiteral("desk");
    const SavedBill first = saved(document(10.30));
    EXPECT_EQ(first.billId, 1);
    EXPECT_EQ(first.billNo, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE hotelBill_ID = 1")), 2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM hotelBillrecpt WHERE recpt_pay_id = ?"), {m_advance}), 1);
    EXPECT_EQ(locks(1),
              (std::map<QString, qint64>{
                  {"KOT", 2}, {"Misc_exp", 1}, {"receipt_payment", 1}, {"RESERVATION_CHECKIN_WALKIN", 1}}));
    // 2250.00 charged less 10.30 discount and 500 advance: 1739.70 rounded up by 0.30.
    const std::vector<VoucherLine> expected = {
        {"#3", "D", "500.00"},        {"EXCESSSHORTHOTEL", "D", "1740.00"}, {"DISCHOTEL", "D", "10.30"},
        {"ROUNDHOTEL", "C", "0.30"},  {"RMRNTHOTEL", "C", "2000.00"},       {"RMSERHOTEL", "C", "210.00"},
        {"RMTELEHOTEL", "C", "40.00"}};
    EXPECT_EQ(voucher(kBillVoucherKind, 1), expected);
    const auto header = [&] {
        return db().first(
            QStringLiteral("SELECT VCSNO, VoucherNo, time_Add, time_mod FROM gledger_details WHERE "
                           "billdet1 = ? AND billdet2 = '1'"),
            {kBillVoucherKind});
    };
    const auto firstHeader = header();
    ASSERT_TRUE(firstHeader);
    EXPECT_TRUE(firstHeader->isNull(QStringLiteral("time_mod")));

    Clock::freeze(at(6, 9));
    RoomBillDocument again = loaded(1);
    EXPECT_EQ(again.typedBillNo, 1);
    EXPECT_EQ(again.lines.size(), 2);
    EXPECT_EQ(again.net.netPayable, Money::fromDouble(1740));
    again.lines.first().charged.rent += Money::fromDouble(5);
    again.lines.first().charged.total += Money::fromDouble(5);
    recompute(again);
    const SavedBill second = saved(again);
    EXPECT_EQ(second.billId, 1);
    EXPECT_EQ(second.billNo, 1);
    EXPECT_EQ(second.voucherNo, first.voucherNo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE hotelBill_ID = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL_log WHERE hotelBill_ID = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail_log WHERE hotelBill_ID_log = 2")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelBillrecpt_log WHERE hotelBill_ID_log = 2")), 1);
    const auto secondHeader = header();
    ASSERT_TRUE(secondHeader);
    EXPECT_EQ(secondHeader->text(QStringLiteral("VCSNO")), firstHeader->text(QStringLiteral("VCSNO")));
    EXPECT_EQ(secondHeader->dateTime(QStringLiteral("time_Add")), at(5, 12));
    EXPECT_EQ(secondHeader->dateTime(QStringLiteral("time_mod")), at(6, 9));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gledger_details")), 1);
    EXPECT_EQ(voucher(kBillVoucherKind, 1)[4], (VoucherLine{"RMRNTHOTEL", "C", "2005.00"}));
}

TEST_P(RoomBillStoreTest, AnotherDeskChangedDeletedOrBilledRefusesWithNothingWritten)
{
    const SavedBill first = saved(document());
    RoomBillDocument mine = loaded(first.billId);
    auto other = openSecondConnection();
    const auto refusedWith = [&](RoomBillDocument d) {
        BillSaveResult result = RoomBillStore(db()).save(d, m_context);
        if (!std::holds_alternative<BillStoreRefusal>(result))
            return QString();
        return std::get<BillStoreRefusal>(result).notice.text;
    };
    const QString stale = QStringLiteral("Cant Modify Record, Someone has changes record\n");

    other->exec(QStringLiteral("UPDATE HotelBILL SET date_of_mod = ?, row_version = row_version + 1 WHERE "
                               "hotelBill_ID = ?"),
                {at(5, 12), first.billId});
    EXPECT_EQ(refusedWith(mine), stale + QStringLiteral("The bill was saved again at another desk."));
    other->exec(QStringLiteral("UPDATE HotelBILL SET activate_delete = 1 WHERE hotelBill_ID = ?"),
                {first.billId});
    mine.loadedVersion += 1;
    EXPECT_EQ(refusedWith(mine), stale + QStringLiteral("The bill was deleted at another desk."));
    // A new bill of a chain that another desk billed meanwhile.
    other->exec(QStringLiteral("UPDATE HotelBILL SET activate_delete = 0 WHERE hotelBill_ID = ?"),
                {first.billId});
    EXPECT_EQ(refusedWith(document()), stale + QStringLiteral("The stay was billed at another desk."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL_log")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 1);
}

// A guest in house whose stay another desk checked out, or moved to another room, after this desk worked
// out the bill: the save, under its locks, refuses with what changed after the notice, and writes
// nothing. (A stay saved again with its rent or room changed: the stale-writes tests.)
TEST_P(RoomBillStoreTest, ASaveRefusedForItsStaysNamesWhatChangedThere)
{
    struct Case
    {
        const char* name;
        std::function<void(Database& other, qint64 stay)> change;
        QString says;
    };
    const auto set = [](const char* assignment, SqlValue value) {
        return [=](Database& other, qint64 stay) {
            other.exec(
                QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET %1 = ?, %2 WHERE reservation_ID = ?")
                    .arg(QString::fromLatin1(assignment), RowVersion::bump()),
                {value, stay});
        };
    };
    const Case cases[] = {
        {"checked out", set("reservation_realCHECKOUT", at(4, 10)),
         QStringLiteral("Room 101: the stay was checked out at another desk.")},
        {"moved to 102",
         [this, set](Database& other, qint64 stay) {
             qint64 guest = 0;
             const qint64 next = addGuestStay({.room = 2, .realIn = at(3, 12), .rate = 900}, guest);
             set("reservation_realCHECKOUT", at(3, 12))(other, stay);
             chain(stay, next);
         },
         QStringLiteral("The stay's segments changed at another desk: now room 101, 102.")},
    };
    const auto other = openSecondConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.realIn = at(1, 14)}, guest);
        RoomBillDocument mine = billDocument(stay, guest, m_days);
        const qint64 version = StayVersionsOf(db(), {stay}).front().second;
        c.change(*other, stay);
        const qint64 changed = StayVersionsOf(db(), {stay}).front().second;
        BillSaveResult result = RoomBillStore(db(), m_kind).save(mine, m_context);
        ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(result));
        EXPECT_EQ(std::get<BillStoreRefusal>(result).notice.text,
                  QStringLiteral("Cant Modify Record, Someone has changes record\n") + c.says);
        EXPECT_TRUE(isStaleRefusal(std::get<BillStoreRefusal>(result)));
        EXPECT_NE(changed, version);
        EXPECT_EQ(StayVersionsOf(db(), {stay}).front().second, changed) << "the save's claim is rolled back";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 0);
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1"));
    }
}

// The bill keeps the versions its save left its stays at. A document that holds no version of one of
// its stays cannot tell whether another desk saved that stay since it was built: refused.
TEST_P(RoomBillStoreTest, ABillKeepsItsStaysVersionsAndOneWithoutAStaysVersionIsRefused)
{
    RoomBillDocument blind = document();
    blind.stayVersions.clear();
    openSecondConnection()->exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = 2000, row_version = "
                       "row_version + 1 WHERE reservation_ID = ?"),
        {m_stay});
    BillSaveResult refused = RoomBillStore(db(), m_kind).save(blind, m_context);
    ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(refused));
    EXPECT_TRUE(isStaleRefusal(std::get<BillStoreRefusal>(refused)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 0);

    saved(document());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT stay_versions FROM HotelBILL")).toString(),
              StayVersionsText(StayVersionsOf(db(), {m_stay})));
}

// Desk A saves twice within one second and desk B loaded between the two saves: B's save is refused
// and A's second change stays.
TEST_P(RoomBillStoreTest, TwoSavesWithinOneSecondStillRefuseTheDeskThatLoadedBetweenThem)
{
    const SavedBill first = saved(document());
    auto other = openSecondConnection();
    RoomBillDocument mine = loaded(first.billId);
    mine.description = QStringLiteral("first");
    saved(mine);
    const auto theirs = RoomBillStore(*other, m_kind).load(first.billId); // between A's two saves
    ASSERT_TRUE(std::holds_alternative<RoomBillDocument>(theirs));
    mine = loaded(first.billId);
    mine.description = QStringLiteral("second");
    saved(mine);
    RoomBillDocument stale = std::get<RoomBillDocument>(theirs);
    stale.description = QStringLiteral("lost");
    const BillSaveResult result = RoomBillStore(*other, m_kind).save(stale, m_context);
    ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(result));
    EXPECT_EQ(
        std::get<BillStoreRefusal>(result).notice.text,
        QStringLiteral("Cant Modify Record, Someone has changes record\nThe bill was saved again at another "
                       "desk."));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT description_b FROM HotelBILL")).toString(),
              QStringLiteral("second"));
    EXPECT_EQ(Clock::now(), at(5, 12));
}

// A booking saved with an advance (the stay, then its receipt) and a room bill (which writes receipts
// and stays) at two desks at once, each desk's locks taken between the other's: both go through, in
// either order. Taken out of the one lock order they wait on each other on a server.
TEST_P(RoomBillStoreTest, ABookingWithAnAdvanceAndARoomBillSavedAtOnceBothGoThrough)
{
    gUserLevel = QStringLiteral("admin"); // the rights pass without a read
    RoomBillDocument bill = document();
    const auto booking = [&] {
        StayEntry e;
        e.window = QStringLiteral("frm_vuk_Reservation");
        e.checks = {};
        e.queuesExchangeCommands = false;
        e.stayId = addStay(
            {.room = 2, .plannedIn = at(6, 12), .plannedOut = at(8, 12), .kind = StayKind::Reservation});
        e.loadedVersion = 0;
        e.receipt = receipt(kReceived, {{0, 1000}});
        e.setup = m_context.setup;
        e.postingDay = march(5);
        return e;
    };
    // A desk's save: what refused it, empty when saved.
    using Desk = std::function<QString(Database&)>;
    const auto bookingDesk = [&, entry = booking()](Database& conn) {
        const StaySaveResult r = SaveStay(conn, entry);
        return r.refusal ? r.refusal->text : QString();
    };
    const Desk billDesk = [&](Database& conn) {
        RoomBillDocument d = bill;
        const BillSaveResult r = RoomBillStore(conn, m_kind).save(d, m_context);
        const auto* refusal = std::get_if<BillStoreRefusal>(&r);
        return refusal ? refusal->notice.text : QString();
    };

    // The first desk runs here; once it holds its first lock the second desk starts on its own
    // connection and thread, and the first goes on when the second waits for a lock or is done.
    const auto interleaved = [&](const Desk& first, const Desk& second) {
        OtherDesk other(settings(), second);
        db().setLockObserver([&](const QString&) { other.runNow(); });
        QString firstOutcome;
        try {
            firstOutcome = first(db());
        } catch (const std::exception& e) {
            firstOutcome = QString::fromUtf8(e.what());
        }
        db().setLockObserver({});
        EXPECT_EQ(firstOutcome, QString());
        EXPECT_EQ(other.outcome(), QString());
    };
    interleaved(bookingDesk, billDesk);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment WHERE against_reser = 1")), 1);

    // The other way round, on a fresh bill and booking.
    db().exec(QStringLiteral("UPDATE HotelBILL SET activate_delete = 1"));
    db().exec(QStringLiteral("UPDATE KOT SET hotelbillno = NULL"));
    db().exec(QStringLiteral("UPDATE Misc_exp SET hotelbillno = NULL"));
    db().exec(QStringLiteral("UPDATE receipt_payment SET hotelbillno = NULL"));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = NULL"));
    bill = document(); // the first bill moved its stays on
    const Desk secondBooking = [&, entry = booking()](Database& conn) {
        const StaySaveResult r = SaveStay(conn, entry);
        return r.refusal ? r.refusal->text : QString();
    };
    interleaved(billDesk, secondBooking);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment WHERE against_reser = 1")), 2);
}

TEST_P(RoomBillStoreTest, FinalReceiptsWrittenVoidedRevivedAndPosted)
{
    RoomBillDocument d = document();
    // 1750.00 payable: money transfer and travellers cheque against the main bill.
    d.mainReceipt = receipt(kReceived, {{4, 1000}, {5, 750}});
    const SavedBill bill = saved(d);
    const auto finalRow = [&](int side, QChar kind = kReceived) {
        return db().first(
            QStringLiteral("SELECT recpt_pay_id, receipt_No, activate_delete, ADVFinal, ATTACHED_bill, "
                           "GUEST_NUM FROM receipt_payment WHERE hotelBill_ID = ? AND Agnsupp = ? AND "
                           "recpt_pay_char = ?"),
            {bill.billId, side, QString(kind)});
    };
    const auto main = finalRow(0);
    ASSERT_TRUE(main);
    const qint64 mainId = main->integer(QStringLiteral("recpt_pay_id"));
    EXPECT_EQ(main->integer(QStringLiteral("receipt_No")), 1);
    EXPECT_TRUE(main->flag(QStringLiteral("ADVFinal")));
    EXPECT_TRUE(main->flag(QStringLiteral("ATTACHED_bill")));
    EXPECT_EQ(main->integer(QStringLiteral("GUEST_NUM")), m_guest);
    // Point-of-sale row 1 books every mode but cash on #2; the party line on the advance account #3.
    EXPECT_EQ(
        voucher(kVoucherLedgerKind, mainId),
        (std::vector<VoucherLine>{{"#3", "C", "1750.00"}, {"#2", "D", "1000.00"}, {"#2", "D", "750.00"}}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelBillrecpt_log WHERE hotelBill_ID_log = 1 AND "
                                   "recpt_pay_id = ?"),
                    {mainId}),
              1);
    // The bill voucher keeps the point-of-sale type; all receipts settled, no excess or short.
    EXPECT_EQ(
        count(QStringLiteral("SELECT v_id FROM gledger_details WHERE billdet1 = ?"), {kBillVoucherKind}), 3);
    EXPECT_EQ(voucher(kBillVoucherKind, bill.billId).front(), (VoucherLine{"#3", "D", "2250.00"}));

    // A re-save that does not touch the receipt keeps its link; an empty receipt voids it.
    RoomBillDocument again = loaded(bill.billId);
    EXPECT_EQ(again.mainFinals, Money::fromDouble(1750));
    EXPECT_EQ(again.mainFinalsCaption, "Final Recpt. : 1750.00");
    EXPECT_EQ(again.net.amountDue, Money());
    saved(again);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM hotelBillrecpt WHERE recpt_pay_id = ?"), {mainId}),
              1);
    again = loaded(bill.billId);
    again.mainReceipt = PendingReceipt{.lineCount = 0, .kind = kReceived};
    saved(again);
    EXPECT_TRUE(finalRow(0)->flag(QStringLiteral("activate_delete")));
    EXPECT_TRUE(voucher(kVoucherLedgerKind, mainId).empty());

    // Revived under its old id and number, with a payment beside it numbered in the payments' final
    // series (never the receipt turned into a payment); a general-ledger line keeps its account; the
    // separate side is numbered in the final series of its own kind.
    again = loaded(bill.billId);
    again.mainReceipt = receipt(kReceived, {{0, 1750}});
    again.mainPayment = receipt(kPaidOut, {{kGeneralLedgerMode, 100}});
    again.separateReceipt = receipt(kReceived, {{0, 50}});
    saved(again);
    const auto revived = finalRow(0);
    EXPECT_EQ(revived->integer(QStringLiteral("recpt_pay_id")), mainId);
    EXPECT_EQ(revived->integer(QStringLiteral("receipt_No")), 1);
    EXPECT_FALSE(revived->flag(QStringLiteral("activate_delete")));
    const auto payment = finalRow(0, kPaidOut);
    ASSERT_TRUE(payment);
    const qint64 paymentId = payment->integer(QStringLiteral("recpt_pay_id"));
    EXPECT_NE(paymentId, mainId);
    EXPECT_EQ(payment->integer(QStringLiteral("receipt_No")), 1);
    EXPECT_EQ(voucher(kVoucherLedgerKind, paymentId),
              (std::vector<VoucherLine>{{"#3", "D", "100.00"}, {"#2", "C", "100.00"}}));
    const auto line = db().first(QStringLiteral("SELECT ordno, ledgername FROM receipt_payment_details WHERE "
                                                "recpt_pay_id = ?"),
                                 {paymentId});
    EXPECT_EQ(line->text(QStringLiteral("ordno")), "#2");
    EXPECT_EQ(line->text(QStringLiteral("ledgername")), "Bank");
    EXPECT_EQ(finalRow(1)->integer(QStringLiteral("receipt_No")), 2);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment_log WHERE recpt_pay_id = ?"), {mainId}),
        2);
    const RoomBillDocument shown = loaded(bill.billId);
    EXPECT_EQ(shown.mainFinalsCaption, "Final Recpt. : 1650.00");
    EXPECT_EQ(shown.mainOwnReceived, Money::fromDouble(1750));
    EXPECT_EQ(shown.mainOwnPaidOut, Money::fromDouble(100));
    EXPECT_EQ(shown.separateFinalsCaption, "Sep Recpt. : 50.00");
}

// Money taken or paid back on a later day than the bill's own final of its kind is a voucher of that
// day, on either side: the receipt of the 5th keeps its amount, date and number when a receipt of the
// 6th is taken beside it; that day the bill corrects its own receipt of the 6th in place, and a receipt
// of 0.00 voids it (no voucher of nothing is stored, nor a payment of 0.00); a refund on the 7th is a
// payment of its own. Each voucher's ledger voucher is dated its day, and the bill deducts them all.
TEST_P(RoomBillStoreTest, MoneyTakenOnALaterDayIsAVoucherOfThatDayOnEitherSide)
{
    for (const BillSide side : {BillSide::Main, BillSide::Separate}) {
        const bool separate = side == BillSide::Separate;
        SCOPED_TRACE(separate ? "separate bill" : "main bill");
        Clock::freeze(at(5, 12));
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10)}, guest);
        addKot({.stay = stay, .outlet = 5, .at = at(2, 13), .amount = 80, .separate = true});
        const auto nextNo = [&](QChar kind) {
            return 1 + count(QStringLiteral("SELECT COALESCE(MAX(receipt_No), 0) FROM receipt_payment WHERE "
                                            "ADVFinal = 1 AND recpt_pay_char = ?"),
                             {QString(kind)});
        };
        const qint64 r = nextNo(kReceived);
        const qint64 p = nextNo(kPaidOut);
        // The dialog's hand-back of the day held on the side.
        const auto hold = [&](RoomBillDocument& doc, int day, QChar kind, double amount) {
            PendingReceipt held = receipt(kind, {{0, amount}});
            held.date = march(day);
            HeldFinal(doc, side, kind) = held;
        };
        RoomBillDocument d = billDocument(stay, guest, m_days);
        hold(d, 5, kReceived, 500);
        const qint64 billId = saved(d).billId;
        // The bill's finals of the side: kind, number, amount and date, voided or with the day its
        // ledger voucher is dated.
        const auto finals = [&] {
            QStringList out;
            for (const Row& row : db().select(
                     QStringLiteral("SELECT recpt_pay_id, recpt_pay_char, receipt_No, total_amt, Rdate, "
                                    "activate_delete FROM receipt_payment WHERE hotelBill_ID = ? AND "
                                    "Agnsupp = ? ORDER BY recpt_pay_id"),
                     {billId, separate})) {
                const auto posted = db().first(
                    QStringLiteral("SELECT pdate FROM gledger_details WHERE billdet1 = ? AND billdet2 = ?"),
                    {kVoucherLedgerKind, row.text(QStringLiteral("recpt_pay_id"))});
                out << QStringLiteral("%1 %2 %3 of %4, %5")
                           .arg(row.text(QStringLiteral("recpt_pay_char")) == QString(kPaidOut)
                                    ? QStringLiteral("P")
                                    : QStringLiteral("R"))
                           .arg(row.integer(QStringLiteral("receipt_No")))
                           .arg(row.money(QStringLiteral("total_amt")).toString00())
                           .arg(row.date(QStringLiteral("Rdate")).day())
                           .arg(row.flag(QStringLiteral("activate_delete")) ? QStringLiteral("voided")
                                : posted                                    ? QStringLiteral("posted on %1")
                                               .arg(posted->date(QStringLiteral("pdate")).day())
                                         : QStringLiteral("not posted"));
            }
            return out;
        };
        const auto line = [](QChar kind, qint64 number, const char* amount, int day, const char* state) {
            return QStringLiteral("%1 %2 %3 of %4, %5")
                .arg(QString::fromLatin1(kind == kPaidOut ? "P" : "R"))
                .arg(number)
                .arg(QString::fromLatin1(amount))
                .arg(day)
                .arg(QString::fromLatin1(state));
        };
        const QString first = line(kReceived, r, "500.00", 5, "posted on 5");
        EXPECT_EQ(finals(), QStringList{first});

        Clock::freeze(at(6, 12));
        RoomBillDocument again = loaded(billId);
        EXPECT_EQ(again.finalsDay, march(6));
        EXPECT_EQ(separate ? again.separateFinalsBefore : again.mainFinalsBefore, Money::fromDouble(500));
        EXPECT_EQ(separate ? again.separateOwnReceived : again.mainOwnReceived, Money());
        hold(again, 6, kReceived, 30);
        saved(again);
        EXPECT_EQ(finals(), (QStringList{first, line(kReceived, r + 1, "30.00", 6, "posted on 6")}));
        // The same day the bill's own receipt of the 6th is its own, corrected in place.
        again = loaded(billId);
        EXPECT_EQ(separate ? again.separateOwnReceived : again.mainOwnReceived, Money::fromDouble(30));
        hold(again, 6, kReceived, 45);
        saved(again);
        EXPECT_EQ(finals(), (QStringList{first, line(kReceived, r + 1, "45.00", 6, "posted on 6")}));
        again = loaded(billId);
        hold(again, 6, kPaidOut, 0);
        hold(again, 6, kReceived, 0);
        saved(again);
        EXPECT_EQ(finals(), (QStringList{first, line(kReceived, r + 1, "45.00", 6, "voided")}));

        Clock::freeze(at(7, 12));
        again = loaded(billId);
        hold(again, 7, kPaidOut, 20);
        saved(again);
        EXPECT_EQ(finals(), (QStringList{first, line(kReceived, r + 1, "45.00", 6, "voided"),
                                         line(kPaidOut, p, "20.00", 7, "posted on 7")}));
        const RoomBillDocument shown = loaded(billId);
        EXPECT_EQ(separate ? shown.separateFinals : shown.mainFinals, Money::fromDouble(480));
        EXPECT_EQ(separate ? shown.separateFinalsCaption : shown.mainFinalsCaption,
                  separate ? QStringLiteral("Sep Recpt. : 480.00") : QStringLiteral("Final Recpt. : 480.00"));
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM hotelBillrecpt r INNER JOIN receipt_payment v ON "
                                 "v.recpt_pay_id = r.recpt_pay_id WHERE r.hotelBill_ID = ? AND "
                                 "v.activate_delete = 0 AND v.ADVFinal = 1"),
                  {billId}),
            2);
    }
}

// A caller holding money taken before midnight for the day its finals were read on, saved after it, is
// told the day the money was taken, the bill new or saved, and nothing is stored.
TEST_P(RoomBillStoreTest, MoneyHeldForAnEarlierDayIsRefusedNamingThatDay)
{
    Clock::freeze(at(5, 12));
    RoomBillDocument paid = document();
    PendingReceipt taken = receipt(kReceived, {{0, 500}});
    taken.date = march(5);
    HeldFinal(paid, BillSide::Main, kReceived) = taken;
    const qint64 billId = saved(paid).billId;
    qint64 guest = 0;
    const qint64 other = addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(3, 10)}, guest);
    const struct
    {
        const char* name;
        std::function<RoomBillDocument()> read;
    } cases[] = {
        {"saved bill, its own final of the 5th held again", [&] { return loaded(billId); }},
        {"new bill, its finals read before midnight",
         [&] {
             RoomBillDocument d = billDocument(other, guest, m_days);
             TakeFinalReceipts(d, FinalReceiptsOf(db(), d.chainIds, BillSide::Main),
                               FinalReceiptsOf(db(), d.chainIds, BillSide::Separate));
             return d;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::freeze(at(5, 23, 50));
        RoomBillDocument doc = c.read();
        PendingReceipt held = receipt(kReceived, {{0, 650}});
        held.date = march(5);
        HeldFinal(doc, BillSide::Main, kReceived) = held;
        Clock::freeze(at(6, 0, 5));
        const qint64 vouchers = count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment"));
        const BillSaveResult result = RoomBillStore(db(), m_kind).save(doc, m_context);
        const auto* refusal = std::get_if<BillStoreRefusal>(&result);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(
            refusal->notice.text,
            QStringLiteral("The receipts were taken on 05/Mar/2025; take them again to save them today"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment")), vouchers);
    }
}

TEST_P(RoomBillStoreTest, SeparateBillVoucherAndStaleVouchersRemoved)
{
    const qint64 sepKot =
        addKot({.stay = m_stay, .outlet = 5, .at = at(2, 13), .amount = 80, .separate = true});
    RoomBillDocument d = document();
    ASSERT_EQ(d.totals.separate, Money::fromDouble(80));
    d.separateReceipt = receipt(kReceived, {{0, 80}});
    const SavedBill bill = saved(d);
    EXPECT_EQ(locks(bill.billId)["KOT"], 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT WHERE KOT_id = ? AND hotelbillno = ?"),
                    {sepKot, bill.billId}),
              1);
    // The separate final counts in the receipts and in the finals: no excess or short.
    EXPECT_EQ(voucher(kSeparateBillVoucherKind, bill.billId),
              (std::vector<VoucherLine>{{"#3", "D", "80.00"}, {"RMSERHOTEL", "C", "80.00"}}));
    EXPECT_EQ(voucher(kBillVoucherKind, bill.billId).front(), (VoucherLine{"#3", "D", "500.00"}));

    // The separate charge gone: its voucher goes; the guest gone: both go.
    RoomBillDocument again = loaded(bill.billId);
    EXPECT_TRUE(again.printSeparate);
    for (BillDayLine& line : again.lines)
        line.separate = {};
    recompute(again);
    saved(again);
    EXPECT_TRUE(voucher(kSeparateBillVoucherKind, bill.billId).empty());
    EXPECT_FALSE(voucher(kBillVoucherKind, bill.billId).empty());
    db().exec(QStringLiteral("DELETE FROM Mast_guest"));
    again = loaded(bill.billId);
    saved(again);
    EXPECT_TRUE(voucher(kBillVoucherKind, bill.billId).empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL_log")), 3);
}

TEST_P(RoomBillStoreTest, GraceDayMiniBarIsChargedAndCreditedOnce)
{
    // Mini bar on the day folded away by the grace rule: the kept line's total and the voucher must
    // both carry it, or the save is refused as unbalanced.
    struct Case
    {
        const char* name;
        QDateTime in, out, miniBarAt;
        const char* shape;
    };
    const Case cases[] = {
        {"arrival in grace", at(2, 10), at(4, 10), at(2, 10, 30), "2 102 1000.00 | 3 102 1000.00"},
        {"departure in grace", at(2, 14), at(4, 13), at(4, 12, 30), "2 102 1000.00 | 3 102 1000.00"},
    };
    const GraceSettings grace{"08:00:00", "14:00:00", true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction scratch(db());
        qint64 guest = 0;
        const qint64 stay = addGuestStay({.room = 2, .realIn = c.in, .realOut = c.out}, guest);
        addKot({.stay = stay, .outlet = 6, .at = c.miniBarAt, .amount = 60});
        addKot({.stay = stay, .outlet = 5, .at = at(2, 20), .amount = 25});
        RoomBillDocument d = billDocument(stay, guest, BillDays::Hotel, 0, grace);
        ASSERT_EQ(shape(BuiltBill{.lines = d.lines}), c.shape);
        EXPECT_EQ(d.totals.miniBar, Money::fromDouble(60));
        EXPECT_EQ(d.total, Money::fromDouble(2085));
        const SavedBill bill = saved(d);
        ASSERT_GT(bill.billId, 0);
        EXPECT_EQ(voucher(kBillVoucherKind, bill.billId),
                  (std::vector<VoucherLine>{{"EXCESSSHORTHOTEL", "D", "2085.00"},
                                            {"RMRNTHOTEL", "C", "2000.00"},
                                            {"RMSERHOTEL", "C", "85.00"}}));
        // Loaded back the bill keeps the same sums.
        RoomBillDocument again = loaded(bill.billId);
        recompute(again);
        EXPECT_EQ(again.total, Money::fromDouble(2085));
    } // each case rolls back
}

TEST_P(RoomBillStoreTest, RefusedPostingLeavesNoBillReceiptLockOrVoucher)
{
    struct Case
    {
        const char* name;
        const char* setUp;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        // A missing posting key, of the bill or of its final receipt, in the words of every window.
        {"missing key", "DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'RMRNTHOTEL'",
         "Sorry, Can't save Record", ""},
        {"missing advance key", "DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'Advance'",
         "Sorry, Can't save Record", ""},
        {"no receipt type", "UPDATE sett_voucher SET receipt_voucher = NULL", "Can't Enter voucher in ledger",
         "Voucher Type Not found"},
        {"no point-of-sale type", "UPDATE pointofSales_Sund_Details SET v_id = NULL",
         "Can't Enter voucher in ledger", "Voucher Type Not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Transaction change(db());
            db().exec(QString::fromLatin1(c.setUp));
            m_context.setup = LoadPostingSetup(db(), QStringLiteral("1"));
            RoomBillDocument d = document();
            d.mainReceipt = receipt(kReceived, {{0, 1740}});
            BillSaveResult result = RoomBillStore(db()).save(d, m_context);
            ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(result));
            const PostingNotice notice = std::get<BillStoreRefusal>(result).notice;
            EXPECT_EQ(notice.text, c.text);
            EXPECT_EQ(notice.title, c.title);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM receipt_payment")), 1);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gledger_details")), 0);
            EXPECT_EQ(
                locks(1),
                (std::map<QString, qint64>{
                    {"KOT", 0}, {"Misc_exp", 0}, {"receipt_payment", 0}, {"RESERVATION_CHECKIN_WALKIN", 0}}));
        } // the set-up change rolls back
    }
}

TEST_P(RoomBillStoreTest, DeleteVoidsRemovesAndReleasesSoTheStayIsBilledAgain)
{
    addKot({.stay = m_stay, .outlet = 5, .at = at(2, 13), .amount = 80, .separate = true});
    RoomBillDocument d = document();
    d.mainReceipt = receipt(kReceived, {{0, 1740}});
    const SavedBill bill = saved(d);
    RoomBillStore store(db());
    EXPECT_TRUE(store.hasLiveReceipts(bill.billId));
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gledger_details")), 3);

    EXPECT_FALSE(store.remove(bill.billId));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gledger_details")), 0);
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM receipt_payment WHERE hotelBill_ID = ? AND activate_delete = 1 "
                        "AND ATTACHED_bill = 0"),
                    {bill.billId}),
              1);
    EXPECT_EQ(locks(bill.billId),
              (std::map<QString, qint64>{
                  {"KOT", 0}, {"Misc_exp", 0}, {"receipt_payment", 0}, {"RESERVATION_CHECKIN_WALKIN", 0}}));
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE hotelBill_ID = ?"), {bill.billId}),
        2);
    const auto again = store.remove(bill.billId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->notice.text, "Bill not found");
    EXPECT_TRUE(std::holds_alternative<BillStoreRefusal>(store.load(bill.billId)));

    // Billed anew: a new id and a new number; the deleted bill keeps its own.
    const SavedBill next = saved(document());
    EXPECT_EQ(next.billId, bill.billId + 1);
    EXPECT_EQ(next.billNo, 2);
    EXPECT_EQ(locks(next.billId)["KOT"], 3);
}

// A bill number is given once among every bill: a deleted bill's is not drawn again, nor one a bill bore
// before it was renumbered, and a number typed that another bill bears or bore, live or deleted, is
// refused naming that bill with nothing written. A bill saved again keeps the number it bears, even one
// an older version gave another bill too.
TEST_P(RoomBillStoreTest, ABillNumberIsGivenOnceDeletedRenumberedOrTyped)
{
    const SavedBill first = saved(document()); // no. 1
    ASSERT_FALSE(RoomBillStore(db()).remove(first.billId));
    const SavedBill second = saved(document());
    EXPECT_EQ(second.billNo, 2);

    qint64 guest = 0;
    const auto newBill = [&](qint64 number, int day) {
        RoomBillDocument d =
            document(0, addGuestStay({.room = 2, .realIn = at(day, 14), .realOut = at(day + 1, 10)}, guest));
        d.typedBillNo = number;
        return d;
    };
    const auto written = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")) * 100 +
               count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL_log"));
    };
    const auto refusedFor = [&](RoomBillDocument d) {
        const qint64 before = written();
        const auto early = RoomBillStore(db()).numberRefusal(d);
        const BillSaveResult result = RoomBillStore(db()).save(d, m_context);
        const auto* refusal = std::get_if<BillStoreRefusal>(&result);
        EXPECT_EQ(written(), before);
        if (!early || !refusal)
            return QStringLiteral("not refused");
        EXPECT_EQ(early->notice.text, refusal->notice.text);
        EXPECT_EQ(refusal->notice.title, QStringLiteral("Error"));
        EXPECT_TRUE(isNumberRefusal(*refusal));
        return refusal->notice.text;
    };
    EXPECT_EQ(refusedFor(newBill(1, 1)),
              QStringLiteral("Bill No already Exist: Bill No. 1 of 05/Mar/2025 (Asha Rao), deleted"));
    EXPECT_EQ(refusedFor(newBill(2, 1)),
              QStringLiteral("Bill No already Exist: Bill No. 2 of 05/Mar/2025 (Asha Rao)"));
    const RoomBillDocument free = newBill(7, 1);
    EXPECT_FALSE(RoomBillStore(db()).numberRefusal(free));
    const SavedBill seventh = saved(free);
    EXPECT_EQ(seventh.billNo, 7);

    // The highest bill renumbered 5: the 7 it bore stays given.
    RoomBillDocument renumbered = loaded(seventh.billId);
    renumbered.typedBillNo = 5;
    EXPECT_EQ(saved(renumbered).billNo, 5);
    EXPECT_EQ(saved(newBill(0, 2)).billNo, 8);
    EXPECT_EQ(refusedFor(newBill(7, 3)),
              QStringLiteral("Bill No already Exist: Bill No. 5 of 05/Mar/2025, which bore No. 7 before"));

    // A box cleared (0) or holding a number below it keeps the number the bill bears.
    for (const qint64 typed : {0, -5}) {
        RoomBillDocument kept = loaded(seventh.billId);
        kept.typedBillNo = typed;
        EXPECT_EQ(saved(kept).billNo, 5);
    }
    EXPECT_EQ(saved(newBill(0, 4)).billNo, 9);

    // No. 2 on two bills, as an older version left it: each is saved again under it.
    db().exec(QStringLiteral("UPDATE HotelBILL SET Bill_No = 2 WHERE hotelBill_ID = ?"), {seventh.billId});
    EXPECT_EQ(saved(loaded(seventh.billId)).billNo, 2);
    EXPECT_EQ(saved(loaded(second.billId)).billNo, 2);
}

// Two desks at once never give one number twice: each draws its own, and of two that type the same
// number, or one that types the number the other draws, one saves it and the other is refused naming
// that bill. The other desk's save falls between this desk's working out of its bill and its save.
TEST_P(RoomBillStoreTest, TwoDesksNeverGiveOneBillNumberTwice)
{
    qint64 guest = 0;
    std::vector<qint64> stays;
    for (int i = 0; i < 8; ++i)
        stays.push_back(addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(2, 10)}, guest));
    std::size_t next = 0;
    const auto bill = [&](qint64 typed) {
        RoomBillDocument d = document(0, stays.at(next++));
        d.typedBillNo = typed;
        return d;
    };
    using Desk = std::function<QString(Database&)>;
    const auto desk = [&](RoomBillDocument d) -> Desk {
        return [this, d](Database& conn) mutable {
            const BillSaveResult r = RoomBillStore(conn).save(d, m_context);
            const auto* refusal = std::get_if<BillStoreRefusal>(&r);
            return refusal ? refusal->notice.text : QString();
        };
    };
    const auto numbers = [&] {
        QStringList out;
        for (const Row& r : db().select(QStringLiteral("SELECT Bill_No FROM HotelBILL ORDER BY Bill_No")))
            out << r.text(QStringLiteral("Bill_No"));
        return out;
    };
    // The other desk's save while this desk takes its first lock: on the server it saves first, on
    // SQLite this desk does, whose write lock the other waits for.
    const auto atOnce = [&](const Desk& mine, const Desk& theirs) {
        OtherDesk other(settings(), theirs);
        db().setLockObserver([&](const QString&) { other.runNow(); });
        const QString outcome = mine(db());
        db().setLockObserver({});
        EXPECT_TRUE(other.started());
        return QStringList{outcome, other.outcome()};
    };
    // Both draw.
    EXPECT_EQ(atOnce(desk(bill(0)), desk(bill(0))), QStringList({QString(), QString()}));
    EXPECT_EQ(numbers(), QStringList({"1", "2"}));
    // Both type 5, then one types 6 while the other draws it: one saves each, the other is refused.
    const QString taken = QStringLiteral("Bill No already Exist: Bill No. %1 of 05/Mar/2025 (Asha Rao)");
    for (const auto& [mine, theirs, number] :
         {std::tuple{qint64(5), qint64(5), 5}, std::tuple{qint64(6), qint64(0), 6}}) {
        QStringList outcomes = atOnce(desk(bill(mine)), desk(bill(theirs)));
        outcomes.sort();
        if (theirs == 0 && outcomes == QStringList({QString(), QString()}))
            continue; // this desk's 6 came first: the other drew 7
        EXPECT_EQ(outcomes, QStringList({QString(), taken.arg(number)}));
    }
    QStringList given = numbers();
    EXPECT_EQ(given.removeDuplicates(), 0) << numbers().join(u' ').toStdString();

    // The other desk saves no. 9 between this desk's working out of its bill typed 9 and its save.
    RoomBillDocument mine = bill(9);
    EXPECT_EQ(desk(bill(9))(*openSecondConnection()), QString());
    EXPECT_EQ(desk(mine)(db()), taken.arg(9));
    given = numbers();
    EXPECT_EQ(given.removeDuplicates(), 0) << numbers().join(u' ').toStdString();
}

// A clerk whose bill day window admits today only, whatever the window checked before: the bill of today
// is refused a move to the 3rd and saved on its own day; once another desk dated it the 3rd, the clerk
// is refused its return to today and its delete.
TEST_P(RoomBillStoreTest, TheDayWindowJudgesTheStoredDayAndTheNewAtSaveAndAtDelete)
{
    const SavedBill bill = saved(document());
    ASSERT_GT(bill.billId, 0);
    BecomeTodaysClerk(db(), 9, {QStringLiteral("frm_mobelz_bill")}, {QStringLiteral("HotelBill")});
    const auto refusal = [&](RoomBillDocument d) {
        BillSaveResult result = RoomBillStore(db(), m_kind).save(d, m_context);
        const auto* refused = std::get_if<BillStoreRefusal>(&result);
        return refused ? refused->notice.text + u'|' + refused->notice.title : QString();
    };
    const QString dayWindow = kDayWindowRefusal + u'|' + kDayWindowRefusalTitle;
    RoomBillDocument mine = loaded(bill.billId);
    mine.billDate = at(3, 12);
    EXPECT_EQ(refusal(mine), dayWindow) << "moved out of it";
    mine.billDate = at(5, 12);
    EXPECT_EQ(refusal(mine), QString());

    db().exec(QStringLiteral("UPDATE HotelBILL SET Bdate = ? WHERE hotelBill_ID = ?"),
              {march(3), bill.billId});
    mine = loaded(bill.billId);
    mine.billDate = at(5, 12);
    EXPECT_EQ(refusal(mine), dayWindow);
    const auto deleted = RoomBillStore(db(), m_kind).remove(bill.billId);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->notice.text, kDayWindowRefusal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0 AND Bdate = ?"),
                    {march(3)}),
              1);
}

// A guest who changed rooms once or twice costs what the same guest costs unmoved, to work the bill
// out and to save it: the chain is read, checked and marked as one set of stays, never segment by
// segment, so a segment more adds no statement to the save and at most a read of links to the working
// out.
TEST_P(RoomBillStoreTest, AMovedGuestsBillTakesTheStatementsOfTheSameGuestUnmoved)
{
    struct Statements
    {
        qint64 built = 0;
        qint64 saved = 0;
    };
    // The guest's stay from day 1 14:00 to day 4 10:00, cut at the moves, the rooms taking turns; a
    // ticket on day 1, a misc bill on day 3 and an advance, each on the segment that held it.
    const auto statementsOf = [&](const std::vector<QDateTime>& moves) {
        std::vector<QDateTime> bounds{at(1, 14)};
        bounds.insert(bounds.end(), moves.begin(), moves.end());
        bounds.push_back(at(4, 10));
        qint64 guest = 0;
        QList<qint64> segments;
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            const StaySpec spec{.room = qint64(1 + i % 2), .realIn = bounds[i], .realOut = bounds[i + 1]};
            if (i == 0) {
                segments << addGuestStay(spec, guest);
                continue;
            }
            segments << addStay(spec);
            db().exec(QStringLiteral(
                          "UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ? WHERE reservation_ID = ?"),
                      {guest, segments.last()});
            chain(segments[segments.size() - 2], segments.last());
        }
        const auto holding = [&](const QDateTime& moment) {
            qsizetype i = 0;
            while (i < qsizetype(moves.size()) && moment >= moves[std::size_t(i)])
                ++i;
            return segments[i];
        };
        addKot({.stay = holding(at(1, 20)), .outlet = 5, .at = at(1, 20), .amount = 150});
        addMisc({.stay = holding(at(3, 9)), .outlet = 3, .at = at(3, 9), .amount = 40});
        addReceipt(segments.first(), kReceived, 500, false, false);
        Statements n;
        qint64 before = db().statementCount();
        RoomBillDocument d = billDocument(segments.last(), guest, m_days);
        n.built = db().statementCount() - before;
        EXPECT_EQ(d.lines.size(), 3);
        d.mainReceipt = receipt(kReceived, {{0, 1000}});
        before = db().statementCount();
        const SavedBill bill = saved(d);
        n.saved = db().statementCount() - before;
        EXPECT_EQ(locks(bill.billId)["RESERVATION_CHECKIN_WALKIN"], segments.size());
        EXPECT_EQ(locks(bill.billId)["KOT"], 1);
        EXPECT_EQ(locks(bill.billId)["Misc_exp"], 1);
        return n;
    };
    const Statements unmoved = statementsOf({});
    for (const std::vector<QDateTime>& moves :
         {std::vector<QDateTime>{at(2, 12)}, std::vector<QDateTime>{at(2, 12), at(3, 12)}}) {
        SCOPED_TRACE(moves.size());
        const Statements moved = statementsOf(moves);
        EXPECT_EQ(moved.saved, unmoved.saved);
        EXPECT_LE(moved.built, unmoved.built + 1);
    }
}

FO_DB_TEST_SUITE(RoomBillStoreTest);

// The banquet bill: calendar-day lines saved under billroomtype 2 through the same store.
class VenueBillStoreTest : public RoomBillStoreTest
{
protected:
    void SetUp() override
    {
        RoomBillStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_kind = {.rightsKey = QStringLiteral("frm_mobelz_billbanquet"),
                  .layout = QStringLiteral("rpt_teno_Conferencebill.rpt"),
                  .roomType = 2};
        m_days = BillDays::Calendar;
    }

    qint64 roomType(qint64 billId)
    {
        return count(QStringLiteral("SELECT billroomtype FROM HotelBILL WHERE hotelBill_ID = ?"), {billId});
    }
};

TEST_P(VenueBillStoreTest, SaveResaveAndDeleteShareTheBillSeries)
{
    RoomBillDocument d = document();
    ASSERT_EQ(d.lines.size(), 3); // the 1st to the 3rd, each with its rent
    const SavedBill bill = saved(d);
    EXPECT_EQ(bill.billNo, 1);
    EXPECT_EQ(roomType(bill.billId), 2);
    EXPECT_EQ(locks(bill.billId),
              (std::map<QString, qint64>{
                  {"KOT", 2}, {"Misc_exp", 1}, {"receipt_payment", 1}, {"RESERVATION_CHECKIN_WALKIN", 1}}));
    const std::vector<VoucherLine> lines = voucher(kBillVoucherKind, bill.billId);
    EXPECT_NE(std::find(lines.begin(), lines.end(), VoucherLine{"RMRNTHOTEL", "C", "3000.00"}), lines.end());

    // A room bill of another stay takes the next number of the one series.
    qint64 guest = 0;
    const qint64 room = addGuestStay({.room = 2, .realIn = at(1, 14), .realOut = at(2, 10)}, guest);
    m_kind = {};
    m_days = BillDays::Hotel;
    const SavedBill roomBill = saved(document(0, room));
    EXPECT_EQ(roomBill.billNo, 2);
    EXPECT_EQ(roomType(roomBill.billId), 0);

    m_kind.roomType = 2;
    RoomBillDocument again = loaded(bill.billId);
    EXPECT_EQ(again.lines.size(), 3);
    const SavedBill resaved = saved(again);
    EXPECT_EQ(resaved.billNo, 1);
    EXPECT_EQ(roomType(bill.billId), 2);

    EXPECT_FALSE(RoomBillStore(db(), m_kind).remove(bill.billId));
    EXPECT_EQ(locks(bill.billId),
              (std::map<QString, qint64>{
                  {"KOT", 0}, {"Misc_exp", 0}, {"receipt_payment", 0}, {"RESERVATION_CHECKIN_WALKIN", 0}}));
    EXPECT_TRUE(voucher(kBillVoucherKind, bill.billId).empty());
}

// Every head complimentary and separate goes to the column of its name and comes back; the separate
// voucher credits each head to its key and the separate print carries the heads in their fields.
// A booking deleted at another desk after its bill was built: the save reads the stays again and refuses.
TEST_P(VenueBillStoreTest, BookingDeletedSinceTheBillWasBuiltIsNotBilled)
{
    RoomBillDocument d = document();
    openSecondConnection()->exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
        {m_stay});
    BillSaveResult result = RoomBillStore(db(), m_kind).save(d, m_context);
    ASSERT_TRUE(std::holds_alternative<BillStoreRefusal>(result));
    EXPECT_EQ(std::get<BillStoreRefusal>(result).notice.text, QStringLiteral("Record is not existing"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE billdet1 = 'HOTEL BILL'")), 0);
}

TEST_P(VenueBillStoreTest, HeadsKeepTheirNamedColumnsThroughSaveLoadVoucherAndPrint)
{
    db().exec(QStringLiteral("DELETE FROM KOT"));
    db().exec(QStringLiteral("DELETE FROM Misc_exp"));
    db().exec(QStringLiteral("UPDATE Setting_hotel_bill_head SET set_head_bill_3 = 8"));
    // Heads 1..4 through outlets 3, 2, 8 and 1; head 5 through the kitchen.
    const std::pair<qint64, double> heads[] = {{3, 10}, {2, 20}, {8, 30}, {1, 40}};
    for (const auto& [outlet, amount] : heads) {
        addMisc({.stay = m_stay, .outlet = outlet, .at = at(2, 9), .amount = amount, .complimentary = true});
        addMisc({.stay = m_stay, .outlet = outlet, .at = at(2, 10), .amount = amount + 1, .separate = true});
    }
    addKot({.stay = m_stay, .outlet = 5, .at = at(2, 11), .amount = 50, .complimentary = true});
    addKot({.stay = m_stay, .outlet = 5, .at = at(2, 12), .amount = 51, .separate = true});
    // Outlet 3 billed separately and outlet 1 limited, read as heads 1 and 4.
    addMisc({.stay = m_stay, .outlet = 3, .at = at(2, 13), .amount = 7});
    addSeparateOutlet(m_stay, 3);
    addFreeLimit(m_stay, 1, 5); // 5 for each of the three lines

    RoomBillDocument d = document();
    const BillDayLine& built = d.lines.at(1);
    EXPECT_EQ(built.separate.telephone, Money::fromDouble(18));
    EXPECT_EQ(built.complimentary.extraBed, Money::fromDouble(15));
    EXPECT_EQ(built.charged.extraBed, Money::fromDouble(25));
    d.separateReceipt = receipt(kReceived, {{0, 18 + 21 + 31 + 41 + 51}});
    const SavedBill bill = saved(d);

    const QStringList columns = {"roomrent_amt",     "tele_call_amt", "laundary_amt",
                                 "misc_charges_amt", "xtra_bed",      "roomserv_kitch_amt"};
    QStringList named;
    for (const char* side : {"comp_", "sep_"})
        for (const QString& column : columns)
            named << QString::fromLatin1(side) + column;
    const auto stored =
        db().first(QStringLiteral("SELECT %1 FROM hotelbilldetail WHERE hotelBill_ID = ? ORDER BY "
                                  "Hotelbilldet_id LIMIT 1 OFFSET 1")
                       .arg(named.join(QStringLiteral(", "))),
                   {bill.billId});
    ASSERT_TRUE(stored);
    QStringList cells;
    for (const QString& column : named)
        cells << stored->money(column).toString00();
    EXPECT_EQ(cells.join(' '), "0.00 10.00 20.00 30.00 15.00 50.00 0.00 18.00 21.00 31.00 41.00 51.00");

    const RoomBillDocument back = loaded(bill.billId);
    ASSERT_EQ(back.lines.size(), d.lines.size());
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        EXPECT_EQ(back.lines[i].complimentary, d.lines[i].complimentary) << i;
        EXPECT_EQ(back.lines[i].separate, d.lines[i].separate) << i;
    }
    EXPECT_EQ(voucher(kSeparateBillVoucherKind, bill.billId),
              (std::vector<VoucherLine>{{"#3", "D", "162.00"},
                                        {"RMSERHOTEL", "C", "51.00"},
                                        {"RMTELEHOTEL", "C", "18.00"},
                                        {"RMLAUNHOTEL", "C", "21.00"},
                                        {"RMMISCHOTEL", "C", "31.00"},
                                        {"RMXTRAHOTEL", "C", "41.00"}}));

    const ReportData print = BillPrint::separateBill({.doc = back, .billNo = QStringLiteral("1")});
    const ReportTable* lines = print.table(QStringLiteral("tempc1S"));
    ASSERT_TRUE(lines);
    QStringList fields;
    for (int f : {2, 3, 4, 5, 6, 1})
        fields
            << Money::fromDouble(lines->value(1, QStringLiteral("tempf_%1").arg(f)).toDouble()).toString00();
    EXPECT_EQ(fields.join(' '), "0.00 18.00 21.00 31.00 41.00 51.00");
}

// Each venue member bills the same booking alike under its own kind: saved, loaded, saved again
// and deleted, with the same lines; a Null Amtconsolidated bills day by day.
TEST_P(VenueBillStoreTest, EveryMemberStoresTheSameColumnsUnderItsKind)
{
    addKot({.stay = m_stay, .outlet = 5, .at = at(2, 11), .amount = 50, .complimentary = true});
    addMisc({.stay = m_stay, .outlet = 3, .at = at(2, 12), .amount = 21, .separate = true});
    addFreeLimit(m_stay, 5, 10);
    const auto lines = [&](qint64 billId) {
        QStringList out;
        for (const Row& row :
             db().select(QStringLiteral(
                             "SELECT date_ofdet, roomrent_amt, roomserv_kitch_amt, comp_roomserv_kitch_amt, "
                             "sep_tele_call_amt, total_amt_amt FROM hotelbilldetail WHERE hotelBill_ID = ? "
                             "ORDER BY Hotelbilldet_id"),
                         {billId}))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(row.text(QStringLiteral("date_ofdet")).left(10),
                            row.money(QStringLiteral("roomrent_amt")).toString00(),
                            row.money(QStringLiteral("roomserv_kitch_amt")).toString00(),
                            row.money(QStringLiteral("comp_roomserv_kitch_amt")).toString00(),
                            row.money(QStringLiteral("sep_tele_call_amt")).toString00(),
                            row.money(QStringLiteral("total_amt_amt")).toString00());
        return out;
    };
    QStringList banquet;
    for (int kind : {2, 1, 3, 4}) {
        SCOPED_TRACE(kind);
        m_kind.roomType = kind;
        const SavedBill bill = saved(document());
        EXPECT_EQ(roomType(bill.billId), kind);
        if (banquet.isEmpty())
            banquet = lines(bill.billId);
        EXPECT_EQ(banquet.size(), 3);
        EXPECT_EQ(lines(bill.billId), banquet);
        saved(loaded(bill.billId));
        EXPECT_EQ(roomType(bill.billId), kind);
        EXPECT_FALSE(voucher(kSeparateBillVoucherKind, bill.billId).empty());
        EXPECT_FALSE(RoomBillStore(db(), m_kind).remove(bill.billId));
    }
}

// The final receipt is found by the booking's own id: a booking other than the first one on file
// settles its bill, balances its voucher and shows its receipt when loaded.
TEST_P(VenueBillStoreTest, LaterBookingsFinalReceiptSettlesItsBill)
{
    qint64 guest = 0;
    const qint64 banquet = addGuestStay(
        {.room = 2, .realIn = at(1, 14), .realOut = at(2, 10), .kind = StayKind::Banquet}, guest);
    RoomBillDocument d = document(0, banquet);
    d.mainReceipt = receipt(kReceived, {{0, 500}});
    const SavedBill bill = saved(d);
    EXPECT_EQ(voucher(kBillVoucherKind, bill.billId),
              (std::vector<VoucherLine>{{"#3", "D", "500.00"},
                                        {"EXCESSSHORTHOTEL", "D", "1500.00"},
                                        {"RMRNTHOTEL", "C", "2000.00"}}));
    const RoomBillDocument back = loaded(bill.billId);
    EXPECT_EQ(back.mainFinals, Money::fromDouble(500));
    EXPECT_EQ(back.mainFinalsCaption, "Final Recpt. : 500.00");
}

FO_DB_TEST_SUITE(VenueBillStoreTest);

} // namespace
