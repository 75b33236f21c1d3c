/*
 * Saves a booking's advance through SaveBookingReceipts and reads the tables back with plain SQL,
 * to check the receipt, its lines, their log copies and the balanced ledger voucher. A test starts
 * from the receipt of cashAndCheque(), alters it and passes it to save(), which adds the stay's
 * current basis and commits. The refusal test calls SaveBookingReceipts itself, inside a
 * transaction it rolls back. The last test leaves saving aside and checks how receipt, voucher and
 * log numbers are counted on. The login and the frozen clock set in SetUp() are globals that the
 * expected values depend on.
 */
#include "cashier/bookingreceipts.h"
#include "cashier/cashier.h"
#include "cashier/receiptnumbers.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "shell/commandhandover.h"
#include "support/dbtest.h"

#include <functional>

namespace {

// The receipt's day and the posting day differ, so the check on Rdate shows which of the two was
// stored.
const QDate kReceiptDate(2024, 5, 3);
const QDate kWorkstationDay(2024, 5, 9);
// The stay's id, kept unlike its number 17: the ledger header must show 42 and the narration 17,
// so a mix-up of the two fails.
constexpr qint64 kStay = 42;

// Takes the mode's name from PayModeName, so name and number cannot disagree in a test line. For a
// G/L line, instrument holds the account and authority its name.
ReceiptLine receiptLine(int serial, const char* amount, int mode, const char* instrument = "",
                        const char* authority = "")
{
    return {serial,
            Money::fromString(QString::fromLatin1(amount)),
            QStringLiteral("advance"),
            PayModeName(mode),
            mode,
            QString::fromLatin1(instrument),
            QString::fromLatin1(authority)};
}

class BookingReceiptsTest : public DbTest
{
protected:
    // No test here writes a stay row: the save is given the id and number of the stay in the
    // posting.
    void registerTables() override { registerCashierSchema(); }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function but not this one, so it is
        // checked before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The voucher's id column is expected to hold this 3.
        gLoginId = 3;
        gLoginName = QStringLiteral("desk");
        // Stands still until a test moves it, so date_of_add can be compared exactly.
        Clock::freeze(QDateTime(QDate(2024, 5, 3), QTime(9, 30, 0)));
    }

    // Cash 1000 and a cheque of 500, as the dialog hands them back.
    static PendingReceipt cashAndCheque()
    {
        // The total equals the two lines, 1000 + 500, which lets the ledger voucher balance. The
        // spaces around the description are there to be trimmed by the save. The basis is left for
        // save() to fill in.
        return {.lines = {receiptLine(1, "1000", 0), receiptLine(2, "500", 1, "000123", "City Bank")},
                .lineCount = 2,
                .kind = VoucherKind::Received,
                .total = Money::fromString(QStringLiteral("1500")),
                .description = QStringLiteral("  first night "),
                .receivedBy = QStringLiteral("front desk"),
                .date = kReceiptDate,
                .time = QTime(9, 15, 0),
                .guestNum = QStringLiteral("6")};
    }

    // Loads the posting setup anew at each call, so a test that has just changed a settings row
    // posts with the changed row.
    BookingPosting posting(const PendingReceipt& receipt)
    {
        return {.stayId = kStay,
                .stayNumber = 17,
                .receipt = receipt,
                .setup = LoadPostingSetup(db(), QStringLiteral("1")),
                .postingDay = kWorkstationDay};
    }

    // As the receipt dialog hands it back, opened just before: on the stay's receipt as it stands.
    BookingReceiptResult save(PendingReceipt receipt)
    {
        // Read before each save, so a second save knows the voucher that the first one wrote. The
        // receipt is taken by value, which leaves the caller's copy without the basis.
        receipt.basis = LoadBookingReceiptBasis(db(), kStay);
        Transaction tx(db());
        BookingReceiptResult result = SaveBookingReceipts(db(), posting(receipt));
        // Commits without looking at the refusal, so this helper is for saves that are expected to
        // go through.
        tx.commit();
        return result;
    }

