/*
 * Exercises the walk-in window from opening to delete: its checks, save, load, rate proposal and
 * to-do editor. Several tests write stays straight into RESERVATION_CHECKIN_WALKIN, name one in
 * gChartStayId or gPickedStayId, open the window, fill boxes by name and compare the stored rows
 * and the messages caught by m_ui. Saves carry the row version seen at loading, and tests of two
 * desks raise that version or save over a second connection to provoke a refusal. Opening reads
 * the globals, so they are set before the window is made. The rate rule is tested as a plain
 * function without a database.
 */
#include "loadedstayentry.h"
#include "staysavefixture.h"

#include "common/markedlinegrid.h"
#include "common/rowversion.h"
#include "common/values.h"
#include "stays/rateproposal.h"
#include "stays/staydelete.h"
#include "stays/staystore.h"
#include "stays/todoeventeditor.h"
#include "support/clerk.h"

#include <QTest>

#include <atomic>
#include <thread>

class WalkInTests : public StaySaveTests
{
protected:
    // The window takes gChartStayId, gChartRoomNumber and gChartDate while it is being built, so a
    // test that needs them sets them before this call.
    std::unique_ptr<StayWindow> openWalkIn()
    {
        return std::make_unique<StayWindow>(walkInWindowDescriptor());
    }

    // A walk-in that passes the checks: guest, room, planned days, a person, nationality, age, GR.
    void fillWalkIn(StayWindow& w, const char* grNo = "0012")
    {
        fill(w);
        find<QLineEdit>(w, "txtAdults")->setText(QStringLiteral("1"));
        find<QComboBox>(w, "txt_national")->setEditText(QStringLiteral("Indian"));
        find<QLineEdit>(w, "txt_age")->setText(QStringLiteral("30"));
        // The zeros in front are wanted: the box takes text, while the stored number loses them,
        // 0012 becoming 12.
        find<QLineEdit>(w, "txtGrNo")->setText(QString::fromLatin1(grNo));
        static_cast<OptionalDateBox*>(find(w, "DTP_R_chk_in"))->setDateTime(at(12, 14));
    }

    // Without a check-out the column is set to NULL, which leaves the guest in the house; an
    // earlier check-out is overwritten too.
    void setRealTimes(qint64 id, const QDateTime& in, const QDateTime& out = QDateTime())
    {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKIN = ?, "
                                 "reservation_realCHECKOUT = ? WHERE reservation_ID = ?"),
                  {in, out.isValid() ? SqlValue(out) : SqlNull, id});
    }

    // A chain is stored in both directions: the earlier stay points on to the later and the later
    // back to the earlier. For three segments call it for a, b and then b, c; each call writes one
    // column of b, so neither undoes the other.
    void link(qint64 first, qint64 second)
    {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id = ? WHERE "
                                 "reservation_ID = ?"),
                  {second, first});
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id_PAR = ? WHERE "
                                 "reservation_ID = ?"),
                  {first, second});
    }

    MarkedLineGrid* toDo(StayWindow& w) { return find<MarkedLineGrid>(w, "MSflx_toDOevents"); }
};

