#include "journeyfixture.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>

namespace {

class VenuesJourney : public SeededJourneyTest
{
};

} // namespace

// A banquet for fifty at a rate agreed by hand (the hall has no tariff), with a dish and an advance;
// checked in, checked out and billed at that rate.
TEST_P(VenuesJourney, ABanquetAtAHandTypedRateIsBookedAndBilledAtThatRate)
{
    Clerk::onModal(m_ui, "frm_vuk_Banquet", [&](Clerk& booking) {
        expectCommandsInSight(booking, {"cmdAdd", "Command1", "Cmd_RECEIPTS"});
        pickGuest();
        booking.click("cmd_select_guest");
        EXPECT_EQ(booking.window().windowTitle(), QStringLiteral("Banquet Entry : Asha"));
        booking.chooseByMouse("cmbRoomType", QStringLiteral("BQ1"));
        booking.fill("txt_rateROOM", QStringLiteral("20000"));
        booking.fill("txtAdults", QStringLiteral("50"));
        booking.tab(); // leaving the persons runs the rate proposal: no tariff, the typed rate stays
        EXPECT_EQ(booking.get<QLineEdit>("txt_rateROOM").text(), QStringLiteral("20000"));

        // A dish for the guests, picked from the food list by Enter.
        booking.openTabOf("cmdFSearch").click("cmdFSearch");
        auto& dishes = booking.get<QListWidget>("cmbFoodList");
        EXPECT_EQ(booking.focused(), &dishes);
        booking.clickCell(dishes, Clerk::rowOf(dishes, QStringLiteral("SOUP"))).enter();
        booking.fill("txtservqty", QStringLiteral("50"));
        booking.click("Command4");

        // The advance, through the receipt dialog.
        takeReceipt(booking, QStringLiteral("5000"));
        booking.click("cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QString());
        EXPECT_EQ(booking.window().windowTitle(), QStringLiteral("Banquet Entry : "));
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Banquet"), QStringLiteral("Booking")});
    EXPECT_EQ(savedText(), QStringLiteral("Banquet Booking No. 1 saved"));
    const Row stay =
        stored(QStringLiteral("SELECT reservation_ID, reservation_rateROOM, reservation_ADULTS FROM "
                              "RESERVATION_CHECKIN_WALKIN"));
    EXPECT_EQ(stay.money(QStringLiteral("reservation_rateROOM")).toString00(), QStringLiteral("20000.00"));
    EXPECT_EQ(stay.integer(QStringLiteral("reservation_ADULTS")), 50);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM receipt_payment WHERE activate_delete = 0")).toInt(), 1);

    // The evening: checked in at six, out at eleven, and billed from the booking.
    Clock::freeze(day(18));
    m_ui.clear();
    Clerk::onModal(m_ui, "frm_vuk_Banquet", [&](Clerk& booking) {
        loadFirstBooking(booking);
        EXPECT_EQ(booking.get<QLineEdit>("txt_rateROOM").text(), QStringLiteral("20000.00"));
        booking.click("DTP_R_chk_in_holds");
        booking.click("cmdAdd");
        EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Banquet"), QStringLiteral("Booking")});
    Clock::freeze(day(23));
    Clerk::onModal(m_ui, "frm_vuk_Banquet", [&](Clerk& booking) {
        loadFirstBooking(booking);
        typeMoment(booking, "DTP_R_chk_OUT_holds", day(23));
        EXPECT_EQ(booking.get<QDateTimeEdit>("DTP_R_chk_OUT_date").dateTime(), day(23));
        Clerk::onModal(m_ui, "frm_mobelz_billbanquet", [&](Clerk& bill) {
            expectCommandsInSight(bill, {"Cmd_save", "CmdExit"});
            m_ui.answerNext(UiService::Answer::Yes); // the balance is paid at the desk later
            m_ui.answerNext(UiService::Answer::No);  // "Do you want to print this Bill"
            bill.click("Cmd_save");
            bill.click("CmdExit");
        });
        booking.click("Command1"); // Save and Create Bill
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Banquet"), QStringLiteral("Booking")});
    const Row bill = stored(QStringLiteral("SELECT totalroomrent, advancerecd, netpayable FROM HotelBILL"));
    EXPECT_EQ(bill.money(QStringLiteral("totalroomrent")).toString00(), QStringLiteral("20000.00"));
    EXPECT_EQ(bill.money(QStringLiteral("advancerecd")).toString00(), QStringLiteral("5000.00"));
    EXPECT_TRUE(savedText().startsWith(QStringLiteral("Bill No."))) << savedText().toStdString();
    expectLedgerAgrees();
}

// Another venue, the same window: a lawn booked at a typed rate, refused first without a venue.
TEST_P(VenuesJourney, ALawnIsBookedAtATypedRateAndRefusedWithoutAVenue)
{
    Clerk::onModal(m_ui, "frm_vuk_Lawn", [&](Clerk& booking) {
        pickGuest();
        booking.click("cmd_select_guest");
        booking.fill("txt_rateROOM", QStringLiteral("8000"));
        booking.click("cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Room"));
        EXPECT_EQ(booking.get<QLineEdit>("txt_rateROOM").text(), QStringLiteral("8000"));
        booking.chooseByKeys(booking.get<QComboBox>("cmbRoomType"), QStringLiteral("LW1"));
        booking.fill("txtNights", QStringLiteral("30")).tab();
        EXPECT_EQ(booking.get<QLineEdit>("txt_rateROOM").text(), QStringLiteral("8000"));
        booking.click("cmdAdd");
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Lawn"), QStringLiteral("Booking")});
    EXPECT_EQ(savedText(), QStringLiteral("Lawn Booking No. 1 saved"));
    const Row stay = stored(QStringLiteral("SELECT s.reservation_rateROOM, r.room_number_number FROM "
                                           "RESERVATION_CHECKIN_WALKIN s INNER JOIN room_number r ON "
                                           "r.room_number_ID = s.room_number_ID"));
    EXPECT_EQ(stay.money(QStringLiteral("reservation_rateROOM")).toString00(), QStringLiteral("8000.00"));
    EXPECT_EQ(stay.text(QStringLiteral("room_number_number")), QStringLiteral("LW1"));
}

FO_DB_TEST_SUITE(VenuesJourney);
