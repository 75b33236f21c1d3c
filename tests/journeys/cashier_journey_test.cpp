#include "journeyfixture.h"

#include "batch/ledgeraudit.h"
#include "common/recordstore.h"
#include "common/schema.h"
#include "masters/roomforms.h"
#include "registers/registerstore.h"
#include "shell/commandhandover.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class CashierJourney : public SeededJourneyTest
{
protected:
    // The stay's vouchers as stored: kind, number, amount and day.
    QStringList vouchersOf(qint64 stay)
    {
        QStringList out;
        for (const Row& r :
             db().select(QStringLiteral("SELECT recpt_pay_char, receipt_No, total_amt, Rdate FROM "
                                        "receipt_payment WHERE activate_delete = 0 AND "
                                        "reservation_ID = ? ORDER BY recpt_pay_id"),
                         {stay}))
            out << QStringLiteral("%1 %2 %3 of %4")
                       .arg(r.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut)
                                ? QStringLiteral("payment")
                                : QStringLiteral("receipt"))
                       .arg(r.integer(QStringLiteral("receipt_No")))
                       .arg(r.money(QStringLiteral("total_amt")).toString00())
                       .arg(r.date(QStringLiteral("Rdate")).day());
        return out;
    }
    // The day's receipt and payment registers ("R 1 5000.00", "P 1 2000.00") and its cash ledger.
    QString dayOf(int offset)
    {
        const QDate date = day(0, 0, offset).date();
        QStringList listed;
        for (const QChar kind : {VoucherKind::Received, VoucherKind::PaidOut})
            for (const VoucherRegisterRow& row :
                 VoucherRegister::read(db(), {.kind = kind, .days = std::pair{date, date}}))
                listed << QStringLiteral("%1 %2 %3")
                              .arg(kind == VoucherKind::PaidOut ? QStringLiteral("P") : QStringLiteral("R"))
                              .arg(row.number.toLongLong())
                              .arg(row.amount.toString00());
        Money cash;
        for (const Row& l :
             db().select(QStringLiteral("SELECT debit, credit, pdate FROM GLEDGER WHERE ordno = '#1'")))
            if (l.date(QStringLiteral("pdate")) == date)
                cash += l.money(QStringLiteral("debit")) - l.money(QStringLiteral("credit"));
        return listed.join(QStringLiteral(", ")) + QStringLiteral("; cash ") + cash.toString00();
    }

    // The five booking windows, each with a room or venue of its own.
    struct BookingWindow
    {
        const char* name;
        QStringList menu;
        const char* room;
    };
    std::vector<BookingWindow> bookingWindows()
    {
        // A hall and a conference room besides the seeded banquet hall and lawn.
        const QVariant type =
            scalar(QStringLiteral("SELECT RM_TYPE_ID FROM room_number ORDER BY room_number_ID"));
        for (const auto& [number, kind] : {std::pair{"HL1", 4}, std::pair{"CF1", 1}}) {
            FieldValues venue = clearedValues(roomNumberForm().fields);
            venue[QStringLiteral("room_number_number")] = QString::fromLatin1(number);
            venue[QStringLiteral("RM_TYPE_ID")] = type;
            venue[QStringLiteral("room_number_dataextn")] = QString::fromLatin1(number);
            venue[QStringLiteral("room_number_ConferenceRoom")] = kind;
            RecordStore(roomNumberForm(), db()).insert(venue);
        }
        const auto menu = [](const char* item, const char* leaf) {
            return QStringList{QStringLiteral("Services"), QString::fromLatin1(item),
                               QString::fromLatin1(leaf)};
        };
        return {{"frm_vuk_reserv", menu("Reservation", "By Selection"), "102"},
                {"frm_vuk_Banquet", menu("Banquet", "Booking"), "BQ1"},
                {"frm_vuk_Lawn", menu("Lawn", "Booking"), "LW1"},
                {"frm_vuk_Hall", menu("Hall", "Booking"), "HL1"},
                {"frm_vuk_Conference", menu("Conference", "Booking"), "CF1"}};
    }

    // A new booking of the room or venue for the nights of the 15th, its guest picked; what the clerk
    // does then (the advance, the save), and what the window said at the end.
    QString book(const BookingWindow& w, const std::function<void(Clerk&)>& work)
    {
        m_ui.clear();
        QString said;
        Clerk::onModal(m_ui, w.name, [&](Clerk& booking) {
            pickGuest();
            booking.click("cmd_select_guest");
            booking.chooseByMouse("cmbRoomType", QString::fromLatin1(w.room));
            booking.fill("txtAdults", QStringLiteral("2"));
            for (const auto& [picker, offset] : {std::pair{"DTPCheckOut", 2}, std::pair{"DTPCheckIn", 1}}) {
                booking.openTabOf(picker).click(picker);
                stepTo(booking, booking.get<QDateTimeEdit>(picker), QDateTime(day(0, 0, offset).date(), {}));
            }
            work(booking);
            said = m_ui.lastText();
            booking.esc();
        });
        desk().menu(w.menu);
        return said;
    }

    // The window's last booking loaded and worked on.
    QString onBooking(const BookingWindow& w, const std::function<void(Clerk&)>& work)
    {
        m_ui.clear();
        QString said;
        Clerk::onModal(m_ui, w.name, [&](Clerk& booking) {
            loadFirstBooking(booking);
            work(booking);
            said = m_ui.lastText();
            booking.esc();
        });
        desk().menu(w.menu);
        return said;
    }

    // The booking's advance changed in its receipt dialog and the booking saved.
    QString changeAdvance(const BookingWindow& w, const std::function<void(Clerk&)>& changeLines)
    {
        return onBooking(w, [&](Clerk& booking) {
            Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
                changeLines(receipt);
                receipt.click("cmdAdd");
            });
            booking.click("Cmd_RECEIPTS");
            booking.click("cmdAdd");
        });
    }

    qint64 lastStay()
    {
        return scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN"))
            .toLongLong();
    }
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

