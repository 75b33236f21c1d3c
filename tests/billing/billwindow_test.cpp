#include "billingfixture.h"

#include "billing/billhandover.h"
#include "billing/billpicker.h"
#include "billing/billwindow.h"
#include "billing/inhousebill.h"
#include "cashier/receipthandover.h"
#include "cashier/voucherstore.h"
#include "common/clock.h"
#include "common/handover.h"
#include "common/money.h"
#include "common/rowversion.h"
#include "common/values.h"
#include "ledger/postingsetup.h"
#include "shell/commandhandover.h"
#include "shell/windowcatalogue.h"
#include "stays/staysearchstore.h"
#include "support/clerk.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using FormTest::find;
using FormTest::type;
using Answer = UiService::Answer;

const QChar kReceived(161);

class BillWindowTest : public BillWindowFixture
{
protected:
    void SetUp() override
    {
        BillWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Clock::freeze(at(5, 12));
        // Stand-ins for the windows the bill hands over to, opened by name.
        for (const char* name :
             {"frm_teno_payment_bill", "frm_vuk_status_MISCKOTdetailedDisp", "frm_teno_payment"})
            WindowCatalogue::instance().add({.name = QString::fromLatin1(name),
                                             .caption = QString(),
                                             .create =
                                                 [name](const WindowArgs&) {
                                                     auto* d = new QDialog;
                                                     d->setObjectName(QString::fromLatin1(name));
                                                     return d;
                                                 },
                                             .rightsLabel = QString()});
        db().exec(QStringLiteral("UPDATE room_number SET room_number_ConferenceRoom = 0"));
        gLoginId = 7;
        db().exec(QStringLiteral("INSERT INTO login (log_id, POSSunddet_id) VALUES (?, ?)"), {7, "1"});
        m_stay = addGuestStay({.realIn = at(1, 14), .realOut = at(3, 10)}, m_guest);
        m_kot = addKot({.stay = m_stay, .outlet = 5, .at = at(1, 20), .amount = 150});
    }

    void TearDown() override
    {
        Clock::unfreeze();
        BillWindowFixture::TearDown();
    }

    std::unique_ptr<BillWindow> open(qint64 stay)
    {
        gBillStayId = stay;
        return std::make_unique<BillWindow>(roomBillWindowKind());
    }

    static QTableWidget* days(BillWindow& w) { return find<QTableWidget>(w, "b_flexgrid1"); }
    static QString text(BillWindow& w, const char* name) { return find<QLineEdit>(w, name)->text(); }
    static QString label(BillWindow& w, const char* name) { return find<QLabel>(w, name)->text(); }
    static void click(BillWindow& w, const char* name) { find<QPushButton>(w, name)->click(); }

    // What the receipt dialog hands back for a receipt of one cash line.
    static int handBackCash(double amount)
    {
        gReceiptKind = kReceived;
        gReceiptLineCount = 1;
        gReceiptLines = {
            {.serialNo = 1, .amount = Money::fromDouble(amount), .payMode = QStringLiteral("Cash")}};
        gReceiptTotal = Money::fromDouble(amount);
        return int(QDialog::Accepted);
    }

    qint64 count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toLongLong(); }

    // A hand row for the day and room, with 500.00 rent and 50.00 service charge typed.
    void typeRow(BillWindow& w, int day, const char* room)
    {
        find<QDateEdit>(w, "DTPsubdet")->setDate(march(day));
        find<QComboBox>(w, "cmb_roomno")->setEditText(QString::fromLatin1(room));
        type(w, "TxtRmrnt", QStringLiteral("500"));
        type(w, "txt_servcharg", QStringLiteral("50"));
        type(w, "TxtM", QStringLiteral("2"));
    }

    ScriptedUi m_ui;
    qint64 m_guest = 0;
    qint64 m_stay = 0;
    qint64 m_kot = 0;
};

