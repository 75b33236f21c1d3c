/*
 * Drives the cashier's voucher windows and receipt dialog through their controls and then checks
 * the stored rows. The fixture seeds a login, a room, a guest with a stay and a vendor, and
 * scripts the two search dialogs so that a pick leaves its result in the global pick variables.
 * Tests open a window for a party kind, choose the party, add lines, save, and read the tables
 * back with SQL. Voucher kind and voucher id reach a new window through globals, so they are set
 * just before it is built and reset straight after. The last test skips the windows and queries
 * the picker's list store directly.
 */
#include "cashier/cashier.h"
#include "cashier/receiptdialog.h"
#include "cashier/receipthandover.h"
#include "cashier/voucherlineeditor.h"
#include "cashier/voucherlists.h"
#include "cashier/voucherwindow.h"

#include "codes/codes.h"
#include "codes/handoffs.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "shell/commandhandover.h"
#include "shell/shellschema.h"
#include "shell/windowcatalogue.h"
#include "stays/stays.h"
#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The count queries below spell these ids out as 5, 6 and 8 inside their SQL text, so a change
// here has to be made there too.
constexpr qint64 kStay = 5;
constexpr qint64 kGuest = 6;
constexpr qint64 kVendor = 8;

class VoucherWindowTest : public DbTest
{
protected:
    void registerTables() override
    {
        registerShellSchema();
        registerGuestsSchema();
        registerMastersSchema();
        registerCodesSchema();
        registerStaysSchema();
        registerCashierSchema();
        registerCodesWindows();
        registerCashierWindows();
        // The stay picker stands in here: the test answers it.
        if (!WindowCatalogue::instance().find(QStringLiteral("frm_teno_ReservationSearchInADV")))
            WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_ReservationSearchInADV"),
                                             .caption = QStringLiteral("Reservation Search"),
                                             .mode = WindowOpenMode::Modal,
                                             .create = [](const WindowArgs&) {
                                                 // Made without a parent and handed over as a raw
                                                 // pointer, so whoever calls create has to see to its
                                                 // deletion.
                                                 auto* d = new QDialog;
                                                 d->setObjectName(
                                                     QStringLiteral("frm_teno_ReservationSearchInADV"));
                                                 return d;
                                             }});
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the inserts below would still run, with no usable database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The session globals stand for a clerk already logged in; the id matches the login row
        // inserted next.
        gLoginId = 1;
        gUserLevel = QStringLiteral("admin");
        db().exec(
            QStringLiteral("INSERT INTO login (log_id, loginID, level, POSSunddet_id) VALUES (1, 'desk', "
                           "'admin', 1)"));
        // The time is fixed at ten in the morning, but the day is the real one, which keeps it in
        // step with the tests that count from QDate::currentDate().
        Clock::freeze(QDateTime(QDate::currentDate(), QTime(10, 0, 0)));
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (1, '101')"));
        db().exec(
            QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME, G_LNAME) VALUES (?, 'Asha', 'Rao')"),
            {kGuest});
        db().exec(QStringLiteral(
                      "INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, room_number_ID, GUEST_NUM, "
                      "reservation_PI_frstname, reservation_PI_lastname) VALUES (?, 1, ?, 'Asha', 'Rao')"),
                  {kStay, kGuest});
        db().exec(QStringLiteral("INSERT INTO Vendor (V_Id, V_code, V_Name) VALUES (?, 'V1', 'Dairy')"),
                  {kVendor});
        // Answers the stay search the way a clerk's pick would: the result travels in the globals,
        // and the return value only says that the dialog was accepted.
        ui.onModal(QStringLiteral("frm_teno_ReservationSearchInADV"), [](QDialog&) {
            gAdvGuestRoom = QStringLiteral("101");
            gAdvGuestName = QStringLiteral("Asha  Rao");
            gAdvGuestStayId = kStay;
            gAdvGuestId = QString::number(kGuest);
            return int(QDialog::Accepted);
        });
        ui.onModal(QStringLiteral("frm_teno_VendorSearch"), [](QDialog&) {
            gPickedVendorId = QString::number(kVendor);
            gPickedVendorCode = QStringLiteral("V1");
            gPickedVendorName = QStringLiteral("Dairy");
            return int(QDialog::Accepted);
        });
    }

    // The kind is blank again before the window is returned, so the window must take it while
    // being constructed. Resetting it also keeps one test's kind from leaking into the next
    // window.
    std::unique_ptr<VoucherWindow> open(const VoucherWindowKind& kind,
                                        QChar voucherKind = VoucherKind::Received)
    {
        gVoucherKind = voucherKind;
        auto window = std::make_unique<VoucherWindow>(kind);
        gVoucherKind = QChar();
        return window;
    }

    // Finds a child at any depth by object name and type. The check is not fatal: a wrong name or
    // type is recorded as a failure and null comes back, so names passed here must match the form.
    template <typename T> static T* control(QWidget& w, const char* name)
    {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void click(QWidget& w, const char* name) { control<QPushButton>(w, name)->click(); }
    // The mode is used directly as the combo box index, so the list must stay in the order of the
    // PayModeCode values. An omitted instrument number clears what an earlier line left in the
    // box.
    static void addLine(QWidget& w, const char* amount, PayModeCode mode, const char* instrument = "")
    {
        control<QComboBox>(w, "cmb_list_of_mode_pay")->setCurrentIndex(int(mode));
        control<QLineEdit>(w, "txtAmount")->setText(QString::fromLatin1(amount));
        control<QLineEdit>(w, "txt_instr_no")->setText(QString::fromLatin1(instrument));
        click(w, "Command10");
    }
    static QString text(QWidget& w, const char* name) { return control<QLineEdit>(w, name)->text(); }
    // A cell without an item reads as an empty string, so a wrong row shows up as a failed
    // comparison and not as a crash.
    static QString cell(QWidget& w, int row, int column)
    {
        const QTableWidgetItem* item = control<QTableWidget>(w, "MSflx_toDOevents")->item(row, column);
        return item ? item->text() : QString();
    }
    // Saves, answering No to the print question.
    void save(QWidget& w)
    {
        // The answer has to be queued before the click, because the print question is asked while
        // the click is still being handled.
        ui.answerNext(UiService::Answer::No);
        click(w, "cmdAdd");
    }
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }

    ScriptedUi ui;
};

} // namespace