// A booking's advance of 5000 taken on the 14th, in the reservation window and in a banquet's, is
// changed on later days through the booking's own receipt dialog: the dialog shows the advance as it
// stands, dated the day; 1000 more on the 15th is a receipt of the 15th, the advance cut to 4000 on the
// 16th a payment of 2000 of the 16th, and every line removed on the 17th a payment of the 17th of the
// rest. The 14th's receipt stands as taken, every day's registers and cash hold what moved that day,
// and the ledger agrees.
TEST_P(CashierJourney, ABookingsAdvanceChangedOnLaterDaysIsAVoucherOfEachDay)
{
    struct Window
    {
        const char* name;
        QStringList menu;
        const char* room; // the room or hall
    };
    const Window windows[] = {
        {"frm_vuk_reserv",
         {QStringLiteral("Services"), QStringLiteral("Reservation"), QStringLiteral("By Selection")},
         "102"},
        {"frm_vuk_Banquet",
         {QStringLiteral("Services"), QStringLiteral("Banquet"), QStringLiteral("Booking")},
         "BQ1"}};
    // Each day's registers, and the cash that moved that day.
    QStringList registers[4];
    Money cash[4];
    qint64 receiptNo = 0;
    qint64 paymentNo = 0;
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        Clock::freeze(day(9));
        m_ui.clear();
        Clerk::onModal(m_ui, w.name, [&](Clerk& booking) {
            pickGuest();
            booking.click("cmd_select_guest");
            booking.chooseByMouse("cmbRoomType", QString::fromLatin1(w.room));
            booking.fill("txtAdults", QStringLiteral("2"));
            takeReceipt(booking, QStringLiteral("5000"));
            booking.click("cmdAdd");
            EXPECT_EQ(m_ui.lastText(), QString());
            booking.esc();
        });
        desk().menu(w.menu);
        const qint64 stay =
            scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN")).toLongLong();
        ++receiptNo;
        QStringList vouchers{QStringLiteral("receipt %1 5000.00 of 14").arg(receiptNo)};
        registers[0] << QStringLiteral("R %1 5000.00").arg(receiptNo);
        cash[0] += Money::fromDouble(5000);

        // On a later day the booking is loaded and its advance changed in the dialog, then saved.
        const auto change = [&](int offset, const QStringList& shown,
                                const std::function<void(Clerk&)>& changeLines) {
            Clock::freeze(day(10, 0, offset));
            m_ui.clear();
            Clerk::onModal(m_ui, w.name, [&](Clerk& booking) {
                Clerk::onModal(m_ui, "frm_teno_ReservationSearch", [](Clerk& search) {
                    auto& grid = search.get<QAbstractItemView>("MSFlexGridReservation");
                    search.doubleClickCell(grid, 0, 1);
                });
                booking.click("cmdSearch");
                Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
                    EXPECT_TRUE(receipt.get<QLineEdit>("txtKOTNo").text().isEmpty());
                    auto& date = receipt.get<QDateEdit>("DTPKOTDate");
                    EXPECT_EQ(date.date(), day(0, 0, offset).date());
                    EXPECT_TRUE(date.isReadOnly());
                    auto& grid = receipt.get<QTableWidget>("MSflx_toDOevents");
                    QStringList lines;
                    for (int row = 0; row + 1 < grid.rowCount(); ++row)
                        lines << grid.item(row, 1)->text() + QLatin1Char(' ') + grid.item(row, 3)->text();
                    EXPECT_EQ(lines, shown);
                    changeLines(receipt);
                    receipt.click("cmdAdd");
                });
                booking.click("Cmd_RECEIPTS");
                booking.click("cmdAdd");
                EXPECT_EQ(m_ui.lastText(), QString());
                booking.esc();
            });
            desk().menu(w.menu);
        };
        const auto expectStanding = [&] {
            EXPECT_EQ(vouchersOf(stay), vouchers);
            QStringList days;
            for (int offset = 0; offset < 4; ++offset)
                days << dayOf(offset);
            QStringList expected;
            for (int offset = 0; offset < 4; ++offset)
                expected << registers[offset].join(QStringLiteral(", ")) + QStringLiteral("; cash ") +
                                cash[offset].toString00();
            EXPECT_EQ(days, expected);
            expectLedgerAgrees();
        };
        expectStanding();

        change(1, {QStringLiteral("5000.00 Cash")}, [](Clerk& receipt) {
            receipt.fill("txtAmount", QStringLiteral("1000"));
            receipt.click("Command10");
        });
        ++receiptNo;
        vouchers << QStringLiteral("receipt %1 1000.00 of 15").arg(receiptNo);
        registers[1] << QStringLiteral("R %1 1000.00").arg(receiptNo);
        cash[1] += Money::fromDouble(1000);
        expectStanding();

        change(2, {QStringLiteral("6000.00 Cash")}, [](Clerk& receipt) {
            receipt.clickCell(receipt.get<QTableWidget>("MSflx_toDOevents"), 0, 1);
            receipt.fill("txtAmount", QStringLiteral("4000"));
            receipt.click("Command10");
        });
        ++paymentNo;
        vouchers << QStringLiteral("payment %1 2000.00 of 16").arg(paymentNo);
        registers[2] << QStringLiteral("P %1 2000.00").arg(paymentNo);
        cash[2] -= Money::fromDouble(2000);
        expectStanding();

        change(3, {QStringLiteral("4000.00 Cash")}, [](Clerk& receipt) {
            receipt.clickCell(receipt.get<QTableWidget>("MSflx_toDOevents"), 0, 1);
            receipt.click("cmd_del6");
        });
        ++paymentNo;
        vouchers << QStringLiteral("payment %1 4000.00 of 17").arg(paymentNo);
        registers[3] << QStringLiteral("P %1 4000.00").arg(paymentNo);
        cash[3] -= Money::fromDouble(4000);
        expectStanding();
    }
}

