#include "journeyfixture.h"

#include "../stays/loadedstayentry.h"

#include "billing/billbuilder.h"
#include "billing/billcolumns.h"
#include "codes/outletforms.h"
#include "common/money.h"
#include "common/recordstore.h"
#include "common/session.h"
#include "common/values.h"
#include "kitchen/kotstore.h"
#include "ledger/postingsetup.h"
#include "shell/companystore.h"
#include "shell/standardmainmenus.h"
#include "stays/staycheckinout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

class BillJourney : public SeededJourneyTest
{
protected:
    void beforeTheJourney() override
    {
        walkIn(QStringLiteral("101"), QStringLiteral("7"));
        m_ui.clear();
    }

    QString m_due;
};

} // namespace

// The morning after: room 101 checks out at the walk-in window, "Save and Create Bill" opens the bill,
// the guest pays the balance, the bill is saved, previewed and printed to a PDF file.
TEST_P(BillJourney, ABillFromTheStayIsSavedWithItsFinalReceiptPreviewedAndPrintedToPdf)
{
    Clock::freeze(day(11, 0, 1));
    const QString pdf = m_files.filePath(QStringLiteral("bill.pdf"));
    printNextPreviewTo(pdf);
    Clerk::onModal(m_ui, "frm_teno_ReservationSearch", [](Clerk& search) {
        auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
        search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("101"), 2), 2);
    });
    Clerk::onModal(m_ui, "frm_mobelz_bill", [&](Clerk& bill) {
        // Everything the cashier needs is in sight, the dates in full.
        expectCommandsInSight(bill, {"Cmd_RECEIPTS", "Cmd_save", "CmdExit"});
        auto& days = bill.get<QTableWidget>("b_flexgrid1");
        ASSERT_GE(days.rowCount(), 1);
        for (int c = 0; c < days.columnCount(); ++c)
            if (!days.isColumnHidden(c) && days.columnWidth(c) > 0 && days.item(0, c))
                EXPECT_GE(days.columnWidth(c), days.fontMetrics().horizontalAdvance(days.item(0, c)->text()))
                    << "column " << c << " cuts " << days.item(0, c)->text().toStdString();
        m_due = bill.get<QLineEdit>("txt_netpayab").text();
        const QString due = m_due;
        takeReceipt(bill, due);
        m_ui.answerNext(UiService::Answer::Yes); // "Do you want to print this Bill"
        bill.click("Cmd_save");
        expectSavedShown(bill, QStringLiteral("Bill No. 1 saved"));
        bill.click("CmdExit");
    });
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        stay.click("cmdSearch");
        typeMoment(stay, "DTP_R_chk_OUT_holds", day(11, 0, 1));
        stay.click("Command1"); // Save and Create Bill
        stay.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});

    EXPECT_TRUE(savedText().startsWith(QStringLiteral("Bill No. 1 saved"))) << savedText().toStdString();
    const Row bill = stored(QStringLiteral("SELECT netpayable FROM HotelBILL WHERE activate_delete = 0"));
    EXPECT_EQ(bill.money(QStringLiteral("netpayable")).toString00(), m_due);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM receipt_payment WHERE ADVFinal = 1")).toInt(), 1);
    expectLedgerAgrees();
    ASSERT_TRUE(QFile::exists(pdf));
    if (!canReadPdf())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the printed bill is not read";
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Bill No. 1"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Asha Rao"))) << printed.toStdString();
    // The totals' headings stand right above their figures.
    const QStringList lines = printed.split(QLatin1Char('\n'));
    int headings = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("Grand Total")) &&
            lines[i].contains(QStringLiteral("Amount Due")))
            headings = i;
    ASSERT_GE(headings, 0) << printed.toStdString();
    EXPECT_TRUE(lines.value(headings + 1).contains(m_due)) << printed.toStdString();
}

