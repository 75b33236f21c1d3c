#include "journeyfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class CashierJourney : public SeededJourneyTest
{
};

} // namespace

// Room 101's guest pays 1500 on account at the desk: the receipt voucher from the toolbar, refused
// first without a guest.
TEST_P(CashierJourney, AGuestReceiptVoucherFromTheToolbar)
{
    walkIn(QStringLiteral("101"));
    m_ui.clear();
    Clerk::onModal(m_ui, "frm_teno_payment", [&](Clerk& voucher) {
        voucher.fill("txtAmount", QStringLiteral("1500"));
        voucher.click("Command10");
        voucher.click("cmdAdd");
        EXPECT_FALSE(m_ui.messages().empty()) << "saved without a guest";
        EXPECT_EQ(voucher.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("1500.00"));
        m_ui.clear();
        pickInHouseRoom("frm_teno_ReservationSearchInADV", QStringLiteral("101"));
        voucher.click("cmdCustomer");
        EXPECT_EQ(voucher.get<QLineEdit>("txtRoomNumber").text(), QStringLiteral("101"));
        voucher.fill("txtQuantity", QStringLiteral("Asha"));
        m_ui.answerNext(UiService::Answer::No); // "Do you want to print this Voucher"
        voucher.click("cmdAdd");
        EXPECT_EQ(voucher.get<QLineEdit>("txt_ttl_amt").text(), QString());
        expectSavedShown(voucher, QStringLiteral("Receipt No. 1 saved"));
        voucher.esc();
    });
    desk().toolMenu("Toolbar1Button8", QStringLiteral("Receipt Voucher(Guest)"));
    EXPECT_EQ(savedText(), QStringLiteral("Receipt No. 1 saved"));
    const Row receipt = stored(QStringLiteral("SELECT total_amt, reservation_ID FROM receipt_payment WHERE "
                                              "activate_delete = 0"));
    EXPECT_EQ(receipt.money(QStringLiteral("total_amt")).toString00(), QStringLiteral("1500.00"));
    EXPECT_GT(receipt.integer(QStringLiteral("reservation_ID")), 0);
    expectLedgerAgrees();
}

// A reservation for tomorrow with an advance of 2000 taken through the receipt dialog.
TEST_P(CashierJourney, ABookingAdvanceThroughTheReceiptDialog)
{
    Clerk::onModal(m_ui, "frm_vuk_reserv", [&](Clerk& booking) {
        Clerk::onModal(m_ui, "frm_teno_GuestMasterSearch", [](Clerk& guests) {
            // The guest picker keeps the title it has always shown.
            EXPECT_EQ(guests.window().windowTitle(), QStringLiteral("Guest Type Search"));
            auto& grid = guests.get<QAbstractItemView>("MSFlexGridGuestMaster");
            guests.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("Asha"), 2), 2);
        });
        booking.click("cmd_select_guest");
        booking.chooseByMouse("cmbRoomType", QStringLiteral("102"));
        booking.fill("txtAdults", QStringLiteral("2"));
        takeReceipt(booking, QStringLiteral("2000"));
        booking.click("cmdAdd");
        expectSavedShown(booking, QStringLiteral("Reservation No. 1 saved"));
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Reservation"), QStringLiteral("By Selection")});
    EXPECT_EQ(savedText(), QStringLiteral("Reservation No. 1 saved"));
    const Row advance =
        stored(QStringLiteral("SELECT r.total_amt, s.room_number_ID FROM receipt_payment r INNER JOIN "
                              "RESERVATION_CHECKIN_WALKIN s ON s.reservation_ID = r.reservation_ID "
                              "WHERE r.activate_delete = 0"));
    EXPECT_EQ(advance.money(QStringLiteral("total_amt")).toString00(), QStringLiteral("2000.00"));
    EXPECT_EQ(advance.integer(QStringLiteral("room_number_ID")), roomId(QStringLiteral("102")));
    expectLedgerAgrees();
}

// The guest in 101 has a long name: the receipt dialog keeps its width and its buttons where the
// clerk's hand expects them, the name cut with its whole text in the tooltip. "&Referesh" asks
// before it clears lines the clerk typed, and keeps them on No.
TEST_P(CashierJourney, TheReceiptDialogKeepsItsWidthAndAsksBeforeClearingTypedLines)
{
    walkIn(QStringLiteral("101"));
    const QString last =
        QStringLiteral("Venkatanarasimharajuvaripeta Ramachandra Subrahmanya Lakshminarayana");
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_PI_lastname = ?"), {last});
    m_ui.clear();
    Clerk::onModal(m_ui, "frm_vuk_reserv", [&](Clerk& booking) {
        Clerk::onModal(m_ui, "frm_teno_GuestMasterSearch", [](Clerk& guests) {
            auto& grid = guests.get<QAbstractItemView>("MSFlexGridGuestMaster");
            guests.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("Asha"), 2), 2);
        });
        booking.click("cmd_select_guest");
        Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
            QWidget& dialog = receipt.window();
            const int width = dialog.width();
            auto& save = receipt.get<QPushButton>("cmdAdd");
            const QPoint saveAt = save.mapTo(&dialog, QPoint());
            // Nothing typed: nothing to ask.
            receipt.click("cmdRefresh");
            EXPECT_TRUE(m_ui.messages().empty()) << m_ui.lastText().toStdString();

            pickInHouseRoom("frm_teno_ReservationSearchInADV", QStringLiteral("101"));
            receipt.click("cmdCustomer");
            const auto& guest = receipt.get<QLabel>("lblCustCaption");
            EXPECT_TRUE(guest.text().endsWith(last)) << guest.text().toStdString();
            EXPECT_EQ(guest.toolTip(), guest.text());
            EXPECT_EQ(dialog.width(), width);
            EXPECT_EQ(save.mapTo(&dialog, QPoint()), saveAt);
            EXPECT_TRUE(receipt.inSight("cmdAdd"));

            receipt.fill("txtAmount", QStringLiteral("500"));
            receipt.click("Command10");
            m_ui.answerNext(UiService::Answer::No);
            receipt.click("cmdRefresh");
            EXPECT_EQ(m_ui.lastText(), QStringLiteral("Do you want to clear the lines entered"));
            EXPECT_EQ(receipt.get<QLineEdit>("txt_ttl_amt").text(), QStringLiteral("500.00"));
            EXPECT_EQ(receipt.get<QLineEdit>("txtRoomNumber").text(), QStringLiteral("101"));
            m_ui.answerNext(UiService::Answer::Yes);
            receipt.click("cmdRefresh");
            EXPECT_EQ(receipt.get<QLineEdit>("txt_ttl_amt").text(), QString());
            EXPECT_EQ(receipt.get<QLineEdit>("txtRoomNumber").text(), QString());
            EXPECT_EQ(receipt.get<QTableWidget>("MSflx_toDOevents").rowCount(), 1);
            receipt.click("cmdExit");
        });
        booking.click("Cmd_RECEIPTS");
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Reservation"), QStringLiteral("By Selection")});
    EXPECT_TRUE(m_ui.saw(QStringLiteral("Do you want to clear the lines entered")));
}

FO_DB_TEST_SUITE(CashierJourney);