// In each booking window the clerk opens a new booking at 23:50 on the 16th and takes an advance of
// 5000 at 23:58; the save at 00:02 is refused as a bill's is, nothing stored, and the advance taken
// again is a receipt of the 17th. The 16th's books stay as they closed.
TEST_P(CashierJourney, ABookingsFirstAdvanceTakenBeforeMidnightIsTakenAgainToBeSavedAfterIt)
{
    QStringList registers;
    int saved = 0;
    for (const BookingWindow& w : bookingWindows()) {
        SCOPED_TRACE(w.name);
        Clock::freeze(day(23, 50, 2));
        const QString said = book(w, [&](Clerk& booking) {
            Clock::freeze(day(23, 58, 2));
            takeReceipt(booking, QStringLiteral("5000"));
            Clock::freeze(day(0, 2, 3));
            booking.click("cmdAdd");
            EXPECT_EQ(
                m_ui.lastText(),
                QStringLiteral("The receipts were taken on 16/Mar/2025; take them again to save them today"));
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM receipt_payment")).toInt(), saved);
            takeReceipt(booking, QStringLiteral("5000"));
            m_ui.clear();
            booking.click("cmdAdd");
        });
        EXPECT_EQ(said, QString());
        ++saved;
        EXPECT_EQ(vouchersOf(lastStay()), QStringList{QStringLiteral("receipt %1 5000.00 of 17").arg(saved)});
        registers << QStringLiteral("R %1 5000.00").arg(saved);
        EXPECT_EQ(dayOf(2), QStringLiteral("; cash 0.00"));
        EXPECT_EQ(dayOf(3), registers.join(QStringLiteral(", ")) + QStringLiteral("; cash ") +
                                Money::fromDouble(5000 * saved).toString00());
        expectLedgerAgrees();
    }
}

