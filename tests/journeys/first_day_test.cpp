// The hotel's first day, as a newcomer should read the program: a fresh database, the first
// administrator, the hotel's own particulars, its rooms and their tariff, then the first guest from
// the walk-in to the check-out, with a kitchen ticket, a misc charge and an advance on the way, the
// bill printed to a PDF file, and the evening's register and MIS. Every step is done at the desk
// through keys and clicks, as the staff do it.
#include "journeyfixture.h"

#include "cashier/voucherstore.h"
#include "common/session.h"
#include "ledger/postingsetup.h"
#include "shell/loginwindow.h"
#include "shell/mainformhotel.h"
#include "shell/standardmainmenus.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace {

class FirstDay : public JourneyTest
{
protected:
    void startTheProgram();
    void enterTheHotel();
    void enterTheRoomType();
    void enterTheRoomsAndTheirTariff();
    void enterTheGuest();
    void takeAKitchenTicket();
    void takeAMiscCharge();
    void takeAnAdvance();
    void takeTheSoupsOffWhileTheBackOfficeEntersATransfer(Clerk& bill);
};

} // namespace

TEST_P(FirstDay, FromAFreshDatabaseToTheFirstGuestsDeparture)
{
    // The morning of the 14th: the program is installed and started for the first time.
    startTheProgram();
    enterTheHotel();
    enterTheRoomType();
    enterTheRoomsAndTheirTariff();
    enterTheGuest();
    seedMenus(); // the kitchen keeps its own menu

    // The first guest walks in, orders from the kitchen, takes an extra bed and pays an advance. The
    // clerk's finger rests on the zero key in the rate box: each digit past the range is refused, one
    // message naming the box for them all, the rate typed so far stays, and the clerk types the
    // tariff's rate again.
    walkIn(QStringLiteral("101"), QStringLiteral("1"), [&](Clerk& stay) {
        m_ui.clear();
        stay.openTabOf("txt_rateROOM").fill("txt_rateROOM", QStringLiteral("500000000000000"));
        EXPECT_EQ(stay.get<QLineEdit>("txt_rateROOM").text(), QStringLiteral("50000000000"));
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Rate Room: the amount is out of range")});
        stay.fill("txt_rateROOM", QStringLiteral("3000"));
    });
    EXPECT_EQ(savedText(), QStringLiteral("Walk In No. 1 saved"));
    takeAKitchenTicket();
    takeAMiscCharge();
    takeAnAdvance();

    // The next morning the guest checks out at the walk-in window, whose "Save and Create Bill" opens
    // the bill. The soups go off the bill, while the back office enters a transfer the guest made; the
    // bill is then saved as it now stands, the guest pays what is due, and the bill is printed to a file.
    Clock::freeze(day(11, 0, 1));
    const QString pdf = m_files.filePath(QStringLiteral("first-bill.pdf"));
    printNextPreviewTo(pdf);
    const QString due = checkOutAndBill(QStringLiteral("101"), day(11, 0, 1), true, [&](Clerk& bill) {
        takeTheSoupsOffWhileTheBackOfficeEntersATransfer(bill);
    });
    // One night at the tariff (a morning arrival is billed from its own day), the soups and the extra
    // bed, less the advance, the soups' discount and the transfer.
    EXPECT_EQ(due, QStringLiteral("2000.00")) << "3000 + 240 + 500 - 1000 - 240 - 500";
    EXPECT_TRUE(savedText().startsWith(QStringLiteral("Bill No. 1 saved"))) << savedText().toStdString();
    const Row bill =
        stored(QStringLiteral("SELECT Bill_No, netpayable FROM HotelBILL WHERE activate_delete = 0"));
    EXPECT_EQ(bill.integer(QStringLiteral("Bill_No")), 1);
    EXPECT_EQ(bill.money(QStringLiteral("netpayable")).toString00(), due);

    // That evening the manager looks back on the day: the register and the MIS.
    Clock::freeze(day(18, 0, 1));
    EXPECT_TRUE(registerShows(QStringLiteral("101")));
    EXPECT_EQ(misCheckOutBillRooms(0), QStringList{QStringLiteral("101")});
    // Every money document of the day has its voucher in the ledger, balanced and as posted.
    expectLedgerAgrees();

    if (!canReadPdf())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the printed bill is not read";
    const QString printed = pdfText(pdf);
    for (const char* expected :
         {"Sunrise Lodge", "Bill No. 1", "Asha Rao", "+41 44 000 0000", "Advances: 1 ( 14/Mar/2025 )"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected << " in\n"
                                                                     << printed.toStdString();
}

FO_DB_TEST_SUITE(FirstDay);

// On a fresh database the login window offers to create the first administrator (created by Alt+C, which
// no other control of the dialog answers), who then logs in; the main window that the login loads is the
// desk from here on.
void FirstDay::startTheProgram()
{
    MainFormHotel::setMenus(std::make_shared<StandardMainMenus>());
    Clerk::onModal(m_ui, "FirstAdminDialog", [](Clerk& first) {
        first.fill("txtLoginId", QStringLiteral("chief"));
        first.fill("txtPassword", QStringLiteral("secret"));
        first.fill("txtAgain", QStringLiteral("secret"));
        first.alt('c'); // "&Create", the cursor still in the box
    });
    QPointer<LoginWindow> login = LoginWindow::showAtStartUp();
    // The offer comes as soon as the window shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_ui.modalsShown().empty(); }));
    {
        Clerk door(*login);
        EXPECT_EQ(door.get<QLineEdit>("Text1").text(), QStringLiteral("chief"));
        EXPECT_EQ(door.focusedName(), QStringLiteral("Text2"));
        door.type(QStringLiteral("secret")).enter(); // Enter moves on to OK
        ASSERT_EQ(door.focusedName(), QStringLiteral("pwdButton"));
        door.enter();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return login.isNull(); })); // it closes itself
    ASSERT_NE(MainFormHotel::instance(), nullptr);
    takeTheDesk(*MainFormHotel::instance());
}