// The walk-in's fifteen checks in their order over one entry, each failing case with its message,
// title and focus.
TEST_P(WalkInTests, ChecksStopAtTheFirstFailingStepInTheWalkInOrder)
{
    // One room for each state the room check meets: 103 has a guest checked in on the 11th and not
    // out, 104 is booked from the 11th to the 13th over the check-in on the 12th, and 102 holds
    // only stays that end before the arrival.
    const qint64 other = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
    const qint64 occupied = addRoom(QStringLiteral("103"), QStringLiteral("Suite"));
    const qint64 booked = addRoom(QStringLiteral("104"), QStringLiteral("Suite"));
    setRealTimes(addStay(stayTag(StayKind::WalkIn), 1, occupied, at(11), at(15)), at(11, 9));
    addStay(stayTag(StayKind::Reservation), 1, booked, at(11), at(13));
    // A chain of two segments holding GR 12, and another guest's stay holding 77.
    const qint64 first = addStay(stayTag(StayKind::WalkIn), 2, other, at(1), at(2), QStringLiteral("12"));
    const qint64 second = addStay(stayTag(StayKind::WalkIn), 3, other, at(2), at(3), QStringLiteral("5"));
    link(first, second);
    addStay(stayTag(StayKind::WalkIn), 4, other, at(4), at(5), QStringLiteral("77"));
    // Clerk 9 may date arrivals up to two days ahead and check in no earlier than today.
    db().exec(QStringLiteral(
        "INSERT INTO login_perm_Hotel_extra (log_id, AllowRESERVmod_day, RESERVmod_all_days, "
        "RESERVmod_daylater, "
        "RESERVno_of_days, Allowchkinmod_day, chkinmod_all_days, CHKINmod_dayprev, CHKINno_of_daysL) "
        "VALUES (9, 1, 0, 1, 2, 1, 0, 1, 0)"));

    // The entry every case starts from has to pass all the checks, or a case would show this
    // entry's failure instead of its own; the plain case proves it does.
    StayEntry base;
    base.window = QStringLiteral("frm_vuk_walkin");
    base.tag = StayKind::WalkIn;
    base.checks = walkInChecks();
    base.values = {{QStringLiteral("reservation_CHECKIN"), QDate(2025, 3, 12)},
                   {QStringLiteral("reservation_CHKOUT"), QDate(2025, 3, 14)},
                   {QStringLiteral("reservation_realCHECKIN"), at(12, 14)},
                   {QStringLiteral("GUEST_NUM"), double(m_guest)},
                   {QStringLiteral("room_number_ID"), m_room},
                   {QStringLiteral("reservation_ADULTS"), 1.0},
                   {QStringLiteral("reservation_nationality"), QStringLiteral("Indian")},
                   {QStringLiteral("reservation_age"), QStringLiteral("30")},
                   {QStringLiteral("grno"), QStringLiteral("021")}};
    // These limits hang on the user, not the entry, so the change writes the login globals and
    // leaves its argument alone. With the day at 10 March, two days ahead allows an arrival on the
    // 12th and refuses the 13th; a check-in on the 10th passes and one on the 9th does not.
    const auto clerk = [](StayEntry&) {
        gLoginId = 9;
        gUserLevel = QStringLiteral("clerk");
    };
    struct Case
    {
        const char* name;
        std::function<void(StayEntry&)> change;
        const char* text; // "" passes
        const char* title;
        const char* focus;
    };
    // Cases with two faults fix the order of the checks: a billed stay without a guest gets the
    // billing message, and a stay lacking guest and room is told of the guest. The day limits are
    // tried from both sides.
    const Case cases[] = {
        {"plain walk-in", [](StayEntry&) {}, "", "", ""},
        {"billed before anything", both([](StayEntry& e) { e.billed = true; }, set("GUEST_NUM", 0.0)),
         "Cannot modify Entry, Bill Created", "", ""},
        {"arrival two days ahead", clerk, "", "", ""},
        {"arrival three days ahead", both(clerk, set("reservation_CHECKIN", QDate(2025, 3, 13))),
         "Cannot create/modify Entry", "Permission not granted", ""},
        {"check-in today", both(clerk, set("reservation_realCHECKIN", at(10, 16))), "", "", ""},
        {"check-in yesterday", both(clerk, set("reservation_realCHECKIN", at(9, 16))),
         "Cannot create/modify Entry", "Permission not granted", ""},
        {"no guest before no room", both(set("GUEST_NUM", 0.0), set("room_number_ID", QVariant())),
         "Select Guest", "", "cmd_select_guest"},
        {"no persons, not even checked in",
         both(set("reservation_ADULTS", 0.0), set("reservation_realCHECKIN", QDateTime())),
         "No of Persons should not be blank", "Error", "txtAdults"},
        {"no nationality", set("reservation_nationality", QStringLiteral(" ")),
         "Nationality should not be blanked", "Error", "txt_national"},
        {"no age", set("reservation_age", QStringLiteral("x")), "Age should not be blanked", "Error",
         "txt_age"},
        {"planned back to front", set("reservation_CHKOUT", QDate(2025, 3, 11)),
         "Period is not proper, select proper period", "", "DTPCheckOut"},
        {"out without in",
         both(set("reservation_realCHECKIN", QDateTime()), set("reservation_realCHECKOUT", at(13))),
         "Cant check out without check in", "", "DTP_R_chk_OUT"},
        {"in and out at the same minute", set("reservation_realCHECKOUT", at(12, 14)),
         "Period is not proper, select proper period", "", "DTP_R_chk_OUT"},
        {"out a minute after in", set("reservation_realCHECKOUT", at(12, 15)), "", "", ""},
        {"no room", set("room_number_ID", QVariant()), "Select Room", "", "cmbRoomType"},
        {"room still occupied", set("room_number_ID", occupied),
         "Room is already Occupied/not Billed, cant Checkin new Guest", "", "DTP_R_chk_in"},
        {"room booked at the check-in moment", set("room_number_ID", booked),
         "This Room is already booked in this period/Date.", "", "cmbRoomType"},
        {"moved on and check-out moved a minute",
         [](StayEntry& e) {
             // With gShiftRoomVerify at 1 and a next segment, the check-out may not differ from
             // the loaded one: 10:00 against 11:00 is refused.
             gShiftRoomVerify = 1;
             e.nextSegment = 40;
             e.loadedRealCheckOut = at(13, 10);
             e.values[QStringLiteral("reservation_realCHECKOUT")] = at(13, 11);
         },
         "This Room is shifted, Changing of data may effect the billing process.", "", "DTP_R_chk_OUT"},
        {"moved on, check-out the same minute",
         [](StayEntry& e) {
             gShiftRoomVerify = 1;
             e.nextSegment = 40;
             e.loadedRealCheckOut = at(13, 10);
             // 10:00:40 against a loaded 10:00 counts as unchanged: seconds are left out of the
             // comparison.
             e.values[QStringLiteral("reservation_realCHECKOUT")] = at(13, 10).addSecs(40);
         },
         "", "", ""},
        {"moved in and check-in moved",
         [](StayEntry& e) {
             gShiftRoomVerify = 1;
             // A segment before this one guards the check-in instead: 13:00 was loaded, the base
             // entry has 14:00, and the focus goes to the check-in box.
             e.previousSegment = 41;
             e.loadedRealCheckIn = at(12, 13);
         },
         "This Room is shifted, Changing of data may effect the billing process.", "", "DTP_R_chk_in"},
        {"no GR number", set("grno", QStringLiteral("abc")), "Gr No should not be blank/Non-Numeric", "Error",
         "txtGrNo"},
        {"GR number of another guest", set("grno", QStringLiteral("0077")), "GR Number No already Exist",
         "Error", "txtGrNo"},
        {"GR number elsewhere in the chain, from outside it", set("grno", QStringLiteral("012")),
         "GR Number No already Exist", "Error", "txtGrNo"},
        {"GR number of the stay's own chain",
         [=](StayEntry& e) {
             // The entry is now the chain's second segment, which stores 5 itself. GR 12 belongs
             // to the first segment, and a number held within the own chain is allowed; the case
             // before is refused for the same number from outside.
             e.stayId = second;
             e.values[QStringLiteral("grno")] = QStringLiteral("012");
         },
         "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = checkCase(db(), base, c.change);
        EXPECT_EQ(refused ? refused->text : QString(), QString::fromLatin1(c.text));
        EXPECT_EQ(refused ? refused->title : QString(), QString::fromLatin1(c.title));
        EXPECT_EQ(refused ? refused->focus : QString(), QString::fromLatin1(c.focus));
    }
    // The GR number is kept as the number it holds.
    StayEntry e = base;
    // The check rewrites the entry it is given, here a copy of base: "021" goes in and "21" comes
    // out.
    EXPECT_FALSE(CheckStayEntry(db(), e));
    EXPECT_EQ(e.values.value(QStringLiteral("grno")).toString(), QStringLiteral("21"));
}

// A first walk-in beside reservations is number 1, stored with its real check-in, GR number as a
// number, company and to-do serials with gaps; the log and the exchange command come with it. A
// correction keeps the number and logs the one typed.
TEST_P(WalkInTests, SaveNumbersWithinTheKindAndCorrectionKeepsTheNumber)
{
    // The reservation shares the table and has number 5. Numbering over all kinds would give the
    // walk-in 6 instead of 1.
    addStay(stayTag(StayKind::Reservation), 5, addRoom(QStringLiteral("201"), QString()), at(1), at(2));
    db().exec(QStringLiteral("UPDATE room_number SET room_number_dataextn = '215' WHERE room_number_ID = ?"),
              {m_room});
    db().exec(QStringLiteral("INSERT INTO Company_guest (CGuest_num, CGUEST_CODE, CG_FNAME, CG_LNAME) VALUES "
                             "(4, 'B', 'Blue', 'Sky'), (3, 'A', 'Acme', 'Ltd')"));
    auto w = openWalkIn();
    fillWalkIn(*w);
    auto* company = find<QComboBox>(*w, "cmbCompany");
    // Two companies and three entries: an entry that is no company comes first, so index 2 is the
    // second company, which was inserted first.
    ASSERT_EQ(company->count(), 3);
    company->setCurrentIndex(2); // "Blue Sky"
    for (const char* type : {"Call", "Taxi", "Wake"}) {
        const int line = toDo(*w)->appendLine();
        toDo(*w)->setCell(line, 1, QString::fromLatin1(type));
    }
    // A removed line keeps its place in the grid until the save, so Taxi and Wake are stored with
    // serials 2 and 3, not renumbered to 1 and 2.
    toDo(*w)->markRemoved(1);
    ASSERT_TRUE(w->save());
    EXPECT_TRUE(m_ui.messages().empty());
    EXPECT_EQ(textOf(*w, "lblstatus"), QStringLiteral("New Entry"));

    const auto row = db().first(QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                               "tag_reserv_chkin_walkin = ?"),
                                {stayTag(StayKind::WalkIn)});
    ASSERT_TRUE(row);
    const qint64 id = row->integer(QStringLiteral("reservation_ID"));
    EXPECT_EQ(row->integer(QStringLiteral("reservation_NUMBER")), 1);
    EXPECT_EQ(row->dateTime(QStringLiteral("reservation_realCHECKIN")), at(12, 14));
    EXPECT_EQ(row->text(QStringLiteral("grno")), QStringLiteral("12"));
    EXPECT_EQ(row->integer(QStringLiteral("Comp_NUM")), 4);
    EXPECT_TRUE(row->isNull(QStringLiteral("reservation_DATEofRESERV")));
    QStringList serials;
    for (const Row& r : db().select(QStringLiteral("SELECT RESERVATION_TODOEVNTS_SERIAL_RECORDS FROM "
                                                   "RESERVATION_TODO_EVENTS ORDER BY 1")))
        serials << r.text(QStringLiteral("RESERVATION_TODOEVNTS_SERIAL_RECORDS"));
    EXPECT_EQ(serials, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(count("Reserv_change_log"), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT commandtext FROM commandfile")).toString(),
              QStringLiteral("F3*12151"));

    // The correction: the number box edited goes only into the log.
    gPickedStayId = QString::number(id);
    w->LoadStay();
    gPickedStayId.clear();
    EXPECT_EQ(textOf(*w, "cmbCompany"), QStringLiteral("Blue Sky"));
    find<QLineEdit>(*w, "txtReservationNumber")->setText(QStringLiteral("9"));
    find<QLineEdit>(*w, "txtAdults")->setText(QStringLiteral("2"));
    ASSERT_TRUE(w->save());
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN",
                    QStringLiteral("reservation_NUMBER = 1 AND reservation_ADULTS = 2")),
              1);
    EXPECT_EQ(count("Reserv_change_log", QStringLiteral("reservation_NUMBER = 9")), 1);
    EXPECT_EQ(count("RESERVATION_TODO_EVENTS"), 2);
}