// Each booking's advance of 5000 of the 14th is on show in its receipt dialog at 23:58; the clerk's
// Delete and Yes come at 00:01: the 14th's receipt stands as taken and the 15th pays the 5000 back.
TEST_P(CashierJourney, ADeleteInABookingsReceiptDialogAfterMidnightIsAPaymentOfThatDay)
{
    QStringList receipts;
    QStringList payments;
    int n = 0;
    for (const BookingWindow& w : bookingWindows()) {
        SCOPED_TRACE(w.name);
        ++n;
        Clock::freeze(day(10));
        EXPECT_EQ(book(w,
                       [&](Clerk& booking) {
                           takeReceipt(booking, QStringLiteral("5000"));
                           booking.click("cmdAdd");
                       }),
                  QString());
        const qint64 stay = lastStay();
        Clock::freeze(day(23, 58));
        onBooking(w, [&](Clerk& booking) {
            Clerk::onModal(m_ui, "frm_teno_payment_bill", [&](Clerk& receipt) {
                EXPECT_EQ(receipt.get<QLineEdit>("txtKOTNo").text(), QString::number(n));
                Clock::freeze(day(0, 1, 1));
                m_ui.answerNext(UiService::Answer::Yes);
                receipt.click("cmdDelete");
                EXPECT_EQ(m_ui.lastText(), QStringLiteral("Would you like to delete this record"));
                m_ui.answerNext(UiService::Answer::Yes);
                receipt.click("cmdExit");
            });
            booking.click("Cmd_RECEIPTS");
        });
        EXPECT_EQ(vouchersOf(stay), (QStringList{QStringLiteral("receipt %1 5000.00 of 14").arg(n),
                                                 QStringLiteral("payment %1 5000.00 of 15").arg(n)}));
        receipts << QStringLiteral("R %1 5000.00").arg(n);
        payments << QStringLiteral("P %1 5000.00").arg(n);
        EXPECT_EQ(dayOf(0), receipts.join(QStringLiteral(", ")) + QStringLiteral("; cash ") +
                                Money::fromDouble(5000 * n).toString00());
        EXPECT_EQ(dayOf(1), payments.join(QStringLiteral(", ")) + QStringLiteral("; cash ") +
                                Money::fromDouble(-5000 * n).toString00());
        expectLedgerAgrees();
    }
}

