/*
 * Drives the receipt dialog through its named controls and checks what it hands back, what it
 * shows of saved vouchers and what it refuses. The booking's way goes through take(), which
 * scripts the modal window and calls TakeBookingReceipt; the bill's way sets the hand-over globals
 * first and then builds the dialog, which takes them up. saveBooking() posts a handed-back
 * receipt, so some tests follow the money from the boxes to the tables. Messages and questions go
 * to the scripted ui, whose answer must be set before the click that asks. The globals, the user
 * level and the frozen clock are shared state that the order of steps depends on.
 */
#include "cashier/bookingreceipts.h"
#include "cashier/cashier.h"
#include "cashier/receiptdialog.h"
#include "cashier/receipthandover.h"
#include "cashier/voucherlineeditor.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "shell/commandhandover.h"
#include "shell/shellschema.h"
#include "stays/stays.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>

// Lets googletest print a QString as text in failure messages. It is found through the namespace
// of its argument, so it stands outside the unnamed namespace below.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr qint64 kStay = 5;
constexpr qint64 kGuest = 6;

// Holds one stay with its guest and room, and helpers that reach the dialog's controls by object
// name.
class ReceiptDialogTest : public DbTest
{
protected:
    // The dialog shows the stay's room and asks for the login's rights, so guests, stays, masters
    // and the shell's tables are needed beside the cashier's.
    void registerTables() override
    {
        registerShellSchema();
        registerGuestsSchema();
        registerMastersSchema();
        registerStaysSchema();
        registerCashierWindows();
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // The inserts below need an open database, which a skipped or failed base SetUp does not
        // give.
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 1;
        // An admin is not held to the rows of the permission tables. Tests of rights and day
        // limits switch to "clerk".
        gUserLevel = QStringLiteral("admin");
        // Keeps one moment for the whole test, so days worked out from Clock::now() agree with
        // each other.
        Clock::freeze(QDateTime(QDate::currentDate(), QTime(10, 0, 0)));
        // Room, guest and stay are tied by their ids: from stay 5 the dialog has to find room 101.
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (1, '101')"));
        db().exec(
            QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME, G_LNAME) VALUES (?, 'Asha', 'Rao')"),
            {kGuest});
        db().exec(QStringLiteral(
                      "INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, room_number_ID, GUEST_NUM, "
                      "reservation_PI_title, reservation_PI_frstname, reservation_PI_lastname) "
                      "VALUES (?, 1, ?, 'Ms', 'Asha', 'Rao')"),
                  {kStay, kGuest});
    }

    // A saved advance of the stay: cash 1000, a cheque of 500.
    void saveAdvance()
    {
        // The basis is left at its default, which fits a stay that has no advance yet. Cheque
        // number 77 and the description "deposit" are looked for later in the dialog.
        PendingReceipt receipt{
            .lines = {{1,
                       Money::fromString(QStringLiteral("1000")),
                       QStringLiteral("r1"),
                       QStringLiteral("Cash"),
                       0,
                       {},
                       {}},
                      {2, Money::fromString(QStringLiteral("500")), QStringLiteral("r2"),
                       QStringLiteral("Cheque"), 1, QStringLiteral("77"), QStringLiteral("Bank")}},
            .lineCount = 2,
            .kind = VoucherKind::Received,
            .total = Money::fromString(QStringLiteral("1500")),
            .description = QStringLiteral("deposit"),
            .date = QDate::currentDate(),
            .time = QTime(9, 0, 0),
            .guestNum = QString::number(kGuest)};
        saveBooking(receipt);
    }

    // The booking's save of what the dialog handed back.
    void saveBooking(const PendingReceipt& receipt)
    {
        // The basis goes in as the receipt brings it and is not read again here, so a wrong one
        // from the dialog would show.
        Transaction tx(db());
        // ASSERT in a helper leaves the helper, not the test: after a refusal the commit is passed
        // over and the test runs on to its own checks.
        ASSERT_FALSE(SaveBookingReceipts(db(), {.stayId = kStay,
                                                .stayNumber = 3,
                                                .receipt = receipt,
                                                .setup = LoadPostingSetup(db(), QStringLiteral("1")),
                                                .postingDay = QDate::currentDate()})
                         .refusal);
        tx.commit();
    }

    // Runs the booking's Receipts hand-over with the dialog driven by the test.
    PendingReceipt take(qint64 stayId, std::function<int(ReceiptDialog&)> drive)
    {
        // Registered before the call, because the dialog opens and closes inside
        // TakeBookingReceipt. What drive returns is the dialog's result: a test gives a fixed
        // code, or d.result() to let the dialog's own buttons decide.
        ui.onModal(QStringLiteral("frm_teno_payment_bill"),
                   [&](QDialog& dialog) { return drive(static_cast<ReceiptDialog&>(dialog)); });
        return TakeBookingReceipt(kGuest, stayId);
    }

    // The names must match the dialog's object names and the type must fit too, as findChild
    // filters by both. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    template <typename T> static T* control(QWidget& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // click() does nothing on a disabled button, so a button wrongly disabled shows up as a
    // missing effect.
    static void click(QWidget& dialog, const char* name) { control<QPushButton>(dialog, name)->click(); }
    // Enters a line as the clerk does: mode, amount, then the button that moves the boxes into the
    // grid. The mode number serves as the combo index, so the combo's order must follow the
    // numbers.
    static void addLine(QWidget& dialog, const char* amount, int mode)
    {
        control<QComboBox>(dialog, "cmb_list_of_mode_pay")->setCurrentIndex(mode);
        control<QLineEdit>(dialog, "txtAmount")->setText(QString::fromLatin1(amount));
        click(dialog, "Command10");
    }
    static QTableWidget* grid(QWidget& dialog) { return control<QTableWidget>(dialog, "MSflx_toDOevents"); }
    // A cell that was never filled has no item, so null is read as empty text.
    static QString cellText(QWidget& dialog, int row, int column)
    {
        const QTableWidgetItem* item = grid(dialog)->item(row, column);
        return item ? item->text() : QString();
    }

    // Takes the place of message boxes and modal windows; it keeps the texts shown and gives the
    // scripted answers.
    ScriptedUi ui;
};

} // namespace