// The bill's stay search by the guest's name: each found row fills the columns it is headed by.
TEST_P(BillJourney, TheStaySearchByNameFillsTheColumnsUnderTheirHeadings)
{
    Clerk::onModal(m_ui, "frm_mobelz_bill", [&](Clerk& bill) {
        Clerk::onModal(m_ui, "frm_teno_ReservationSearch_bill", [](Clerk& search) {
            search.fill("txtDescription", QStringLiteral("Asha"));
            search.click("cmdSearch");
            auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
            ASSERT_EQ(grid.model()->rowCount(), 1);
            const auto under = [&grid](const char* heading) {
                for (int c = 0; c < grid.model()->columnCount(); ++c)
                    if (grid.model()->headerData(c, Qt::Horizontal).toString() == QLatin1StringView(heading))
                        return grid.model()->index(0, c).data().toString();
                ADD_FAILURE() << "no column " << heading;
                return QString();
            };
            EXPECT_EQ(under("Reservation Code"), QStringLiteral("1"));
            EXPECT_EQ(under("Room No."), QStringLiteral("101"));
            EXPECT_EQ(under("Name"), QStringLiteral("Asha Rao"));
            EXPECT_EQ(under("Period From"), QStringLiteral("14/Mar/2025"));
            EXPECT_TRUE(under("CheckIn").startsWith(QStringLiteral("14/Mar/2025")))
                << under("CheckIn").toStdString();
            search.esc();
        });
        bill.click("Cmd_search_reservid");
        bill.click("CmdExit");
    });
    desk().menu({QStringLiteral("Billing"), QStringLiteral("Prepare Bill"), QStringLiteral("Hotel bill")});
    const auto& shown = m_ui.modalsShown();
    EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("frm_teno_ReservationSearch_bill")),
              shown.end());
}