// A stale stamp refuses the save and keeps the chosen company; a database failure after the log
// leaves nothing of the save and keeps the entry.
TEST_P(WalkInTests, RefusedOrFailedSaveWritesNothingAndKeepsTheEntry)
{
    const qint64 id = addStay(stayTag(StayKind::WalkIn), 3, m_room, at(12), at(14), QStringLiteral("8"));
    // Fills what the checks ask for, so that the save gets past them and is refused for the
    // version alone.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ?, reservation_ADULTS = 1, "
                             "reservation_nationality = 'Indian', reservation_age = '30', CGuest_num = 5 "
                             "WHERE reservation_ID = ?"),
              {m_guest, id});
    setRealTimes(id, at(12, 14));
    gChartStayId = id;
    auto w = openWalkIn();
    // Done after the window has loaded, this puts the row one version ahead of the window, as a
    // save at another desk does.
    db().exec(QStringLiteral(
                  "UPDATE RESERVATION_CHECKIN_WALKIN SET date_of_mod = ?, row_version = row_version + 1"),
              {at(11, 8)});
    m_ui.clear();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(m_ui.texts(),
              (QStringList{QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                          "Room 101: the stay was saved again at another desk."),
                           QStringLiteral("Do you want to see the entry as it now stands")}));
    EXPECT_EQ(textOf(*w, "lblCompanySearchid"), QStringLiteral("5"));
    EXPECT_EQ(count("Reserv_change_log"), 0);

    // The exchange command cannot be written: the stay, its side rows and its log roll back.
    db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
    // A new entry in the emptied table; the stay from the first half would otherwise still hold
    // room 101.
    auto fresh = openWalkIn();
    fillWalkIn(*fresh, "30");
    toDo(*fresh)->setCell(toDo(*fresh)->appendLine(), 1, QStringLiteral("Call"));
    // The room gets an extension so that the save has an exchange command to write and so meets
    // the missing table.
    db().exec(QStringLiteral("UPDATE room_number SET room_number_dataextn = '215'"));
    db().exec(QStringLiteral("DROP TABLE commandfile"));
    m_ui.clear();
    EXPECT_FALSE(fresh->save());
    EXPECT_FALSE(m_ui.messages().empty());
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 0);
    EXPECT_EQ(count("RESERVATION_TODO_EVENTS"), 0);
    EXPECT_EQ(count("Reserv_change_log"), 0);
    EXPECT_EQ(textOf(*fresh, "txtGrNo"), QStringLiteral("30"));
}