    // Table and condition are put into the SQL text, as a table name cannot be a bound value; pass
    // literals.
    int count(const char* table, const char* where = "1 = 1")
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(where)))
            .toInt();
    }

    // Gives a ledger line as one string: voucher type number/voucher number, side, debit, credit,
    // ordno, gcode, narration. The order by GLID makes the comparison check the order of posting
    // too.
    QStringList ledgerLines()
    {
        QStringList out;
        // The texts go into one arg() call, which fills the places in a single pass, so a percent
        // sign in a narration is not taken for a place.
        for (const Row& r : db().select(QStringLiteral(
                 "SELECT vcsno, VoucherNo, cd, debit, credit, ordno, gcode, narration FROM GLEDGER "
                 "ORDER BY GLID")))
            out << QStringLiteral("%1/%2 %3 %4 %5 %6 %7 %8")
                       .arg(r.text(QStringLiteral("vcsno")), r.text(QStringLiteral("VoucherNo")),
                            r.text(QStringLiteral("cd")), r.money(QStringLiteral("debit")).toString00(),
                            r.money(QStringLiteral("credit")).toString00(), r.text(QStringLiteral("ordno")),
                            r.text(QStringLiteral("gcode")), r.text(QStringLiteral("narration")));
        return out;
    }

    // Empty columns still leave their spaces: a cash line without instrument, authority, ordno and
    // ledgername ends in four, a cheque line with the first two filled ends in two. The expected
    // strings must keep them.
    QStringList receiptLines(const char* table = "receipt_payment_details")
    {
        QStringList out;
        for (const Row& r :
             db().select(QStringLiteral("SELECT sno, amount_p, mode_of_pay, mode_of_pay_int, instrumentno, "
                                        "issue_auth, ordno, ledgername FROM %1 ORDER BY sno")
                             .arg(QString::fromLatin1(table))))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(r.integer(QStringLiteral("sno")))
                       .arg(r.money(QStringLiteral("amount_p")).toString00(),
                            r.text(QStringLiteral("mode_of_pay")))
                       .arg(r.integer(QStringLiteral("mode_of_pay_int")))
                       .arg(r.text(QStringLiteral("instrumentno")), r.text(QStringLiteral("issue_auth")),
                            r.text(QStringLiteral("ordno")), r.text(QStringLiteral("ledgername")));
        return out;
    }
};

} // namespace

// The plain case from end to end: one save must fill the receipt, its lines, both logs and the
// ledger.
TEST_P(BookingReceiptsTest, AnAdvanceInCashAndChequeIsReceiptAndBalancedVoucher)
{
    const BookingReceiptResult result = save(cashAndCheque());
    ASSERT_FALSE(result.refusal);
    EXPECT_EQ(result.voucherNumber, QStringLiteral("1"));

    const auto voucher = db().first(QStringLiteral("SELECT * FROM receipt_payment"));
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->integer(QStringLiteral("recpt_pay_id")), 1);
    EXPECT_EQ(voucher->integer(QStringLiteral("receipt_No")), 1);
    EXPECT_EQ(voucher->integer(QStringLiteral("id")), 3);
    EXPECT_TRUE(voucher->flag(QStringLiteral("ATTACHED_bill")));
    EXPECT_TRUE(voucher->flag(QStringLiteral("against_reser")));
    EXPECT_FALSE(voucher->flag(QStringLiteral("ADVFinal")));
    EXPECT_FALSE(voucher->flag(QStringLiteral("Activate_delete")));
    // An advance belongs to the stay, so its bill stays null rather than 0.
    EXPECT_TRUE(voucher->isNull(QStringLiteral("hotelBill_ID")));
    EXPECT_EQ(voucher->integer(QStringLiteral("reservation_ID")), kStay);
    EXPECT_EQ(voucher->integer(QStringLiteral("GUEST_NUM")), 6);
    EXPECT_EQ(voucher->text(QStringLiteral("recpt_pay_char")), QString(VoucherKind::Received));
    EXPECT_EQ(voucher->money(QStringLiteral("total_amt")).toString00(), QStringLiteral("1500.00"));
    EXPECT_EQ(voucher->text(QStringLiteral("Description")), QStringLiteral("first night"));
    EXPECT_EQ(voucher->date(QStringLiteral("Rdate")), kReceiptDate);
    EXPECT_EQ(receiptLines(), (QStringList{QStringLiteral("1 1000.00 Cash 0    "),
                                           QStringLiteral("2 500.00 Cheque 1 000123 City Bank  ")}));
    // The log gets the same lines as the receipt, so the two lists are compared whole.
    EXPECT_EQ(receiptLines("receipt_payment_details_log"), receiptLines());
    EXPECT_EQ(count("receipt_payment_log", "recpt_pay_id_log = 1 AND recpt_pay_id = 1 AND receipt_No = 1"),
              1);

    // The advance account is credited with 1500 first, then debited per line: 1000 to the cash
    // ledger and 500 to the bank ledger, which balances.
    EXPECT_EQ(ledgerLines(),
              (QStringList{QStringLiteral("1/1 C 0.00 1500.00 #3 L01 By Guest, Reservation Entry no:17"),
                           QStringLiteral("1/1 D 1000.00 0.00 #1 C01 Through Cash"),
                           QStringLiteral("1/1 D 500.00 0.00 #2 B01 Through Cheque")}));
    const auto header = db().first(QStringLiteral("SELECT billdet1, billdet2, v_id FROM gledger_details"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(QStringLiteral("billdet1")), QStringLiteral("RESERVATION"));
    EXPECT_EQ(header->text(QStringLiteral("billdet2")), QStringLiteral("42"));
    EXPECT_EQ(header->integer(QStringLiteral("v_id")), 1); // sett_voucher's receipt type
}

