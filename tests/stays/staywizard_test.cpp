/*
 * Drives the room wizards and the list of stays not checked in through their widgets and checks
 * what they list, refuse and hand over. Rooms, tariffs and stays are written straight into the
 * tables, then a test fills the boxes and steps on with typeNext, datesNext and finish, in that
 * order. On finish the chosen room and dates travel to the next window in the globals
 * gChartRoomNumber, gChartDate and gChartCheckOutDate, which hold values while that window runs
 * and are empty afterwards. Message texts are read back from m_ui, which also supplies the answers
 * to questions.
 */
#include "staywindowfixture.h"

#include "shell/windowcatalogue.h"
#include "stays/notcheckedin.h"
#include "stays/notcheckedinwindow.h"
#include "stays/staykind.h"
#include "stays/staywizard.h"
#include "support/clerk.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QRadioButton>
#include <QTableWidget>

// The room wizards and the list of stays not checked in, over a small house: 101 and 103 of type A,
// 102 of type B; 103 has no tariff in March.
class StayWizardTest : public StayWindowTest
{
protected:
    void SetUp() override
    {
        StayWindowTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so both
        // states are asked for here; seeding would otherwise go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        const qint64 a = addType(1, "A", "Deluxe");
        const qint64 b = addType(2, "B", "Suite");
        m_r101 = addTypedRoom("101", a);
        m_r102 = addTypedRoom("102", b);
        m_r103 = addTypedRoom("103", a);
        addTariff(m_r101, QDate(2025, 3, 1), QDate(2025, 3, 31), 1500, 2000, 300);
        addTariff(m_r102, QDate(2025, 3, 1), QDate(2025, 3, 31), 2500, 3000, 300);
        // 103 is free and of the same type as 101, so it would appear beside 101 as soon as a list
        // stopped asking for a tariff on the dates.
        addTariff(m_r103, QDate(2025, 4, 1), QDate(2025, 4, 30), 900, 1000, 300);
    }

    qint64 addType(qint64 id, const char* code, const char* description)
    {
        db().exec(
            QStringLiteral("INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES (?, ?, ?)"),
            {id, QString::fromLatin1(code), QString::fromLatin1(description)});
        return id;
    }

    qint64 addTypedRoom(const char* number, qint64 type)
    {
        const qint64 id = addRoom(QString::fromLatin1(number), QString());
        db().exec(QStringLiteral("UPDATE room_number SET RM_TYPE_ID = ? WHERE room_number_ID = ?"),
                  {type, id});
        return id;
    }

    // Writes the stay past the save's checks, so tests can set up rows in any state. Every stay
    // gets reservation_NUMBER 1; tests tell them apart by the returned id.
    qint64 addStay(StayKind kind, qint64 room, const QDateTime& from, const QDateTime& to,
                   const QDateTime& realIn = {}, const char* guest = "Asha")
    {
        return insert(QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                                     "room_number_ID, reservation_CHECKIN, reservation_CHKOUT, "
                                     "reservation_realCHECKIN, reservation_PI_frstname, reservation_NUMBER) "
                                     "VALUES (?, ?, ?, ?, ?, ?, 1)"),
                      {stayTag(kind), room, from, to, realIn, QString::fromLatin1(guest)}, "reservation_ID");
    }

    // Reads the grid from the top, so comparing the result checks the order of the rooms as well
    // as which ones are there.
    static QStringList listed(QWidget& w)
    {
        auto* grid = w.findChild<QTableWidget*>(QStringLiteral("flxLstAvailRooms"));
        QStringList rooms;
        for (int r = 0; r < grid->rowCount(); ++r)
            rooms << grid->item(r, 0)->text();
        return rooms;
    }

    void setDates(QWidget& w, const QDateTime& in, const QDateTime& out)
    {
        find<QDateTimeEdit>(w, "DTPchkindate")->setDateTime(in);
        find<QDateTimeEdit>(w, "DTPchkoutdate")->setDateTime(out);
    }

    qint64 m_r101 = 0;
    qint64 m_r102 = 0;
    qint64 m_r103 = 0;
};

