#include "journeyfixture.h"

#include "shell/windowregistry.h"
#include "stays/availability.h"
#include "stays/staysave.h"
#include "stays/staywindowdescriptor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <tuple>

namespace {

class StaysJourney : public SeededJourneyTest
{
protected:
    void pickGuest()
    {
        Clerk::onModal(m_ui, "frm_teno_GuestMasterSearch", [](Clerk& guests) {
            auto& grid = guests.get<QAbstractItemView>("MSFlexGridGuestMaster");
            guests.doubleClickCell(grid, Clerk::rowOf(grid, QStringLiteral("Asha"), 2), 2);
        });
    }

    // Room 102 reserved for today and tomorrow, as the reservation window saves it; its id, 0 when
    // refused.
    qint64 reserve102()
    {
        StayEntry reservation = memberEntry(reservationWindowDescriptor());
        reservation.values = {{QStringLiteral("GUEST_NUM"),
                               scalar(QStringLiteral("SELECT MIN(GUEST_NUM) FROM Mast_guest")).toLongLong()},
                              {QStringLiteral("room_number_ID"), roomId(QStringLiteral("102"))},
                              {QStringLiteral("reservation_CHECKIN"), day(0).date()},
                              {QStringLiteral("reservation_CHKOUT"), day(0, 0, 2).date()},
                              {QStringLiteral("reservation_ADULTS"), 1.0},
                              {QStringLiteral("reservation_rateROOM"), 3000.0}};
        reservation.postingDay = day(0).date();
        const StaySaveResult booked = SaveStay(db(), reservation);
        EXPECT_GT(booked.savedId, 0) << (booked.refusal ? booked.refusal->text.toStdString() : std::string());
        return booked.savedId;
    }

    // On the room reservation chart, room 102's cell of the day clicked, then the button; the chart
    // closed after.
    void openFromChartCell(const char* day, const char* button)
    {
        desk().menu({QStringLiteral("Reports"), QStringLiteral("Misc. Reports"),
                     QStringLiteral("Room Reservation Status")});
        QWidget* chartWindow =
            WindowRegistry::instance().find(QStringLiteral("frm_vuk_display_reserv_status"));
        ASSERT_NE(chartWindow, nullptr);
        Clerk chart(*chartWindow);
        auto& grid = chart.get<QAbstractItemView>("flx_disp");
        int column = -1;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (grid.model()->index(0, c).data().toString() == QString::fromLatin1(day))
                column = c;
        ASSERT_GE(column, 0);
        chart.clickCell(grid, Clerk::rowOf(grid, QStringLiteral("102")), column);
        chart.click(button);
        chart.esc();
    }

    Row stayIn(const char* room)
    {
        return stored(
            QStringLiteral("SELECT s.* FROM RESERVATION_CHECKIN_WALKIN s INNER JOIN room_number r ON "
                           "r.room_number_ID = s.room_number_ID WHERE r.room_number_number = ? AND "
                           "s.activate_delete = 0 ORDER BY s.reservation_ID DESC"),
            {QString::fromLatin1(room)});
    }
};

} // namespace

