#include "kitchenfixture.h"

#include "kitchen/kotsearch.h"
#include "kitchen/kotwindow.h"

#include "common/markedlinegrid.h"
#include "common/settings.h"
#include "printing/ticketfiles.h"
#include "shell/commandhandover.h"
#include "support/clerk.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using FormTest::find;
using FormTest::type;

class KotWindowTest : public KitchenTest
{
protected:
    void SetUp() override
    {
        KitchenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gUserLevel = QStringLiteral("admin");
        gActiveChannelId = kRestaurant;
        gActiveChannelCode = QStringLiteral("RES");
        gActiveChannelName = QStringLiteral("Restaurant");
        TicketFiles::setFolder(m_dir.path());
        AppSettings::setValue(QStringLiteral("tickets/printCommand"),
                              QStringList{QStringLiteral("/bin/true")});
        // The desk's point-of-sale set-up gives the voucher type.
        db().exec(QStringLiteral("INSERT INTO login (log_id, loginID, POSSunddet_id) VALUES (3, 'desk', 1)"));
    }

    void TearDown() override
    {
        clearActiveChannel();
        AppSettings::setValue(QStringLiteral("tickets/printCommand"), QStringList());
        KitchenTest::TearDown();
    }

    void click(QWidget& w, const char* name) { find<QPushButton>(w, name)->click(); }

    // Picks the outlet's listed item at row and adds it with the quantity.
    void addLine(KotWindow& w, int row, const char* quantity)
    {
        click(w, "cmdFSearch");
        w.pickListedItem(row);
        type(w, "txtQuantity", QString::fromLatin1(quantity));
        click(w, "Command10");
    }

    bool ticketPrinted() const
    {
        return QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("KITCHENBILL.txt")));
    }

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
};

TEST_P(KotWindowTest, OpensForItsOutletInRoomServiceModeAndHidingKeepsBoxes)
{
    gActiveChannelId = kRoomService;
    gActiveChannelName = QStringLiteral("In-room dining");
    KotWindow w(KotWindow::Kind::Main);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bill for Room Service (RES)"));
    EXPECT_EQ(find<QComboBox>(w, "cmbModeOfPayment")->currentText(), QStringLiteral("Room Service"));
    EXPECT_FALSE(find<QWidget>(w, "txtRoomNumber")->isHidden());
    EXPECT_TRUE(find<QWidget>(w, "txtCCNo")->isHidden());
    // A print command is set, so the text ticket is the default.
    EXPECT_FALSE(find<QCheckBox>(w, "Chk_prtprv")->isChecked());
    // Book number and account take no more than their columns hold.
    EXPECT_EQ(find<QLineEdit>(w, "txtBookNo")->maxLength(), 50);
    EXPECT_EQ(find<QLineEdit>(w, "txtGLAccount")->maxLength(), 50);

    w.setMode(KotMode::CreditCard);
    type(w, "txtCCNo", QStringLiteral("4111111111111111"));
    w.setMode(KotMode::CashBills);
    EXPECT_TRUE(find<QWidget>(w, "txtCCNo")->isHidden());
    EXPECT_EQ(find<QLineEdit>(w, "txtCCNo")->text(), QStringLiteral("4111111111111111"));

    // A cancelled stay pick empties room, guest and both hidden ids.
    w.setMode(KotMode::RoomService);
    find<QLabel>(w, "lblCustId")->setText(QStringLiteral("6"));
    type(w, "txtRoomNumber", QStringLiteral("104"));
    click(w, "cmdCustomer");
    EXPECT_TRUE(m_ui.modalsShown().back() == QStringLiteral("frm_teno_ReservationSearchInKOT"));
    EXPECT_TRUE(find<QLineEdit>(w, "txtRoomNumber")->text().isEmpty());
    EXPECT_TRUE(find<QLabel>(w, "lblCustId")->text().isEmpty());
}