TEST_P(BillWindowTest, OpeningBuildsTheChainUnderItsLastSegmentAndALiveBillLoads)
{
    const qint64 next = addStay({.room = 2, .realIn = at(3, 10), .realOut = at(4, 11)});
    chain(m_stay, next);
    auto w = open(m_stay);
    EXPECT_EQ(gBillStayId, next);
    EXPECT_EQ(label(*w, "lbl_reserid"), QString::number(next));
    EXPECT_TRUE(label(*w, "lbl_hotelbill_id").isEmpty());
    const int lines = int(built(next, at(5, 12)).lines.size());
    ASSERT_GT(lines, 1);
    EXPECT_EQ(days(*w)->rowCount(), lines + 1); // and the blank row
    EXPECT_EQ(days(*w)->item(0, BillColumns::RoomService)->text(), QStringLiteral("150.00"));
    EXPECT_EQ(text(*w, "ttl_rmkch"), QStringLiteral("150.00"));
    EXPECT_TRUE(find<QLineEdit>(*w, "txt_grnd_ttl_amt")->isReadOnly());
    EXPECT_EQ(find<QTableWidget>(*w, "flx_advance_rep")->item(1, 3)->text(), QStringLiteral("Total : "));

    m_ui.answerNext(Answer::Yes); // main bill unpaid: on credit
    m_ui.answerNext(Answer::No);  // no print
    click(*w, "Cmd_save");
    ASSERT_EQ(count("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0"), 1)
        << m_ui.lastText().toStdString();
    EXPECT_TRUE(label(*w, "lbl_reserid").isEmpty());

    // Either segment opens the saved bill.
    auto again = open(m_stay);
    EXPECT_EQ(label(*again, "lbl_hotelbill_id"),
              db().scalar(QStringLiteral("SELECT hotelBill_ID FROM HotelBILL")).toString());
    EXPECT_EQ(days(*again)->rowCount(), lines + 1);
}

// A stay whose rate another program stored as 500,000,000,000,000: the bill says which stay holds it
// and the program goes on; the next bill opens as ever.
TEST_P(BillWindowTest, AStayRatePastTheRangeIsSaidAndTheNextBillOpens)
{
    const qint64 huge = addGuestStay({.room = 2, .realIn = at(2, 14), .realOut = at(4, 10)}, m_guest);
    writeAsAnotherProgram(
        QStringLiteral(
            "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = ? WHERE reservation_ID = ?"),
        {5e14, huge});
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_ui.clear();
        auto w = open(huge);
        EXPECT_EQ(m_ui.texts(),
                  QStringList{QStringLiteral("Stay %1 (room 102): its room rate is out of range "
                                             "(500000000000000.00); the bill cannot be made until "
                                             "it is corrected.")
                                  .arg(huge)});
    }
    m_ui.clear();
    auto next = open(m_stay);
    EXPECT_EQ(text(*next, "ttl_rmkch"), QStringLiteral("150.00"));
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
}

// A discount takes no third decimal: the key is refused, and the bill saves what the box shows with its
// voucher balanced.
TEST_P(BillWindowTest, ADiscountTakesNoThirdDecimalAndTheBillSavesWhatItShows)
{
    auto w = open(m_stay);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* discount = find<QLineEdit>(*w, "txt_disc_amt");
    discount->setFocus();
    discount->selectAll();
    QTest::keyClicks(discount, QStringLiteral("10.005"));
    EXPECT_EQ(discount->text(), QStringLiteral("10.00"));
    QTest::keyClick(discount, Qt::Key_Tab);
    m_ui.answerNext(Answer::Yes); // main bill unpaid: on credit
    m_ui.answerNext(Answer::No);  // no print
    QTest::mouseClick(find<QPushButton>(*w, "Cmd_save"), Qt::LeftButton);
    ASSERT_EQ(count("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0"), 1)
        << m_ui.lastText().toStdString();
    EXPECT_EQ(
        Money::fromVariant(db().scalar(QStringLiteral("SELECT discountamt FROM HotelBILL"))).toString00(),
        QStringLiteral("10.00"));
    EXPECT_EQ(Money::fromVariant(db().scalar(QStringLiteral("SELECT SUM(debit) - SUM(credit) FROM GLEDGER")))
                  .toString00(),
              QStringLiteral("0.00"));
}