// Room 102 reserved for tomorrow from its cell on the reservation chart; the guest checks in, moves
// to 101 the day after and checks out; a walk-in then takes 102, refused first without a guest.
TEST_P(StaysJourney, AStayFromTheChartThroughCheckInRoomChangeAndCheckOut)
{
    // The reservation, from the chart's cell of room 102 on the 15th and "Open Reservation".
    Clerk::onModal(m_ui, "frm_vuk_reserv", [&](Clerk& booking) {
        EXPECT_EQ(booking.get<QComboBox>("cmbRoomType").currentText(), QStringLiteral("102"));
        pickGuest();
        booking.click("cmd_select_guest");
        booking.fill("txtAdults", QStringLiteral("2"));
        booking.click("cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QString());
        booking.esc();
    });
    openFromChartCell("15/Mar/2025", "Cmd_Op_reserv");
    EXPECT_EQ(savedText(), QStringLiteral("Reservation No. 1 saved"));
    EXPECT_EQ(stayIn("102").date(QStringLiteral("reservation_CHECKIN")), QDate(2025, 3, 15));

    // The guest arrives at two the next day.
    Clock::freeze(day(14, 0, 1));
    m_ui.clear();
    checkInBooked(QStringLiteral("102"), QStringLiteral("11"), QStringLiteral("Check In No. 1 saved"));

    // The day after, the guest moves to 101: the stay's "Shift Room" in the reservation window.
    Clock::freeze(day(10, 0, 2));
    Clerk::onModal(m_ui, "frm_vuk_reserv", [&](Clerk& booking) {
        pickStayIn(QStringLiteral("102"));
        booking.click("cmdSearch");
        Clerk::onModal(m_ui, "frm_vuk_change_room", [&](Clerk& change) {
            change.chooseByMouse("cmbRoomType", QStringLiteral("101"));
            change.click("cmd_save");
        });
        booking.click("Cmd_shift_room");
        EXPECT_TRUE(savedText().startsWith(QStringLiteral("Room change, Reservation No.")))
            << savedText().toStdString();
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Reservation"), QStringLiteral("By Selection")});
    EXPECT_TRUE(stayIn("102").dateTime(QStringLiteral("reservation_realCHECKIN")).isValid());
    EXPECT_TRUE(stayIn("101").dateTime(QStringLiteral("reservation_realCHECKIN")).isValid());

    // And leaves from 101 at eleven on the 17th.
    Clock::freeze(day(11, 0, 3));
    Clerk::onModal(m_ui, "frm_vuk_chkOUT", [&](Clerk& checkOut) {
        pickStayIn(QStringLiteral("101"));
        checkOut.click("cmdSearch");
        typeMoment(checkOut, "DTP_R_chk_OUT_holds", day(11, 0, 3));
        EXPECT_EQ(checkOut.get<QDateTimeEdit>("DTP_R_chk_OUT_date").dateTime(), day(11, 0, 3))
            << checkOut.get<QDateTimeEdit>("DTP_R_chk_OUT_date").text().toStdString();
        checkOut.click("cmdAdd");
        checkOut.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Only CheckOut")});
    EXPECT_TRUE(savedText().startsWith(QStringLiteral("Check Out No."))) << savedText().toStdString();
    EXPECT_EQ(stayIn("101").dateTime(QStringLiteral("reservation_realCHECKOUT")), day(11, 0, 3))
        << stayIn("101").dateTime(QStringLiteral("reservation_realCHECKOUT")).toString().toStdString();

    // A walk-in takes 102: refused without a guest, then saved.
    m_ui.clear();
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& walkIn) {
        walkIn.chooseByMouse("cmbRoomType", QStringLiteral("102"));
        walkIn.click("cmdAdd");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Guest"));
        walkIn.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    walkIn(QStringLiteral("102"), QStringLiteral("12"));
    EXPECT_EQ(savedText(), QStringLiteral("Walk In No. 1 saved"));
}

// At 10:33 the check-in window, cleared by its search, offers 10:33 for the guest's arrival and stores
// it, so a ticket of 11:00 is taken for the stay; the check-out window does the same for the departure
// the next morning. The reservation and walk-in windows, once cleared, offer the present minute too.
TEST_P(StaysJourney, ArrivalAndDepartureAreOfferedThePresentMinute)
{
    const qint64 booked = reserve102();
    ASSERT_GT(booked, 0);

    Clock::freeze(day(10, 33));
    Clerk::onModal(m_ui, "frm_vuk_chkin", [&](Clerk& checkIn) {
        pickStayIn(QStringLiteral("102"));
        checkIn.click("cmdSearch");
        EXPECT_FALSE(checkIn.get<QCheckBox>("DTP_R_chk_in_holds").isChecked());
        checkIn.click("DTP_R_chk_in_holds");
        EXPECT_EQ(checkIn.get<QDateTimeEdit>("DTP_R_chk_in_date").dateTime(), day(10, 33));
        checkIn.fill("txtGrNo", QStringLiteral("11"));
        checkIn.click("cmdAdd");
        checkIn.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Only Checkin")});
    EXPECT_EQ(savedText(), QStringLiteral("Check In No. 1 saved"));
    EXPECT_EQ(stayIn("102").dateTime(QStringLiteral("reservation_realCHECKIN")), day(10, 33));

    // Tea for room 102 at eleven.
    Clock::freeze(day(11, 0));
    m_ui.clear();
    pickOutlet("Room Service");
    Clerk::onModal(m_ui, "frm_teno_KOT", [&](Clerk& kot) {
        pickInHouseRoom("frm_teno_ReservationSearchInKOT", QStringLiteral("102"));
        kot.click("cmdCustomer");
        auto& dishes = kot.get<QListWidget>("cmbFoodList");
        kot.click("cmdFSearch");
        kot.doubleClickCell(dishes, Clerk::rowOf(dishes, QStringLiteral("TEA")));
        kot.fill("txtQuantity", QStringLiteral("1"));
        kot.click("Command10");
        kot.fill("txtBookNo", QStringLiteral("501"));
        m_ui.answerNext(UiService::Answer::No); // "Do you want to print this KOT"
        kot.click("cmdAdd");
        kot.esc();
    });
    desk().menu({QStringLiteral("Kitchen/Restrau"), QStringLiteral("KOT Entry")});
    EXPECT_FALSE(m_ui.saw(QStringLiteral("Date and time is not proper with guest check in/out date")));
    EXPECT_EQ(savedText(), QStringLiteral("KOT Serial No. 1 saved"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT reservation_ID FROM KOT")).toLongLong(), booked);

    // The guest leaves at 10:33 the next morning: a charge of 10:30 still falls in the stay, one of
    // 11:00 no longer does.
    Clock::freeze(day(10, 33, 1));
    Clerk::onModal(m_ui, "frm_vuk_chkOUT", [&](Clerk& checkOut) {
        pickStayIn(QStringLiteral("102"));
        checkOut.click("cmdSearch");
        EXPECT_FALSE(checkOut.get<QCheckBox>("DTP_R_chk_OUT_holds").isChecked());
        checkOut.click("DTP_R_chk_OUT_holds");
        EXPECT_EQ(checkOut.get<QDateTimeEdit>("DTP_R_chk_OUT_date").dateTime(), day(10, 33, 1));
        checkOut.click("cmdAdd");
        checkOut.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Only CheckOut")});
    EXPECT_EQ(stayIn("102").dateTime(QStringLiteral("reservation_realCHECKOUT")), day(10, 33, 1));
    EXPECT_TRUE(IsWithinStay(db(), booked, day(0, 0, 1).date(), QTime(10, 30)));
    EXPECT_FALSE(IsWithinStay(db(), booked, day(0, 0, 1).date(), QTime(11, 0)));

    // Cleared, the reservation window offers the present minute for both real moments, and the walk-in
    // window holds it as the arrival.
    const QDateTime now = day(10, 33, 1);
    Clerk::onModal(m_ui, "frm_vuk_reserv", [&](Clerk& booking) {
        booking.click("cmdRefresh");
        for (const char* picker : {"DTP_R_chk_in", "DTP_R_chk_OUT"}) {
            const QByteArray name(picker);
            booking.click((name + "_holds").constData());
            EXPECT_EQ(booking.get<QDateTimeEdit>((name + "_date").constData()).dateTime(), now) << picker;
        }
        booking.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Reservation"), QStringLiteral("By Selection")});
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& walkIn) {
        walkIn.click("cmdRefresh");
        EXPECT_TRUE(walkIn.get<QCheckBox>("DTP_R_chk_in_holds").isChecked());
        EXPECT_EQ(walkIn.get<QDateTimeEdit>("DTP_R_chk_in_date").dateTime(), now);
        walkIn.click("DTP_R_chk_OUT_holds");
        EXPECT_EQ(walkIn.get<QDateTimeEdit>("DTP_R_chk_OUT_date").dateTime(), now);
        walkIn.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
}

// A walk-in saved at 03:41 clears its window to a new walk-in at 03:41, not noon, which would bill it
// without the night before; the stay loaded again at 03:55 offers 03:55 when Check-OUT is ticked.
TEST_P(StaysJourney, ASavedWalkInAndALoadedStayOfferThePresentMinute)
{
    Clock::freeze(day(3, 30));
    const auto saveAt341 = [&](Clerk&) { Clock::freeze(day(3, 41)); };
    walkIn(QStringLiteral("102"), QStringLiteral("12"), saveAt341, [&](Clerk& walkIn) {
        EXPECT_TRUE(walkIn.get<QCheckBox>("DTP_R_chk_in_holds").isChecked());
        EXPECT_EQ(walkIn.get<QDateTimeEdit>("DTP_R_chk_in_date").dateTime(), day(3, 41));

        Clock::freeze(day(3, 55));
        pickStayIn(QStringLiteral("102"));
        walkIn.click("cmdSearch");
        EXPECT_EQ(walkIn.get<QDateTimeEdit>("DTP_R_chk_in_date").dateTime(), day(3, 30));
        EXPECT_FALSE(walkIn.get<QCheckBox>("DTP_R_chk_OUT_holds").isChecked());
        walkIn.openTabOf("DTP_R_chk_OUT_holds").click("DTP_R_chk_OUT_holds");
        EXPECT_EQ(walkIn.get<QDateTimeEdit>("DTP_R_chk_OUT_date").dateTime(), day(3, 55));
    });
    EXPECT_EQ(stayIn("102").dateTime(QStringLiteral("reservation_realCHECKIN")), day(3, 30));
}

// A walk-in filled at the desk while another desk deletes its room, or its guest: the save names the
// record that is gone as the window shows it, writes nothing, and the window keeps what the clerk typed.
TEST_P(StaysJourney, AWalkInWhoseRoomOrGuestAnotherDeskDeletedIsRefusedAndKeepsItsEntries)
{
    struct Case
    {
        const char* name;
        const char* room;
        const char* deletes;
        QString refusal;
    };
    // Each case deletes what the next one does not name.
    const Case cases[] = {
        {"the room", "102", "DELETE FROM room_number WHERE room_number_number = '102'",
         QStringLiteral("Room No. 102 no longer exists; nothing was saved.")},
        {"the guest", "101", "DELETE FROM Mast_guest WHERE G_FNAME = 'Asha'",
         QStringLiteral("Guest Asha Rao no longer exists; nothing was saved.")},
    };
    const std::unique_ptr<Database> other = openSecondConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& walkIn) {
            pickGuest();
            walkIn.click("cmd_select_guest");
            walkIn.chooseByMouse("cmbRoomType", QString::fromLatin1(c.room));
            walkIn.fill("txtAdults", QStringLiteral("1"));
            walkIn.fill("txtGrNo", QStringLiteral("7"));
            walkIn.openTabOf("txt_national").click("txt_national").type(QStringLiteral("Indian"));
            walkIn.fill("txt_age", QStringLiteral("34"));
            // The other desk's delete falls between the window's fill and its save.
            Transaction tx(*other);
            other->exec(QString::fromLatin1(c.deletes));
            tx.commit();
            walkIn.click("cmdAdd");
            EXPECT_EQ(m_ui.lastText(), c.refusal);
            EXPECT_EQ(walkIn.get<QLineEdit>("txtGrNo").text(), QStringLiteral("7"));
            EXPECT_EQ(walkIn.get<QLineEdit>("txt_age").text(), QStringLiteral("34"));
            EXPECT_EQ(walkIn.get<QComboBox>("txt_national").currentText(), QStringLiteral("Indian"));
            walkIn.esc();
        });
        m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
        desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN")).toInt(), 0);
    }
    expectLedgerAgrees();
}

// A walk-in saved from its first tab with the nationality and age left blank: each refusal brings the
// tab that holds its box to the front with the box focused, so the clerk types straight into it.
TEST_P(StaysJourney, ARefusedSaveShowsTheBoxItNamesOnItsTab)
{
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& walkIn) {
        const auto& tabs = walkIn.get<QTabWidget>("SSTab1");
        const auto onShownTab = [&](const char* box) {
            return tabs.currentWidget()->isAncestorOf(&walkIn.get(box));
        };
        pickGuest();
        walkIn.click("cmd_select_guest");
        walkIn.chooseByMouse("cmbRoomType", QStringLiteral("101"));
        walkIn.fill("txtAdults", QStringLiteral("1"));
        walkIn.fill("txtGrNo", QStringLiteral("7"));
        // Saved each time from the first tab.
        for (const auto& [box, refusal, typed] :
             {std::tuple{"txt_national", "Nationality should not be blanked", "Indian"},
              std::tuple{"txt_age", "Age should not be blanked", "34"}}) {
            walkIn.openTabOf("txtGrNo");
            ASSERT_FALSE(onShownTab(box));
            m_ui.clear();
            walkIn.click("cmdAdd");
            EXPECT_EQ(m_ui.texts(), QStringList{QString::fromLatin1(refusal)});
            EXPECT_TRUE(onShownTab(box));
            EXPECT_EQ(walkIn.focusedName(), QString::fromLatin1(box));
            walkIn.type(QString::fromLatin1(typed));
        }
        m_ui.clear();
        walkIn.click("cmdAdd");
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.lastText().toStdString();
        walkIn.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    const Row stay = stayIn("101");
    EXPECT_EQ(stay.text(QStringLiteral("reservation_nationality")), QStringLiteral("Indian"));
}

// The rate box holds two decimals, as the save keeps them: a third typed on is refused naming the box,
// and so is a paste that would give it one, judged whole; the rate saved is the rate shown.
TEST_P(StaysJourney, ARateTakesNoThirdDecimalTypedOrPasted)
{
    walkIn(QStringLiteral("101"), QStringLiteral("1"), [&](Clerk& stay) {
        auto& rate = stay.get<QLineEdit>("txt_rateROOM");
        stay.openTabOf("txt_rateROOM").fill("txt_rateROOM", QStringLiteral("3000.00"));
        m_ui.clear();
        stay.key(Qt::Key_End).type(QStringLiteral("300"));
        EXPECT_EQ(rate.text(), QStringLiteral("3000.00"));
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Rate Room: no more than 2 decimals are kept")});

        QGuiApplication::clipboard()->setText(QStringLiteral("2999.5"));
        stay.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(rate.text(), QStringLiteral("2999.5"));
        m_ui.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("2999.505"));
        stay.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(rate.text(), QStringLiteral("2999.5"));
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Rate Room: no more than 2 decimals are kept")});
        m_ui.clear();
    });
    EXPECT_EQ(stored(QStringLiteral("SELECT reservation_rateROOM FROM RESERVATION_CHECKIN_WALKIN"))
                  .money(QStringLiteral("reservation_rateROOM"))
                  .toText(),
              QStringLiteral("2999.5"));
}

// Room 102's tariff is 3,000 to the 24th of March and 4,000 from the 25th. A reservation's rent proposed
// for the room follows the planned check-in into the later period, whatever the order the boxes are
// filled in; a rent the clerk typed stays when the days move.
TEST_P(StaysJourney, AReservationsRentFollowsItsFirstDayAndATypedRentStays)
{
    const qint64 room = roomId(QStringLiteral("102"));
    db().exec(QStringLiteral("UPDATE ROOM_TARRIF SET to_date = ? WHERE room_number_ID = ?"),
              {QDate(2025, 3, 24), room});
    db().exec(
        QStringLiteral("INSERT INTO ROOM_TARRIF (Room_tarrif_CODE, room_number_ID, frm_date, to_date, "
                       "Room_tarrif_amt_1_adult_wd, Room_tarrif_amt_2_adult_wd) VALUES (?, ?, ?, ?, ?, ?)"),
        {room + 100, room, QDate(2025, 3, 25), QDate(2025, 12, 31), 4000, 4500});
    const auto reserve = [&](int from, int to, const QString& typedRent, const char* shown) {
        Clerk::onModal(m_ui, "frm_vuk_reserv", [&](Clerk& booking) {
            pickGuest();
            booking.click("cmd_select_guest");
            booking.chooseByMouse("cmbRoomType", QStringLiteral("102"));
            booking.fill("txtAdults", QStringLiteral("1"));
            EXPECT_EQ(booking.get<QLineEdit>("txt_rateROOM").text(), QStringLiteral("3000.00"));
            if (!typedRent.isEmpty())
                booking.openTabOf("txt_rateROOM").fill("txt_rateROOM", typedRent);
            for (const auto& [picker, day] : {std::pair{"DTPCheckOut", to}, std::pair{"DTPCheckIn", from}}) {
                booking.openTabOf(picker).click(picker);
                stepTo(booking, booking.get<QDateTimeEdit>(picker), QDateTime(QDate(2025, 3, day), {}));
            }
            EXPECT_EQ(booking.get<QLineEdit>("txt_rateROOM").text(), QString::fromLatin1(shown));
            booking.click("cmdAdd");
            EXPECT_EQ(m_ui.lastText(), QString());
            booking.esc();
        });
        desk().menu(
            {QStringLiteral("Services"), QStringLiteral("Reservation"), QStringLiteral("By Selection")});
        return stored(QStringLiteral("SELECT reservation_rateROOM FROM RESERVATION_CHECKIN_WALKIN ORDER BY "
                                     "reservation_ID DESC"))
            .money(QStringLiteral("reservation_rateROOM"))
            .toString00();
    };
    EXPECT_EQ(reserve(25, 27, QString(), "4000.00"), QStringLiteral("4000.00"));
    m_ui.clear();
    EXPECT_EQ(reserve(28, 29, QStringLiteral("3800"), "3800"), QStringLiteral("3800.00"));
}

// A walk-in comes into 101 at 06:10 and at noon moves to 102, "Reserve From" the arrival's own day: the
// clerk ticks "Change Rate with Room selected", picks 102, whose tariff is proposed, and types 4,500 over
// it. No night has been charged yet, so the stay itself moves, at the rent typed: the bill at the next
// morning's check-out charges its one night in 102 at 4,500.
TEST_P(StaysJourney, AGuestMovedOnTheArrivalsOwnDayIsBilledTheRentTyped)
{
    Clock::freeze(day(6, 10));
    walkIn(QStringLiteral("101"));
    ASSERT_EQ(savedText(), QStringLiteral("Walk In No. 1 saved"));
    Clock::freeze(day(12, 0));
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        pickStayIn(QStringLiteral("101"));
        stay.click("cmdSearch");
        Clerk::onModal(m_ui, "frm_vuk_change_room", [&](Clerk& change) {
            change.click("from_date");
            stepTo(change, change.get<QDateEdit>("from_date"), day(0, 0));
            change.click("Chk_change_rate");
            change.chooseByMouse("cmbRoomType", QStringLiteral("102"));
            EXPECT_EQ(change.get<QLineEdit>("txt_rateROOM").text(), QStringLiteral("3000.00"));
            change.fill("txt_rateROOM", QStringLiteral("4500"));
            change.click("cmd_save");
        });
        stay.click("Cmd_shift_room");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Room change to reservation numer 1"));
        stay.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN")).toLongLong(), 1);
    const Row moved = stayIn("102");
    EXPECT_EQ(moved.money(QStringLiteral("reservation_rateROOM")), Money::fromDouble(4500));
    EXPECT_EQ(moved.dateTime(QStringLiteral("reservation_realCHECKIN")), day(6, 10));

    EXPECT_EQ(checkOutAndBill(QStringLiteral("102"), day(10, 0, 1)), QStringLiteral("4500.00"));
    const Row bill = stored(QStringLiteral("SELECT hotelBill_ID FROM HotelBILL"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM hotelbilldetail WHERE hotelBill_ID = ?"),
                     {bill.integer(QStringLiteral("hotelBill_ID"))})
                  .toLongLong(),
              1);
    expectLedgerAgrees();
}

// The check-in window saved without its Check-IN tick, Alt+V with the cursor still in the GR number,
// says the reservation was saved and not checked in, and stores no arrival; ticked and saved with a
// click, it checks the guest in at the present minute.
TEST_P(StaysJourney, ACheckInSavedWithoutTheTickSaysTheGuestIsNotCheckedIn)
{
    ASSERT_GT(reserve102(), 0);

    Clock::freeze(day(10, 20));
    Clerk::onModal(m_ui, "frm_vuk_chkin", [&](Clerk& checkIn) {
        pickStayIn(QStringLiteral("102"));
        checkIn.click("cmdSearch");
        EXPECT_FALSE(checkIn.get<QCheckBox>("DTP_R_chk_in_holds").isChecked());
        checkIn.fill("txtGrNo", QStringLiteral("11")).alt('v');
        expectSavedShown(checkIn, QStringLiteral("Reservation No. 1 saved, not checked in"));
        EXPECT_TRUE(stayIn("102").isNull(QStringLiteral("reservation_realCHECKIN")));

        pickStayIn(QStringLiteral("102"));
        checkIn.click("cmdSearch");
        checkIn.click("DTP_R_chk_in_holds");
        checkIn.click("cmdAdd");
        expectSavedShown(checkIn, QStringLiteral("Check In No. 1 saved"));
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
        checkIn.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Only Checkin")});
    EXPECT_EQ(stayIn("102").dateTime(QStringLiteral("reservation_realCHECKIN")), day(10, 20));
}

// At 09:00 on the 14th the clerk opens a walk-in from room 102's cell of the 17th on the reservation
// chart: the window books the 17th and checks nobody in, so the room stays vacant until the guest
// comes; on the 17th the walk-in window, ticked, records the arrival at the present minute.
TEST_P(StaysJourney, AWalkInFromALaterDaysCellBooksThatDayWithoutCheckingIn)
{
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        EXPECT_EQ(stay.get<QComboBox>("cmbRoomType").currentText(), QStringLiteral("102"));
        EXPECT_EQ(stay.get<QDateEdit>("DTPCheckIn").date(), QDate(2025, 3, 17));
        EXPECT_FALSE(stay.get<QCheckBox>("DTP_R_chk_in_holds").isChecked());
        pickGuest();
        stay.click("cmd_select_guest");
        stay.fill("txtAdults", QStringLiteral("1"));
        stay.fill("txtGrNo", QStringLiteral("12"));
        stay.openTabOf("txt_national").click("txt_national").type(QStringLiteral("Indian"));
        stay.fill("txt_age", QStringLiteral("34"));
        stay.click("cmdAdd");
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
        expectSavedShown(stay, QStringLiteral("Walk In No. 1 saved"));
        stay.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes); // "Would you like to close the form"
    openFromChartCell("17/Mar/2025", "Cmd_Op_walkIN");
    const Row walkIn = stayIn("102");
    EXPECT_EQ(walkIn.date(QStringLiteral("reservation_CHECKIN")), QDate(2025, 3, 17));
    EXPECT_TRUE(walkIn.isNull(QStringLiteral("reservation_realCHECKIN")));
    EXPECT_TRUE(IsRoomVacant(db(), roomId(QStringLiteral("102")), 0));

    Clock::freeze(day(14, 5, 3));
    m_ui.clear();
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        pickStayIn(QStringLiteral("102"));
        stay.click("cmdSearch");
        stay.click("DTP_R_chk_in_holds");
        EXPECT_EQ(stay.get<QDateTimeEdit>("DTP_R_chk_in_date").dateTime(), day(14, 5, 3));
        stay.click("cmdAdd");
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
        stay.esc();
    });
    m_ui.answerNext(UiService::Answer::Yes);
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    EXPECT_EQ(stayIn("102").dateTime(QStringLiteral("reservation_realCHECKIN")), day(14, 5, 3));
    EXPECT_FALSE(IsRoomVacant(db(), roomId(QStringLiteral("102")), 0));
}

// A walk-in comes into 101 at two; at noon the next day the clerk opens "Shift Room", steps "Reserve
// From" back to the arrival's day, picks 102 and types 4,500: refused, naming the next day, for the
// night of the arrival was spent in 101; the window stays open on "Reserve From". Stepped to the day
// named, the save moves the guest on: the bill at the morning after charges the first night in 101 at
// 3,000 and the second in 102 at 4,500.
TEST_P(StaysJourney, AMoveOnALaterDayFromTheArrivalIsRefusedNamingTheFirstDayAllowed)
{
    Clock::freeze(day(14, 0));
    walkIn(QStringLiteral("101"));
    ASSERT_EQ(savedText(), QStringLiteral("Walk In No. 1 saved"));
    Clock::freeze(day(12, 0, 1));
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        pickStayIn(QStringLiteral("101"));
        stay.click("cmdSearch");
        Clerk::onModal(m_ui, "frm_vuk_change_room", [&](Clerk& change) {
            auto& from = change.get<QDateEdit>("from_date");
            change.click("from_date");
            stepTo(change, from, day(0, 0));
            change.chooseByMouse("cmbRoomType", QStringLiteral("102"));
            change.fill("txt_rateROOM", QStringLiteral("4500"));
            m_ui.clear();
            change.click("cmd_save");
            EXPECT_EQ(m_ui.texts(),
                      QStringList{QStringLiteral("Period is not proper, Reserve From should not "
                                                 "be before 15/Mar/2025")});
            EXPECT_TRUE(change.window().isVisible());
            EXPECT_EQ(QApplication::focusWidget(), &from);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN")).toLongLong(),
                      1);
            EXPECT_TRUE(stayIn("101").isNull(QStringLiteral("reservation_realCHECKOUT")));
            stepTo(change, from, day(0, 0, 1));
            change.click("cmd_save");
        });
        stay.click("Cmd_shift_room");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Room change to reservation numer 2"));
        stay.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    EXPECT_EQ(stayIn("101").dateTime(QStringLiteral("reservation_realCHECKOUT")), day(12, 0, 1));
    EXPECT_EQ(stayIn("102").date(QStringLiteral("reservation_CHECKIN")), day(0, 0, 1).date());

    EXPECT_EQ(checkOutAndBill(QStringLiteral("102"), day(10, 0, 2)), QStringLiteral("7500.00"));
    QStringList nights;
    for (const Row& row :
         db().select(QStringLiteral("SELECT d.date_ofdet, r.room_number_number FROM "
                                    "hotelbilldetail d INNER JOIN room_number r ON "
                                    "r.room_number_ID = d.room_number_ID ORDER BY d.date_ofdet")))
        nights << row.date(QStringLiteral("date_ofdet")).toString(Qt::ISODate) + u' ' +
                      row.text(QStringLiteral("room_number_number"));
    EXPECT_EQ(nights, (QStringList{QStringLiteral("2025-03-14 101"), QStringLiteral("2025-03-15 102")}));
    expectLedgerAgrees();
}

// A walk-in comes into 101 at two; at 16:30 the next day the clerk opens "Shift Room": "Reserve From"
// opens on that day, the night the guest begins in the new room. The clerk picks 102 at 4,500 and a
// departure on the 17th. "Reserve
// From" stepped on a day, then back to the arrival's, and the moment stepped past the clock are each
// refused naming what is allowed, the window staying open on the box and nothing written. The moment
// stepped to 23:00 on the arrival's day takes "Reserve From" with it, and back to 09:00 brings it back;
// saved so, the guest left 101 at 09:00, and the bill at the next morning's check-out charges the first
// night in 101 at 3,000 and the second in 102 at 4,500.
TEST_P(StaysJourney, TheRoomChangeIsMadeForTheMomentTheClerkNames)
{
    Clock::freeze(day(14, 0));
    walkIn(QStringLiteral("101"));
    ASSERT_EQ(savedText(), QStringLiteral("Walk In No. 1 saved"));
    Clock::freeze(day(16, 30, 1));
    Clerk::onModal(m_ui, "frm_vuk_walkin", [&](Clerk& stay) {
        pickStayIn(QStringLiteral("101"));
        stay.click("cmdSearch");
        Clerk::onModal(m_ui, "frm_vuk_change_room", [&](Clerk& change) {
            auto& from = change.get<QDateEdit>("from_date");
            auto& moment = change.get<QDateTimeEdit>("DTP_change_date");
            EXPECT_EQ(from.date(), day(0, 0, 1).date());
            EXPECT_EQ(moment.dateTime(), day(16, 30, 1));
            change.chooseByMouse("cmbRoomType", QStringLiteral("102"));
            change.fill("txt_rateROOM", QStringLiteral("4500"));
            const auto refused = [&](const QString& text, QWidget& focus) {
                m_ui.clear();
                change.click("cmd_save");
                EXPECT_EQ(m_ui.texts(), QStringList{text});
                EXPECT_TRUE(change.window().isVisible());
                EXPECT_EQ(QApplication::focusWidget(), &focus);
                EXPECT_EQ(
                    scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN")).toLongLong(),
                    1);
                EXPECT_TRUE(stayIn("101").isNull(QStringLiteral("reservation_realCHECKOUT")));
            };
            // The guest means to stay on to the 17th.
            change.click("to_date");
            stepTo(change, change.get<QDateEdit>("to_date"), day(0, 0, 3));
            change.click("from_date");
            stepTo(change, from, day(0, 0, 2));
            refused(QStringLiteral("Period is not proper, Reserve From should not be after 15/Mar/2025"),
                    from);
            stepTo(change, from, day(0, 0));
            refused(QStringLiteral("Period is not proper, Reserve From should not be before 15/Mar/2025"),
                    from);
            stepTo(change, from, day(0, 0, 1));
            change.click("DTP_change_date");
            stepTo(change, moment, day(16, 31, 1));
            refused(QStringLiteral("Date & Time of Change should not be after 15/Mar/2025 04:30 PM"), moment);
            stepTo(change, moment, day(23, 0));
            EXPECT_EQ(from.date(), day(0, 0).date());
            stepTo(change, moment, day(9, 0, 1));
            EXPECT_EQ(from.date(), day(0, 0, 1).date());
            m_ui.clear();
            change.click("cmd_save");
        });
        stay.click("Cmd_shift_room");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Room change to reservation numer 2"));
        stay.esc();
    });
    desk().menu({QStringLiteral("Services"), QStringLiteral("Walkin"), QStringLiteral("By Selection")});
    EXPECT_EQ(stayIn("101").dateTime(QStringLiteral("reservation_realCHECKOUT")), day(9, 0, 1));
    EXPECT_EQ(stayIn("102").dateTime(QStringLiteral("reservation_realCHECKIN")), day(9, 0, 1));
    EXPECT_EQ(stayIn("102").date(QStringLiteral("reservation_CHECKIN")), day(0, 0, 1).date());

    EXPECT_EQ(checkOutAndBill(QStringLiteral("102"), day(10, 0, 2)), QStringLiteral("7500.00"));
    expectLedgerAgrees();
}

FO_DB_TEST_SUITE(StaysJourney);