// A booking without an id yet (stay 0): lines are added, one is removed, and the rest come back
// numbered from 1.
TEST_P(ReceiptDialogTest, ANewBookingsLinesComeBackWithoutTheRemovedOne)
{
    const PendingReceipt receipt = take(0, [&](ReceiptDialog& d) {
        EXPECT_EQ(control<QLabel>(d, "lbl_pay_adj")->text(), QStringLiteral("Total Amount to Adjust : 0.00"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Receipt Voucher"));
        // An empty amount, or one of 0.00, is no line: it would move no money.
        for (const char* nothing : {"", "0.00"}) {
            // Empties the collected texts, so the comparison proves that this round gave exactly
            // one message.
            ui.clear();
            addLine(d, nothing, 0);
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Amount should not be blank or zero")});
            // An empty grid has one blank row, so 1 means that no line was added.
            EXPECT_EQ(grid(d)->rowCount(), 1);
        }
        addLine(d, "250.5", 1);
        addLine(d, "99", 0);
        EXPECT_EQ(cellText(d, 0, VoucherLineEditor::AmountColumn), QStringLiteral("250.50"));
        // Emitted by hand in place of a mouse click; it picks the second line, 99, for the delete
        // button. The total falls from 349.50 to 250.50.
        Q_EMIT grid(d)->cellClicked(1, 0);
        click(d, "cmd_del6");
        EXPECT_EQ(control<QLineEdit>(d, "txt_ttl_amt")->text(), QStringLiteral("250.50"));
        // A G/L line needs its account.
        addLine(d, "10", kGeneralLedgerMode);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Select G/L Account"));
        // Rows are no count of live lines: three stand here while the hand-back below has one.
        // Check lineCount, not the grid, for what is saved.
        EXPECT_EQ(grid(d)->rowCount(), 3);
        click(d, "cmdAdd");
        return int(QDialog::Accepted);
    });
    // Fatal, as lines[0] below may be read only if there is a line.
    ASSERT_EQ(receipt.lineCount, 1);
    EXPECT_EQ(receipt.kind, VoucherKind::Received);
    EXPECT_EQ(receipt.guestNum, QString::number(kGuest));
    EXPECT_EQ(receipt.lines[0].serialNo, 1);
    EXPECT_EQ(receipt.lines[0].payMode, QStringLiteral("Cheque"));
    EXPECT_EQ(receipt.total.toString00(), QStringLiteral("250.50"));
    EXPECT_EQ(gReceiptLineCount, -1); // the hand-over values are emptied again

    // Closed with "&Exit": nothing handed back.
    const PendingReceipt closed = take(0, [&](ReceiptDialog& d) {
        addLine(d, "5", 0);
        click(d, "cmdExit");
        // Passes on the result that "&Exit" itself set; a fixed code here would hide it.
        return d.result();
    });
    // The line typed before leaving is dropped. With -1 the booking's save leaves the stay's
    // receipt alone, whereas 0 would void it.
    EXPECT_EQ(closed.lineCount, -1);
    EXPECT_EQ(closed.kind, VoucherKind::Received);
}

// Tries the delete against its guards in turn, the missing right and then the bill, and at last
// lets it through.
TEST_P(ReceiptDialogTest, ASavedStaysAdvanceIsShownAndItsDeleteIsGuarded)
{
    saveAdvance();
    take(kStay, [&](ReceiptDialog& d) {
        // The control names do not tell their content: txtKOTNo shows the receipt number and
        // txtPrice the description.
        EXPECT_EQ(control<QLineEdit>(d, "txtKOTNo")->text(), QStringLiteral("1"));
        EXPECT_EQ(control<QLineEdit>(d, "txtPrice")->text(), QStringLiteral("deposit"));
        EXPECT_EQ(control<QLineEdit>(d, "txtRoomNumber")->text(), QStringLiteral("101"));
        EXPECT_EQ(cellText(d, 0, VoucherLineEditor::SerialColumn), QStringLiteral("1"));
        EXPECT_EQ(cellText(d, 1, VoucherLineEditor::InstrumentColumn), QStringLiteral("77"));

        gUserLevel = QStringLiteral("clerk"); // rights by rows: the voucher window's row denies deleting
        db().exec(
            QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                           "per_view, per_del, per_print) VALUES (1, 1, 'frm_teno_payment', 1, 1, 1, 0, 1)"));
        // No answer is set, as the missing right is refused before the confirmation is asked.
        click(d, "cmdDelete");
        EXPECT_EQ(ui.lastText(), QStringLiteral("User don't have permission of deleting records"));
        gUserLevel = QStringLiteral("admin");
        // A bill number on the stay blocks the delete for an admin too, even after Yes.
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = 9"));
        ui.answerNext(UiService::Answer::Yes);
        click(d, "cmdDelete");
        EXPECT_EQ(ui.lastText(), QStringLiteral("Cannot delete Entry, Bill Created"));
        // The refusal must leave the advance live, not just show a message.
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT COUNT(*) FROM receipt_payment WHERE activate_delete = 0"))
                .toInt(),
            1);

        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = NULL"));
        ui.answerNext(UiService::Answer::Yes);
        click(d, "cmdDelete");
        // Back to the blank row: the dialog has let go of the voided voucher, so the next delete
        // finds nothing to act on.
        EXPECT_EQ(grid(d)->rowCount(), 1);
        click(d, "cmdDelete");
        EXPECT_EQ(ui.lastText(), QStringLiteral("Please select a record to delete"));
        // Rejecting the dialog does not bring the advance back: the delete wrote to the database
        // at once, as the counts below show.
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM receipt_payment WHERE activate_delete = 1")).toInt(),
        1);
    // The receipt row stays and is marked, while its ledger voucher is deleted outright.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM gledger_details")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER")).toInt(), 0);
}

// The booking's save writes over the advance only as the dialog found it: the dialog hands that back,
// and after voiding the advance itself, the voided advance, which the save then brings back.
TEST_P(ReceiptDialogTest, TheDialogHandsBackTheAdvanceAsItFoundIt)
{
    saveAdvance();
    const BookingReceiptBasis shown = LoadBookingReceiptBasis(db(), kStay);
    // Without this, two empty bases would compare equal below and prove nothing.
    ASSERT_GT(shown.voucherId, 0);
    // Adds a line and confirms but does not save, so the advance in the database is the same when
    // the dialog opens again below.
    const PendingReceipt more = take(kStay, [&](ReceiptDialog& d) {
        addLine(d, "200", 0);
        click(d, "cmdAdd");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(more.basis, shown);

    // Deletes the advance and enters new money in one visit. The basis must then be the voided
    // voucher, not the one shown on opening.
    const PendingReceipt afresh = take(kStay, [&](ReceiptDialog& d) {
        ui.answerNext(UiService::Answer::Yes);
        click(d, "cmdDelete");
        addLine(d, "300", 0);
        click(d, "cmdAdd");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(afresh.basis.voided);
    EXPECT_EQ(afresh.basis.voucherId, shown.voucherId);
    saveBooking(afresh);
    // The total is 300, neither 1500 nor 1800: the voided voucher is live again with the new line
    // alone.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT total_amt FROM receipt_payment WHERE activate_delete = 0"))
                  .toString()
                  .toDouble(),
              300);
}

// Add must keep the dialog open, and the hand-over at -1, until the amount question is settled and
// the date is allowed.
TEST_P(ReceiptDialogTest, AddKeepsTheDialogOpenForMoreMoneyOrOutsideTheDayWindow)
{
    // The day limits are read from the row below for a clerk.
    gUserLevel = QStringLiteral("clerk");
    // Back-dated receipts up to two days.
    db().exec(QStringLiteral("INSERT INTO login_perm_Hotel_extra (log_id, AllowADVmod_day, ADVmod_all_days, "
                             "ADVmod_dayprev, ADVno_of_daysL, ADVmod_daylater, ADVno_of_days) "
                             "VALUES (1, 1, 0, 1, 2, 0, 0)"));
    const QDate today = Clock::now().date();
    // A bill's receipts: an amount is due.
    gVoucherKind = VoucherKind::Received;
    // Set before the dialog is built, since its label shows the amount due from the start.
    gReceiptAmountDue = Money::fromString(QStringLiteral("100"));
    ReceiptDialog d;
    {
        EXPECT_EQ(control<QLabel>(d, "lbl_pay_adj")->text(),
                  QStringLiteral("Total Amount to Adjust : 100.00"));
        addLine(d, "60", 0);
        // 100 due less the 60 just added.
        EXPECT_EQ(control<QLabel>(d, "Lbl_bal_adj")->text(), QStringLiteral("Balance To Adjust : 40.00"));
        // Yes means going back to enter more, so Add ends without a hand-back.
        ui.answerNext(UiService::Answer::Yes); // enter more
        click(d, "cmdAdd");
        EXPECT_EQ(ui.lastText(),
                  QStringLiteral("Amount Recd is less than balance Amt, Do you want to enter more amount"));
        EXPECT_EQ(gReceiptLineCount, -1);

        // 60 + 40 meets the due exactly, so Add asks nothing more and the date alone decides.
        addLine(d, "40", 0);
        // Three days back is one beyond the limit of two; the second try at two days back shows
        // that the limit itself is allowed.
        control<QDateEdit>(d, "DTPKOTDate")->setDate(today.addDays(-3));
        click(d, "cmdAdd");
        EXPECT_EQ(ui.lastText(), QStringLiteral("Cannot create/modify Entry"));
        EXPECT_EQ(gReceiptLineCount, -1);
        control<QDateEdit>(d, "DTPKOTDate")->setDate(today.addDays(-2));
        click(d, "cmdAdd");
    }
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The refused tries lost nothing: both lines are handed back together.
    EXPECT_EQ(gReceiptLineCount, 2);
    EXPECT_EQ(gReceiptDate, today.addDays(-2));
}

// Opened from the bill of a stay whose booking took an advance, the dialog starts empty: the bill
// deducts the advance already. Its Search cannot open the advance, nor its Delete void it; a bill that
// has its own final of the day starts from that one, which Search opens again, while one taken on an
// earlier day it neither starts from nor reaches. More than the due is asked about.
TEST_P(ReceiptDialogTest, ABillsDialogReachesNoVoucherButTheBillsOwnFinal)
{
    saveAdvance();
    const qint64 advance =
        db().scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment")).toLongLong();
    // Compared after the first visit, to show that the ledger was not touched either.
    const qint64 ledgerLines = db().scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER")).toLongLong();
    // The search handler below holds this by reference, so a later change makes the next search
    // pick another voucher.
    qint64 picked = advance;
    // Stands in for the search window: it picks a voucher and confirms, which leaves it to the
    // dialog to accept or refuse the pick.
    ui.onModal(QStringLiteral("frm_teno_PayRecptSearch"), [&](QDialog&) {
        gPickedVoucherId = picked;
        return int(QDialog::Accepted);
    });
    const QDate taken(2025, 3, 16);
    // Opens the dialog as a bill does. The globals are set before it is built and cleared after
    // the drive, so one visit does not leak into the next. The default day repeats the date in
    // full, because a default argument cannot name the local variable taken.
    const auto fromBill = [&](qint64 billId, const std::function<void(ReceiptDialog&)>& drive,
                              const QDate& day = QDate(2025, 3, 16)) {
        gVoucherKind = VoucherKind::Received;
        gVoucherBillId = billId;
        gReceiptBillDay = day;
        gVoucherStayId = kStay;
        gReceiptStayId = kStay;
        gReceiptForBill = true;
        gReceiptAmountDue = Money::fromString(QStringLiteral("5000"));
        ReceiptDialog d;
        drive(d);
        clearReceiptHandOver();
    };

    // Bill 0 is one without a final receipt of its own, so the dialog must start blank though the
    // stay has an advance.
    fromBill(0, [&](ReceiptDialog& d) {
        EXPECT_TRUE(control<QLineEdit>(d, "txtKOTNo")->text().isEmpty());
        EXPECT_EQ(grid(d)->rowCount(), 1);
        EXPECT_EQ(control<QLineEdit>(d, "txtRoomNumber")->text(), QStringLiteral("101"));
        click(d, "cmdSearch");
        EXPECT_EQ(ui.lastText(),
                  QStringLiteral("Only this bill's own receipt can be changed from the bill."));
        EXPECT_EQ(grid(d)->rowCount(), 1);
        // The refused search must not leave the advance selected, or this delete would void it.
        click(d, "cmdDelete");
        EXPECT_EQ(ui.lastText(), QStringLiteral("Please select a record to delete"));

        addLine(d, "5200", 0);
        // Yes again means back to the boxes; No further down takes 5200 although 5000 is due.
        ui.answerNext(UiService::Answer::Yes); // change the amount
        click(d, "cmdAdd");
        EXPECT_EQ(ui.lastText(),
                  QStringLiteral("Amount Recd 5200.00 is more than balance Amt 5000.00, Do you "
                                 "want to change the amount"));
        EXPECT_EQ(gReceiptLineCount, -1);
        ui.answerNext(UiService::Answer::No); // take it as it is
        click(d, "cmdAdd");
        EXPECT_EQ(gReceiptLineCount, 1);
        EXPECT_EQ(gReceiptTotal.toString00(), QStringLiteral("5200.00"));
    });
    // Checks the row itself, as the message alone would not prove that the advance survived.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT activate_delete FROM receipt_payment WHERE recpt_pay_id = ?"),
                    {advance})
            .toInt(),
        0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER")).toLongLong(), ledgerLines);

    // Bill 9's own final receipt of 5000, taken on the 16th.
    db().exec(QStringLiteral(
                  "INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, total_amt, "
                  "ADVFinal, Agnsupp, hotelBill_ID, reservation_ID, activate_delete, row_version, Rdate) "
                  "VALUES (50, 4, ?, 5000, 1, 0, 9, ?, 0, 1, ?)"),
              {QString(VoucherKind::Received), kStay, QDateTime(taken, QTime(10, 0))});
    // The voucher and its one line are written directly, so its number 4, bill and day can be
    // chosen without a posting.
    db().exec(QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, amount_p, mode_of_pay, "
                             "mode_of_pay_int) VALUES (50, 1, 5000, 'Cash', 0)"));
    fromBill(9, [&](ReceiptDialog& d) {
        EXPECT_EQ(control<QLineEdit>(d, "txtKOTNo")->text(), QStringLiteral("4"));
        // One line and the blank row.
        EXPECT_EQ(grid(d)->rowCount(), 2);
        click(d, "cmdSearch"); // the advance again: refused, the final stays on show
        EXPECT_EQ(control<QLineEdit>(d, "txtKOTNo")->text(), QStringLiteral("4"));
        // Clears the voucher from the dialog, so its return can only come from the search that
        // follows.
        click(d, "cmdRefresh");
        EXPECT_TRUE(control<QLineEdit>(d, "txtKOTNo")->text().isEmpty());
        // Now the search picks the bill's own final, which is let through where the advance was
        // refused.
        picked = 50;
        click(d, "cmdSearch");
        EXPECT_EQ(control<QLineEdit>(d, "txtKOTNo")->text(), QStringLiteral("4"));
    });
    // On a later day it stands as taken: the dialog starts empty, for a voucher of that day, and
    // reaches it no more.
    fromBill(
        9,
        [&](ReceiptDialog& d) {
            EXPECT_TRUE(control<QLineEdit>(d, "txtKOTNo")->text().isEmpty());
            EXPECT_EQ(grid(d)->rowCount(), 1);
            // The same message was shown before; clearing proves that it is given anew. The pick
            // is still voucher 50, so the day alone makes the difference.
            ui.clear();
            click(d, "cmdSearch");
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                                      "Only this bill's own receipt can be changed from the bill.")});
            EXPECT_TRUE(control<QLineEdit>(d, "txtKOTNo")->text().isEmpty());
        },
        taken.addDays(1));
}