TEST_P(VoucherWindowTest, AGuestReceiptIsTakenSavedAndLoadedAgain)
{
    auto w = open(guestVoucherWindow());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Receipt Voucher"));
    EXPECT_TRUE(control<QCheckBox>(*w, "Chk_prtprv")->isChecked());
    // With no guest chosen the save stops at its first message, so no print answer is queued here.
    click(*w, "cmdAdd");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Select Guest"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment"), 0);

    click(*w, "cmdCustomer");
    EXPECT_EQ(text(*w, "txtRoomNumber"), QStringLiteral("101"));
    // The three lines come to 1000 + 40 + 500 = 1540; taking out the 40 leaves the 1500.00
    // expected below.
    addLine(*w, "1000", PayModeCode::Cash);
    addLine(*w, "40", PayModeCode::Cash);
    addLine(*w, "500", PayModeCode::Cheque, "000123");
    // The second line is removed: neither counted nor saved.
    Q_EMIT control<QTableWidget>(*w, "MSflx_toDOevents")->cellClicked(1, 0);
    click(*w, "cmd_del6");
    EXPECT_EQ(text(*w, "txt_ttl_amt"), QStringLiteral("1500.00"));
    control<QLineEdit>(*w, "txtPrice")->setText(QStringLiteral("deposit"));
    save(*w);
    EXPECT_EQ(text(*w, "txt_ttl_amt"), QString()); // cleared for the next voucher

    EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment WHERE total_amt = 1500 AND GUEST_NUM = 6 AND "
                    "reservation_ID = 5 AND Description = 'deposit' AND hotelBill_ID IS NULL"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment_details"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLEDGER"), 3);

    // Opened by id, the lines read 1, 2 again and the window is on that voucher.
    gOpenVoucherId = 1;
    auto again = open(guestVoucherWindow());
    // The id is a global that a later window would read as well, so it is put back as soon as this
    // window has been built.
    gOpenVoucherId = -1;
    EXPECT_EQ(text(*again, "txtKOTNo"), QStringLiteral("1"));
    EXPECT_EQ(control<QLabel>(*again, "lblCustCaption")->text(), QStringLiteral("Asha  Rao"));
    // The cheque was typed third. With the second line gone it returns at row index 1 under serial
    // 2, and its number keeps the leading zeros because it is handled as text.
    EXPECT_EQ(cell(*again, 1, VoucherLineEditor::SerialColumn), QStringLiteral("2"));
    EXPECT_EQ(cell(*again, 1, VoucherLineEditor::InstrumentColumn), QStringLiteral("000123"));
    EXPECT_EQ(text(*again, "txt_ttl_amt"), QStringLiteral("1500.00"));
}