// The guest of 101 moves to 102 the next morning. An hour later, before the guest leaves, "Save and
// Create Bill" at the walk-in window shows the bill to the planned departure, not to the move; its save
// is refused with the way on, which the clerk follows: 102 checks out at the Check-OUT window, and the
// bill opened again is saved.
TEST_P(BillJourney, AMovedGuestsBillNamesTheRoomToCheckOutAndTheWindow)
{
    Clock::freeze(day(9, 0, 1));
    Clerk::onModal(m_ui, "frm_teno_ReservationSearch", [](Clerk& search) {
        auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
        search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("101"), 2), 2);
    });
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        stay.click("cmdSearch");
        Clerk::onModal(m_ui, "frm_vuk_change_room", [](Clerk& change) {
            change.chooseByMouse("cmbRoomType", QStringLiteral("102"));
            change.click("cmd_save");
        });
        stay.click("Cmd_shift_room");
        stay.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    const QString moved = scalar(QStringLiteral("SELECT reservation_NUMBER FROM RESERVATION_CHECKIN_WALKIN "
                                                "WHERE change_room_reser_id_PAR > 0"))
                              .toString();
    ASSERT_FALSE(moved.isEmpty());

    const auto searchFor102 = [this] {
        Clerk::onModal(m_ui, "frm_teno_ReservationSearch", [](Clerk& search) {
            auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
            search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("102"), 2), 2);
        });
    };
    Clock::freeze(day(10, 0, 1));
    QStringList shownDays;
    QString refusal;
    searchFor102();
    Clerk::onModal(m_ui, "frm_mobelz_bill", [&](Clerk& bill) {
        const auto& days = bill.get<QTableWidget>("b_flexgrid1");
        for (int row = 0; row < days.rowCount(); ++row)
            if (days.item(row, BillColumns::Date) && !days.item(row, BillColumns::Date)->text().isEmpty())
                shownDays << days.item(row, BillColumns::Date)->text();
        m_ui.clear();
        bill.click("Cmd_save");
        refusal = m_ui.lastText();
        bill.click("CmdExit");
    });
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        stay.click("cmdSearch");
        stay.click("Command1"); // Save and Create Bill
        stay.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    EXPECT_EQ(shownDays, (QStringList{QStringLiteral("14/Mar/2025"), QStringLiteral("15/Mar/2025")}));
    EXPECT_EQ(refusal,
              QStringLiteral("This reservation has not been checked out properly.\nRoom 102 (Walk In "
                             "No. %1) has not been checked out: check it out in the Check-OUT Entry "
                             "Form, then open its bill again.")
                  .arg(moved));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HotelBILL")).toInt(), 0);

    // The way on.
    searchFor102();
    Clerk::onModal(m_ui, "frm_vuk_chkOUT", [&](Clerk& checkOut) {
        checkOut.click("cmdSearch");
        typeMoment(checkOut, "DTP_R_chk_OUT_holds", day(10, 0, 1));
        checkOut.click("cmdAdd");
        checkOut.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Only CheckOut")});
    EXPECT_TRUE(savedText().startsWith(QStringLiteral("Check Out No."))) << savedText().toStdString();
    Clerk::onModal(m_ui, "frm_mobelz_bill", [&](Clerk& bill) {
        Clerk::onModal(m_ui, "frm_teno_ReservationSearch_bill", [](Clerk& search) {
            search.click("Chk_show_all_reser").click("Cmd_refresh");
            auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
            search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("102"), 2), 2);
        });
        bill.click("Cmd_search_reservid");
        m_ui.answerNext(UiService::Answer::Yes); // "Amount Recd is less than the due amount"
        m_ui.answerNext(UiService::Answer::No);  // "Do you want to print this Bill"
        bill.click("Cmd_save");
        expectSavedShown(bill, QStringLiteral("Bill No. 1 saved"));
        bill.click("CmdExit");
    });
    desk().menu({QStringLiteral("Billing"), QStringLiteral("Prepare Bill"), QStringLiteral("Hotel bill")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0")).toInt(), 1);
    expectLedgerAgrees();
}

// Desk A calculates the in-house bill of room 101 in the afternoon; meanwhile desk B checks the guest
// out at 11:00 at its Check-OUT window. A's Save is refused naming the check-out and offers the bill as
// it now stands; after Yes the bill runs to B's check-out, night for night as the room bill does, its
// picker locked, and the next Save stores it with B's check-out kept.
TEST_P(BillJourney, AnInHouseBillOfAStayCheckedOutAtAnotherDeskIsSavedAsItNowStands)
{
    Clock::freeze(day(15, 0, 2));
    const QDateTime out = day(11, 0, 2);
    const qint64 stay =
        scalar(QStringLiteral("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN")).toLongLong();
    const auto shownDays = [](Clerk& bill) {
        QStringList shown;
        const auto& days = bill.get<QTableWidget>("b_flexgrid1");
        for (int row = 0; row < days.rowCount(); ++row)
            if (days.item(row, BillColumns::Date) && !days.item(row, BillColumns::Date)->text().isEmpty())
                shown << days.item(row, BillColumns::Date)->text();
        return shown;
    };
    // Desk B's check-out, as its Check-OUT window hands it to the save.
    const auto checkOutAtDeskB = [&] {
        const std::unique_ptr<Database> other = openSecondConnection();
        StayEntry e = LoadedStayEntry(*other, stay, checkOutWindowDescriptor());
        e.values[QStringLiteral("reservation_realCHECKOUT")] = out;
        const StaySaveResult saved = SaveStayMovement(*other, e);
        ASSERT_EQ(saved.savedId, stay) << (saved.refusal ? saved.refusal->text.toStdString() : "");
    };
    QStringList calculated, asItNowStands, said;
    Clerk::onModal(m_ui, "mobela_frm_bill_DF", [&](Clerk& bill) {
        bill.chooseByMouse("CMBrOOMLIST", QStringLiteral("101"));
        bill.click("Cmdcalculate");
        calculated = shownDays(bill);
        checkOutAtDeskB();
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::Ok);  // the refusal
        m_ui.answerNext(UiService::Answer::Yes); // the bill as it now stands
        bill.click("Cmd_save");
        said = m_ui.texts();
        asItNowStands = shownDays(bill);
        const auto& picker = bill.get<QDateTimeEdit>("DTP_chkout");
        EXPECT_EQ(picker.dateTime(), out);
        EXPECT_TRUE(picker.isReadOnly());
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::Yes); // "Amount Recd is less than the due amount"
        m_ui.answerNext(UiService::Answer::No);  // "Do you want to print this Bill"
        bill.click("Cmd_save");
        expectSavedShown(bill, QStringLiteral("Bill No. 1 saved"));
        bill.click("CmdExit");
    });
    desk().menu({QStringLiteral("Billing"), QStringLiteral("Prepare Bill"),
                 QStringLiteral("Hotel Bill For Occupants")});

    EXPECT_EQ(calculated, (QStringList{QStringLiteral("14/Mar/2025"), QStringLiteral("15/Mar/2025"),
                                       QStringLiteral("16/Mar/2025")}));
    EXPECT_EQ(said, (QStringList{QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                                "Room 101: the stay was checked out at another desk."),
                                 QStringLiteral("Do you want to see the Bill as it now stands")}));
    // The room bill's nights for the same check-out.
    QStringList roomBill;
    const BillBuild built = BillBuilder(db()).build(stay, Clock::now());
    ASSERT_TRUE(std::holds_alternative<BuiltBill>(built));
    for (const BillDayLine& line : std::get<BuiltBill>(built).lines)
        if (line.counted())
            roomBill << displayDate(line.day);
    EXPECT_EQ(asItNowStands, roomBill);
    EXPECT_EQ(asItNowStands, (QStringList{QStringLiteral("14/Mar/2025"), QStringLiteral("15/Mar/2025")}));

    const Row bill = stored(QStringLiteral("SELECT hotelBill_ID, checkouttime_date FROM HotelBILL WHERE "
                                           "activate_delete = 0 AND reservation_ID = ?"),
                            {stay});
    EXPECT_EQ(bill.dateTime(QStringLiteral("checkouttime_date")), out);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE hotelBill_ID = ?"),
                     {bill.integer(QStringLiteral("hotelBill_ID"))})
                  .toInt(),
              2);
    EXPECT_EQ(stored(QStringLiteral("SELECT reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                    "reservation_ID = ?"),
                     {stay})
                  .dateTime(QStringLiteral("reservation_realCHECKOUT")),
              out);
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(BillJourney);

namespace {

class AdvanceBillJourney : public SeededJourneyTest
{
};

} // namespace

// Room 101 is reserved for tomorrow with 2000 in advance; the guest checks in and leaves the day after,
// and the check-out's "Save and Create Bill" opens the bill, which deducts the advance. The cashier's
// receipt dialog leaves the advance alone: it opens empty, its Search cannot open the advance and its
// Delete finds nothing to void. The guest pays the due: the stay has paid what its bill charged.
TEST_P(AdvanceBillJourney, TheBillsReceiptDialogTakesTheDueAndLeavesTheAdvanceAlone)
{
    Clerk::onModal(m_ui, "frm_vuk_reserv", [&](Clerk& booking) {
        pickGuest();
        booking.click("cmd_select_guest");
        booking.chooseByMouse("cmbRoomType", QStringLiteral("101"));
        booking.fill("txtAdults", QStringLiteral("1"));
        takeReceipt(booking, QStringLiteral("2000"));
        booking.click("cmdAdd");
        expectSavedShown(booking, QStringLiteral("Reservation No. 1 saved"));
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Reservation"), QStringLiteral("By Selection")});
    const qint64 advance = scalar(QStringLiteral("SELECT recpt_pay_id FROM receipt_payment")).toLongLong();
    ASSERT_GT(advance, 0);

    Clock::freeze(day(14, 0, 1));
    checkInBooked(QStringLiteral("101"), QStringLiteral("11"), QStringLiteral("Check In No. 1 saved"));

    Clock::freeze(day(11, 0, 2));
    QString due;
    Clerk::onModal(m_ui, "frm_mobelz_bill", [&](Clerk& bill) {
        EXPECT_EQ(bill.get<QLineEdit>("txt_advancerecd").text(), QStringLiteral("2000.00"));
        Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
            EXPECT_TRUE(receipt.get<QLineEdit>("txtKOTNo").text().isEmpty());
            EXPECT_EQ(receipt.get<QTableWidget>("MSflx_toDOevents").rowCount(), 1);
            Clerk::onModal(m_ui, "frm_teno_PayRecptSearch", [](Clerk& search) {
                auto& grid = search.get<QAbstractItemView>("MSFlexGridMisc");
                search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("101"), 1), 1);
            });
            m_ui.clear();
            receipt.click("cmdSearch");
            receipt.click("cmdDelete");
            EXPECT_EQ(
                m_ui.texts(),
                (QStringList{QStringLiteral("Only this bill's own receipt can be changed from the bill."),
                             QStringLiteral("Please select a record to delete")}));
            EXPECT_TRUE(receipt.get<QLineEdit>("txtKOTNo").text().isEmpty());
            m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
            receipt.click("cmdExit");
        });
        bill.click("Cmd_RECEIPTS");
        due = bill.get<QLineEdit>("txt_netpayab").text();
        takeReceipt(bill, due);
        EXPECT_EQ(bill.get<QLineEdit>("txtduebal").text(), QStringLiteral("0.00"));
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::No); // "Do you want to print this Bill"
        bill.click("Cmd_save");
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Do you want to print this Bill")});
        bill.click("CmdExit");
    });
    Clerk::onModal(m_ui, "frm_vuk_chkOUT", [&](Clerk& checkOut) {
        pickStayIn(QStringLiteral("101"));
        checkOut.click("cmdSearch");
        typeMoment(checkOut, "DTP_R_chk_OUT_holds", day(11, 0, 2));
        checkOut.click("Command1"); // Save and Create Bill
        checkOut.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Only CheckOut")});

    EXPECT_EQ(due, QStringLiteral("1000.00"));
    const Row bill =
        stored(QStringLiteral("SELECT netpayable, advancerecd FROM HotelBILL WHERE activate_delete = 0"));
    EXPECT_EQ(
        (bill.money(QStringLiteral("netpayable")) + bill.money(QStringLiteral("advancerecd"))).toString00(),
        QStringLiteral("3000.00"));
    EXPECT_EQ(Money::fromVariant(scalar(QStringLiteral(
                                     "SELECT SUM(total_amt) FROM receipt_payment WHERE activate_delete = 0")))
                  .toString00(),
              QStringLiteral("3000.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT activate_delete FROM receipt_payment WHERE recpt_pay_id = ?"),
                     {advance})
                  .toInt(),
              0);
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(AdvanceBillJourney);

namespace {

// Eats the main window's activations: the clerk goes from the login straight to the stay and the bill.
struct NeverActivated : QObject
{
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::WindowActivate; }
};

class CompanyLinesJourney : public JourneyTest
{
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        logInAdministrator();
        seedHotel();
        CompanyStore(db()).insert({{QStringLiteral("comp_name"), QStringLiteral("Sunrise Lodge")},
                                   {QStringLiteral("addr1"), QStringLiteral("4 Lake Road")},
                                   {QStringLiteral("phone"), QStringLiteral("+41 44 000 0000")}});
        // A fresh run: nothing has read the hotel's record yet.
        for (QString* line :
             {&gFirmName, &gFirmPrintName, &gFirmAddr1, &gFirmAddr2, &gFirmAddr3, &gFirmPhone})
            line->clear();
        MainFormHotel::setMenus(std::make_shared<StandardMainMenus>());
        auto* main = new MainFormHotel;
        main->installEventFilter(&m_neverActivated);
        main->acceptLogin(gLoginName);
        takeTheDesk(*main);
    }

    NeverActivated m_neverActivated;
};

} // namespace

