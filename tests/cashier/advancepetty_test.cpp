/*
 * Drives the advance and petty expense windows, and the stores beneath them, as a clerk would.
 * Dialogs and questions are answered through ScriptedUi, controls are found by object name, and
 * outcomes are read from the windows, the messages shown and the tables. An answer must be set up
 * before the click that calls for it. Stale saves are staged by changing a row over a second
 * connection, and amounts of nothing are tried by shortcut, mouse and keyboard.
 */
#include "cashier/advanceentrystore.h"
#include "cashier/advancewindow.h"
#include "cashier/cashier.h"
#include "cashier/cashierpicks.h"
#include "cashier/pettyexpensestore.h"
#include "cashier/pettyexpensewindow.h"
#include "cashier/receipthandover.h"

#include "codes/codes.h"
#include "codes/handoffs.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/lineamount.h"
#include "common/markedlinegrid.h"
#include "common/pickdialog.h"
#include "common/session.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "shell/shellschema.h"
#include "shell/windowcatalogue.h"
#include "stays/stays.h"
#include "support/clerk.h"
#include "support/dbtest.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr qint64 kStay = 5;
constexpr qint64 kGuest = 6;
constexpr qint64 kVendor = 8;
// The clock is frozen on this day, so the default search period comes out the same on every run:
// the 6th to the 14th, four days either side.
const QDate kToday(2024, 5, 10);