// Two lines typed as 500,000,000,000,000 each: the amount box takes no more than 99,999,999,999.99,
// each key past it said; the second line, which would take the voucher's total past the range, is
// refused naming the total, its entry kept, and the voucher saves with the line that fits.
TEST_P(VoucherWindowTest, TypedAmountsPastTheRangeAreRefusedAndTheVoucherSavesWhatFits)
{
    auto w = open(guestVoucherWindow());
    // Key and mouse events are sent to real widgets here, and setFocus takes effect only in an
    // active window, so the test waits for activation before typing.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    click(*w, "cmdCustomer");
    auto* amount = control<QLineEdit>(*w, "txtAmount");
    for (int i = 0; i < 2; ++i) {
        // Empties the message list so that the comparison below sees this round's messages alone.
        ui.clear();
        amount->setFocus();
        QTest::keyClicks(amount, QStringLiteral("500000000000000"));
        // The first 11 digits make 50,000,000,000, which fits. A twelfth would make
        // 500,000,000,000, so the remaining four zeros are dropped.
        EXPECT_EQ(amount->text(), QStringLiteral("50000000000"));
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Amount: the amount is out of range")});
        QTest::mouseClick(control<QPushButton>(*w, "Command10"), Qt::LeftButton);
    }
    // The second line would bring the total to 50,000,000,000 + 50,000,000,000 = 100,000,000,000,
    // just over the limit, although each amount fits by itself.
    EXPECT_EQ(ui.lastText(), QStringLiteral("Total Amount: the amount is out of range"));
    EXPECT_EQ(text(*w, "txt_ttl_amt"), QStringLiteral("50000000000.00"));
    EXPECT_EQ(amount->text(), QStringLiteral("50000000000"));
    save(*w);
    // A double holds 5e10 exactly, so plain equality is enough.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT total_amt FROM receipt_payment")).toString().toDouble(),
              5e10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment_details"), 1);
}

TEST_P(VoucherWindowTest, AVendorPaymentKeepsTheVendorAndNoStay)
{
    auto w = open(vendorVoucherWindow(), VoucherKind::PaidOut);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Payment Voucher"));
    // The window is never shown, so isVisible() would be false for every child; isVisibleTo()
    // tells whether the box would appear once the window did.
    EXPECT_FALSE(control<QCheckBox>(*w, "Chkheadfinal")->isVisibleTo(w.get()));
    click(*w, "cmdCustomer");
    EXPECT_EQ(control<QLabel>(*w, "lblCustCaption")->text(), QStringLiteral("Dairy"));
    addLine(*w, "75", PayModeCode::Cash);
    save(*w);
    EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment WHERE V_Id = 8 AND GUEST_NUM IS NULL AND "
                    "reservation_ID IS NULL"),
              1);
    // The scalar is the first row's value, so this is the narration of the ledger entry with the
    // lowest GLID.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT narration FROM GLEDGER ORDER BY GLID")).toString(),
              QStringLiteral("By Vendor, Hotel entry No:1"));
}