// Desk A saves twice within one second and desk B loaded between the two saves: B's save is refused
// and A's second change stays (a stamp to the second let B's save through).
TEST_P(WalkInTests, TwoSavesWithinOneSecondStillRefuseTheDeskThatLoadedBetweenThem)
{
    const qint64 id = addStay(stayTag(StayKind::WalkIn), 3, m_room, at(12), at(14), QStringLiteral("8"));
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ?, reservation_ADULTS = 1, "
                       "reservation_nationality = 'Indian', reservation_age = '30' WHERE reservation_ID = ?"),
        {m_guest, id});
    setRealTimes(id, at(12, 14));
    gChartStayId = id;
    auto w = openWalkIn();
    const StayEntry loaded = w->entry();
    auto other = openSecondConnection();
    // Takes the entry by value, so the snapshot stays at 1 person and every call starts from it.
    const auto adults = [](StayEntry e, double n) {
        e.values[QStringLiteral("reservation_ADULTS")] = n;
        return e;
    };
    const auto version = [&] {
        return db()
            .scalar(
                QStringLiteral("SELECT row_version FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                {id})
            .toLongLong();
    };
    const StaySaveResult first = SaveStay(db(), adults(loaded, 2));
    ASSERT_EQ(first.savedId, id) << (first.refusal ? first.refusal->text.toStdString() : std::string());
    StayEntry deskB = adults(loaded, 5);
    // Only the version is brought forward. B and A's second save now hold the same version, say 2;
    // A's save makes it 3, so B arrives with 2 against 3 and is refused.
    deskB.loadedVersion = version(); // B loads after A's first save
    StayEntry again = adults(loaded, 3);
    again.loadedVersion = version();
    ASSERT_EQ(SaveStay(db(), again).savedId, id);
    const StaySaveResult refused = SaveStay(*other, deskB);
    ASSERT_TRUE(refused.refusal);
    // The message compares B's loaded picture with the stored row. That picture still dates from
    // the first load, hence from 1 and not 2, to the 3 of A's second save.
    EXPECT_EQ(refused.refusal->text,
              StayMessages::Changed +
                  QStringLiteral("\nRoom 101: its persons changed from 1 male, 0 female, 0 "
                                 "children to 3 male, 0 female, 0 children at another desk."));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT reservation_ADULTS FROM RESERVATION_CHECKIN_WALKIN")).toInt(), 3);
    // The time of modification is thus the same for all saves, and only row_version can tell them
    // apart.
    EXPECT_EQ(Clock::now(), at(10, 15, 45)); // every save within the frozen second
}

// Desk A has walk-in 101 open and types a street; desk B saves the stay with one thing changed. A's
// Save is refused naming what B changed and offers the entry as it now stands; on Yes the window
// shows the stored stay, nothing A typed was written, and A's next save (the street typed again) goes
// through over B's change. A stay deleted at B is named and not offered.
TEST_P(WalkInTests, ASaveOverAnotherDesksChangeSaysWhatChangedAndShowsTheStayAsItNowStands)
{
    const qint64 room102 = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
    struct Case
    {
        const char* name;
        // An empty function marks the deletion case, and calling it would throw, so the loop tests
        // it first.
        std::function<void(StayEntry&)> change; // none: B deletes the stay
        const char* says;
        const char* box; // a box of A's window and what it shows after the reload
        const char* shows;
    };
    // Makes a change that sets one column. The name is kept as a pointer, so it has to be a
    // literal or live as long as the case.
    const auto value = [](const char* column, QVariant v) {
        return [column, v](StayEntry& e) { e.values[QString::fromLatin1(column)] = v; };
    };
    // What each case shows afterwards is the value B stored, except in the deletion, where there
    // is nothing to reload and the street typed by A stays in its box.
    const Case cases[] = {
        {"rent", value("reservation_rateROOM", QVariant::fromValue(Money::fromDouble(2700))),
         "its rent changed from 2500.00 to 2700.00 at another desk.", "txt_rateROOM", "2700.00"},
        {"planned departure", value("reservation_CHKOUT", QDate(2025, 3, 15)),
         "its planned departure changed from 14/Mar/2025 to 15/Mar/2025 at another desk.", "DTPCheckOut",
         "15/Mar/2025"},
        {"room", value("room_number_ID", room102), "the stay was moved to room 102 at another desk.",
         "cmbRoomType", "102"},
        {"persons", value("reservation_ADULTS", 2.0),
         "its persons changed from 1 male, 0 female, 0 children to 2 male, 0 female, 0 children at another "
         "desk.",
         "txtAdults", "2"},
        {"check-out", value("reservation_realCHECKOUT", at(13, 10)),
         "the stay was checked out at another desk.", "DTP_R_chk_OUT", "13/Mar/2025 10:00:00"},
        {"deletion", nullptr, "the stay was deleted at another desk.", "txtStreet", "Plaster"},
    };
    // Tries the two kinds of date box before the general textOf: a moment is put into display
    // form, with an empty one giving an empty text, and a day is read as its box shows it.
    const auto shown = [](StayWindow& w, const char* name) {
        if (auto* moment = w.findChild<OptionalDateBox*>(QString::fromLatin1(name)))
            return moment->dateTime().isValid() ? displayStamp(moment->dateTime()) : QString();
        if (auto* day = w.findChild<QDateEdit*>(QString::fromLatin1(name)))
            return day->text();
        return textOf(w, name);
    };
    auto other = openSecondConnection();
    qint64 number = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN")); // the room free again
        const qint64 id =
            addStay(stayTag(StayKind::WalkIn), ++number, m_room, at(12), at(14), QString::number(number));
        db().exec(
            QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ?, reservation_ADULTS = 1, "
                           "reservation_nationality = 'Indian', reservation_age = '30', "
                           "reservation_rateROOM = 2500 WHERE reservation_ID = ?"),
            {m_guest, id});
        setRealTimes(id, at(12, 14));
        // The window opens only after the row is complete, because what it loads here is what A's
        // save is later compared with.
        gChartStayId = id;
        auto w = openWalkIn();
        Clerk clerk(*w);
        clerk.openTabOf("txtStreet").fill("txtStreet", QStringLiteral("Plaster"));

        std::optional<StayImage> afterB;
        if (c.change) {
            StayEntry b = LoadedStayEntry(*other, id, walkInWindowDescriptor());
            c.change(b);
            const StaySaveResult saved = SaveStay(*other, b);
            ASSERT_EQ(saved.savedId, id) << (saved.refusal ? saved.refusal->text.toStdString() : "");
            // The stay as B left it, kept to show at the end that A's second save took nothing of
            // it back.
            afterB = StayStore::image(*other, id);
        } else {
            // The deletion raises the row version along with the mark, as a save does, so A's
            // loaded version is out of date here too.
            other->exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1, %1 WHERE "
                                       "reservation_ID = ?")
                            .arg(RowVersion::bump()),
                        {id});
        }
        m_ui.clear();
        // Answers are used in the order the boxes come up, so they must be queued before the
        // click, refusal first.
        m_ui.answerNext(UiService::Answer::Ok);  // the refusal
        m_ui.answerNext(UiService::Answer::Yes); // the entry as it now stands
        clerk.click("cmdAdd");
        QStringList said{StayMessages::Changed + QStringLiteral("\nRoom 101: ") +
                         QString::fromLatin1(c.says)};
        if (c.change)
            said << QStringLiteral("Do you want to see the entry as it now stands");
        EXPECT_EQ(m_ui.texts(), said);
        EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("reservation_PI_street = 'Plaster'")),
                  0);
        EXPECT_EQ(shown(*w, c.box), QString::fromLatin1(c.shows));
        EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(id));
        if (!c.change)
            continue;
        // The reload replaces the whole entry, so the unsaved street is gone and has to be typed
        // again.
        EXPECT_TRUE(textOf(*w, "txtStreet").isEmpty());

        m_ui.clear();
        clerk.openTabOf("txtStreet").fill("txtStreet", QStringLiteral("Plaster"));
        clerk.click("cmdAdd");
        // No message now: the reload took over the version of B's save, so the two agree.
        EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
        const auto row = db().first(
            QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {id});
        EXPECT_EQ(row->text(QStringLiteral("reservation_PI_street")), QStringLiteral("Plaster"));
        // Compared over all aspects, the two pictures give no line although the street differs, so
        // the street is not among what StayChangeLines reports.
        EXPECT_EQ(StayChangeLines(*afterB, *StayStore::image(db(), id), StayAspects::all()), QStringList())
            << "B's change is kept";
    }
}