class AdvancePettyTest : public DbTest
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
        const QString stayPicker = QStringLiteral("frm_teno_ReservationSearchInADV");
        if (!WindowCatalogue::instance().find(stayPicker))
            WindowCatalogue::instance().add({.name = stayPicker,
                                             .mode = WindowOpenMode::Modal,
                                             .create = [stayPicker](const WindowArgs&) {
                                                 auto* d = new QDialog;
                                                 // The dialog carries the name under which
                                                 // stayPickerPicks registers its answer.
                                                 d->setObjectName(stayPicker);
                                                 return d;
                                             }});
    }

    void SetUp() override
    {
        DbTest::SetUp();
        // After a skip or failure in the base there may be no usable database for the inserts
        // below.
        if (IsSkipped() || HasFatalFailure())
            return;
        gLoginId = 1;
        gUserLevel = QStringLiteral("admin");
        db().exec(
            QStringLiteral("INSERT INTO login (log_id, loginID, level, POSSunddet_id) VALUES (1, 'desk', "
                           "'admin', 1)"));
        Clock::freeze(QDateTime(kToday, QTime(10, 0, 0)));
        db().exec(
            QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (1, '101')"));
        db().exec(
            QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME, G_LNAME) VALUES (?, 'Asha', 'Rao')"),
            {kGuest});
        db().exec(QStringLiteral(
                      "INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID, room_number_ID, GUEST_NUM, "
                      "reservation_PI_frstname, reservation_PI_lastname) VALUES (?, 1, ?, 'Asha', 'Rao')"),
                  {kStay, kGuest});
        db().exec(QStringLiteral(
                      "INSERT INTO Vendor (V_Id, V_code, V_Name, V_City) VALUES (?, 'V1', 'Dairy', 'Pune')"),
                  {kVendor});
        db().exec(
            QStringLiteral("INSERT INTO Expense_Head (Exp_id, Exp_Code, Head) VALUES (1, 'TEA', 'Tea'), "
                           "(2, 'FUEL', 'Fuel')"));
        // The vendor search hands its choice back through these globals, so the scripted answer
        // fills them before it accepts.
        ui.onModal(QStringLiteral("frm_teno_VendorSearch"), [](QDialog&) {
            gPickedVendorId = QString::number(kVendor);
            gPickedVendorCode = QStringLiteral("V1");
            gPickedVendorName = QStringLiteral("Dairy");
            return int(QDialog::Accepted);
        });
    }

    // The stay picker picks the stay, or is closed without a choice.
    void stayPickerPicks(bool picks)
    {
        ui.onModal(QStringLiteral("frm_teno_ReservationSearchInADV"), [picks](QDialog&) {
            if (!picks)
                return int(QDialog::Rejected);
            gAdvGuestRoom = QStringLiteral("101");
            gAdvGuestName = QStringLiteral("Asha  Rao");
            gAdvGuestStayId = kStay;
            gAdvGuestId = QString::number(kGuest);
            return int(QDialog::Accepted);
        });
    }

    // A real picker, answered by choosing the listed row with this key.
    void pickerChooses(const char* window, qint64 key)
    {
        ui.onModal(QString::fromLatin1(window), [key](QDialog& dialog) {
            // A cast to a reference throws if the window is not a PickDialog, so a wrong window
            // name cannot pass unnoticed.
            auto& picker = dynamic_cast<PickDialog&>(dialog);
            for (int row = 0; row < picker.grid()->rowCount(); ++row) {
                const int keyColumn = picker.grid()->columnCount() - 1;
                if (picker.grid()->item(row, keyColumn)->text() == QString::number(key)) {
                    picker.grid()->setCurrentCell(row, 1);
                    picker.selectRow();
                    return int(QDialog::Accepted);
                }
            }
            return int(QDialog::Rejected);
        });
    }

    // Finds a control by its object name and type; if there is none, the failure message gives the
    // name looked for.
    template <typename T> static T* control(QWidget& w, const char* name)
    {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void click(QWidget& w, const char* name) { control<QPushButton>(w, name)->click(); }
    static void type(QWidget& w, const char* name, const char* text)
    {
        control<QLineEdit>(w, name)->setText(QString::fromLatin1(text));
    }
    static QString text(QWidget& w, const char* name) { return control<QLineEdit>(w, name)->text(); }
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }
    // Plays another desk: over its own connection it moves the row's modification time to 2030,
    // past any time the tests freeze, and raises its version. The window's loaded copy is then out
    // of date. Table and key names are put into the text because SQL placeholders stand for values
    // only.
    void changeElsewhere(const char* table, const char* key, qint64 id)
    {
        auto other = openSecondConnection();
        other->exec(
            QStringLiteral("UPDATE %1 SET date_of_mod = ?, row_version = row_version + 1 WHERE %2 = ?")
                .arg(QString::fromLatin1(table), QString::fromLatin1(key)),
            {QDateTime(QDate(2030, 1, 1), QTime(1, 0)), id});
    }

    // Saved, or a line added, the clerk's way: by its Alt shortcut with the cursor still in the box
    // typed, by a click on the button, or by Enter on it reached with Tab.
    enum class Way
    {
        Alt,
        Click,
        Enter,
    };
    // The letter must be the Alt shortcut of the same button that is named, since Way::Alt uses
    // only the letter and the other two ways only the name.
    static void press(Clerk& clerk, const char* button, char letter, Way way)
    {
        switch (way) {
        case Way::Alt:
            clerk.alt(letter);
            break;
        case Way::Click:
            clerk.click(button);
            break;
        case Way::Enter:
            clerk.tabTo(button).enter();
            break;
        }
    }
    static constexpr Way kWays[] = {Way::Alt, Way::Click, Way::Enter};
    static constexpr const char* kNothing = "Amount should not be blank or zero";

    ScriptedUi ui;
};

} // namespace