TEST_P(KotWindowTest, LinesAndTotalsFollowTheEditor)
{
    db().exec(QStringLiteral("UPDATE menu SET price = 50, tax = 10, VatPercent = 5 WHERE food_ID = 2"));
    KotWindow w(KotWindow::Kind::Main);
    addLine(w, 0, "2"); // soup, listed before tea by code
    addLine(w, 1, "1");
    auto* grid = find<MarkedLineGrid>(w, "MSflx_toDOevents");
    ASSERT_EQ(grid->lineCount(), 2);
    EXPECT_EQ(grid->cell(1, 7), QStringLiteral("10.00"));
    EXPECT_EQ(grid->cell(1, 8), QStringLiteral("110.00"));
    EXPECT_EQ(grid->cell(1, 12), QStringLiteral("5.50"));
    type(w, "txtdiscperc", QStringLiteral("10"));
    find<QLineEdit>(w, "txtdiscperc")->textEdited(QStringLiteral("10"));
    EXPECT_EQ(find<QLineEdit>(w, "txtdiscount")->text(), QStringLiteral("11.00"));
    EXPECT_EQ(find<QLineEdit>(w, "txtnetamount")->text(), QStringLiteral("104.50"));

    // A removed line leaves the totals and comes back with Add/Change.
    m_ui.answerNext(UiService::Answer::Yes);
    w.editLine(1);
    click(w, "cmd_del6");
    EXPECT_TRUE(grid->isRemoved(1));
    EXPECT_EQ(find<QLineEdit>(w, "txt_ttl_amt")->text(), QStringLiteral("0.00"));
    click(w, "Command10");
    EXPECT_FALSE(grid->isRemoved(1));
    EXPECT_EQ(find<QLineEdit>(w, "txt_ttl_amt")->text(), QStringLiteral("110.00"));

    // The same item again asks; No adds nothing.
    m_ui.answerNext(UiService::Answer::No);
    addLine(w, 0, "1");
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Duplicate Item Code, do you want to enter.")));
    EXPECT_EQ(grid->lineCount(), 2);
    type(w, "txtQuantity", QStringLiteral("0"));
    click(w, "Command10");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Quantity is not acceptable"));
}