// Saves twice for one stay. The second save must write over the first voucher, while the logs keep
// both states.
TEST_P(BookingReceiptsTest, SavingAgainReplacesTheLinesUnderTheSameNumbers)
{
    ASSERT_FALSE(save(cashAndCheque()).refusal);
    // A voided advance comes back with the next save of its day that carries lines.
    db().exec(QStringLiteral("UPDATE receipt_payment SET Activate_delete = 1"));
    // Moved on from 9:30, so date_of_add shows that the second save stamped the row again.
    Clock::freeze(QDateTime(kReceiptDate, QTime(11, 0, 0)));

    PendingReceipt changed = cashAndCheque();
    // A full card number goes in to prove the cut to 1234; the G/L line carries its account in the
    // instrument.
    changed.lines = {receiptLine(1, "700", 2, "4111 1111 1111 1234", "Visa"),
                     receiptLine(2, "300", kGeneralLedgerMode, "#2", "Bank")};
    changed.total = Money::fromString(QStringLiteral("1000"));
    ASSERT_FALSE(save(changed).refusal);

    EXPECT_EQ(count("receipt_payment", "recpt_pay_id = 1 AND receipt_No = 1 AND Activate_delete = 0"), 1);
    EXPECT_EQ(count("receipt_payment"), 1);
    EXPECT_EQ(db().first(QStringLiteral("SELECT date_of_add FROM receipt_payment"))
                  ->dateTime(QStringLiteral("date_of_add")),
              QDateTime(kReceiptDate, QTime(11, 0, 0)));
    // A card keeps its last four digits; a G/L line its account as ordno and ledgername too.
    EXPECT_EQ(receiptLines(), (QStringList{QStringLiteral("1 700.00 Credit Card 2 1234 Visa  "),
                                           QStringLiteral("2 300.00 G/L Accounts 10 #2 Bank #2 Bank")}));
    // The logs grow: two saves of two lines leave two vouchers and four lines.
    EXPECT_EQ(count("receipt_payment_log"), 2);
    EXPECT_EQ(count("receipt_payment_details_log"), 4);
    // The card number is cut before logging too, so its first digits are in no log line.
    EXPECT_EQ(count("receipt_payment_details_log", "instrumentno LIKE '4111%'"), 0);

    EXPECT_EQ(count("gledger_details"), 1);
    // The old ledger lines are gone and the new ones stand under the same 1/1, with 700 + 300
    // against 1000.
    EXPECT_EQ(ledgerLines(),
              (QStringList{QStringLiteral("1/1 C 0.00 1000.00 #3 L01 By Guest, Reservation Entry no:17"),
                           QStringLiteral("1/1 D 700.00 0.00 #2 B01 Through Credit Card"),
                           QStringLiteral("1/1 D 300.00 0.00 #2 B01 Through G/L Accounts")}));
}

// The line count tells two cases apart: -1 means the dialog handed nothing back and the advance
// stays, 0 means it was confirmed empty and the advance is voided.
TEST_P(BookingReceiptsTest, ADialogConfirmedWithoutLinesVoidsTheReceiptAndItsVoucher)
{
    ASSERT_FALSE(save(cashAndCheque()).refusal);
    PendingReceipt closed = cashAndCheque(); // closed without "&Add", or never opened: nothing
    closed.lineCount = -1;
    ASSERT_FALSE(save(closed).refusal);
    ASSERT_FALSE(save(PendingReceipt{}).refusal);
    EXPECT_EQ(count("receipt_payment", "Activate_delete = 0"), 1);
    // One credit and two debits, as the first save left them.
    EXPECT_EQ(count("GLEDGER"), 3);

    PendingReceipt emptied = cashAndCheque();
    emptied.lines.clear();
    emptied.lineCount = 0;
    ASSERT_FALSE(save(emptied).refusal);
    // The receipt row is kept and marked, but its ledger voucher is deleted.
    EXPECT_EQ(count("receipt_payment", "Activate_delete = 1"), 1);
    EXPECT_EQ(count("gledger_details"), 0);
    EXPECT_EQ(count("GLEDGER"), 0);
    // Voiding adds no log row, so the count is still that of the first save.
    EXPECT_EQ(count("receipt_payment_log"), 1);
}