TEST_P(AdvancePettyTest, AnAdvanceIsTakenFoundChangedAndDeleted)
{
    AdvanceWindow w;
    stayPickerPicks(true);
    click(w, "cmdCustomer");
    stayPickerPicks(false); // a cancelled pick empties the stay
    click(w, "cmdCustomer");
    EXPECT_EQ(text(w, "txtRoomNumber"), QString());
    // The first pick had filled the room, so this refusal shows that the cancelled one really
    // cleared it.
    click(w, "cmdAdd");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Room number should not be blank"));

    stayPickerPicks(true);
    click(w, "cmdCustomer");
    EXPECT_EQ(control<QLabel>(w, "lblCustCaption")->text(), QStringLiteral("Asha  Rao"));
    type(w, "txtAmount", "500");
    // The list position is what gets stored: index 1 is checked as mode_of_pay 1 below and reads
    // Cheque when the entry is loaded again.
    control<QComboBox>(w, "cmb_list_of_mode_pay")->setCurrentIndex(1);
    // The leading zeros must survive, so the number is kept as text.
    type(w, "txt_instr_no", "000123");
    click(w, "cmdAdd");
    EXPECT_EQ(text(w, "txtRoomNumber"), QString()); // a new entry follows the save
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM Advance_entry WHERE ADV_entry_id = 1 AND ADV_id = 1 AND Amount = 500 "
              "AND mode_of_pay = 1 AND instrument_no = '000123' AND GUEST_NUM = 6 AND reservation_ID = 5"),
        1);

    // Reads the entry back through the search, which shows that room, name and mode of payment are
    // restored from the stored row and not left over from typing.
    pickerChooses("frm_teno_ADVSearch", 1);
    click(w, "cmdSearch");
    EXPECT_EQ(text(w, "txtKOTNo"), QStringLiteral("1"));
    EXPECT_EQ(text(w, "txtRoomNumber"), QStringLiteral("101"));
    EXPECT_EQ(control<QLabel>(w, "lblCustCaption")->text(), QStringLiteral("Asha  Rao"));
    EXPECT_EQ(control<QComboBox>(w, "cmb_list_of_mode_pay")->currentText(), QStringLiteral("Cheque"));

    changeElsewhere("Advance_entry", "ADV_entry_id", 1);
    type(w, "txtAmount", "650");
    click(w, "cmdAdd");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Cant Modify Record, Someone has changes record"));
    // A refused save leaves what the clerk typed in the window.
    EXPECT_EQ(text(w, "txtAmount"), QStringLiteral("650"));
    // The one log row is from the first save; the refused one wrote none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry_log"), 1);

    // Loads the entry afresh, with the other desk's change in it, before deleting. The queued Yes
    // answers the question that the deletion asks.
    w.load(1);
    ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry WHERE activate_delete = 1"), 1);
    EXPECT_EQ(text(w, "txtKOTNo"), QString());
}