TEST_P(StayWizardTest, AvailabilityWizardListsByTheDisplayOption)
{
    addStay(StayKind::Reservation, m_r101, at(12), at(13));
    StayWizard w(reservationByAvailabilityWizard());
    // The wizard is not shown here, and isVisible is false for children of a hidden window;
    // isVisibleTo tells whether the frame would appear with it.
    EXPECT_TRUE(find(w, "FramChkOutDate")->isVisibleTo(&w));
    EXPECT_FALSE(find(w, "framselecttype")->isVisibleTo(&w));

    setDates(w, at(12, 14), at(11, 12));
    w.datesNext();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Period is not proper, select proper period"));
    EXPECT_FALSE(find(w, "FramRoom")->isVisibleTo(&w));

    // The same day passes; no tariff in March keeps 103 off every list.
    setDates(w, at(12, 14), at(12, 18));
    w.datesNext();
    EXPECT_TRUE(find(w, "FramRoom")->isVisibleTo(&w));
    EXPECT_EQ(listed(w), QStringList{"102"});
    // The list starts with the rooms Opttype1 gives, those free in the period. Clicking Opttype1
    // last makes each click a real change and leaves 102 alone in row 0 for the cell checks below;
    // 101 is booked from the 12th and shows under Opttype0.
    const std::pair<const char*, QStringList> options[] = {
        {"Opttype0", {"101"}}, {"Opttype2", {"101", "102"}}, {"Opttype1", {"102"}}};
    for (const auto& [option, rooms] : options) {
        find<QRadioButton>(w, option)->click();
        EXPECT_EQ(listed(w), rooms) << option;
    }
    auto* grid = find<QTableWidget>(w, "flxLstAvailRooms");
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Suite"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("2500.00"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("3000.00"));
}

TEST_P(StayWizardTest, ByTypeWizardStartsOnTheTypeAndHandsTheRoomOver)
{
    QStringList handed;
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_vuk_reserv"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) {
                                         auto* d = new QDialog;
                                         d->setObjectName(QStringLiteral("frm_vuk_reserv"));
                                         return d;
                                     }});
    // Runs while the opened dialog is up, the one moment the globals can be copied, as finish
    // empties them before it returns.
    m_ui.onModal(QStringLiteral("frm_vuk_reserv"), [&](QDialog&) {
        handed = {gChartRoomNumber, gChartDate, gChartCheckOutDate};
        return int(QDialog::Accepted);
    });
    StayWizard w(reservationByTypeWizard());
    auto* type = find<QComboBox>(w, "cmbroomtype");
    EXPECT_EQ(type->count(), 2);
    w.typeNext(); // no type: nothing
    EXPECT_TRUE(find(w, "framselecttype")->isVisibleTo(&w));

    // The typed code is matched without regard to case: "a" finds type A, which narrows the list
    // to 101 further down.
    type->setEditText(QStringLiteral("a"));
    w.typeNext();
    EXPECT_EQ(find<QDateTimeEdit>(w, "DTPchkindate")->dateTime(), at(10, 15, 45));
    EXPECT_EQ(find<QDateTimeEdit>(w, "DTPchkoutdate")->dateTime(), at(11, 12));
    w.datesNext();
    EXPECT_EQ(listed(w), QStringList{"101"});
    // A type matching no entry leaves the list as it was.
    type->setEditText(QStringLiteral("Z"));
    // With the text taken as a filter the list would be empty here, and with no type at all 102
    // would join 101.
    find<QRadioButton>(w, "Opttype2")->click();
    EXPECT_EQ(listed(w), QStringList{"101"});

    // Refused: the values go, the wizard stays.
    find<QTableWidget>(w, "flxLstAvailRooms")->setCurrentCell(0, 0);
    gUserLevel = QStringLiteral("user");
    w.finish();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("You are not authorised to see the walkin form"));
    EXPECT_TRUE(handed.isEmpty());
    // Left filled, the globals would make the next window opened start on room 101.
    EXPECT_TRUE(gChartRoomNumber.isEmpty());
    EXPECT_EQ(w.result(), int(QDialog::Rejected));

    gUserLevel = QStringLiteral("admin");
    // The same row is still chosen after the refusal, so a second finish goes through. The dates
    // are handed over as day texts, without the 15:45 and 12:00 the boxes hold.
    w.finish();
    EXPECT_EQ(handed, (QStringList{"101", "10/Mar/2025", "11/Mar/2025"}));
    EXPECT_TRUE(gChartDate.isEmpty());
    EXPECT_TRUE(gChartCheckOutDate.isEmpty());
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