// Each case breaks one row that posting needs and expects its own message, with nothing written.
TEST_P(BookingReceiptsTest, ARefusedPostingLeavesNoReceipt)
{
    struct Case
    {
        const char* name;
        const char* breakIt;
        const char* text;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"no Advance row", "DELETE FROM STDSETTINGFORLEDGER", "Sorry, Can't save Record", ""},
        {"no sett_voucher row", "DELETE FROM sett_voucher", "Can't Enter voucher in ledger",
         "Voucher Type Not found"},
        {"no receipt type", "UPDATE sett_voucher SET receipt_voucher = NULL", "Can't Enter voucher in ledger",
         "Voucher Type Not found"},
        {"type not on file", "DELETE FROM Voucher_Type WHERE v_id = 1", "Can't Enter voucher in ledger",
         "Voucher Type Not found"},
        {"mode ledger not in the chart", "UPDATE pointofSales_Sund_Details SET ORDNOchq = 'gone'",
         "Sorry, Can't save Record", ""},
        {"manual type without a number", "UPDATE Voucher_Type SET v_met_num = 'Manual' WHERE v_id = 1",
         "Can't Enter voucher in ledger", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the break at the end of the round, so the next case meets whole settings.
        Transaction scratch(db());
        db().exec(QString::fromLatin1(c.breakIt));
        // Not through save(), which would commit the broken setting.
        const BookingReceiptResult result = SaveBookingReceipts(db(), posting(cashAndCheque()));
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(result.refusal->notice.text, QString::fromLatin1(c.text));
        EXPECT_EQ(result.refusal->notice.title, QString::fromLatin1(c.title));
        // Counted before the rollback, so zero means the refused save left nothing, not that the
        // rollback removed it.
        for (const char* table : {"receipt_payment", "receipt_payment_details", "receipt_payment_log",
                                  "receipt_payment_details_log", "gledger_details", "GLEDGER"})
            EXPECT_EQ(count(table), 0) << table;
        scratch.rollback();
    }
}

// Money paid out turns the sides round: 1500 is debited to the advance and the cash and cheque
// lines are credited, under voucher type 2 instead of 1.
TEST_P(BookingReceiptsTest, APaymentDebitsTheAdvance)
{
    PendingReceipt paid = cashAndCheque();
    paid.kind = VoucherKind::PaidOut;
    ASSERT_FALSE(save(paid).refusal);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT v_id FROM gledger_details")).toInt(), 2);
    EXPECT_EQ(ledgerLines().first(),
              QStringLiteral("1/1 D 1500.00 0.00 #3 L01 By Guest, Reservation Entry no:17"));
    EXPECT_EQ(ledgerLines().last(), QStringLiteral("1/1 C 0.00 500.00 #2 B01 Through Cheque"));
}

// A next number is the highest in use plus one, looked up by kind and series.
TEST_P(BookingReceiptsTest, ReceiptNumbersRunPerSeriesAndDeletedOnesCount)
{
    // Writes a bare voucher row, so numbers and flags can be set freely without posting.
    auto add = [&](qint64 id, QChar kind, bool final, qint64 number, bool deleted = false) {
        db().exec(
            QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, ADVFinal, "
                           "Activate_delete) VALUES (?, ?, ?, ?, ?)"),
            {id, number, QString(kind), final, deleted});
    };
    Transaction tx(db());
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::Received, ReceiptSeries::Advance), 1);
    add(1, VoucherKind::Received, false, 1);
    add(2, VoucherKind::Received, false, 2, true);
    add(3, VoucherKind::Received, true, 1);
    add(4, VoucherKind::PaidOut, false, 5);
    // The highest advance is the deleted number 2, so 3 follows; skipping deleted rows would give
    // 2 again.
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::Received, ReceiptSeries::Advance), 3);
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::Received, ReceiptSeries::Final), 2);
    // Both takes the higher of the series: advances reach 2, finals 1, so 3.
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::Received, ReceiptSeries::Both), 3);
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::PaidOut, ReceiptSeries::Advance), 6);
    // No final payment exists, so the series starts at 1 although payment advances have reached 5.
    EXPECT_EQ(NextReceiptNo(db(), VoucherKind::PaidOut, ReceiptSeries::Final), 1);
    // Voucher ids run over both kinds and series: 4 rows, so 5.
    EXPECT_EQ(NextReceiptVoucherId(db()), 5);
    EXPECT_EQ(NextReceiptLogId(db()), 1);
    tx.commit();
}

// TEST_P bodies run only for a suite that is instantiated, so this line must stay.
FO_DB_TEST_SUITE(BookingReceiptsTest);