TEST_P(VoucherWindowTest, EachWindowRefusesAChangeMadeElsewhereAndKeepsItsEntries)
{
    for (const VoucherWindowKind* kind : {&guestVoucherWindow(), &vendorVoucherWindow()}) {
        SCOPED_TRACE(kind->name.toStdString());
        auto w = open(*kind);
        click(*w, "cmdCustomer");
        addLine(*w, "10", PayModeCode::Cash);
        save(*w);
        // The second round adds another voucher to the same table, so the newest id is the one
        // just saved.
        const qint64 id =
            db().scalar(QStringLiteral("SELECT MAX(recpt_pay_id) FROM receipt_payment")).toLongLong();
        w->load(id);
        // The window now holds 10 + 5 = 15 while the table still says 10. The refused save must
        // leave both figures as they are.
        addLine(*w, "5", PayModeCode::Cash);
        {
            // A separate connection plays the other user: it moves the modification date and the
            // row version on after this window has loaded the voucher.
            auto other = openSecondConnection();
            other->exec(
                QStringLiteral("UPDATE receipt_payment SET date_of_mod = ?, row_version = row_version + 1 "
                               "WHERE recpt_pay_id = ?"),
                {QDateTime(QDate(2030, 1, 1), QTime(1, 0)), id});
        }
        save(*w);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Cant Modify Record, Someone has changes record"));
        EXPECT_EQ(text(*w, "txt_ttl_amt"), QStringLiteral("15.00"));
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT total_amt FROM receipt_payment WHERE recpt_pay_id = ?"), {id})
                .toDouble(),
            10.0);

        // Billed: neither saved nor deleted.
        db().exec(
            QStringLiteral(
                "UPDATE receipt_payment SET hotelbillno = 4, date_of_mod = NULL WHERE recpt_pay_id = ?"),
            {id});
        // Loading again picks up the current row, so the refusals that follow come from the bill
        // number and not from the change made elsewhere.
        w->load(id);
        ui.answerNext(UiService::Answer::Yes);
        click(*w, "cmdDelete");
        EXPECT_EQ(ui.lastText(), QStringLiteral("Cannot delete Entry, Bill Created"));
        save(*w);
        EXPECT_EQ(ui.lastText(), QStringLiteral("Cannot modify Entry, Bill Created"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment WHERE activate_delete = 1"), 0);
    }
}

// A line of nothing moves no money: in each voucher window and in the receipt dialog a blank or 0.00
// amount added by the clerk's Alt+H is refused, the cursor back in the amount and no line in the grid;
// a voucher window whose lines are all removed stores no voucher.
TEST_P(VoucherWindowTest, ALineOfNothingIsRefusedAndNoVoucherOfNothingIsStored)
{
    struct Family
    {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        // True for the windows that need a party picked first and are saved at the end; the
        // receipt dialog goes through the line checks alone.
        bool saves;
    };
    const Family families[] = {
        {"guest receipt", [&] { return std::unique_ptr<QWidget>(open(guestVoucherWindow())); }, true},
        {"vendor payment",
         [&] { return std::unique_ptr<QWidget>(open(vendorVoucherWindow(), VoucherKind::PaidOut)); }, true},
        {"receipt dialog",
         [] {
             // The dialog is not built through open(), so the kind is set and cleared around its
             // constructor by hand.
             gVoucherKind = VoucherKind::Received;
             auto dialog = std::make_unique<ReceiptDialog>();
             gVoucherKind = QChar();
             return std::unique_ptr<QWidget>(std::move(dialog));
         },
         false},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        const std::unique_ptr<QWidget> w = f.open();
        Clerk clerk(*w);
        if (f.saves)
            clerk.click("cmdCustomer");
        auto& grid = clerk.get<QTableWidget>("MSflx_toDOevents");
        for (const char* nothing : {"0", "", "0.00"}) {
            SCOPED_TRACE(nothing);
            ui.clear();
            clerk.fill("txtAmount", QString::fromLatin1(nothing)).alt('h');
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Amount should not be blank or zero")});
            clerk.comeBack();
            EXPECT_EQ(clerk.focusedName(), QStringLiteral("txtAmount"));
            // The grid has one row more than it has lines: 1 means no line yet, and 2 follows once
            // the 25 is added.
            EXPECT_EQ(grid.rowCount(), 1);
        }
        clerk.fill("txtAmount", QStringLiteral("25")).alt('h');
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(text(*w, "txt_ttl_amt"), QStringLiteral("25.00"));
        // Changed to nothing, the line keeps its amount.
        clerk.clickCell(grid, 0);
        ui.clear();
        // With row 0 clicked, the same Alt+H changes that line instead of adding one.
        clerk.fill("txtAmount", QStringLiteral("0")).alt('h');
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Amount should not be blank or zero")});
        EXPECT_EQ(cell(*w, 0, VoucherLineEditor::AmountColumn), QStringLiteral("25.00"));
        if (!f.saves)
            continue;
        clerk.clickCell(grid, 0).alt('v');
        EXPECT_EQ(text(*w, "txt_ttl_amt"), QStringLiteral("0.00"));
        ui.clear();
        ui.answerNext(UiService::Answer::No); // no print
        clerk.alt('s');
        // The print question comes before the check for lines, which is why an answer is queued
        // even though nothing gets stored.
        EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Do you want to print this Voucher"),
                                           QStringLiteral("Please enter detail records")}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM GLEDGER"), 0);
    }
}