// Each booking of the 15th's evening takes 5000 on the 14th. On the 15th its advance is changed four
// times: each change corrects the day's one voucher of its kind in place (a payment of 2000, then of
// 2500; then a receipt of 1000, the payment voided), its ledger narration naming the booking. While
// money stands the delete is refused naming it; every line removed, the day pays the 5000 back, the
// booking is cancelled with its vouchers standing in their days, and the room or venue is booked again
// for that evening.
TEST_P(CashierJourney, ABookingPaidBackOnALaterDayIsCancelledAndItsRoomBookedAgain)
{
    int receiptNo = 0;
    int paymentNo = 0;
    const auto amendTo = [](const char* amount) {
        return [amount](Clerk& receipt) {
            receipt.clickCell(receipt.get<QTableWidget>("MSflx_toDOevents"), 0, 1);
            receipt.fill("txtAmount", QString::fromLatin1(amount));
            receipt.click("Command10");
        };
    };
    for (const BookingWindow& w : bookingWindows()) {
        SCOPED_TRACE(w.name);
        Clock::freeze(day(10));
        EXPECT_EQ(book(w,
                       [&](Clerk& booking) {
                           takeReceipt(booking, QStringLiteral("5000"));
                           booking.click("cmdAdd");
                       }),
                  QString());
        const qint64 stay = lastStay();
        const int advanceNo = ++receiptNo;
        Clock::freeze(day(9, 0, 1));
        EXPECT_EQ(changeAdvance(w, amendTo("3000")), QString());
        const int paidNo = ++paymentNo;
        EXPECT_EQ(changeAdvance(w, amendTo("2500")), QString());
        EXPECT_EQ(vouchersOf(stay), (QStringList{QStringLiteral("receipt %1 5000.00 of 14").arg(advanceNo),
                                                 QStringLiteral("payment %1 2500.00 of 15").arg(paidNo)}));
        EXPECT_EQ(changeAdvance(w, amendTo("6000")), QString());
        const int takenNo = ++receiptNo;
        EXPECT_EQ(vouchersOf(stay), (QStringList{QStringLiteral("receipt %1 5000.00 of 14").arg(advanceNo),
                                                 QStringLiteral("receipt %1 1000.00 of 15").arg(takenNo)}));
        expectLedgerAgrees();

        // Held by the booking, the evening cannot be booked again.
        EXPECT_NE(book(w, [&](Clerk& booking) { booking.click("cmdAdd"); }), QString());
        const QString refused = onBooking(w, [&](Clerk& booking) { booking.click("cmdDelete"); });
        EXPECT_EQ(refused,
                  QStringLiteral("Receipt exist against this Entry, cant delete: its money stands at "
                                 "6000.00"));

        EXPECT_EQ(changeAdvance(w,
                                [](Clerk& receipt) {
                                    receipt.clickCell(receipt.get<QTableWidget>("MSflx_toDOevents"), 0, 1);
                                    receipt.click("cmd_del6");
                                }),
                  QString());
        const int paidBackNo = ++paymentNo;
        const QStringList standing{QStringLiteral("receipt %1 5000.00 of 14").arg(advanceNo),
                                   QStringLiteral("payment %1 5000.00 of 15").arg(paidBackNo)};
        EXPECT_EQ(vouchersOf(stay), standing);

        onBooking(w, [&](Clerk& booking) {
            m_ui.answerNext(UiService::Answer::Yes);
            booking.click("cmdDelete");
            EXPECT_EQ(m_ui.lastText(), QStringLiteral("Would you like to delete this record"));
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT activate_delete FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                        "reservation_ID = ?"),
                         {stay})
                      .toInt(),
                  1);
        EXPECT_EQ(vouchersOf(stay), standing);

        Clock::freeze(day(18, 0, 1));
        EXPECT_EQ(book(w, [&](Clerk& booking) { booking.click("cmdAdd"); }), QString());
        EXPECT_NE(lastStay(), stay);
        expectLedgerAgrees();
    }
    // No change voucher reads as a bill's.
    for (const Row& r : db().select(QStringLiteral("SELECT narration FROM GLEDGER")))
        EXPECT_FALSE(r.text(QStringLiteral("narration")).contains(QStringLiteral("Hotel entry")))
            << r.text(QStringLiteral("narration")).toStdString();
    const QString changeNarration = QStringLiteral("By Guest, Reservation Entry no:1, change of its advance");
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER WHERE narration = ?"), {changeNarration}).toInt(),
        1);

    // As an older version posted them, the change vouchers are posted again at the upgrade.
    db().exec(QStringLiteral("UPDATE GLEDGER SET narration = ? WHERE narration LIKE ?"),
              {QStringLiteral("By Guest, Hotel entry No:7"), QStringLiteral("%change of its advance")});
    EXPECT_FALSE(AuditLedger(db()).isEmpty());
    db().exec(QStringLiteral("UPDATE schema_version SET version = 57"));
    SchemaInstaller::install(db());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM GLEDGER WHERE narration = ?"), {changeNarration}).toInt(),
        1);
    EXPECT_TRUE(SchemaInstaller::workLeft(db()).empty());
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(CashierJourney);
