/*
 * Drives the misc bill window, its bill picker and the telephone import window through their
 * widgets, then checks both the messages a scripted UI recorded and the rows left in the database.
 * The active outlet lives in session globals that the fixture sets before any window is built and
 * clears afterwards. Answers, file choices and modal picks are queued on the scripted UI before
 * the click that asks for them, so the order of those calls matters. Expected amounts come from
 * the fixture's items: a quantity of 2 of the first listed item totals 80.00.
 */
#include "chargesfixture.h"

#include "charges/miscbillpicker.h"
#include "charges/miscbillstore.h"
#include "charges/miscbillwindow.h"
#include "charges/telephoneimportwindow.h"

#include "common/settings.h"
#include "ledger/postingsetup.h"
#include "printing/ticketfiles.h"
#include "shell/commandhandover.h"
#include "support/clerk.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using FormTest::find;
using FormTest::type;

class MiscBillWindowTest : public ChargesTest
{
protected:
    void SetUp() override
    {
        ChargesTest::SetUp();
        // A skip or fatal failure raised in the base SetUp only returns from that function, so it
        // has to be tested here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Outlet 2 is the one the picker test opens and gives its bills to, and the code and name
        // set here are what its window title must show.
        gActiveChannelId = 2;
        gActiveChannelCode = QStringLiteral("LAU");
        gActiveChannelName = QStringLiteral("Laundary");
    }

    // The globals outlive the fixture object, so they are put back for whatever runs next.
    // GoogleTest calls TearDown even after a skipped or failed SetUp, and clearing unset values
    // does no harm.
    void TearDown() override
    {
        gActiveChannelId = 0;
        gActiveChannelCode.clear();
        gActiveChannelName.clear();
        ChargesTest::TearDown();
    }

    void click(QWidget& w, const char* name) { find<QPushButton>(w, name)->click(); }

    // Picks the outlet's first listed item and adds it with the quantity.
    void addLine(MiscBillWindow& w, const char* quantity)
    {
        // The search has to come first, since pickListedItem takes an index into the listed items.
        // The quantity is typed before Command10 adds the line.
        click(w, "cmdFSearch");
        w.pickListedItem(0);
        type(w, "txtQuantity", QString::fromLatin1(quantity));
        click(w, "Command10");
    }

    // A null or non-numeric scalar converts to 0, so 0 may mean "no value" as well as a count of
    // zero. That is why an id read this way is checked to be above 0 before it is relied on.
    qint64 count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toLongLong(); }

    // Shared by all windows of one test, so messages pile up across them. Clear it before an
    // action whose own message, or silence, is to be judged.
    ScriptedUi m_ui;
};

// Each case gets a new window with one thing to refuse, and none may leave a bill row behind. The
// first case also types "x" as the book number, which is no number either, yet the stay notice is
// the one expected: that pins the stay check ahead of the book number check.
TEST_P(MiscBillWindowTest, SaveChecksInOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(MiscBillWindow&)> arrange;
        const char* notice;
    };
    const Case cases[] = {
        {"room service without a stay",
         [&](MiscBillWindow& w) {
             w.setMode(MiscBillMode::RoomService);
             type(w, "txtBookNo", QStringLiteral("x"));
         },
         "Date and time is not proper with guest check in/out date"},
        {"book number with a point", [&](MiscBillWindow& w) { type(w, "txtBookNo", QStringLiteral("12.5")); },
         "Misc Book No IS NOT NUMERIC"},
        {"card without a number", [&](MiscBillWindow& w) { w.setMode(MiscBillMode::CreditCard); },
         "Credit card number should not be blank"},
        {"no lines", [&](MiscBillWindow&) {}, "Please enter detail records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiscBillWindow w(MiscBillWindow::Kind::Current);
        c.arrange(w);
        // QByteArray compares the characters; two plain char pointers would compare addresses. The
        // other cases get a line so that the missing-lines notice can't be the reason they are
        // refused.
        if (QByteArray(c.name) != "no lines")
            addLine(w, "1");
        // Drops anything said while the bill was being filled in, so the last text can only come
        // from the save.
        m_ui.clear();
        click(w, "cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QString::fromLatin1(c.notice));
        EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 0);
    }
}