// The rate box takes no more than 99,999,999,999.99: each key past it is refused with a message naming
// the box, and the entry stays. A rate stored past it by another program is said at the save, naming
// the box, and nothing is written.
TEST_P(WalkInTests, ARatePastTheRangeIsRefusedAtTheKeyOrSaidAtTheSave)
{
    auto w = openWalkIn();
    fillWalkIn(*w);
    Clerk clerk(*w);
    // Fifteen digits are typed and eleven kept: 50,000,000,000 is within the range, and a twelfth
    // digit would make 500,000,000,000. The other four are refused, with one message expected for
    // them.
    clerk.openTabOf("txt_rateROOM").fill("txt_rateROOM", QStringLiteral("500000000000000"));
    auto& rate = clerk.get<QLineEdit>("txt_rateROOM");
    EXPECT_EQ(rate.text(), QStringLiteral("50000000000"));
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Rate Room: the amount is out of range")});
    EXPECT_EQ(clerk.focusedName(), QStringLiteral("txt_rateROOM"));

    // setText is not typing and so passes by the refusal at the key, which leaves an amount in the
    // box as a load of such a rate would.
    rate.setText(QStringLiteral("500000000000000.00"));
    m_ui.clear();
    EXPECT_FALSE(w->save());
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Rate Room: the amount is out of range"));
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 0);
    EXPECT_EQ(rate.text(), QStringLiteral("500000000000000.00"));
}