// At the desk, by keys and clicks: a quantity whose line would pass 99,999,999,999.99 at a price of
// 200 stops at the last digit that keeps it in range, the further keys refused with one message naming
// the quantity; a line whose Add/Change would take the total past the range is refused and the ticket
// stays as it was; a discount takes no minus, and none above the amount (or 100 percent).
TEST_P(KotWindowTest, AmountsPastTheRangeAndDiscountsBelowZeroOrAboveTheAmountAreRefusedAtTheDesk)
{
    db().exec(QStringLiteral("UPDATE menu SET price = 200, tax = 0, VatPercent = 0"));
    KotWindow w(KotWindow::Kind::Main);
    Clerk kot(w);
    const auto pickFirstItem = [&] {
        kot.click("cmdFSearch");
        kot.doubleClickCell(kot.get<QListWidget>("cmbFoodList"), 0);
        ASSERT_EQ(kot.focusedName(), QStringLiteral("txtQuantity"));
    };
    pickFirstItem();
    kot.type(QStringLiteral("999999999999999"));
    EXPECT_EQ(kot.get<QLineEdit>("txtQuantity").text(), QStringLiteral("99999999"));
    EXPECT_EQ(kot.get<QLineEdit>("txtAmount").text(), QStringLiteral("19999999800.00"));
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Quantity: the amount is out of range")});
    EXPECT_EQ(kot.focusedName(), QStringLiteral("txtQuantity"));

    // 60,000,000,000 a line: the second line's Add/Change would make the total 120,000,000,000.
    kot.retype(QStringLiteral("300000000"));
    kot.click("Command10");
    EXPECT_EQ(kot.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("60000000000.00"));
    pickFirstItem();
    kot.type(QStringLiteral("300000000"));
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Yes); // "Duplicate Item Code, do you want to enter."
    kot.click("Command10");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Total Amount: the amount is out of range"));
    EXPECT_EQ(kot.get<MarkedLineGrid>("MSflx_toDOevents").lineCount(), 1);
    EXPECT_EQ(kot.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("60000000000.00"));
    EXPECT_EQ(kot.get<QLineEdit>("txt_ttl_amt").text(), kot.get<QLineEdit>("txtnetamount").text());
    EXPECT_EQ(kot.get<QLineEdit>("txtQuantity").text(), QStringLiteral("300000000"));

    m_ui.clear();
    kot.fill("txtdiscount", QStringLiteral("-10"));
    EXPECT_EQ(kot.get<QLineEdit>("txtdiscount").text(), QStringLiteral("10"));
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Discount cannot be negative")});
    EXPECT_EQ(kot.get<QLineEdit>("txtnetamount").text(), QStringLiteral("59999999990.00"));

    const QStringList more{QStringLiteral("Discount cannot be more than the amount")};
    m_ui.clear();
    kot.fill("txtdiscount", QStringLiteral("60000000000.01"));
    EXPECT_EQ(kot.get<QLineEdit>("txtdiscount").text(), QStringLiteral("60000000000.0"));
    EXPECT_EQ(m_ui.texts(), more);
    EXPECT_EQ(kot.get<QLineEdit>("txtnetamount").text(), QStringLiteral("0.00"));
    m_ui.clear();
    kot.fill("txtdiscperc", QStringLiteral("150"));
    EXPECT_EQ(kot.get<QLineEdit>("txtdiscperc").text(), QStringLiteral("15"));
    EXPECT_EQ(m_ui.texts(), more);
    EXPECT_EQ(kot.get<QLineEdit>("txtnetamount").text(), QStringLiteral("51000000000.00"));
}

// A discount takes no third decimal: the key is refused naming the box, the entry kept.
TEST_P(KotWindowTest, ADiscountTakesNoThirdDecimal)
{
    db().exec(QStringLiteral("UPDATE menu SET price = 100, tax = 0, VatPercent = 0"));
    KotWindow w(KotWindow::Kind::Main);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    addLine(w, 0, "1");
    auto* discount = find<QLineEdit>(w, "txtdiscount");
    discount->setFocus();
    discount->selectAll();
    QTest::keyClicks(discount, QStringLiteral("10.005"));
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Discount: no more than 2 decimals are kept"));
    EXPECT_EQ(discount->text(), QStringLiteral("10.00"));
    EXPECT_EQ(find<QLineEdit>(w, "txtnetamount")->text(), QStringLiteral("90.00"));
}

TEST_P(KotWindowTest, ACashTicketIsSavedPrintedFoundChangedAndDeleted)
{
    db().exec(QStringLiteral("UPDATE menu SET price = 40 WHERE food_ID = 1"));
    KotWindow w(KotWindow::Kind::Main);
    w.setMode(KotMode::CashBills);
    addLine(w, 1, "2");
    m_ui.answerNext(UiService::Answer::Yes); // print it
    click(w, "cmdAdd");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT")), 1) << m_ui.lastText().toStdString();
    EXPECT_TRUE(ticketPrinted());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GLEDGER WHERE billdet2 = '1'")), 2);
    EXPECT_EQ(find<MarkedLineGrid>(w, "MSflx_toDOevents")->lineCount(), 0);

    w.loadTicket(1);
    EXPECT_EQ(find<QLineEdit>(w, "txtKOTNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QComboBox>(w, "cmbModeOfPayment")->currentText(), QStringLiteral("Cash Bills"));
    type(w, "txtRemarks", QStringLiteral("no sugar"));
    m_ui.answerNext(UiService::Answer::No);  // no print
    m_ui.answerNext(UiService::Answer::Yes); // update
    click(w, "cmdAdd");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RemarksDesc FROM KOT WHERE KOT_id = 1")).toString(),
              QStringLiteral("no sugar"));
    EXPECT_EQ(count(QStringLiteral("SELECT Kot_No FROM KOT WHERE KOT_id = 1")), 1);

    w.loadTicket(1);
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdDelete");
    EXPECT_EQ(count(QStringLiteral("SELECT activate_delete FROM KOT WHERE KOT_id = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GLEDGER")), 0);
    click(w, "cmdDelete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Please select a record to delete"));
}