// Logged in, the clerk takes a walk-in and prints its bill before the main window was ever active: the
// bill is headed by the hotel's name and address all the same.
TEST_P(CompanyLinesJourney, ABillPrintedStraightAfterLoginCarriesTheCompanyLines)
{
    walkIn(QStringLiteral("101"), QStringLiteral("7"));
    Clock::freeze(day(11, 0, 1));
    const QString pdf = m_files.filePath(QStringLiteral("bill.pdf"));
    printNextPreviewTo(pdf);
    checkOutAndBill(QStringLiteral("101"), day(11, 0, 1), true);
    ASSERT_TRUE(QFile::exists(pdf));
    if (!canReadPdf())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the printed bill is not read";
    const QString printed = pdfText(pdf);
    for (const char* line : {"Sunrise Lodge", "4 Lake Road", "+41 44 000 0000"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(line))) << line << " in\n" << printed.toStdString();
}

FO_DB_TEST_SUITE(CompanyLinesJourney);

// A new database sets no arrival grace time: a guest who walks in at 10:33 is billed from that day, one
// who walks in at 05:00 from the night before as well; both leave at 10:00 the next morning.
class MorningArrivalJourney : public SeededJourneyTest
{
};

TEST_P(MorningArrivalJourney, AMorningArrivalIsBilledFromItsOwnDayAnEarlyOneFromTheNightBefore)
{
    struct Case
    {
        const char* room;
        QDateTime arrival;
        QStringList days; // "date rent" as the bill's grid shows them
    };
    const Case cases[] = {
        {"101", day(10, 33), {QStringLiteral("14/Mar/2025 3000.00")}},
        {"102", day(5, 0), {QStringLiteral("13/Mar/2025 3000.00"), QStringLiteral("14/Mar/2025 3000.00")}},
    };
    for (const Case& c : cases) {
        Clock::freeze(c.arrival);
        walkIn(QString::fromLatin1(c.room), QString::fromLatin1(c.room));
    }
    Clock::freeze(day(10, 0, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        QStringList shown;
        checkOutAndBill(QString::fromLatin1(c.room), day(10, 0, 1), false, [&shown](Clerk& bill) {
            const auto& days = bill.get<QTableWidget>("b_flexgrid1");
            for (int row = 0; row < days.rowCount(); ++row)
                if (days.item(row, BillColumns::Date) && !days.item(row, BillColumns::Date)->text().isEmpty())
                    shown << days.item(row, BillColumns::Date)->text() + QLatin1Char(' ') +
                                 days.item(row, BillColumns::RoomRent)->text();
        });
        EXPECT_EQ(shown, c.days);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HotelBILL WHERE activate_delete = 0")).toInt(), 2);
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(MorningArrivalJourney);

namespace {

// A kitchen the hotel adds at the outlet master, and a guest in 101 who has a room-service ticket there
// (105.00) and one at room service (52.00) on the day of arrival, as the ticket window saves them.
class OwnKitchenJourney : public SeededJourneyTest
{
protected:
    void beforeTheJourney() override
    {
        FieldValues outlet = clearedValues(channelMasterForm().fields);
        outlet[QStringLiteral("ChannelCode")] = QStringLiteral("PG");
        outlet[QStringLiteral("ChannelName")] = QStringLiteral("Pool Grill");
        outlet[QStringLiteral("KotMis")] = 1;
        const qint64 grill = RecordStore(channelMasterForm(), db()).insert(outlet);
        db().exec(QStringLiteral("INSERT INTO menu (food_ID, food_CODE, food_NAME, channelid, price) VALUES "
                                 "(9, 'GRL', 'Grill platter', ?, 105)"),
                  {grill});
        walkIn(QStringLiteral("101"));
        const Row stay =
            stored(QStringLiteral("SELECT reservation_ID, GUEST_NUM FROM RESERVATION_CHECKIN_WALKIN "
                                  "WHERE room_number_ID = ?"),
                   {roomId(QStringLiteral("101"))});
        for (const auto& [outletId, food, price] :
             {std::tuple{grill, 9, 105}, std::tuple{qint64(5), 1, 52}}) {
            KotTicket t;
            t.outletId = outletId;
            t.date = day(13).date();
            t.time = QTime(13, 0);
            t.bookNo = QString::number(food);
            t.stayId = stay.integer(QStringLiteral("reservation_ID"));
            t.guestId = stay.integer(QStringLiteral("GUEST_NUM"));
            KotLine line;
            line.foodId = food;
            line.price = line.amount = Money::fromDouble(price);
            line.quantity = 1;
            t.lines = {line};
            t.amount = t.net = line.amount;
            const KotSaveResult r = KotStore::save(
                db(), t, {.setup = LoadPostingSetupForUser(db(), gLoginId), .postingDay = day(13).date()});
            ASSERT_TRUE(r.saved()) << r.text.toStdString();
        }
        m_ui.clear();
    }
};

} // namespace

// At check-out the cashier opens every charge behind the bill: the viewer lists the ticket of the hotel's
// own kitchen beside room service's, at what the bill's room-service column charges for the day.
TEST_P(OwnKitchenJourney, TheBillsChargeViewerListsTheTicketOfTheHotelsOwnKitchen)
{
    Clock::freeze(day(10, 0, 1));
    QString roomService;
    QStringList listed;
    QString others;
    checkOutAndBill(QStringLiteral("101"), day(10, 0, 1), false, [&](Clerk& bill) {
        const auto& days = bill.get<QTableWidget>("b_flexgrid1");
        roomService = days.item(0, BillColumns::RoomService)->text();
        Clerk::onModal(m_ui, "frm_vuk_status_MISCKOTdetailedDisp", [&](Clerk& viewer) {
            const auto& grid = viewer.get<QTableWidget>("b_flexgrid1");
            for (int row = 0; row < grid.rowCount(); ++row)
                if (grid.item(row, 0) && !grid.item(row, 0)->text().isEmpty())
                    listed << grid.item(row, 2)->text() + QLatin1Char(' ') + grid.item(row, 9)->text();
            others = viewer.get<QLabel>("LblOthers").text();
            viewer.click("cmdFindVoucher"); // "&Close"
            // The dialog's own loop deletes the closed window, which ends the dialog.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        bill.click("Cmd_display_all");
    });
    EXPECT_EQ(roomService, QStringLiteral("157.00"));
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Room Service 52.00"), QStringLiteral("Pool Grill 105.00")}));
    EXPECT_EQ(others, QStringLiteral("Others : 105.00"));
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(OwnKitchenJourney);