FO_DB_TEST_SUITE(VoucherWindowTest);

TEST_P(VoucherWindowTest, ThePickerListsLiveVouchersOfTheKindAndPartyInThePeriod)
{
    const QDate today = QDate::currentDate();
    db().exec(
        QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, GUEST_NUM) VALUES (7, ?)"),
        {kGuest}); // no room
    db().exec(
        QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, room_number_ID, GUEST_NUM, "
                       "activate_delete) VALUES (9, 1, ?, 1)"),
        {kGuest});
    struct Voucher
    {
        int id;
        int stay;
        int vendor;
        // Counted backwards from today, so -4 gives a voucher dated four days ahead. In stay and
        // vendor above, 0 is stored as null.
        int daysBack;
        QChar kind;
        int deleted;
    };
    // Each voucher differs in one respect: 1 lies on the first day of the period, 2 a day before
    // it, 3 is deleted, 4 has a stay without a room, 5 a deleted stay, 6 is a payment on the last
    // day, and 7 belongs to a vendor.
    for (const Voucher& v :
         {Voucher{1, kStay, 0, 4, VoucherKind::Received, 0},
          Voucher{2, kStay, 0, 5, VoucherKind::Received, 0},
          Voucher{3, kStay, 0, 0, VoucherKind::Received, 1}, Voucher{4, 7, 0, 0, VoucherKind::Received, 0},
          Voucher{5, 9, 0, 0, VoucherKind::Received, 0}, Voucher{6, kStay, 0, -4, VoucherKind::PaidOut, 0},
          Voucher{7, 0, kVendor, 0, VoucherKind::Received, 0}})
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, Rdate, "
                      "GUEST_NUM, reservation_ID, V_Id, activate_delete) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {v.id, v.id, QString(v.kind), today.addDays(-v.daysBack),
                   v.vendor ? SqlNull : SqlValue(kGuest), v.stay ? SqlValue(v.stay) : SqlNull,
                   v.vendor ? SqlValue(v.vendor) : SqlNull, v.deleted});
    auto keys = [](const std::vector<PickRow>& rows) {
        std::vector<qint64> out;
        for (const PickRow& r : rows)
            out.push_back(r.key);
        return out;
    };
    VoucherListStore store(db());
    const QDate from = today.addDays(-4);
    const QDate to = today.addDays(4);
    // Vouchers 1 and 6 sit on the two end days, so this query and the payment query below show
    // that both ends count as inside the period.
    EXPECT_EQ(keys(store.inPeriod(VoucherKind::Received, VoucherPartyKind::Guest, from, to)),
              std::vector<qint64>{1});
    EXPECT_EQ(keys(store.inPeriod(VoucherKind::Received, VoucherPartyKind::Guest, from.addDays(-1), to)),
              (std::vector<qint64>{2, 1}));
    EXPECT_EQ(keys(store.inPeriod(VoucherKind::PaidOut, VoucherPartyKind::Guest, from, to)),
              std::vector<qint64>{6});
    const auto vendors = store.inPeriod(VoucherKind::Received, VoucherPartyKind::Vendor, from, to);
    // Stops the test if the list differs, because front() on an empty vector is undefined.
    ASSERT_EQ(keys(vendors), std::vector<qint64>{7});
    EXPECT_EQ(vendors.front().cells.mid(0, 2), (QStringList{QStringLiteral("V1"), QStringLiteral("Dairy")}));
    // Voucher 2 is dated before the period, yet a search by number finds it, since no dates are
    // involved.
    EXPECT_EQ(keys(store.byNumber(VoucherKind::Received, VoucherPartyKind::Guest, 2)),
              std::vector<qint64>{2});
    // Opened with no kind, as from the window list: nothing, and no database error.
    EXPECT_TRUE(store.inPeriod(QChar(), VoucherPartyKind::Guest, from, to).empty());
    // Number 7 does exist for a vendor, so the missing kind alone is what empties this result.
    EXPECT_TRUE(store.byNumber(QChar(), VoucherPartyKind::Vendor, 7).empty());
}