TEST_P(KotWindowTest, ARefusedSaveKeepsTheTicketAndPrintsNothing)
{
    db().exec(QStringLiteral("DELETE FROM STDSETTINGFORLEDGER WHERE typeofentry = 'KOT'"));
    KotWindow w(KotWindow::Kind::Main);
    w.setMode(KotMode::CashBills);
    addLine(w, 0, "1");
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Sorry, Can't save Record"));
    EXPECT_EQ(find<MarkedLineGrid>(w, "MSflx_toDOevents")->lineCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KOT")), 0);
    EXPECT_FALSE(ticketPrinted());
}

TEST_P(KotWindowTest, TheDeleteRightIsAskedWhenItRuns)
{
    KotTicket t = ticket({line(1, "10", 1)});
    ASSERT_TRUE(save(t).saved());
    KotWindow w(KotWindow::Kind::Main);
    w.loadTicket(1);
    // The right is taken away after the window opened.
    gUserLevel = QStringLiteral("desk");
    db().exec(QStringLiteral(
        "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, per_view, "
        "per_del, per_print) VALUES (1, 3, 'frm_teno_KOT', 1, 1, 1, 0, 1)"));
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdDelete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of deleting records"));
    EXPECT_EQ(count(QStringLiteral("SELECT activate_delete FROM KOT WHERE KOT_id = 1")), 0);
}

// Every print of a stored ticket asks the print right as it runs, whichever way it goes: Print shows
// what the print would answer, and a right taken away while the window is open refuses the clerk's
// Print, the text ticket and the report (Print Preview) alike, and the ticket of a save that prints.
TEST_P(KotWindowTest, EveryPrintOfATicketAsksThePrintRightAsItRuns)
{
    KotTicket t = ticket({line(1, "10", 1)});
    ASSERT_TRUE(save(t).saved());
    gUserLevel = QStringLiteral("desk");
    const auto rights = [&](bool print) {
        db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
        db().exec(
            QStringLiteral(
                "INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, per_view, "
                "per_del, per_print) VALUES (1, 3, 'frm_teno_KOT', 1, 1, 1, 1, ?)"),
            {print});
    };
    const QString refused = QStringLiteral("User don't have permission of printing records");
    const QString ticketFile = QDir(m_dir.path()).filePath(QStringLiteral("KITCHENBILL.txt"));

    rights(true);
    KotWindow w(KotWindow::Kind::Main);
    Clerk kot(w);
    w.loadTicket(1);
    ASSERT_TRUE(kot.get<QPushButton>("cmdprint").isEnabled());
    m_ui.answerNext(UiService::Answer::Yes); // print it
    kot.click("cmdprint");
    EXPECT_TRUE(ticketPrinted()) << m_ui.texts().join(u'|').toStdString();
    QFile::remove(ticketFile);

    rights(false);
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "the report" : "the text ticket");
        find<QCheckBox>(w, "Chk_prtprv")->setChecked(preview);
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::Yes);
        kot.click("cmdprint");
        EXPECT_EQ(m_ui.lastText(), refused);
        EXPECT_FALSE(ticketPrinted());
        EXPECT_TRUE(std::find(m_ui.modalsShown().begin(), m_ui.modalsShown().end(),
                              QStringLiteral("ReportPreview")) == m_ui.modalsShown().end());
    }
    // Saved, and its ticket refused.
    find<QCheckBox>(w, "Chk_prtprv")->setChecked(false);
    type(w, "txtRemarks", QStringLiteral("no sugar"));
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Yes); // print it
    m_ui.answerNext(UiService::Answer::Yes); // update
    kot.click("cmdAdd");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RemarksDesc FROM KOT WHERE KOT_id = 1")).toString(),
              QStringLiteral("no sugar"));
    EXPECT_TRUE(m_ui.saw(refused)) << m_ui.texts().join(u'|').toStdString();
    EXPECT_FALSE(ticketPrinted());

    // Opened without the right, Print is greyed.
    KotWindow again(KotWindow::Kind::Main);
    again.loadTicket(1);
    EXPECT_FALSE(find<QPushButton>(again, "cmdprint")->isEnabled());
}