// Nothing typed is cut at saving: each box takes no more than the column it is saved to.
TEST_P(ReceiptDialogTest, BoxesTakeNoMoreThanTheirColumns)
{
    gVoucherKind = VoucherKind::Received;
    ReceiptDialog d;
    // Pairs of box and the length its column takes; a change of a column's width needs its pair
    // changed too.
    const std::pair<const char*, int> limits[] = {{"txtPrice", 255},     {"txtQuantity", 100},
                                                  {"txtTax", 255},       {"txt_instr_no", 50},
                                                  {"txt_iss_auth", 255}, {"txtGLAccount", 50}};
    for (const auto& [name, length] : limits) {
        SCOPED_TRACE(name);
        auto* box = control<QLineEdit>(d, name);
        // One character more than fits, put in as typing would: for txtPrice 256 go in and 255
        // must stay. Comparing for equality also catches a box that takes too little.
        box->insert(QString(length + 1, u'x'));
        EXPECT_EQ(box->text().size(), length);
    }
}

// Opened at 23:59, its date box left alone, the dialog's Add at 00:01 hands back money of the new day,
// taken that day; a day the clerk typed stays as typed.
TEST_P(ReceiptDialogTest, MoneyAddedAfterMidnightIsOfTheDayItIsAdded)
{
    // Read once before the loop, because each round moves the clock to the next day and the second
    // must start from the same day as the first.
    const QDate today = Clock::now().date();
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "left");
        Clock::freeze(QDateTime(today, QTime(23, 59)));
        const PendingReceipt receipt = take(0, [&](ReceiptDialog& d) {
            addLine(d, "500", 0);
            if (typed)
                control<QDateEdit>(d, "DTPKOTDate")->setDate(today.addDays(-1));
            // Midnight passes while the dialog is open, between adding the line and confirming.
            Clock::freeze(QDateTime(today.addDays(1), QTime(0, 1)));
            click(d, "cmdAdd");
            // The dialog's own result, so the round fails if Add did not accept.
            return d.result();
        });
        EXPECT_EQ(receipt.lineCount, 1);
        EXPECT_EQ(receipt.date, typed ? today.addDays(-1) : today.addDays(1));
        // The time goes with the day: a typed day keeps the 23:59 of opening, one left alone takes
        // the 00:01 of the Add.
        EXPECT_EQ(receipt.time, typed ? QTime(23, 59) : QTime(0, 1));
        // The day the money was taken is the new day in both rounds, whatever the receipt's date
        // says.
        EXPECT_EQ(receipt.takenOn, today.addDays(1));
    }
}