TEST_P(BillWindowTest, AddChangeWritesTheBlankRowTaxedUnlessBypassed)
{
    addPeriod(march(1), march(30), 10, 100);
    addTariff(2, march(1), march(30), 800, 900);
    struct Case
    {
        const char* name;
        const char* room;
        bool bypass;
        std::vector<Answer> answers;
        bool written;
        const char* serviceCharge;
        const char* luxuryTax;
    };
    const Case cases[] = {
        {"taxed by the tariff", "102", false, {Answer::Yes}, true, "0.00", "90.00"},
        {"bypassed keeps the typed", "102", true, {Answer::Yes}, true, "50.00", "0.00"},
        {"duplicate date refused", "102", false, {Answer::No}, false, "", ""},
        {"room not listed", "109", false, {}, false, "", ""},
        {"room in another case", "A1", false, {}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(m_stay);
        const int rows = days(*w)->rowCount();
        find<QCheckBox>(*w, "Chkpassverif")->setChecked(c.bypass);
        typeRow(*w, 2, c.room);
        m_ui.clear();
        for (Answer a : c.answers)
            m_ui.answerNext(a);
        click(*w, "Command10");
        EXPECT_EQ(days(*w)->rowCount(), c.written ? rows + 1 : rows);
        if (!c.written) {
            EXPECT_TRUE(
                m_ui.saw(QString::fromLatin1(c.answers.empty() ? "Room No should not be blank"
                                                               : "Duplicate date, do you want to enter.")));
            continue;
        }
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Duplicate date, do you want to enter.")});
        const int row = rows - 1;
        EXPECT_EQ(days(*w)->item(row, BillColumns::RoomId)->text(), QStringLiteral("2"));
        EXPECT_EQ(days(*w)->item(row, BillColumns::ServiceCharge)->text(),
                  QString::fromLatin1(c.serviceCharge));
        EXPECT_EQ(days(*w)->item(row, BillColumns::LuxuryTax)->text(), QString::fromLatin1(c.luxuryTax));
        // The row's total is its own amounts and taxes; the typed total is dropped.
        const double total = 500 + leadingNumber(QString::fromLatin1(c.luxuryTax));
        EXPECT_EQ(days(*w)->item(row, BillColumns::Total)->text(), format00(total));
        EXPECT_TRUE(days(*w)->item(rows, BillColumns::Date)->text().isEmpty());
    }
}

TEST_P(BillWindowTest, RemoveRefusesBuiltRowsAndAHandRowComesBack)
{
    auto w = open(m_stay);
    const QString before = text(*w, "txt_ttl_amt");
    w->dayRowClicked(0);
    click(*w, "cmd_del6");
    EXPECT_EQ(m_ui.lastText(),
              QStringLiteral("Sorry Cant Delete row, one or more enteries attached herewith"));

    click(*w, "Command12"); // the refused row stays in the editor until "&New"
    find<QCheckBox>(*w, "Chkpassverif")->setChecked(true);
    typeRow(*w, 9, "101");
    click(*w, "Command10");
    const int hand = days(*w)->rowCount() - 2;
    EXPECT_NE(text(*w, "txt_ttl_amt"), before);
    w->dayRowClicked(hand);
    click(*w, "cmd_del6");
    EXPECT_EQ(days(*w)->item(hand, BillColumns::RemovedMark)->text(), QString(QChar(161)));
    EXPECT_EQ(days(*w)->item(hand, 0)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(text(*w, "txt_ttl_amt"), before);
    w->dayRowClicked(hand);
    click(*w, "Command10");
    EXPECT_TRUE(days(*w)->item(hand, BillColumns::RemovedMark)->text().isEmpty());
    EXPECT_NE(text(*w, "txt_ttl_amt"), before);
}

TEST_P(BillWindowTest, SaveChecksInOrderAndARefusalWritesNothing)
{
    const qint64 inHouse = addStay({.room = 2, .realIn = at(4, 14)});
    db().exec(QStringLiteral(
                  "UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_NUMBER = 4 WHERE reservation_ID = ?"),
              {inHouse});
    struct Case
    {
        const char* name;
        qint64 stay;
        std::vector<Answer> answers;
        const char* last;
    };
    const Case cases[] = {
        {"no stay", 0, {}, "Select Reservation, Entry not found"},
        {"not checked out",
         inHouse,
         {},
         "This reservation has not been checked out properly.\nRoom 102 (Walk In No. 4) has not been checked "
         "out: check it out in the Check-OUT Entry Form, then open its bill again."},
        {"short main bill declined",
         m_stay,
         {Answer::No},
         "Amount Recd is less than the due amount, DO YOU WANT TO CONTINUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(c.stay);
        m_ui.clear();
        for (Answer a : c.answers)
            m_ui.answerNext(a);
        click(*w, "Cmd_save");
        EXPECT_EQ(m_ui.lastText(), QString::fromLatin1(c.last));
        EXPECT_EQ(m_ui.texts().size(), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM HotelBILL"), 0);
    }
    gUserLevel = QStringLiteral("user");
    db().exec(
        QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add) VALUES (1, 7, "
                       "'frm_mobelz_bill', 0)"));
    auto w = open(m_stay);
    EXPECT_FALSE(find<QPushButton>(*w, "Cmd_save")->isEnabled());
    w->save(); // asked again when it runs
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of adding new records"));
}

// Desk A opens the bill, types a discount and takes the guest's payment; desk B takes an advance for the
// stay. A's Save says at once that the bill changed, before any question, and offers the bill as it now
// stands: declined, the window is left as it was; accepted, it shows the new advance with the discount
// and the payment kept, and the next Save goes through.
TEST_P(BillWindowTest, ASaveRefusedAsChangedOffersTheBillAsItNowStands)
{
    auto w = open(m_stay);
    Clerk clerk(*w);
    clerk.fill("txt_disc_amt", QStringLiteral("20")).tab();
    m_ui.onModal(QStringLiteral("frm_teno_payment_bill"), [&](QDialog&) { return handBackCash(100); });
    clerk.click("Cmd_RECEIPTS");
    const QString discount = text(*w, "txt_disc_amt");
    ASSERT_EQ(text(*w, "txt_advancerecd"), QStringLiteral("0.00"));

    auto other = openSecondConnection();
    StoredReceiptLine cash;
    cash.serialNo = 1;
    cash.amount = Money::fromDouble(50);
    cash.payMode = QStringLiteral("Cash");
    const VoucherEntry advance{.kind = kReceived,
                               .date = march(5),
                               .time = QTime(11, 0),
                               .guestNum = m_guest,
                               .stayId = m_stay,
                               .lines = {cash}};
    ASSERT_TRUE(SaveVoucher(*other, advance, LoadPostingSetup(db(), QStringLiteral("1")), march(5)).saved());

    const QStringList refused{QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                             "Its advances changed at another desk."),
                              QStringLiteral("Do you want to see the Bill as it now stands")};
    for (Answer offer : {Answer::No, Answer::Yes}) {
        m_ui.clear();
        m_ui.answerNext(Answer::Ok); // the refusal
        m_ui.answerNext(offer);
        clerk.click("Cmd_save");
        EXPECT_EQ(m_ui.texts(), refused);
        EXPECT_EQ(count("SELECT COUNT(*) FROM HotelBILL"), 0);
        EXPECT_EQ(text(*w, "txt_advancerecd"),
                  offer == Answer::Yes ? QStringLiteral("50.00") : QStringLiteral("0.00"));
        EXPECT_EQ(text(*w, "txt_disc_amt"), discount);
        EXPECT_EQ(label(*w, "LblCurRecpt"), QStringLiteral("Final Recpt. : 100.00"));
    }
    m_ui.clear();
    m_ui.answerNext(Answer::Yes); // main bill unpaid: on credit
    m_ui.answerNext(Answer::No);  // no print
    clerk.click("Cmd_save");
    ASSERT_EQ(count("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0"), 1)
        << m_ui.lastText().toStdString();
    const Row saved = *db().first(QStringLiteral("SELECT discountamt, advancerecd FROM HotelBILL"));
    EXPECT_EQ(saved.money(QStringLiteral("discountamt")).toString00(), QStringLiteral("20.00"));
    EXPECT_EQ(saved.money(QStringLiteral("advancerecd")).toString00(), QStringLiteral("50.00"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM receipt_payment WHERE ADVFinal = 1 AND total_amt = 100"), 1);
}

// Desk A gives a discount of the whole bill; desk B voids the stay's ticket. Shown the bill as it now
// stands, A's discount is kept above the lower total: the next Save refuses it before any question, and
// once lowered the bill saves.
TEST_P(BillWindowTest, ADiscountLeftAboveTheTotalByTheBillAsItNowStandsIsRefusedFirst)
{
    auto w = open(m_stay);
    Clerk clerk(*w);
    const QString total = text(*w, "txt_ttl_amt");
    clerk.fill("txt_disc_amt", total).tab();
    writeAsAnotherProgram(
        QStringLiteral("UPDATE KOT SET activate_delete = 1, row_version = row_version + 1 WHERE KOT_id = ?"),
        {m_kot});
    m_ui.answerNext(Answer::Ok);  // the refusal
    m_ui.answerNext(Answer::Yes); // the bill as it now stands
    clerk.click("Cmd_save");
    ASSERT_EQ(text(*w, "txt_ttl_amt"), format00(leadingNumber(total) - 150));
    ASSERT_EQ(text(*w, "txt_disc_amt"), total);

    m_ui.clear();
    clerk.click("Cmd_save");
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Discount cannot be more than the amount")});
    EXPECT_EQ(clerk.focusedName(), QStringLiteral("txt_disc_amt"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM HotelBILL"), 0);

    clerk.retype(QStringLiteral("100")).tab();
    m_ui.clear();
    m_ui.answerNext(Answer::Yes); // main bill unpaid: on credit
    m_ui.answerNext(Answer::No);  // no print
    clerk.click("Cmd_save");
    ASSERT_EQ(count("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0"), 1)
        << m_ui.lastText().toStdString();
    EXPECT_EQ(
        Money::fromVariant(db().scalar(QStringLiteral("SELECT discountamt FROM HotelBILL"))).toString00(),
        QStringLiteral("100.00"));
}

// Desk A opens the bill of a guest still in house; desk B checks the guest out at a new rate. Until
// the bill is saved the bill windows' stay search still lists the departed stay, and A's Save is
// refused as changed with the offer of the bill as it now stands, which then saves at B's rate.
TEST_P(BillWindowTest, ABillOpenedBeforeItsStayWasCheckedOutElsewhereIsOfferedAsItNowStands)
{
    qint64 guest = 0;
    const qint64 stay = addGuestStay({.plannedIn = at(1), .realIn = at(1, 14), .rate = 1000}, guest);
    auto w = open(stay);
    Clerk clerk(*w);
    ASSERT_GT(days(*w)->rowCount(), 0);

    auto other = openSecondConnection();
    other->exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ?, "
                               "reservation_rateROOM = ?, %1 WHERE reservation_ID = ?")
                    .arg(RowVersion::bump()),
                {at(4, 10), Money::fromDouble(1200), stay});

    // The bill windows' search, as against the check-out window's: the departed stay waits for its bill.
    const auto listed = [&](bool billSearch) {
        const StayListFilter filter{
            .forCheckOut = true, .from = march(1), .to = march(9), .unbilledDepartures = billSearch};
        for (const PickRow& row : StaySearchStore::list(db(), filter))
            if (row.key == stay)
                return true;
        return false;
    };
    EXPECT_TRUE(listed(true));
    EXPECT_FALSE(listed(false));

    m_ui.clear();
    m_ui.answerNext(Answer::Ok);  // the refusal
    m_ui.answerNext(Answer::Yes); // the bill as it now stands
    clerk.click("Cmd_save");
    // What the other desk changed is said after the notice, before the offer.
    EXPECT_EQ(m_ui.texts(),
              (QStringList{QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                          "Room 101: the stay was checked out at another desk.\n"
                                          "Room 101: its rent changed from 1000.00 to 1200.00 at "
                                          "another desk."),
                           QStringLiteral("Do you want to see the Bill as it now stands")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM HotelBILL"), 0);

    m_ui.clear();
    m_ui.answerNext(Answer::Yes); // main bill unpaid: on credit
    m_ui.answerNext(Answer::No);  // no print
    clerk.click("Cmd_save");
    ASSERT_EQ(count("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0"), 1)
        << m_ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(count("SELECT COUNT(*) FROM hotelbilldetail WHERE roomrent_amt = 1200"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM hotelbilldetail WHERE roomrent_amt = 1000"), 0);
    EXPECT_FALSE(listed(true));
}

TEST_P(BillWindowTest, ReceiptsHandOverBySignAndHoldTheAnswer)
{
    auto w = open(m_stay);
    const double due = leadingNumber(text(*w, "txt_netpayab"));
    ASSERT_GT(due, 100);
    QChar kindIn;
    Money dueIn;
    m_ui.onModal(QStringLiteral("frm_teno_payment_bill"), [&](QDialog&) {
        kindIn = gVoucherKind;
        dueIn = gReceiptAmountDue;
        return handBackCash(100);
    });
    click(*w, "Cmd_RECEIPTS");
    EXPECT_EQ(kindIn, kReceived);
    EXPECT_EQ(dueIn, Money::fromDouble(due));
    EXPECT_EQ(label(*w, "LblCurRecpt"), QStringLiteral("Final Recpt. : 100.00"));
    EXPECT_EQ(text(*w, "txtrcpt"), QStringLiteral("100.00")); // two decimals, as every amount box
    EXPECT_EQ(text(*w, "txtduebal"), format00(due - 100));
    EXPECT_EQ(gReceiptLineCount, -1);

    // A discount past the bill turns it into a payment to the guest, beside the receipt taken: the 100
    // received and the 250 the bill now owes.
    type(*w, "txt_disc_amt", format00(due + 250));
    find<QCheckBox>(*w, "Chkrecptforseperatebill")->setChecked(false);
    m_ui.onModal(QStringLiteral("frm_teno_payment_bill"), [&](QDialog&) {
        kindIn = gVoucherKind;
        dueIn = gReceiptAmountDue;
        gReceiptKind = gVoucherKind;
        gReceiptTotal = Money::fromDouble(350);
        gReceiptLineCount = 1;
        return int(QDialog::Accepted);
    });
    click(*w, "Cmd_RECEIPTS");
    EXPECT_EQ(kindIn, QChar(160));
    EXPECT_EQ(dueIn, Money::fromDouble(350));
    EXPECT_EQ(label(*w, "LblCurRecpt"), QStringLiteral("Final Payment : 250.00"));
    EXPECT_EQ(text(*w, "txtrcpt"), QStringLiteral("-250.00"));
    EXPECT_EQ(text(*w, "txtduebal"), QStringLiteral("0.00"));
}

// A final receipt left above the due, by a discount raised after it was taken for the due or by the
// receipt taken again for more, is asked about at the save naming both amounts; No writes nothing.
TEST_P(BillWindowTest, AFinalReceiptAboveTheDueIsAskedAboutNamingBothAmounts)
{
    struct Case
    {
        const char* name;
        const char* discount;
        double more;
    };
    const Case cases[] = {{"a discount raised after the receipt", "100", 0},
                          {"the receipt taken again for more", "", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(m_stay);
        Clerk clerk(*w);
        const double due = leadingNumber(text(*w, "txt_netpayab"));
        m_ui.onModal(QStringLiteral("frm_teno_payment_bill"), [&](QDialog&) { return handBackCash(due); });
        clerk.click("Cmd_RECEIPTS");
        if (c.more > 0) {
            m_ui.onModal(QStringLiteral("frm_teno_payment_bill"),
                         [&](QDialog&) { return handBackCash(due + c.more); });
            clerk.click("Cmd_RECEIPTS");
        }
        if (*c.discount)
            clerk.fill("txt_disc_amt", QString::fromLatin1(c.discount)).tab();
        const QString received = text(*w, "txtrcpt");
        const QString owed = text(*w, "txt_netpayab");
        ASSERT_GT(leadingNumber(received), leadingNumber(owed));
        EXPECT_EQ(text(*w, "txtduebal"), format00(leadingNumber(owed) - leadingNumber(received)));
        m_ui.clear();
        m_ui.answerNext(Answer::No);
        clerk.click("Cmd_save");
        EXPECT_EQ(m_ui.texts(),
                  QStringList{QStringLiteral("Amount Recd %1 is more than the due amount %2, DO "
                                             "YOU WANT TO CONTINUE")
                                  .arg(received, owed)});
        EXPECT_EQ(m_ui.messages().front().title, QStringLiteral("MAIN BILL"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM HotelBILL"), 0);
    }
}

// The printed bill says what the window shows: 500 received above the due prints its balance of -500.00,
// money owed back to the guest, and receipts that add up to what was received.
TEST_P(BillWindowTest, ThePrintedBillShowsTheBalanceTheWindowShows)
{
    auto w = open(m_stay);
    const double due = leadingNumber(text(*w, "txt_netpayab"));
    m_ui.onModal(QStringLiteral("frm_teno_payment_bill"), [&](QDialog&) { return handBackCash(due + 500); });
    Clerk(*w).click("Cmd_RECEIPTS");
    ASSERT_EQ(text(*w, "txtduebal"), QStringLiteral("-500.00"));
    const ReportData main = w->printData(0).first;
    const ReportTable& head = *main.table(QStringLiteral("tempc"));
    EXPECT_EQ(head.value(0, QStringLiteral("tempf_5")).toDouble(), due);
    EXPECT_EQ(head.value(0, QStringLiteral("tempf_8")).toDouble(), -500.0);
    const ReportTable& receipts = *main.table(QStringLiteral("tempc11"));
    double received = 0;
    for (int row = 0; row < receipts.rowCount(); ++row)
        received += receipts.value(row, QStringLiteral("tempf_1")).toDouble();
    EXPECT_EQ(received, due + 500);
}

// Each preview is titled with its report's caption, so the bill and its separate bill are told apart.
TEST_P(BillWindowTest, PrintPreviewsAreTitledByTheirReports)
{
    qputenv("FO_REPORTS_FOLDER", QByteArrayLiteral(FO_SOURCE_REPORTS));
    QStringList titles;
    m_ui.onModal(QStringLiteral("ReportPreview"), [&](QDialog& preview) {
        titles << preview.windowTitle();
        return int(QDialog::Rejected);
    });
    auto w = open(m_stay);
    find<QCheckBox>(*w, "Chk_prtprv")->setChecked(true);
    find<QCheckBox>(*w, "ChKPRTSEPBILL")->setChecked(true);
    m_ui.answerNext(Answer::Yes); // "Print this Bill"
    click(*w, "Cmd_print");
    qunsetenv("FO_REPORTS_FOLDER");
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Hotel Bill"), QStringLiteral("Hotel Bill (Seperate)")}));
}

// Each bill window prints only with its print right, asked as the print runs: Print shows what the
// print would answer, and a right taken away while the window is open refuses the clerk's Print.
TEST_P(BillWindowTest, EveryBillAsksItsPrintRightAsItPrints)
{
    qputenv("FO_REPORTS_FOLDER", QByteArrayLiteral(FO_SOURCE_REPORTS));
    int previews = 0;
    m_ui.onModal(QStringLiteral("ReportPreview"), [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    gUserLevel = QStringLiteral("desk");
    for (const BillWindowKind* kind : {&roomBillWindowKind(), &inHouseBillWindowKind()}) {
        SCOPED_TRACE(kind->key.toStdString());
        const auto rights = [&](bool print) {
            db().exec(QStringLiteral("DELETE FROM login_perm_hotel"));
            db().exec(
                QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, "
                               "per_mod, per_view, per_del, per_print) VALUES (1, ?, ?, 1, 1, 1, 1, ?)"),
                {gLoginId, kind->key, print});
        };
        rights(true);
        gBillStayId = m_stay;
        BillWindow w(*kind);
        Clerk bill(w);
        ASSERT_TRUE(bill.get<QPushButton>("Cmd_print").isEnabled());
        find<QCheckBox>(w, "Chk_prtprv")->setChecked(true);
        previews = 0;
        m_ui.answerNext(Answer::Yes); // "Print this Bill"
        bill.click("Cmd_print");
        EXPECT_EQ(previews, 1) << m_ui.texts().join(u'|').toStdString();

        rights(false);
        m_ui.clear();
        m_ui.answerNext(Answer::Yes);
        bill.click("Cmd_print");
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of printing records"));
        gBillStayId = m_stay;
        BillWindow again(*kind);
        EXPECT_FALSE(find<QPushButton>(again, "Cmd_print")->isEnabled());
    }
    qunsetenv("FO_REPORTS_FOLDER");
}

// The public tax step for editing does nothing: the bill and the row editor stay as they were.
TEST_P(BillWindowTest, TaxesEditingStepChangesNothing)
{
    addPeriod(march(1), march(30), 10, 100);
    auto w = open(m_stay);
    typeRow(*w, 2, "102");
    m_ui.answerNext(Answer::Yes); // the duplicate day
    click(*w, "Command10");
    typeRow(*w, 3, "101");
    const auto shown = [&w] {
        QStringList texts;
        for (const QLineEdit* box : w->findChildren<QLineEdit*>())
            texts << box->objectName() + QStringLiteral("=") + box->text();
        const QTableWidget* grid = days(*w);
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return texts;
    };
    const QStringList before = shown();
    ASSERT_GT(days(*w)->rowCount(), 2);
    w->calculateTaxesEditing();
    EXPECT_EQ(shown(), before);
}

TEST_P(BillWindowTest, DeleteAsksThenReleasesTheStay)
{
    {
        auto w = open(m_stay);
        m_ui.answerNext(Answer::Yes);
        m_ui.answerNext(Answer::No);
        click(*w, "Cmd_save");
    }
    auto w = open(m_stay);
    const QString number = text(*w, "m_bill");
    m_ui.clear();
    click(*w, "Cmd_delete"); // the default answer is No
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Do you want to delete Bill No. : ") + number);
    EXPECT_EQ(m_ui.messages().back().title, QStringLiteral("Delete bill no:") + number);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0"), 1);
    m_ui.answerNext(Answer::Yes);
    click(*w, "Cmd_delete");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KOT WHERE hotelbillno IS NOT NULL"), 0);
    m_ui.clear();
    click(*w, "Cmd_delete");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Bill to delete"));
    EXPECT_TRUE(label(*open(m_stay), "lbl_hotelbill_id").isEmpty());
}

TEST_P(BillWindowTest, ViewerAndVoucherWindowGetTheirIdsAndTheStayReopens)
{
    const qint64 advance = 90;
    db().exec(QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, receipt_No, recpt_pay_char, "
                             "reservation_ID, Rdate, total_amt, ADVFinal) VALUES (?, 1, ?, ?, ?, ?, 0)"),
              {advance, QString(kReceived), m_stay, march(1), Money::fromDouble(80)});
    db().exec(QStringLiteral("INSERT INTO receipt_payment_details (recpt_pay_id, sno, mode_of_pay, amount_p) "
                             "VALUES (?, 1, 'Cash', ?)"),
              {advance, Money::fromDouble(80)});
    auto w = open(m_stay);
    find<QCheckBox>(*w, "Chkpassverif")->setChecked(true);
    typeRow(*w, 9, "101");
    click(*w, "Command10");
    const int rows = days(*w)->rowCount();
    QString kots;
    m_ui.onModal(QStringLiteral("frm_vuk_status_MISCKOTdetailedDisp"), [&](QDialog&) {
        kots = gBillKotIds;
        return int(QDialog::Accepted);
    });
    w->dayRowDoubleClicked(rows - 2); // the hand row: nothing behind it
    EXPECT_TRUE(kots.isEmpty());
    w->displayAllBills();
    EXPECT_EQ(kots, QString::number(m_kot));
    EXPECT_TRUE(gBillKotIds.isEmpty());
    EXPECT_EQ(days(*w)->rowCount(), rows - 1); // reopened: the hand row is gone

    qint64 opened = 0;
    m_ui.onModal(QStringLiteral("frm_teno_payment"), [&](QDialog&) {
        opened = gOpenVoucherId;
        return int(QDialog::Accepted);
    });
    w->advanceRowDoubleClicked(0);
    EXPECT_EQ(opened, advance);
    EXPECT_EQ(gOpenVoucherId, -1);
    EXPECT_EQ(text(*w, "txt_advancerecd"), QStringLiteral("80.00"));
}

FO_DB_TEST_SUITE(BillWindowTest);

} // namespace

namespace {

class BillPickerTest : public BillWindowTest
{
protected:
    void addBill(qint64 number, int day, int kind, bool deleted = false)
    {
        db().exec(QStringLiteral("INSERT INTO HotelBILL (hotelBill_ID, Bill_No, Bdate, billroomtype, "
                                 "activate_delete, grandtotalamt) VALUES (?, ?, ?, ?, ?, ?)"),
                  {number, number, march(day), kind, deleted, Money::fromDouble(12.5)});
    }

    static QStringList column(PickDialog& d, int column)
    {
        QStringList texts;
        for (int r = 0; r < d.grid()->rowCount(); ++r)
            texts << d.grid()->item(r, column)->text();
        return texts;
    }
};

TEST_P(BillPickerTest, BillsOfTheKindWithinFourDaysEitherSide)
{
    // Today is the 5th: the 1st and the 9th are the edges.
    addBill(9, 1, 0);
    addBill(10, 9, 0);
    addBill(11, 10, 0);
    addBill(12, 5, 1);
    addBill(13, 5, 0, true);
    gBillRoomType = 0;
    auto picker = makeBillPicker();
    EXPECT_EQ(column(*picker, 1), (QStringList{"9", "10"}));
    EXPECT_EQ(picker->grid()->item(0, 10)->text(), QStringLiteral("12.50"));
    picker->grid()->setCurrentCell(0, 1);
    picker->sort(); // as text: "10" before "9"
    EXPECT_EQ(column(*picker, 1), (QStringList{"10", "9"}));
    picker->grid()->setCurrentCell(0, 1);
    EXPECT_TRUE(picker->selectRow());
    EXPECT_EQ(gPickedBillId, 10);

    find<QDateEdit>(*picker, "DTPto")->setDate(march(10));
    picker->refreshList();
    EXPECT_EQ(column(*picker, 1), (QStringList{"9", "10", "11"}));
    type(*picker, "txtCode", QStringLiteral("11'"));
    picker->search();
    EXPECT_EQ(column(*picker, 1), QStringList{"11"});
}

TEST_P(BillPickerTest, StaysInHouseOrAwaitingTheirBillUnlessAllAreAskedFor)
{
    const qint64 inHouse = addStay({.plannedIn = at(5, 12), .realIn = at(5, 12)});
    gBillRoomType = 0;
    gStaySearchForCheckOut = QStringLiteral("true");
    QStringList ids;
    m_ui.onModal(QStringLiteral("frm_teno_ReservationSearch_bill"), [&](QDialog& d) {
        auto& pick = static_cast<PickDialog&>(d);
        ids = column(pick, 8);
        find<QCheckBox>(pick, "Chk_show_all_reser")->setChecked(true);
        find<QPushButton>(pick, "Cmd_refresh")->click();
        ids << QStringLiteral("|") << column(pick, 8);
        return int(QDialog::Rejected);
    });
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHECKIN = ?"), {at(5, 12)});
    registerBillingWindows();
    auto w = open(0);
    click(*w, "Cmd_search_reservid");
    // The fixture's stay left without its bill still waits for one, so the in-house list keeps it.
    EXPECT_EQ(ids, (QStringList{QString::number(m_stay), QString::number(inHouse), "|",
                                QString::number(m_stay), QString::number(inHouse)}));
    EXPECT_EQ(gBillRoomType, -1);
}

FO_DB_TEST_SUITE(BillPickerTest);

} // namespace