// Two desks saving a walk-in into the same free room at once: exactly one gets it.
TEST_P(WalkInTests, TwoDesksTakingTheLastRoomAtOnceSaveOnce)
{
    auto w = openWalkIn();
    fillWalkIn(*w);
    // Both desks save this one entry. SaveStay takes it without changing it, so the threads can
    // share it.
    StayEntry entry = w->entry();
    const ConnectionSettings s = settings();
    std::atomic<int> saved{0};
    std::atomic<int> refused{0};
    auto desk = [&](Database& conn) {
        // An exception leaving a thread's function ends the whole program, so it is turned into a
        // failure of this test.
        try {
            // An id above 0 means saved. The conditional yields the counter itself, so the
            // increment lands on one of the two.
            const StaySaveResult r = SaveStay(conn, entry);
            (r.savedId > 0 ? saved : refused)++;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    std::thread other([&] {
        Database conn(s);
        // If the connection does not open, no save is made and the counts below fall short, so the
        // test fails rather than passing on one desk.
        if (conn.open())
            desk(conn);
    });
    {
        auto second = openSecondConnection();
        desk(*second);
    }
    other.join();
    EXPECT_EQ(saved.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
}

// The walk-in's delete texts over the shared guards; a stay billed after it was loaded is refused.
TEST_P(WalkInTests, DeleteSaysTheWalkInTextsAndRefusesAStayBilledSinceLoaded)
{
    const StayDeleteTexts& texts = walkInWindowDescriptor().deleteTexts;
    EXPECT_EQ(StayDeleteRefusal(db(), 99, false, texts)->text, QStringLiteral("Record is not existing"));

    const qint64 id = addStay(stayTag(StayKind::WalkIn), 1, m_room, at(12), at(14));
    gChartStayId = id;
    auto w = openWalkIn();
    // The window was loaded before the bill number was set, so its own copy is still unbilled; the
    // refusal depends on the delete reading the row again.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = 2"));
    m_ui.answerNext(UiService::Answer::Yes);
    w->deleteStay();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Cannot delete Entry, Bill Created"));
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN", QStringLiteral("activate_delete = 0")), 1);
}

// The load: captions of a middle segment, the advance of this segment only, the company, and a code
// the row lacks emptied on a chain load.
TEST_P(WalkInTests, LoadShowsChainAdvanceCompanyAndEmptiesMissingCodes)
{
    const qint64 second = addRoom(QStringLiteral("102"), QString());
    const qint64 third = addRoom(QStringLiteral("103"), QString());
    const qint64 a = addStay(stayTag(StayKind::WalkIn), 1, m_room, at(10), at(11));
    const qint64 b = addStay(stayTag(StayKind::WalkIn), 2, second, at(11), at(12));
    const qint64 c = addStay(stayTag(StayKind::WalkIn), 3, third, at(12), at(13));
    link(a, b);
    link(b, c);
    db().exec(QStringLiteral(
        "INSERT INTO rate_code (rate_code_id, rate_code, rate_code_desc) VALUES (6, 'RK', 'Rack')"));
    // Only c has a rate code and a company, so stepping back to b shows whether the boxes are
    // emptied or keep c's values.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET rate_code_id = 6, Comp_NUM = 3 WHERE "
                             "reservation_ID = ?"),
              {c});
    db().exec(QStringLiteral("INSERT INTO Company_guest (CGuest_num, CGUEST_CODE, CG_FNAME, CG_LNAME) VALUES "
                             "(3, 'A', 'Acme', 'Ltd')"));
    // Advance vouchers: two live ones of this segment count; a final, a deleted and another
    // segment's do not.
    qint64 key = 0;
    const auto voucher = [&](qint64 stay, int finalReceipt, int deleted, double amount) {
        ++key;
        db().exec(QStringLiteral("INSERT INTO receipt_payment (recpt_pay_id, reservation_ID, ADVFinal, "
                                 "Activate_delete, recpt_pay_char) VALUES (?, ?, ?, ?, ?)"),
                  {key, stay, finalReceipt, deleted, QString(QChar(161))});
        db().exec(QStringLiteral(
                      "INSERT INTO receipt_payment_details (recpt_pay_id, sno, amount_p) VALUES (?, 1, ?)"),
                  {key, amount});
    };
    // Of b's vouchers 1000 and 500 count, giving 1500.00. Each amount left out is different, so a
    // wrong total tells which rule was missed: 1570 the final one, 1580 the deleted, 1590 the one
    // of a.
    voucher(b, 0, 0, 1000);
    voucher(b, 0, 0, 500);
    voucher(b, 1, 0, 70);
    voucher(b, 0, 1, 80);
    voucher(a, 0, 0, 90);

    gChartStayId = c;
    auto w = openWalkIn();
    EXPECT_EQ(textOf(*w, "cmbRateCode"), QStringLiteral("RK"));
    EXPECT_EQ(textOf(*w, "cmbCompany"), QStringLiteral("Acme Ltd"));
    w->previousRoom();
    EXPECT_EQ(textOf(*w, "lbl_rec_id"), QString::number(b));
    EXPECT_EQ(textOf(*w, "cmbRateCode"), QString());
    EXPECT_EQ(textOf(*w, "cmbCompany"), QString());
    EXPECT_EQ(textOf(*w, "lbl_shift_status"), QStringLiteral("Shifted To Room number : 103"));
    EXPECT_EQ(textOf(*w, "lbl_old_shift_status"), QStringLiteral("Shifted From Room number : 101"));
    EXPECT_EQ(w->previousSegment(), a);
    EXPECT_EQ(w->nextSegment(), c);
    EXPECT_EQ(textOf(*w, "LblCurRecpt"), QStringLiteral("Adv Recpt. : 1500.00"));

    // A deleted neighbour empties its caption.
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
        {c});
    // b still points to c; only c's mark has changed. The load looks at the neighbour and reports
    // -1 for none.
    gPickedStayId = QString::number(b);
    w->LoadStay();
    gPickedStayId.clear();
    EXPECT_EQ(textOf(*w, "lbl_shift_status"), QString());
    EXPECT_EQ(w->nextSegment(), -1);
}