// The hotel's own particulars: its name is what the bills print at their head.
void FirstDay::enterTheHotel()
{
    Clerk::onModal(m_ui, "frm_dask_company", [&](Clerk& company) {
        company.fill("txtName", QStringLiteral("Sunrise Lodge"));
        company.fill("txt_prt_name", QStringLiteral("Sunrise Lodge"));
        company.click("cmdOK"); // "Do You want to Save Company Details": Yes
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Company Added successfully & Company Code is comp_1"));
        company.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
    desk().menu({QStringLiteral("Master"), QStringLiteral("Company Details")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT comp_name FROM company_details")).toString(),
              QStringLiteral("Sunrise Lodge"));
}

void FirstDay::enterTheRoomType()
{
    Clerk::onModal(m_ui, "frm_teno_RoomTypeMaster", [&](Clerk& types) {
        types.fill("txtRoomTypeCode", QStringLiteral("DLX"));
        types.fill("txtDescription", QStringLiteral("Deluxe"));
        types.click("cmdAdd");
        EXPECT_EQ(savedText(), QStringLiteral("Room Type Master: DLX saved"));
        types.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes);
    desk().menu({QStringLiteral("Master"), QStringLiteral("Rooms"), QStringLiteral("Room Type")});
}

// Rooms 101 and 102 of the type; room 101, loaded back, gets its tariff from the room's own button.
void FirstDay::enterTheRoomsAndTheirTariff()
{
    Clerk::onModal(m_ui, "frm_teno_RoomNumberMaster", [&](Clerk& rooms) {
        for (const char* number : {"101", "102"}) {
            rooms.fill("txtNumber", QString::fromLatin1(number));
            rooms.chooseByMouse("cmbRoomType", QStringLiteral("DLX"));
            rooms.fill("txtDataExtension", QStringLiteral("2") + QString::fromLatin1(number));
            rooms.click("cmdAdd");
            EXPECT_EQ(savedText(), QStringLiteral("Room Number Master: %1 saved").arg(number));
        }
        Clerk::onModal(m_ui, "frm_teno_RoomNumberSearch", [](Clerk& search) {
            auto& grid = search.get<QAbstractItemView>("MSFlexGrid1");
            search.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("101"), 1), 1);
        });
        rooms.click("cmdSearch");
        Clerk::onModal(m_ui, "frm_teno_RoomTariffMaster", [&](Clerk& tariff) {
            tariff.fill("txtDescription", QStringLiteral("Rack"));
            // Valid from today to the end of the year.
            tariff.click("dtpToDate_date");
            stepTo(tariff, tariff.get<QDateTimeEdit>("dtpToDate_date"), QDateTime(QDate(2025, 12, 31), {}));
            tariff.fill("txtRoomSingle", QStringLiteral("3000"));
            tariff.fill("txtRoomDouble", QStringLiteral("3500"));
            m_ui.clear();
            tariff.click("cmdAdd");
            EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
            tariff.esc();
        });
        m_ui.answerNext(UiService::Answer::Yes);
        rooms.click("cmdRoomTariff");
        rooms.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes);
    desk().menu({QStringLiteral("Master"), QStringLiteral("Rooms"), QStringLiteral("Room Number")});
    const Row tariff =
        stored(QStringLiteral("SELECT t.Room_tarrif_amt_1_adult_wd, t.to_date FROM ROOM_TARRIF t "
                              "INNER JOIN room_number r ON r.room_number_ID = t.room_number_ID "
                              "WHERE r.room_number_number = '101'"));
    EXPECT_EQ(tariff.money(QStringLiteral("Room_tarrif_amt_1_adult_wd")).toString00(),
              QStringLiteral("3000.00"));
    EXPECT_EQ(tariff.date(QStringLiteral("to_date")), QDate(2025, 12, 31));
}

// The guest's profile, with a telephone number written the international way.
void FirstDay::enterTheGuest()
{
    Clerk::onModal(m_ui, "frm_teno_GuestMaster", [&](Clerk& guests) {
        guests.fill("txtGuestCode", QStringLiteral("G001"));
        guests.fill("txtFirstName", QStringLiteral("Asha"));
        guests.fill("txtLastName", QStringLiteral("Rao"));
        guests.fill("txtCity", QStringLiteral("Pune"));
        guests.fill("txtPhone1", QStringLiteral("+41 44 000 0000"));
        guests.fill("txtPhone2", QStringLiteral("(020) 555-01x"));
        m_ui.clear();
        guests.click("cmdAdd");
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        guests.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes);
    desk().menu({QStringLiteral("Master"), QStringLiteral("Guest"), QStringLiteral("Guest Master")});
    const Row guest =
        stored(QStringLiteral("SELECT G_PHONE1, G_PHONE2 FROM Mast_guest WHERE GUEST_CODE = 'G001'"));
    EXPECT_EQ(guest.text(QStringLiteral("G_PHONE1")), QStringLiteral("+41 44 000 0000"));
    EXPECT_EQ(guest.text(QStringLiteral("G_PHONE2")), QStringLiteral("(020) 555-01")); // no letters
}

// Two soups to room 101, the dish picked from the kitchen's list by Enter.
void FirstDay::takeAKitchenTicket()
{
    pickOutlet("Room Service");
    m_ui.answerNext(UiService::Answer::No); // "Do you want to print this KOT"
    Clerk::onModal(m_ui, "frm_teno_KOT", [&](Clerk& kot) {
        pickInHouseRoom("frm_teno_ReservationSearchInKOT", QStringLiteral("101"));
        kot.click("cmdCustomer");
        kot.click("cmdFSearch");
        auto& dishes = kot.get<QListWidget>("cmbFoodList");
        kot.clickCell(dishes, Clerk::rowOf(dishes, QStringLiteral("SOUP"))).enter();
        kot.type(QStringLiteral("2"));
        kot.click("Command10");
        kot.fill("txtBookNo", QStringLiteral("1"));
        kot.click("cmdAdd");
        kot.esc();
    });
    desk().menu({QStringLiteral("Kitchen/Restrau"), QStringLiteral("KOT Entry")});
    EXPECT_EQ(savedText(), QStringLiteral("KOT Serial No. 1 saved"));
}

// An extra bed for the night, picked from the misc list with a double click.
void FirstDay::takeAMiscCharge()
{
    pickOutlet("Extra Bed");
    Clerk::onModal(m_ui, "frm_teno_MisExp", [&](Clerk& misc) {
        misc.chooseByMouse("cmbModeOfPayment", QStringLiteral("Room Service"));
        pickInHouseRoom("frm_teno_ReservationSearchInMisc", QStringLiteral("101"));
        misc.click("cmdCustomer");
        misc.click("cmdFSearch");
        auto& items = misc.get<QListWidget>("cmbFoodList");
        misc.doubleClickCell(items, Clerk::rowOf(items, QStringLiteral("Extra bed")));
        misc.fill("txtQuantity", QStringLiteral("1"));
        misc.click("Command10");
        misc.fill("txtBookNo", QStringLiteral("1"));
        misc.click("cmdAdd");
        misc.esc();
    });
    desk().menu({QStringLiteral("Misc Items"), QStringLiteral("Misc Entry")});
    EXPECT_EQ(savedText(), QStringLiteral("Misc Bill No. 1 saved"));
}

// The cashier types the soups' 240 as a discount. Meanwhile, at another workstation, the back office enters
// the 500 the guest transferred overnight. The cashier's Save is refused at once, before any question;
// she looks at the bill as it now stands: the transfer set off, her discount still there.
void FirstDay::takeTheSoupsOffWhileTheBackOfficeEntersATransfer(Clerk& bill)
{
    bill.fill("txt_disc_amt", QStringLiteral("240")).tab();
    {
        auto backOffice = openSecondConnection();
        const Row stay = *backOffice->first(QStringLiteral(
            "SELECT reservation_ID, GUEST_NUM FROM RESERVATION_CHECKIN_WALKIN ORDER BY reservation_ID"));
        StoredReceiptLine transfer;
        transfer.serialNo = 1;
        transfer.amount = Money::fromDouble(500);
        transfer.payMode = QStringLiteral("Cash");
        const VoucherEntry entry{.kind = QChar(161),
                                 .date = day(9).date(),
                                 .time = QTime(9, 0),
                                 .guestNum = stay.integer(QStringLiteral("GUEST_NUM")),
                                 .stayId = stay.integer(QStringLiteral("reservation_ID")),
                                 .receivedBy = QStringLiteral("Back office"),
                                 .lines = {transfer}};
        ASSERT_TRUE(
            SaveVoucher(*backOffice, entry, LoadPostingSetupForUser(*backOffice, gLoginId), day(9).date())
                .saved());
    }
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Ok);  // the refusal
    m_ui.answerNext(UiService::Answer::Yes); // "Do you want to see the Bill as it now stands"
    bill.click("Cmd_save");
    EXPECT_EQ(m_ui.texts(), (QStringList{QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                                        "Its advances changed at another desk."),
                                         QStringLiteral("Do you want to see the Bill as it now stands")}));
    EXPECT_EQ(bill.get<QLineEdit>("txt_advancerecd").text(), QStringLiteral("1500.00"));
    EXPECT_EQ(bill.get<QLineEdit>("txt_disc_amt").text(), QStringLiteral("240"));
}

// 1000 on account, through the guest receipt voucher of the toolbar.
void FirstDay::takeAnAdvance()
{
    Clerk::onModal(m_ui, "frm_teno_payment", [&](Clerk& voucher) {
        pickInHouseRoom("frm_teno_ReservationSearchInADV", QStringLiteral("101"));
        voucher.click("cmdCustomer");
        voucher.fill("txtQuantity", QStringLiteral("Asha"));
        voucher.fill("txtAmount", QStringLiteral("1000"));
        voucher.click("Command10");
        m_ui.answerNext(UiService::Answer::No); // "Do you want to print this Voucher"
        voucher.click("cmdAdd");
        voucher.esc();
    });
    desk().toolMenu("Toolbar1Button8", QStringLiteral("Receipt Voucher(Guest)"));
    EXPECT_EQ(savedText(), QStringLiteral("Receipt No. 1 saved"));
}