TEST_P(AdvancePettyTest, TheAdvancePickerListsItsPeriodAndFindsANumberDeletedOrNot)
{
    db().exec(
        QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (reservation_ID) VALUES (9)")); // no room
    struct Entry
    {
        int id;
        int stay;
        int day;
        int deleted;
    };
    // One entry for each reason to be listed or left out: 1 and 2 lie on the period's first and
    // last day, 3 and 4 one day outside it, 5 is deleted and 6 belongs to the stay without a room.
    // The time of 23:59:59 shows that the last day counts to its end.
    for (const Entry& e : {Entry{1, kStay, 6, 0}, Entry{2, kStay, 14, 0}, Entry{3, kStay, 15, 0},
                           Entry{4, kStay, 5, 0}, Entry{5, kStay, 10, 1}, Entry{6, 9, 10, 0}})
        db().exec(QStringLiteral("INSERT INTO Advance_entry (ADV_entry_id, ADV_id, ADVdate, ADVtime, Amount, "
                                 "reservation_ID, activate_delete) VALUES (?, ?, ?, ?, 10, ?, ?)"),
                  {e.id, e.id, QDate(2024, 5, e.day), QTime(23, 59, 59), e.stay, e.deleted});

    auto picker = makeAdvanceSearch();
    auto& pick = dynamic_cast<PickDialog&>(*picker);
    ASSERT_EQ(pick.grid()->rowCount(), 2); // the period's first and last day
    EXPECT_EQ(pick.grid()->item(0, 5)->text(), QStringLiteral("1"));
    EXPECT_EQ(pick.grid()->item(1, 6)->text(), QStringLiteral("14/May/2024"));
    EXPECT_EQ(pick.grid()->item(1, 2)->text(), QStringLiteral(" Asha Rao"));

    AdvanceEntryStore store(db());
    // The number is trimmed before the search, and the deleted entry that the period list left out
    // is found.
    const auto deleted = store.byNumber(QStringLiteral(" 5 "));
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_TRUE(deleted[0].cells.value(1).isEmpty()); // no name on a number search
    // Text that is not a plain number finds nothing, not even the entry whose number it begins
    // with.
    EXPECT_TRUE(store.byNumber(QStringLiteral("5 OR 1=1")).empty());
    ASSERT_TRUE(store.load(5));
    EXPECT_TRUE(store.load(5)->deleted);
}

TEST_P(AdvancePettyTest, APettyBillDrawsItsNumbersSavesKeptLinesAndLogsEachSave)
{
    // 12.50 × 3, the same amount that the first line below carries.
    EXPECT_EQ(lineAmount(Money::fromString(QStringLiteral("12.50")), 3, 0).amount.toString00(),
              QStringLiteral("37.50"));
    db().exec(QStringLiteral("INSERT INTO PE_exp (PE_exp_ID, PE_exp_No, activate_delete) VALUES (4, 9, 1)"));
    PettyExpenseBill bill{.date = kToday, .time = QTime(9, 0), .vendorId = kVendor};
    // The second line is marked removed: its 99 must reach neither the bill's total nor the stored
    // details.
    bill.lines = {
        {.sno = 1,
         .headId = 1,
         .price = Money::fromString(QStringLiteral("12.50")),
         .quantity = 3,
         .amount = Money::fromString(QStringLiteral("37.50"))},
        {.sno = 2, .headId = 2, .amount = Money::fromString(QStringLiteral("99")), .removed = true}};
    PettyExpenseStore store(db());
    // The store draws the key and the number itself and returns them; the bill handed in carries
    // neither.
    const PettySaveResult first = store.save(bill);
    ASSERT_FALSE(first.refusal);
    EXPECT_EQ(first.id, 5); // the deleted bill counts
    EXPECT_EQ(first.number, 10);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp WHERE Amount = 37.5 AND v_ID = 8"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp_details"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp_details_log WHERE PE_exp_ID_log = 1 AND Exp_id = 1"), 1);

    auto loaded = store.load(first.id);
    ASSERT_TRUE(loaded);
    // The bill was saved with ids only, so vendor and head names are looked up on loading.
    EXPECT_EQ(loaded->vendorName, QStringLiteral("Dairy"));
    ASSERT_EQ(loaded->lines.size(), 1u);
    EXPECT_EQ(loaded->lines[0].headName, QStringLiteral("Tea"));
    Clock::freeze(QDateTime(kToday, QTime(11, 0, 0)));
    ASSERT_FALSE(store.save(*loaded).refusal);
    // Both log rows carry the bill's number 10, unlike the advance log, where a changed save
    // writes the entry's key instead.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp_log WHERE PE_exp_id = 5 AND PE_exp_No = 10"), 2);
    // Still one row after the second save: the lines are replaced, not added to.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp_details"), 1);
    // The loaded copy was not refreshed by its own save, so using it again counts as stale.
    EXPECT_EQ(store.save(*loaded).refusal.value_or(QString()),
              QStringLiteral("Cant Modify Record, Someone has changes record"));

    // The picker: live bills of existing vendors, the period's ends included.
    db().exec(QStringLiteral("INSERT INTO PE_exp (PE_exp_ID, PE_exp_No, Kdate, v_ID) VALUES (6, 11, ?, ?), "
                             "(7, 12, ?, ?), (8, 13, ?, 99)"),
              {QDate(2024, 5, 14), kVendor, QDate(2024, 5, 15), kVendor, kToday});
    const auto listed = store.inPeriod(QDate(2024, 5, 6), QDate(2024, 5, 14));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].key, 5);
    EXPECT_EQ(listed[1].key, 6);
    EXPECT_EQ(listed[0].cells.value(2), QStringLiteral(" Pune  "));
    EXPECT_TRUE(store.remove(5));
    // A removed bill leaves the list, so only bill 6 remains.
    EXPECT_EQ(store.inPeriod(QDate(2024, 5, 6), QDate(2024, 5, 14)).size(), 1u);
}