TEST_P(KotWindowTest, TheSupplementaryWindowNumbersOverAllTicketsAndRefusesBilledOnes)
{
    ASSERT_TRUE(save(ticket({line(1, "10", 1)})).saved());
    ASSERT_TRUE(save(ticket({line(1, "10", 1)})).saved());
    KotWindow w(KotWindow::Kind::Supplementary);
    EXPECT_EQ(w.objectName(), QStringLiteral("frm_teno_KOTSupp"));
    EXPECT_TRUE(find<QWidget>(w, "cmbModeOfPayment")->isHidden());
    db().exec(
        QStringLiteral("INSERT INTO room_number (room_number_ID, room_number_number) VALUES (1, '104')"));
    db().exec(QStringLiteral("INSERT INTO Mast_guest (GUEST_NUM, G_FNAME) VALUES (6, 'Asha')"));
    const qint64 stay =
        db().insertReturningKey(QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (room_number_ID, "
                                               "tag_reserv_chkin_walkin) VALUES (1, 'x')"),
                                {}, QStringLiteral("reservation_ID"));
    find<QLabel>(w, "lblCustId")->setText(QStringLiteral("6"));
    find<QLabel>(w, "lblStayId")->setText(QString::number(stay));
    type(w, "txtRoomNumber", QStringLiteral("104"));
    type(w, "txtFood", QStringLiteral("soup"));
    find<QLineEdit>(w, "txtFood")->editingFinished();
    EXPECT_EQ(find<QLabel>(w, "lblFoodCaption")->text(), QStringLiteral("Soup"));
    type(w, "txtPrice", QStringLiteral("20"));
    type(w, "txtTax", QStringLiteral("10"));
    type(w, "txtQuantity", QStringLiteral("2"));
    click(w, "Command10");
    type(w, "txtdiscperc", QStringLiteral("10"));
    find<QLineEdit>(w, "txtdiscperc")->textEdited(QStringLiteral("10"));
    m_ui.answerNext(UiService::Answer::No);
    click(w, "cmdAdd");
    const auto row = db().first(
        QStringLiteral("SELECT Kot_No, ChannelID, reservation_ID, NetTotal FROM KOT WHERE KOT_id = 3"));
    ASSERT_TRUE(row) << m_ui.lastText().toStdString();
    EXPECT_EQ(row->integer(QStringLiteral("Kot_No")), 3);
    EXPECT_TRUE(row->isNull(QStringLiteral("ChannelID")));
    EXPECT_EQ(row->integer(QStringLiteral("reservation_ID")), stay);
    EXPECT_EQ(row->money(QStringLiteral("NetTotal")), money("39.60"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT AmountDisc FROM KOT_details WHERE KOT_ID = 3")).toDouble(),
              39.6);

    db().exec(QStringLiteral("UPDATE KOT SET hotelbillno = 4 WHERE KOT_id = 3"));
    w.loadTicket(3);
    m_ui.answerNext(UiService::Answer::No);
    m_ui.answerNext(UiService::Answer::Yes);
    click(w, "cmdAdd");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Cannot modify Entry, Bill Created"));
}

FO_DB_TEST_SUITE(KotWindowTest);

} // namespace