TEST_P(MiscBillWindowTest, ARolledBackSaveKeepsTheEntries)
{
    // Each refusal adds to the one before; the outlet's key is read before the voucher type.
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE login SET POSSunddet_id = NULL", "Can't Enter voucher in ledger"},
        {"DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = '2'", "Sorry, Can't save Record"}};
    for (const auto& [arrange, notice] : cases) {
        SCOPED_TRACE(arrange);
        // The statement is not undone between passes, so the second pass runs with both changes in
        // force, though with a new window.
        db().exec(QString::fromLatin1(arrange));
        MiscBillWindow w(MiscBillWindow::Kind::Current);
        addLine(w, "1");
        click(w, "cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QString::fromLatin1(notice));
        // The line is still in the grid for another try, while the count below shows that no bill
        // row outlived the failed save.
        EXPECT_EQ(find<QTableWidget>(w, "MSflx_toDOevents")->rowCount(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 0);
    }
}

// Follows one bill through its life: saved with 2 pieces for 80.00, reopened and raised by 1 piece
// to 120.00, then deleted. The bill number stays 1 throughout, and after each save the ledger must
// both show the new cash debit and balance.
TEST_P(MiscBillWindowTest, SavedBillPostsItsVoucherAndAResaveKeepsItsNumber)
{
    // Formats through Money so that sums are compared as two-decimal text, whatever numeric type
    // the driver returns.
    const auto amount = [&](const char* sql) {
        return Money::fromVariant(db().scalar(QString::fromLatin1(sql))).toString00();
    };
    const char* const cashDebit = "SELECT SUM(debit) FROM GLEDGER WHERE billdet1 = '2' AND cd = 'D' AND "
                                  "ordno = '#1'";
    // Debits less credits over every row with this billdet1, so 0.00 means the voucher balances.
    // It is read next to a nonzero cash debit, because a balance alone would not show that rows
    // exist.
    const char* const balance = "SELECT SUM(debit) - SUM(credit) FROM GLEDGER WHERE billdet1 = '2'";

    MiscBillWindow w(MiscBillWindow::Kind::Current);
    type(w, "txtBookNo", QStringLiteral("245"));
    addLine(w, "2");
    click(w, "cmdAdd");
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    // The window is ready for the next bill.
    EXPECT_EQ(find<QTableWidget>(w, "MSflx_toDOevents")->rowCount(), 0);
    EXPECT_TRUE(find<QLineEdit>(w, "txtBookNo")->text().isEmpty());
    // The save emptied the window, so the id is needed to load the bill again.
    const qint64 id = count("SELECT Misc_exp_ID FROM Misc_exp");
    EXPECT_EQ(count("SELECT Misc_exp_No FROM Misc_exp"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT miscbookno FROM Misc_exp")).toString(),
              QStringLiteral("245"));
    EXPECT_EQ(amount(cashDebit), QStringLiteral("80.00"));
    EXPECT_EQ(amount(balance), QStringLiteral("0.00"));

    // Declining the update writes nothing; accepting it keeps the number and posts the new total.
    w.loadBill(id);
    addLine(w, "1");
    // The question is asked during the click, so its answer must already be waiting.
    m_ui.answerNext(UiService::Answer::No);
    click(w, "cmdAdd");
    // The one log row dates from the first save; a second would mean the declined update had
    // written something.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp_log"), 1);
    m_ui.answerNext(UiService::Answer::Yes);
    // No line is entered again: the one added before the refusal must still be in the window. Two
    // detail rows of 2 and 1 pieces at 40.00 then give 120.00.
    click(w, "cmdAdd");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp"), 1);
    EXPECT_EQ(count("SELECT Misc_exp_No FROM Misc_exp"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp_details"), 2);
    EXPECT_EQ(amount(cashDebit), QStringLiteral("120.00"));
    EXPECT_EQ(amount(balance), QStringLiteral("0.00"));

    // Deleting it from the window takes its voucher away with it.
    w.loadBill(id);
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdDelete");
    // The bill row stays and is only flagged as deleted, whereas its ledger rows are really
    // removed.
    EXPECT_EQ(count("SELECT activate_delete FROM Misc_exp"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLEDGER WHERE billdet1 = '2'"), 0);
}

// A discount takes no third decimal: the key is refused naming the box, and the bill saves what the box
// shows, its voucher balanced.
TEST_P(MiscBillWindowTest, ADiscountTakesNoThirdDecimalAndTheBillSavesWhatItShows)
{
    MiscBillWindow w(MiscBillWindow::Kind::Current);
    w.show();
    w.activateWindow();
    // A box receives keyboard focus only in an active window, so the typing below waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    type(w, "txtBookNo", QStringLiteral("246"));
    addLine(w, "2"); // 80.00
    auto* discount = find<QLineEdit>(w, "txtdiscount");
    discount->setFocus();
    // With everything selected, the first key replaces whatever the box holds instead of adding to
    // it.
    discount->selectAll();
    QTest::keyClicks(discount, QStringLiteral("10.005"));
    // The keys up to "10.00" are taken and the final 5 is refused. Comparing the whole list
    // demands exactly one notice. The net follows what the box shows: 80.00 less 10.00 is 70.00.
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Discount: no more than 2 decimals are kept")});
    EXPECT_EQ(discount->text(), QStringLiteral("10.00"));
    EXPECT_EQ(find<QLineEdit>(w, "txtnetamount")->text(), QStringLiteral("70.00"));
    m_ui.clear();
    // A simulated mouse press can move the focus out of the discount box as a user's click would;
    // click() on the button would leave it there.
    QTest::mouseClick(find<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
    EXPECT_EQ(Money::fromVariant(db().scalar(QStringLiteral("SELECT Disc_amt FROM Misc_exp"))).toString00(),
              QStringLiteral("10.00"));
    EXPECT_EQ(Money::fromVariant(db().scalar(QStringLiteral("SELECT SUM(debit) - SUM(credit) FROM GLEDGER")))
                  .toString00(),
              QStringLiteral("0.00"));
}

// The older kind of window takes its item from a modal search instead of a list of its own, and
// its save asks about printing. The bill is stored with no mod_of_bill and nothing reaches the
// ledger.
TEST_P(MiscBillWindowTest, OlderWindowSavesWithoutAVoucherAfterItsPrintQuestion)
{
    // The pick is set up ahead because the search click opens the modal, and the test gets no turn
    // while that is open.
    FormTest::pickOnModal(m_ui, "frm_teno_MiscSearch", QStringLiteral("C2"));
    MiscBillWindow w(MiscBillWindow::Kind::Older);
    click(w, "cmdFSearch");
    type(w, "txtQuantity", QStringLiteral("2"));
    click(w, "Command10");
    m_ui.answerNext(UiService::Answer::No);
    click(w, "cmdAdd");
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Do you want to print this Misc Bill")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Misc_exp WHERE mod_of_bill IS NULL"), 1);
    EXPECT_EQ(Money::fromVariant(db().scalar(QStringLiteral("SELECT NetTotal FROM Misc_exp"))).toString00(),
              QStringLiteral("550.00"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLEDGER"), 0);
}

// A stored misc bill prints only with the print right, asked as the print runs: Print shows what the
// print would answer, and a right taken away while the window is open refuses the clerk's Print of
// the text ticket and of the report (Print Preview) alike.
TEST_P(MiscBillWindowTest, EveryPrintOfABillAsksThePrintRightAsItRuns)
{
    QTemporaryDir tickets;
    TicketFiles::setFolder(tickets.path());
    // /bin/true does nothing and reports success, so the print command runs without a printer and
    // the ticket file is the evidence. The setting is emptied again at the end of the test.
    AppSettings::setValue(QStringLiteral("tickets/printCommand"), QStringList{QStringLiteral("/bin/true")});
    const QString ticketFile = QDir(tickets.path()).filePath(QStringLiteral("MISCBILL.txt"));
    {
        // The bill is saved and its window closed before the user level changes, so the restricted
        // rights govern only the printing.
        MiscBillWindow w(MiscBillWindow::Kind::Current);
        addLine(w, "2");
        click(w, "cmdAdd");
    }
    const qint64 id = count("SELECT Misc_exp_ID FROM Misc_exp");
    ASSERT_GT(id, 0) << m_ui.lastText().toStdString();
    gUserLevel = QStringLiteral("desk");
    // Replaces the whole table with one row, so repeated calls never leave two rows to choose
    // from. Viewing stays allowed and only the print right varies.
    const auto rights = [&](bool print) {
        db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
        db().exec(
            QStringLiteral(
                "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, per_view, "
                "per_del, per_print) VALUES (1, 3, 'frm_teno_MisExp', 0, 0, 1, 0, ?)"),
            {print});
    };
    // The id must be in the global while the window is constructed, which is how the window comes
    // up with the stored bill. Clearing it straight away keeps later windows from opening the same
    // bill.
    const auto opened = [&] {
        gStatusMiscId = QString::number(id);
        auto w = std::make_unique<MiscBillWindow>(MiscBillWindow::Kind::Current);
        gStatusMiscId.clear();
        return w;
    };
    const QString refused = QStringLiteral("User don't have permission of printing records");

    rights(true);
    const auto w = opened();
    Clerk bill(*w);
    ASSERT_EQ(bill.get<QLineEdit>("txtKOTNo").text(), QStringLiteral("1"));
    ASSERT_TRUE(bill.get<QPushButton>("cmdprint").isEnabled());
    ASSERT_FALSE(bill.get<QCheckBox>("Chk_prtprv").isChecked());
    m_ui.answerNext(UiService::Answer::Yes); // print it
    bill.click("cmdprint");
    EXPECT_TRUE(QFile::exists(ticketFile)) << m_ui.texts().join(u'|').toStdString();
    QFile::remove(ticketFile);

    // The window was opened while the right was still held, so a refusal now must come from a
    // check made at the moment of printing.
    rights(false);
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "the report" : "the text ticket");
        find<QCheckBox>(*w, "Chk_prtprv")->setChecked(preview);
        m_ui.clear();
        // With a yes waiting, a print question could not be what stops the printing. What remains
        // is the right.
        m_ui.answerNext(UiService::Answer::Yes);
        bill.click("cmdprint");
        EXPECT_EQ(m_ui.lastText(), refused);
        EXPECT_FALSE(QFile::exists(ticketFile));
        EXPECT_TRUE(std::find(m_ui.modalsShown().begin(), m_ui.modalsShown().end(),
                              QStringLiteral("ReportPreview")) == m_ui.modalsShown().end());
    }
    // Opened without the right, Print is greyed.
    EXPECT_FALSE(find<QPushButton>(*opened(), "cmdprint")->isEnabled());
    AppSettings::setValue(QStringLiteral("tickets/printCommand"), QStringList());
}

// Five bills each test one edge of the opening list. Bills 1 and 2 lie on its first and last day
// and are listed; bill 3 is deleted, bill 4 belongs to outlet 3 and bill 5 is one day too late.
TEST_P(MiscBillWindowTest, BillPickerListsTheOutletsDaysAndFindsAnyBillByNumber)
{
    const qint64 stay = addStay(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    struct Bill
    {
        int id;
        int outlet;
        bool deleted;
        QDate day;
        const char* book;
        bool withStay;
    };
    // Today is 10 March: the opening range runs from the 6th to the 14th.
    const Bill bills[] = {{1, 2, false, QDate(2025, 3, 6), "10", true},
                          {2, 2, false, QDate(2025, 3, 14), "9", false},
                          {3, 2, true, QDate(2025, 3, 10), "1", true},
                          {4, 3, false, QDate(2025, 3, 10), "2", true},
                          {5, 2, false, QDate(2025, 3, 15), "3", true}};
    // Bill numbers are 100 plus the id, so an id, a bill number and a book number can't be
    // mistaken for one another: bill 3 has number 103 and book number 1.
    for (const Bill& b : bills)
        db().exec(
            QStringLiteral("INSERT INTO Misc_exp (Misc_exp_ID, Misc_exp_No, ChannelId, activate_delete, "
                           "Kdate, Ktime, miscbookno, reservation_ID, Amount) VALUES (?, ?, ?, ?, ?, ?, ?, "
                           "?, 15)"),
            {b.id, 100 + b.id, b.outlet, b.deleted, b.day, QTime(8, 5, 0), QString::fromLatin1(b.book),
             b.withStay ? SqlValue(stay) : SqlNull});
    const auto cells = [](MiscBillPicker& pick, int column) {
        QStringList out;
        for (int r = 0; r < pick.grid()->rowCount(); ++r)
            out << pick.grid()->item(r, column)->text();
        return out;
    };

    MiscBillPicker pick(2);
    EXPECT_EQ(pick.windowTitle(), QStringLiteral("SEARCHING FOR Laundary (LAU)"));
    // Book numbers in numeric order; the bill without a stay shows no room or guest.
    EXPECT_EQ(cells(pick, 1), (QStringList{"9", "10"}));
    EXPECT_EQ(cells(pick, 2), (QStringList{"", "104"}));
    EXPECT_EQ(cells(pick, 8), (QStringList{"15.00", "15.00"}));

    // The number search spans outlets and deleted bills, but finds only bills charged to a stay.
    const std::pair<const char*, QStringList> searches[] = {
        {"103", {"103"}}, {"104", {"104"}}, {"102", {}}, {"10x", {}}, {"", {"9", "10"}}};
    // Column 1 shows book numbers in the opening list but bill numbers after a search. 102 finds
    // nothing because bill 2 has no stay, "10x" is no number, and an empty box brings the opening
    // list back.
    for (const auto& [number, found] : searches) {
        SCOPED_TRACE(number);
        type(pick, "txtCode", QString::fromLatin1(number));
        pick.search();
        EXPECT_EQ(cells(pick, 1), found);
    }
    type(pick, "txtCode", QStringLiteral("103"));
    pick.search();
    pick.grid()->setCurrentCell(0, 1);
    ASSERT_TRUE(pick.selectRow());
    // The global receives the id, 3, and not the number 103 shown in the row.
    EXPECT_EQ(gPickedMiscId, QStringLiteral("3"));
    gPickedMiscId.clear();
}

TEST_P(MiscBillWindowTest, CallFileIsImportedAndBrowsed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calls.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("03/05 020410204 01 *0441234567890    10/15/30 10:17:02 00/01/32\n");
    // Closing flushes the line to disk before the import reads the file.
    file.close();
    TelephoneImportWindow w;
    m_ui.chooseFileNext(path);
    click(w, "cmd_telep_import");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Data import Complete"));
    click(w, "cmdnext");
    EXPECT_EQ(find<QLineEdit>(w, "txtteleid")->text(), QStringLiteral("1"));
    // The star is dropped and only the first nine digits dialled are kept.
    EXPECT_EQ(find<QLineEdit>(w, "txttelno")->text(), QStringLiteral("044123456"));
    EXPECT_EQ(find<QLabel>(w, "Telephone")->text(), QStringLiteral("STD/ISD"));
    // One line in the file makes one record, so the second step forward has nothing to show.
    click(w, "cmdnext");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("No record Found"));
}

FO_DB_TEST_SUITE(MiscBillWindowTest);

} // namespace