TEST_P(AdvancePettyTest, ThePettyBillWindowAsksOnADuplicateHeadAndLeavesRemovedLinesOut)
{
    PettyExpenseWindow w;
    // The checks come in turn: the vendor is asked for first, and only once it is chosen are the
    // missing lines reported.
    click(w, "cmdAdd");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Select vendor"));
    click(w, "cmdCustomer");
    click(w, "cmdAdd");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Please enter detail records"));
    // Nothing has been entered for a line yet, so adding one is refused.
    click(w, "Command10");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Field value is not acceptable"));

    // Enters a line as a clerk does, picking the head and then typing price and quantity. The
    // amount is left to the window, which works it out.
    auto addLine = [&](qint64 head, const char* price, const char* quantity) {
        pickerChooses("frm_teno_PESearch", head);
        click(w, "cmdFSearch");
        type(w, "txtPrice", price);
        type(w, "txtQuantity", quantity);
        click(w, "Command10");
    };
    addLine(1, "12.50", "3");
    auto* grid = control<MarkedLineGrid>(w, "MSflx_toDOevents");
    ASSERT_EQ(grid->lineCount(), 1);
    EXPECT_EQ(grid->cell(1, 6), QStringLiteral("37.50"));
    // The answer is queued before the line is added because the duplicate question comes up during
    // that click.
    ui.answerNext(UiService::Answer::No);
    addLine(1, "1", "1");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Duplicate Item Code, do you want to enter."));
    EXPECT_EQ(grid->lineCount(), 1);
    ui.answerNext(UiService::Answer::Yes);
    // Pressed again without retyping: after the No the head, price and quantity were still in the
    // boxes.
    click(w, "Command10");
    EXPECT_EQ(grid->lineCount(), 2);
    addLine(2, "5", "2");
    w.selectLine(2);
    click(w, "cmd_del6");
    EXPECT_EQ(text(w, "txt_ttl_amt"), QStringLiteral("47.50"));
    click(w, "cmdAdd");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp WHERE Amount = 47.5"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp_details WHERE sno = 3 AND Amount = 10"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp_details"), 2);

    pickerChooses("frm_teno_PESearch1", 1);
    click(w, "cmdSearch");
    ASSERT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->cell(2, 0), QStringLiteral("2")); // numbered afresh
    EXPECT_EQ(control<QLabel>(w, "lblCustCaption")->text(), QStringLiteral("Dairy"));

    changeElsewhere("PE_exp", "PE_exp_ID", 1);
    ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdAdd");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Cant Modify Record, Someone has changes record"));
    // The refused save keeps the lines on screen.
    EXPECT_EQ(grid->lineCount(), 2);

    ui.answerNext(UiService::Answer::Yes);
    // No reload comes first here: the deletion goes through although the bill was changed
    // elsewhere since it was loaded.
    click(w, "cmdDelete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp WHERE activate_delete = 1"), 1);
}

// An advance of 0, of nothing typed or of 0.00 is refused at its amount, whichever way the clerk saves,
// the entries kept; the store refuses one too.
TEST_P(AdvancePettyTest, AnAdvanceOfNothingIsRefusedAtItsAmount)
{
    AdvanceWindow w;
    Clerk clerk(w);
    stayPickerPicks(true);
    clerk.click("cmdCustomer");
    // Nine rounds, each of the three amounts saved in each of the three ways.
    for (const char* nothing : {"0", "", "0.00"})
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string("\"") + nothing + "\" saved by way " + std::to_string(int(way)));
            clerk.fill("txtAmount", QString::fromLatin1(nothing));
            // Cleared just before the press, so that texts() holds only the messages this save
            // raised.
            ui.clear();
            press(clerk, "cmdAdd", 's', way);
            EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(kNothing)});
            clerk.comeBack();
            // The cursor must be back in the amount box, ready for correction.
            EXPECT_EQ(clerk.focusedName(), QStringLiteral("txtAmount"));
            EXPECT_EQ(text(w, "txtRoomNumber"), QStringLiteral("101"));
            EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry"), 0);
        }
    // The smallest amount that is not nothing must be accepted with no message at all.
    clerk.fill("txtAmount", QStringLiteral("0.01"));
    ui.clear();
    clerk.alt('s');
    EXPECT_EQ(ui.texts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry WHERE Amount = 0.01"), 1);

    // 0.004 comes to 0.00 at two decimals. Saving straight through the store shows that the rule
    // does not rest on the window's check.
    const AdvanceEntry rounded{
        .date = kToday, .guestNum = kGuest, .stayId = kStay, .amount = Money::fromDouble(0.004)};
    EXPECT_EQ(AdvanceEntryStore(db()).save(rounded).refusal.value_or(QString()),
              QString::fromLatin1(kNothing));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Advance_entry"), 1);
}