// The walk-in members compare the period to the second and open the walk-in window.
TEST_P(StayWizardTest, WalkInWizardTakesTimesIntoTheCheck)
{
    QStringList handed;
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_vuk_walkin"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) {
                                         auto* d = new QDialog;
                                         d->setObjectName(QStringLiteral("frm_vuk_walkin"));
                                         return d;
                                     }});
    m_ui.onModal(QStringLiteral("frm_vuk_walkin"), [&](QDialog&) {
        handed = {gChartRoomNumber, gChartDate, gChartCheckOutDate};
        return int(QDialog::Accepted);
    });
    StayWizard w(walkInByAvailabilityWizard());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Walkin By Room Availaibility"));
    // Same day, but 13:00 lies before 14:00, which is refused; equal times, tried next, pass.
    setDates(w, at(12, 14), at(12, 13));
    w.datesNext();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Period is not proper, select proper period"));
    EXPECT_FALSE(find(w, "FramRoom")->isVisibleTo(&w));
    setDates(w, at(12, 14), at(12, 14));
    w.datesNext();
    EXPECT_EQ(listed(w), (QStringList{"101", "102"}));
    find<QTableWidget>(w, "flxLstAvailRooms")->setCurrentCell(1, 0);
    w.finish();
    EXPECT_EQ(handed, (QStringList{"102", "12/Mar/2025", "12/Mar/2025"}));
}

TEST_P(StayWizardTest, NotCheckedInListsBookingsByArrival)
{
    db().exec(QStringLiteral("INSERT INTO PlanMaster (Planid, PlanCode) VALUES (4, 'MAP')"));
    // Inserted out of arrival order, so ids cannot produce the expected order by chance. First and
    // Block both arrive on the 12th, and Block has the lower id yet is listed second.
    const qint64 later = addStay(StayKind::Reservation, m_r102, at(14), at(16), {}, "Later");
    const qint64 second = addStay(StayKind::NotInUse, m_r102, at(12), at(13), {}, "Block");
    const qint64 first = addStay(StayKind::Reservation, m_r101, at(12), at(14), {}, "First");
    const qint64 waiting = addStay(StayKind::Waiting, m_r103, at(13), at(14), {}, "Wait");
    addStay(StayKind::WalkIn, m_r101, at(10), at(11), at(10, 9), "InHouse");
    const qint64 deleted = addStay(StayKind::Reservation, m_r103, at(11), at(12), {}, "Gone");
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
        {deleted});
    // A continued segment shows the arrival of the chain's first one.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id_PAR = ?, planid = 4, "
                       "reservation_ADULTS = 2, reservation_rateROOM = 1250.5 WHERE reservation_ID = ?"),
        {first, later});
    db().exec(QStringLiteral(
                  "UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id = ? WHERE reservation_ID = ?"),
              {later, first});

    // Column 15, the last of a line, holds the stay id; comparing ids in sequence checks filter
    // and order together.
    auto ids = [&](bool reservations, bool waitingToo) {
        QList<qint64> out;
        for (const QStringList& line : StaysNotCheckedIn(db(), {reservations, waitingToo}))
            out << line.value(15).toLongLong();
        return out;
    };
    EXPECT_EQ(ids(true, false), (QList<qint64>{first, second, later}));
    EXPECT_EQ(ids(false, true), (QList<qint64>{waiting}));
    EXPECT_EQ(ids(true, true), (QList<qint64>{first, second, waiting, later}));
    // Neither kind asked for means no filter, the same as both.
    EXPECT_EQ(ids(false, false), ids(true, true));

    // Later is last because it sorts by its own arrival on the 14th, though the line shows the
    // 12th, the arrival of First. Its departure is its own, and persons not entered stay blank
    // between the letters.
    const QStringList line = StaysNotCheckedIn(db(), {true, false}).back();
    EXPECT_EQ(line, (QStringList{"102", "", "Later ", " ", "1250.50", "", "", "12-Mar-2025", "16-Mar-2025",
                                 "M 2 : F  : C ", "", "2", "", "", "MAP", QString::number(later)}));

    // The window lists the same, and a user without the view right sees nothing.
    NotCheckedInWindow w;
    w.show();
    EXPECT_EQ(find<QTableWidget>(w, "flx_disp1")->rowCount(), 3);
    find<QCheckBox>(w, "ChkWaiting")->setChecked(true);
    w.refresh();
    EXPECT_EQ(find<QTableWidget>(w, "flx_disp1")->rowCount(), 4);
    // Its print is of stored records: without the print right it is refused, with its words.
    denyRight("frm_vuk_OnlyNonChecRESERVATION", "per_print");
    m_ui.clear();
    Clerk(w).click("cmd_print");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("User don't have permission of printing records"));
    denyRight("frm_vuk_OnlyNonChecRESERVATION", "per_view");
    // The right is asked for again on refresh, and the four lines already shown are taken away.
    w.refresh();
    EXPECT_EQ(find<QTableWidget>(w, "flx_disp1")->rowCount(), 0);
    m_ui.answerNext(UiService::Answer::No);
    w.askClose();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Do you want to close this form."));
    EXPECT_TRUE(w.isVisible());
}

FO_DB_TEST_SUITE(StayWizardTest);