// The walk-in's rate rule: a stored rate above 0 stays; else the persons choose it, none leaving it.
TEST(WalkInRateRule, PersonsChooseTheRate)
{
    // The figures differ so that a result names its source: 900 for one person, 1400 for two, and
    // the extra-bed rate comes from taxSingle, 300.
    const TariffRates tariff{.single = 900, .twin = 1400, .taxSingle = 300};
    struct Case
    {
        const char* name;
        RateInputs in;
        // No value means the box is left alone, an empty text means it is emptied, and any other
        // text is written into it.
        std::optional<QString> rate;
        std::optional<QString> extraBed;
    };
    const auto inputs = [&](double guests, bool loaded, double current) {
        return RateInputs{.tariff = tariff,
                          .stayLoaded = loaded,
                          .currentRate = current,
                          .guests = guests,
                          .rule = RateRule::ByPersons};
    };
    RateInputs noTariff = inputs(1, false, 0);
    noTariff.tariff.reset();
    // Without a tariff a rate the clerk typed stays; only the proposal's own figures go.
    RateInputs typedRate = noTariff;
    // Marks the rate as the clerk's own. Left at its default it counts as the proposal's, which is
    // why noTariff empties the rate and typedRate keeps it.
    typedRate.roomRateProposed = false;
    RateInputs typedSingle = typedRate;
    // Under SingleOnly a missing tariff leaves the extra-bed box alone, where ByPersons empties
    // it.
    typedSingle.rule = RateRule::SingleOnly;
    RateInputs proposedSingle = noTariff;
    proposedSingle.rule = RateRule::SingleOnly;
    // Two persons on a stay loaded at 900 stay at 900 although the twin rate is 1400; loaded at 0
    // the same two get 1400.
    const Case cases[] = {
        {"one person", inputs(1, false, 0), QStringLiteral("900.00"), QStringLiteral("300.00")},
        {"two persons", inputs(2, false, 0), QStringLiteral("1400.00"), QStringLiteral("300.00")},
        // Nothing to propose: a figure the proposal wrote (for another room or day) goes.
        {"nobody yet", inputs(0, false, 0), QString(), QStringLiteral("300.00")},
        {"loaded at 900 keeps both", inputs(2, true, 900), std::nullopt, std::nullopt},
        {"loaded at 0 follows the persons", inputs(2, true, 0), QStringLiteral("1400.00"),
         QStringLiteral("300.00")},
        {"no tariff", noTariff, QString(), QString()},
        {"no tariff, a typed rate", typedRate, std::nullopt, QString()},
        {"no tariff, one-guest rule, a typed rate", typedSingle, std::nullopt, std::nullopt},
        {"no tariff, one-guest rule, the proposal's rate", proposedSingle, QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RateProposal p = proposeRates(c.in);
        EXPECT_EQ(p.roomRate, c.rate);
        EXPECT_EQ(p.extraBedRate, c.extraBed);
    }
}

// The window: opened from an earlier day's chart cell (a walk-in dated back, at the present time of
// that day), refreshed, and the to-do editor on the Insert key.
TEST_P(WalkInTests, OpeningRefreshAndToDoEditor)
{
    gChartRoomNumber = QStringLiteral("101");
    gChartDate = QStringLiteral("08/Mar/2025");
    // Three days are in play so that each result shows its source: the chart's 8 March, the
    // workstation's 9 March and the server's 10 March at 15:45. The check-in below takes its day
    // from the chart and its time from the server.
    Clock::freezeWorkstation(QDateTime(QDate(2025, 3, 9), QTime(23, 50)));
    auto w = openWalkIn();
    EXPECT_EQ(textOf(*w, "lblRoomTypeCaption"), QStringLiteral("Deluxe"));
    EXPECT_EQ(static_cast<OptionalDateBox*>(find(*w, "DTP_R_chk_in"))->dateTime(), at(8, 15, 45));
    EXPECT_FALSE(static_cast<OptionalDateBox*>(find(*w, "DTP_R_chk_OUT"))->dateTime().isValid());
    // Opening uses the chart's values up, so the next window does not start on the same room and
    // day.
    EXPECT_TRUE(gChartRoomNumber.isEmpty() && gChartDate.isEmpty());
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("DTP_dt_of_res")), nullptr);

    // "&Referesh": the workstation's day for the arrival, the server's present minute for the check-in;
    // the company kept.
    find<QLabel>(*w, "lblCompanySearchid")->setText(QStringLiteral("5"));
    w->refresh();
    EXPECT_EQ(find<QDateEdit>(*w, "DTPCheckIn")->date(), QDate(2025, 3, 9));
    EXPECT_EQ(find<QDateEdit>(*w, "DTPCheckOut")->date(), QDate(2025, 3, 10));
    EXPECT_EQ(static_cast<OptionalDateBox*>(find(*w, "DTP_R_chk_in"))->dateTime(), at(10, 15, 45));
    EXPECT_EQ(textOf(*w, "lblCompanySearchid"), QStringLiteral("5"));
    EXPECT_EQ(textOf(*w, "LblCurRecpt"), QStringLiteral("Adv Recpt. : "));

    // Two lines through the editor, an empty one included; Esc answered No keeps it open.
    m_ui.onModal(QStringLiteral("frm_vuk_toEVENTS"), [](QDialog& d) {
        auto& editor = static_cast<ToDoEventEditor&>(d);
        d.findChild<QComboBox*>(QStringLiteral("cmbType"))->setEditText(QStringLiteral("Call"));
        d.findChild<QLineEdit*>(QStringLiteral("txtAdults"))->setText(QStringLiteral("2"));
        // saveLine writes the line into the window's grid at once and empties the boxes for the
        // next one. The second call therefore adds an empty line, and ending the dialog as
        // Rejected takes neither back.
        editor.saveLine();
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("cmbType"))->currentText(), QString());
        editor.saveLine();
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("txtChild")), QStringLiteral("a1"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtChild"))->text(), QStringLiteral("1"));
        return int(QDialog::Rejected);
    });
    QTest::keyClick(toDo(*w), Qt::Key_Insert);
    EXPECT_TRUE(w->CheckClickOnInsert());
    ASSERT_EQ(toDo(*w)->lineCount(), 2);
    EXPECT_EQ(toDo(*w)->cell(1, 1), QStringLiteral("Call"));
    EXPECT_EQ(toDo(*w)->cell(1, 9), QStringLiteral("2"));
    EXPECT_EQ(toDo(*w)->cell(2, 0), QStringLiteral("2"));
    EXPECT_EQ(toDo(*w)->cell(2, 8), QStringLiteral("False"));
    EXPECT_FALSE(toDo(*w)->isRemoved(2));

    // On the stack with the window as parent: it is declared after w and so destroyed first,
    // before the parent could delete it.
    ToDoEventEditor editor(toDo(*w), w.get());
    editor.show();
    m_ui.answerNext(UiService::Answer::No);
    editor.reject();
    EXPECT_TRUE(editor.isVisible());
    m_ui.answerNext(UiService::Answer::Yes);
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
}

// TEST_P bodies run only for an instantiated suite; the rate rule above is a plain TEST and does
// not depend on this line.
FO_DB_TEST_SUITE(WalkInTests);