// A petty line of nothing is refused at its amount, whichever way the clerk adds it: the amount typed 0
// beside a price of 10 and a quantity of 1, and an amount that the price and quantity round to 0.00. The
// amount typed stands and is the one stored. A bill whose every line is removed is a bill of nothing.
TEST_P(AdvancePettyTest, APettyLineOrBillOfNothingIsRefused)
{
    PettyExpenseWindow w;
    Clerk clerk(w);
    clerk.click("cmdCustomer");
    auto* grid = control<MarkedLineGrid>(w, "MSflx_toDOevents");
    // Fills head, price and quantity but does not add the line, so that a case can change the
    // amount or choose how to press.
    const auto entered = [&](const char* price, const char* quantity) {
        pickerChooses("frm_teno_PESearch", 1);
        clerk.click("cmdFSearch");
        clerk.fill("txtPrice", QString::fromLatin1(price)).fill("txtQuantity", QString::fromLatin1(quantity));
    };
    for (const Way way : kWays) {
        SCOPED_TRACE(int(way));
        entered("10", "1");
        ASSERT_EQ(text(w, "txtAmount"), QStringLiteral("10.00"));
        // Typed after price and quantity, because filling those sets the amount again.
        clerk.fill("txtAmount", QStringLiteral("0"));
        ui.clear();
        press(clerk, "Command10", 'a', way);
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(kNothing)});
        clerk.comeBack();
        EXPECT_EQ(clerk.focusedName(), QStringLiteral("txtAmount"));
        EXPECT_EQ(text(w, "txtAmount"), QStringLiteral("0"));
        EXPECT_EQ(grid->lineCount(), 0);

        // 0.01 × 0.4 is 0.004, which the window shows as 0.00.
        entered("0.01", "0.4");
        ASSERT_EQ(text(w, "txtAmount"), QStringLiteral("0.00"));
        ui.clear();
        press(clerk, "Command10", 'a', way);
        EXPECT_EQ(ui.texts(), QStringList{QString::fromLatin1(kNothing)});
        EXPECT_EQ(grid->lineCount(), 0);
    }
    entered("10", "1");
    clerk.fill("txtAmount", QStringLiteral("7"));
    clerk.alt('a');
    ASSERT_EQ(grid->lineCount(), 1);
    // The typed 7 is kept although price and quantity would give 10.
    EXPECT_EQ(grid->cell(1, 6), QStringLiteral("7.00"));
    EXPECT_EQ(text(w, "txt_ttl_amt"), QStringLiteral("7.00"));

    // Its only line removed, the bill is one of nothing.
    clerk.clickCell(*grid, 0).click("cmd_del6");
    EXPECT_EQ(text(w, "txt_ttl_amt"), QStringLiteral("0.00"));
    ui.clear();
    clerk.alt('s');
    // With no kept line the bill is refused for lack of details, not for a zero amount, although
    // its total is also 0.00.
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Please enter detail records")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp"), 0);

    clerk.clickCell(*grid, 0).alt('a'); // changed again, the removal is taken back
    ui.clear();
    clerk.alt('s');
    EXPECT_EQ(ui.texts(), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp WHERE Amount = 7"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp_details WHERE Price = 10 AND Quantity = 1 AND Amount = 7"),
              1);

    // A bill an older version stored with a line of nothing is not stored again so.
    PettyExpenseBill older{.date = kToday, .time = QTime(9, 0), .vendorId = kVendor};
    older.lines = {{.sno = 1, .headId = 1, .price = Money::fromDouble(10), .quantity = 1, .amount = Money()},
                   {.sno = 2,
                    .headId = 2,
                    .price = Money::fromDouble(5),
                    .quantity = 1,
                    .amount = Money::fromDouble(5)}};
    // One line of nothing is enough to refuse the whole bill, although the other line brings the
    // total to 5.
    EXPECT_EQ(PettyExpenseStore(db()).save(older).refusal.value_or(QString()), QString::fromLatin1(kNothing));
    // Removed lines are not checked for their amount: with both marked, the refusal changes to the
    // one for missing details.
    for (PettyExpenseLine& line : older.lines)
        line.removed = true;
    EXPECT_EQ(PettyExpenseStore(db()).save(older).refusal.value_or(QString()),
              QStringLiteral("Please enter detail records"));
    // Only the bill of 7 saved through the window is on file; neither refused save left a header
    // behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PE_exp"), 1);
}

FO_DB_TEST_SUITE(AdvancePettyTest);