// The advance (cash 1000, a cheque of 500) changed three times on the next day: cash cut to 600 pays
// 400 back; cash raised to 1200 takes 200 in place of it, the day's payment voided; a second cheque of
// 300 beside it corrects that receipt in place. One voucher of each kind a day, each naming the
// booking in the ledger.
TEST_P(ReceiptDialogTest, ChangesOnOneLaterDayCorrectThatDaysVoucherOfEachKind)
{
    // The same number that saveBooking() passes, so the stay's row and the narration checked below
    // agree.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_NUMBER = 3"));
    saveAdvance();
    const QDate nextDay = Clock::now().date().addDays(1);
    Clock::freeze(QDateTime(nextDay, QTime(11, 0)));
    // Takes the full set of lines the advance should have, not the difference; the save works out
    // what to receive or pay back. The basis is read afresh each time, as for a dialog opened just
    // before.
    const auto changeTo = [&](const std::vector<ReceiptLine>& lines) {
        PendingReceipt receipt{.lines = lines,
                               .lineCount = int(lines.size()),
                               .kind = VoucherKind::Received,
                               .guestNum = QString::number(kGuest),
                               .basis = LoadBookingReceiptBasis(db(), kStay),
                               .takenOn = nextDay};
        // Summed from the lines, so total and lines cannot drift apart.
        for (const ReceiptLine& line : lines)
            receipt.total += line.amount;
        saveBooking(receipt);
    };
    // Cash carries neither a cheque number nor a bank.
    const auto line = [](int serial, const char* amount, int mode, const char* cheque = "") {
        return ReceiptLine{serial,
                           Money::fromString(QString::fromLatin1(amount)),
                           {},
                           mode == 0 ? QStringLiteral("Cash") : QStringLiteral("Cheque"),
                           mode,
                           QString::fromLatin1(cheque),
                           mode == 0 ? QString() : QStringLiteral("Bank")};
    };
    // Lists the vouchers not voided, with kind, total and day, by id. A replaced voucher shows as
    // a new id, a corrected one keeps its own.
    const auto live = [&] {
        QStringList out;
        for (const Row& r :
             db().select(QStringLiteral("SELECT recpt_pay_id, recpt_pay_char, total_amt, Rdate FROM "
                                        "receipt_payment WHERE activate_delete = 0 ORDER BY "
                                        "recpt_pay_id")))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.integer(QStringLiteral("recpt_pay_id")))
                       .arg(r.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut)
                                ? QStringLiteral("payment")
                                : QStringLiteral("receipt"))
                       .arg(r.money(QStringLiteral("total_amt")).toString00())
                       .arg(r.date(QStringLiteral("Rdate")) == nextDay ? QStringLiteral("next day")
                                                                       : QStringLiteral("first day"));
        return out;
    };
    // 600 + 500 is 1100 against the 1500 taken, so 400 is paid out. The first day's receipt stays
    // as it was.
    changeTo({line(1, "600", 0), line(2, "500", 1, "77")});
    EXPECT_EQ(live(), (QStringList{QStringLiteral("1 receipt 1500.00 first day"),
                                   QStringLiteral("2 payment 400.00 next day")}));
    // 1700 wanted against 1500 is 200 to receive. Payment 2 is voided and receipt 3 takes its
    // place, rather than 600 being received beside it.
    changeTo({line(1, "1200", 0), line(2, "500", 1, "77")});
    EXPECT_EQ(live(), (QStringList{QStringLiteral("1 receipt 1500.00 first day"),
                                   QStringLiteral("3 receipt 200.00 next day")}));
    // 2000 against 1500 is 500; the day has a receipt already, so number 3 grows from 200 to 500
    // and no fourth voucher appears.
    changeTo({line(1, "1200", 0), line(2, "500", 1, "77"), line(3, "300", 1, "88")});
    EXPECT_EQ(live(), (QStringList{QStringLiteral("1 receipt 1500.00 first day"),
                                   QStringLiteral("3 receipt 500.00 next day")}));
    QStringList lines;
    for (const Row& r :
         db().select(QStringLiteral("SELECT amount_p, instrumentno FROM receipt_payment_details "
                                    "WHERE recpt_pay_id = 3 ORDER BY sno")))
        lines << r.money(QStringLiteral("amount_p")).toString00() + QLatin1Char(' ') +
                     r.text(QStringLiteral("instrumentno"));
    // The receipt holds the changes alone: 200 more cash and the new cheque 88. Cheque 77 did not
    // change, so it is not repeated. The cash text ends in a space, as it has no number.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("200.00 "), QStringLiteral("300.00 88")}));
    // The change's ledger voucher is found by PAYREC and the receipt's own id 3, where an
    // advance's is found by the stay. The credit side alone is read, as it carries the narration
    // with the booking's number.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT l.narration FROM GLEDGER l JOIN gledger_details h ON h.VCSNO = "
                                   "l.vcsno WHERE h.billdet1 = 'PAYREC' AND h.billdet2 = '3' AND l.cd = 'C'"))
            .toString(),
        QStringLiteral("By Guest, Reservation Entry no:3, change of its advance"));
    // The voided payment keeps no ledger voucher.
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM gledger_details WHERE billdet2 = '2'")).toInt(), 0);
}

FO_DB_TEST_SUITE(ReceiptDialogTest);
