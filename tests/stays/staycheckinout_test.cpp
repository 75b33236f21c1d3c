/*
 * Tests recording a guest's real arrival and departure, first through the check chains and
 * SaveStayMovement, then through the check-in and check-out windows built on them. addStay stores
 * a stay, entryFor builds the entry a window would hand over for it, and stay(), count() and
 * commands() read back what the save left in the tables. The window tests instead put an id into
 * gPickedStayId, call LoadStay, fill in the boxes and save. Much of the input travels through
 * globals of this kind, so they have to be set before the call that reads them and emptied
 * afterwards.
 */
#include "staysavefixture.h"

#include "common/chooseonlylist.h"
#include "common/optionaldatebox.h"
#include "common/rowversion.h"
#include "shell/windowcatalogue.h"
#include "stays/staycheckinout.h"
#include "stays/staykind.h"
#include "support/clerk.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QTest>

#include <span>

class StayCheckInOutTests : public StayWindowTest
{
protected:
    void SetUp() override
    {
        StayWindowTest::SetUp();
        // The base SetUp may have skipped or failed, and the rooms and guests below need its
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_room = addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
        // There is no WHERE, but room 101 is the only room the class has added so far. Rooms that
        // a test adds later do not get this extension. The commands expected below are F3*1211 and
        // F3*1210, which differ only in the last digit: 1 while the room has a guest in house, 0
        // when it has none.
        db().exec(QStringLiteral("UPDATE room_number SET room_number_dataextn = '21'"));
        m_guest = addGuest(QStringLiteral("Asha"), QStringLiteral("Rao"));
    }

    // A reservation of room 101 from the 12th to the 14th, with the columns these saves must leave.
    qint64 addStay(const QDateTime& realIn = QDateTime(), const QDateTime& realOut = QDateTime(),
                   StayKind kind = StayKind::Reservation)
    {
        // An invalid real time is bound as null, which is how a stay that has not arrived or not
        // left is stored. The GR number and the company are not set, so a test that needs them has
        // to add them itself. Number 4, two persons, the rate of 350, discount 5 and
        // discountperamt 1 are the stored values that later expectations compare with.
        return insert(
            QStringLiteral(
                "INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, reservation_NUMBER, "
                "room_number_ID, GUEST_NUM, reservation_CHECKIN, reservation_CHKOUT, "
                "reservation_ADULTS, reservation_rateROOM, reservation_PI_frstname, "
                "reservation_realCHECKIN, reservation_realCHECKOUT, Discount, discountperamt, "
                "date_of_add) VALUES (?, 4, ?, ?, ?, ?, 2, 350, 'Asha', ?, ?, 5, 1, ?)"),
            {stayTag(kind), m_room, m_guest, at(12), at(14), realIn.isValid() ? SqlValue(realIn) : SqlNull,
             realOut.isValid() ? SqlValue(realOut) : SqlNull, at(1, 9, 30)},
            "reservation_ID");
    }

    // The entry of a loaded stay: `moment` is the window's own real time, `other` the other one as
    // shown (tested, never written).
    StayEntry entryFor(StayLogWriter writer, qint64 id, const QDateTime& moment,
                       const QDateTime& other = QDateTime())
    {
        // This one choice sets the window name, the check chain and which real time counts as the
        // other one, so the three cannot disagree.
        const bool arrival = writer == StayLogWriter::CheckIn;
        StayEntry e;
        e.window = arrival ? QStringLiteral("frm_vuk_chkin") : QStringLiteral("frm_vuk_chkOUT");
        e.logWriter = writer;
        e.checks = arrival ? checkInChecks() : checkOutChecks();
        e.stayId = id;
        // Stands for the version the window saw at loading. A test that raises row_version after
        // addStay makes the entry stale.
        e.loadedVersion = 0;
        // Several values are there to be converted by the save: " 12 " is stored as "12", the
        // invalid Discount as 0, company 0 as null, and the blank passport as null.
        e.values = {
            {movementColumn(writer), moment},
            {arrival ? QStringLiteral("reservation_realCHECKOUT") : QStringLiteral("reservation_realCHECKIN"),
             other},
            {QStringLiteral("reservation_CHECKIN"), QDate(2025, 3, 12)},
            {QStringLiteral("reservation_CHKOUT"), QDate(2025, 3, 14)},
            {QStringLiteral("room_number_ID"), m_room},
            {QStringLiteral("grno"), QStringLiteral(" 12 ")},
            {QStringLiteral("Discount"), QVariant()},
            {QStringLiteral("LTXtraIncl"), true},
            {QStringLiteral("CGuest_num"), 0.0},
            {QStringLiteral("CompanyStatus"), false},
            {QStringLiteral("act_service_charges"), 2.5},
            {QStringLiteral("reservation_nationality"), QStringLiteral(" Nepali ")},
            {QStringLiteral("reservation_passport"), QStringLiteral("  ")},
            // Shown in the window but not this save's to write.
            {QStringLiteral("reservation_ADULTS"), 9.0},
            {QStringLiteral("reservation_PI_frstname"), QStringLiteral("Changed")}};
        // Only the writer's own moment is logged. The other real time is left out, so its column
        // in the log row has to stay null.
        e.logValues = {{movementColumn(writer), moment},
                       {QStringLiteral("reservation_nationality"), QStringLiteral(" Nepali ")}};
        // One limit and one to-do entry, so a save should leave exactly one row in each of their
        // tables.
        e.freeLimits = {{3, Money::fromDouble(150)}};
        e.toDo = {{2, {QStringLiteral("Call"), QString(), QStringLiteral("Taxi")}}};
        return e;
    }

    Row stay(qint64 id)
    {
        // The result is dereferenced without a test, so the id must belong to a row that still
        // exists. A stay deleted by its activate_delete flag is still found.
        return *db().first(
            QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {id});
    }

    int count(const char* table)
    {
        // A table name cannot be bound as a parameter, so it is put into the SQL text. Callers
        // pass literals only.
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }

    QStringList commands()
    {
        QStringList out;
        // Sorted by the text itself, so that comparisons do not depend on the order in which the
        // commands were queued.
        for (const Row& r : db().select(QStringLiteral("SELECT commandtext FROM commandfile ORDER BY 1")))
            out << r.text(QStringLiteral("commandtext"));
        return out;
    }

    // Both ids are filled in by SetUp and are used by addStay and entryFor.
    qint64 m_room = 0;
    qint64 m_guest = 0;
};

// One failing case of a check chain: its message ("" for the silent end, nullptr when the entry
// passes) and where the focus goes.
struct ChainCase
{
    const char* name;
    // Edits the entry, or changes the globals and rights that the checks read beside it.
    std::function<void(StayEntry&)> change;
    const char* text;
    const char* focus = "";
};

// The checks of both windows over an arrival on room 101 (the check-out's own departure added), each
// case failing two checks where the order matters.
TEST_P(StayCheckInOutTests, ChecksStopAtTheFirstFailingStepInEachWindowsOrder)
{
    // Has arrived on the 12th at 14:00 and not left. Both base entries below are built for this
    // stay.
    const qint64 own = addStay(at(12, 14));
    const qint64 occupied = addRoom(QStringLiteral("103"), QString());
    const qint64 early = addRoom(QStringLiteral("104"), QString());
    // Adds another guest's walk-in to room r. An invalid realIn leaves it as a booking that has
    // not arrived.
    const auto other = [&](qint64 r, int from, int to, const QDateTime& realIn, const char* grNo) {
        insert(QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                              "room_number_ID, reservation_CHECKIN, reservation_CHKOUT, "
                              "reservation_realCHECKIN, grno) VALUES (?, ?, ?, ?, ?, ?)"),
               {stayTag(StayKind::WalkIn), r, at(from), at(to), realIn.isValid() ? SqlValue(realIn) : SqlNull,
                QString::fromLatin1(grNo)},
               "reservation_ID");
    };
    other(occupied, 11, 15, at(11, 9), "77"); // in house
    other(early, 12, 13, QDateTime(), "");    // booked up to the 13th, not arrived
    // Clerk 9 may record arrivals from today on and no departure at all.
    db().exec(
        QStringLiteral("INSERT INTO login_perm_Hotel_extra (log_id, Allowchkinmod_day, chkinmod_all_days, "
                       "CHKINmod_dayprev, CHKINno_of_daysL) VALUES (9, 1, 0, 1, 0)"));
    // Clerk 9 gets full rights on both windows, so a refusal in the clerk cases comes from the day
    // limits and not from a missing right.
    db().exec(QStringLiteral("INSERT INTO login_perm_hotel (log_per_ID, log_id, form_name, per_add, per_mod, "
                             "per_view, per_del, per_print) VALUES (101, 9, 'frm_vuk_chkin', 1, 1, 1, 1, 1), "
                             "(102, 9, 'frm_vuk_chkOUT', 1, 1, 1, 1, 1)"));
    const auto clerk = [](StayEntry&) {
        gLoginId = 9;
        gUserLevel = QStringLiteral("clerk");
    };
    const auto billed = [](StayEntry& e) { e.billed = true; };
    const auto noStay = [](StayEntry& e) { e.stayId = 0; };
    // Sets up a stay whose guest has moved on to another segment, with the guard switched on.
    // Changing the departure away from the loaded 14th at 10:00 is then refused.
    const auto movedOn = [](StayEntry& e) {
        gShiftRoomVerify = 1;
        e.nextSegment = 40;
        e.loadedRealCheckOut = at(14, 10);
    };
    const auto noModifyRight = [this](StayEntry&) { denyRight("frm_vuk_chkin", "per_mod"); };
    // set() yields a change that puts one value into the entry, and both() joins two changes, so a
    // case can break two rules at once.
    const auto noPersons = set("reservation_ADULTS", 0.0);
    const auto in = [](const QDateTime& t) { return set("reservation_realCHECKIN", t); };
    const auto out = [](const QDateTime& t) { return set("reservation_realCHECKOUT", t); };
    const char* const modify = "User don't have permission of modify records";
    const char* const booked = "This Room is already booked in this period/Date.";
    const char* const shifted = "This Room is shifted, Changing of data may effect the billing process.";

    // A case that breaks two rules expects the message of the step that runs first. The clerk's
    // arrival on the 10th passes even with a departure on the 11th shown, which clerk 9 may not
    // record, while an arrival on the 9th is refused. "077" clashes with the stored "77", so GR
    // numbers are compared as numbers. Room 104 is refused because the arrival, on the 12th at
    // 14:00, falls inside its booking from the 12th to the 13th.
    const ChainCase arrival[] = {
        {"plain arrival", [](StayEntry&) {}, nullptr},
        {"persons before the bill lock", both(noPersons, billed), "No of Persons should not be blank",
         "txtAdults"},
        {"clerk's arrival today, departure not tested", both(clerk, both(in(at(10, 16)), out(at(11, 9)))),
         nullptr},
        {"day window before the bill lock", both(clerk, both(in(at(9, 16)), billed)),
         "Cannot create/modify Entry"},
        {"bill lock before the real times", both(billed, both(in(QDateTime()), out(at(13)))),
         "Cannot modify Entry, Bill Created"},
        {"out without in", both(in(QDateTime()), out(at(13))), "cant check out without check in",
         "DTP_R_chk_in"},
        {"in and out at the same moment", out(at(12, 14)), "Period is not proper, select proper period",
         "DTP_R_chk_in"},
        {"shift guard before the GR number", both(movedOn, set("grno", QStringLiteral("x"))), shifted,
         "DTP_R_chk_OUT"},
        {"GR number before the room", both(set("grno", QStringLiteral("0")), set("room_number_ID", occupied)),
         "Gr No should not be blank/Non-Numeric", "txtGrNo"},
        {"GR number of another stay", set("grno", QStringLiteral("077")), "GR Number No already Exist",
         "txtGrNo"},
        {"room in house", set("room_number_ID", occupied),
         "Room is already Occupied/not Billed, cant Checkin new Guest", "DTP_R_chk_in"},
        {"room booked at the arrival", set("room_number_ID", early), booked, "cmbRoomType"},
        {"no stay ends silently before the right", both(both(noStay, in(QDateTime())), noModifyRight), ""},
        {"no modify right", noModifyRight, modify},
    };
    // The departure chain differs in order and focus. With the departure emptied, an occupied room
    // is reported before the shift guard. The guard compares to the minute: 10:00:40 still equals
    // the loaded 10:00, 10:01 does not. A clerk with no departure right passes when no departure
    // is given, since there is nothing to test against the day limits. Equal real times put the
    // focus on the departure box here, and on the arrival box in the other window.
    const ChainCase departure[] = {
        {"plain departure", [](StayEntry&) {}, nullptr},
        {"persons first", both(noPersons, clerk), "No of Persons should not be blank", "txtAdults"},
        {"clerk's departure", clerk, "Cannot create/modify Entry"},
        {"clerk without a departure", both(clerk, out(QDateTime())), nullptr},
        {"out without in", in(QDateTime()), "cant check out without check in", "DTP_R_chk_OUT"},
        {"in and out at the same moment", out(at(12, 14)), "Period is not proper, select proper period",
         "DTP_R_chk_OUT"},
        {"vacancy before the shift guard",
         both(both(out(QDateTime()), movedOn), set("room_number_ID", occupied)),
         "Room is already Occupied/not Billed, cant Checkin new Guest", "DTP_R_chk_in"},
        {"shift guard to the minute", both(movedOn, out(at(14, 10).addSecs(40))), nullptr},
        {"shift guard a minute later", both(movedOn, out(at(14, 11))), shifted, "DTP_R_chk_OUT"},
        {"GR number before the arrival moment", both(set("grno", QString()), set("room_number_ID", early)),
         "Gr No should not be blank/Non-Numeric", "txtGrNo"},
        {"room booked at the arrival only", set("room_number_ID", early), booked, "cmbRoomType"},
        {"no stay", both(noStay, both(in(QDateTime()), out(QDateTime()))), ""},
        {"no modify right", [this](StayEntry&) { denyRight("frm_vuk_chkOUT", "per_mod"); }, modify},
    };
    // The spans let one loop run over two arrays of different lengths.
    const std::pair<StayEntry, std::span<const ChainCase>> windows[] = {
        {entryFor(StayLogWriter::CheckIn, own, at(12, 14)), std::span<const ChainCase>(arrival)},
        {entryFor(StayLogWriter::CheckOut, own, at(14, 10), at(12, 14)),
         std::span<const ChainCase>(departure)}};
    for (const auto& [base, cases] : windows) {
        for (const ChainCase& c : cases) {
            SCOPED_TRACE(base.window.toStdString() + ": " + c.name);
            const auto refused = checkCase(db(), base, c.change);
            // An empty text is still a refusal, only a silent one. That is why a passing case is
            // marked by nullptr and not by "".
            ASSERT_EQ(refused.has_value(), c.text != nullptr) << (refused ? refused->text.toStdString() : "");
            if (refused) {
                EXPECT_EQ(refused->text, QString::fromLatin1(c.text));
                EXPECT_EQ(refused->focus, QString::fromLatin1(c.focus));
            }
        }
    }
    // movedOn switched this global on, and it outlives the test.
    gShiftRoomVerify = 0;
}

// Each save writes its own moment and the arrival details only; the other moment, the planned stay,
// persons, names and rates stay as stored. The log row is the short one; the exchange command follows
// the room's state after the write.
TEST_P(StayCheckInOutTests, SavesWriteTheirColumnsOnlyAndQueueTheRoomsCommand)
{
    struct Case
    {
        // The stored times are what addStay writes beforehand, and the moment is what the save is
        // asked to record.
        StayLogWriter writer;
        QDateTime storedIn, storedOut, moment;
        const char* stamp;
        const char* command;
    };
    // The command follows the room after the write. An arrival with no departure puts a guest in
    // house and gives F3*1211. The same arrival on a stay that already left on the 13th gives
    // F3*1210, and so do clearing an arrival and recording a departure.
    const Case cases[] = {
        {StayLogWriter::CheckIn, QDateTime(), QDateTime(), at(12, 14, 5), "date_of_add2", "F3*1211"},
        {StayLogWriter::CheckIn, QDateTime(), at(13, 11), at(12, 14, 5), "date_of_add2", "F3*1210"},
        {StayLogWriter::CheckIn, at(12, 14), QDateTime(), QDateTime(), "date_of_add2", "F3*1210"},
        {StayLogWriter::CheckOut, at(12, 14), QDateTime(), at(14, 10, 30), "date_of_add3", "F3*1210"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp + std::string(" ") + c.command);
        // Each case starts from empty tables, because the counts below expect one row and the log
        // row is read without a WHERE.
        for (const char* table : {"RESERVATION_CHECKIN_WALKIN", "Reserv_change_log", "commandfile",
                                  "ReservationFreeLimit", "RESERVATION_TODO_EVENTS"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        const qint64 id = addStay(c.storedIn, c.storedOut);
        // The window shows the other real time as it is stored, and the checks test the two
        // together.
        const QDateTime shownOther = c.writer == StayLogWriter::CheckIn ? c.storedOut : c.storedIn;
        const StaySaveResult result = SaveStayMovement(db(), entryFor(c.writer, id, c.moment, shownOther));
        ASSERT_FALSE(result.refusal);
        EXPECT_EQ(result.savedId, id);

        const Row r = stay(id);
        const QString own = movementColumn(c.writer);
        const QString other = c.writer == StayLogWriter::CheckIn ? QStringLiteral("reservation_realCHECKOUT")
                                                                 : QStringLiteral("reservation_realCHECKIN");
        EXPECT_EQ(r.dateTime(own), c.moment);
        // Matters for the third case, which saves an empty arrival over a stored one: the column
        // must really become null.
        EXPECT_EQ(r.isNull(own), !c.moment.isValid());
        EXPECT_EQ(r.dateTime(other), c.writer == StayLogWriter::CheckIn ? c.storedOut : c.storedIn);
        EXPECT_EQ(r.text(QStringLiteral("grno")), QStringLiteral("12"));
        // The stored discount was 5. The entry's empty value overwrites it with 0 instead of
        // leaving it alone.
        EXPECT_EQ(r.real(QStringLiteral("Discount")), 0.0);
        EXPECT_EQ(r.integer(QStringLiteral("discountperamt")), 1) << "no option chosen keeps it";
        EXPECT_EQ(r.integer(QStringLiteral("LTXtraIncl")), 1);
        // Company 0 in the entry means that none is chosen, and it is stored as null.
        EXPECT_TRUE(r.isNull(QStringLiteral("Comp_NUM")));
        EXPECT_EQ(r.real(QStringLiteral("act_service_charges")), 2.5);
        EXPECT_EQ(r.text(QStringLiteral("reservation_nationality")), QStringLiteral("Nepali"));
        EXPECT_TRUE(r.isNull(QStringLiteral("reservation_passport")));
        EXPECT_TRUE(r.isNull(QStringLiteral("reservation_remark")));
        // The entry offered 9 persons and the name "Changed"; the stored 2 and "Asha" must
        // survive.
        EXPECT_EQ(r.real(QStringLiteral("reservation_ADULTS")), 2.0);
        EXPECT_EQ(r.text(QStringLiteral("reservation_PI_frstname")), QStringLiteral("Asha"));
        EXPECT_EQ(r.money(QStringLiteral("reservation_rateROOM")).toString00(), QStringLiteral("350.00"));
        EXPECT_EQ(r.dateTime(QStringLiteral("reservation_CHECKIN")), at(12));
        EXPECT_EQ(r.integer(QStringLiteral("room_number_ID")), m_room);
        // An arrival is stamped in date_of_add2 and a departure in date_of_add3, while date_of_mod
        // is set by both. Comparing with Clock::now() needs a clock that stands still between the
        // save and this line.
        EXPECT_EQ(r.dateTime(QString::fromLatin1(c.stamp)), Clock::now());
        EXPECT_EQ(r.dateTime(QStringLiteral("date_of_mod")), Clock::now());
        EXPECT_EQ(r.integer(QStringLiteral("reservation_NUMBER")), 4);

        const auto log = db().first(QStringLiteral("SELECT * FROM Reserv_change_log"));
        ASSERT_TRUE(log);
        EXPECT_EQ(log->integer(QStringLiteral("reservation_ID")), id);
        EXPECT_EQ(log->dateTime(own), c.moment);
        // The row may hold the other moment, as in the second case, but the log leaves it out.
        EXPECT_TRUE(log->isNull(other));
        EXPECT_EQ(log->text(QStringLiteral("reservation_nationality")), QStringLiteral("Nepali"));
        EXPECT_TRUE(log->isNull(QStringLiteral("reservation_ADULTS")));
        EXPECT_EQ(log->integer(QStringLiteral("id3")), 7);
        EXPECT_EQ(count("ReservationFreeLimit"), 1);
        EXPECT_EQ(count("RESERVATION_TODO_EVENTS"), 1);
        // Comparing the whole list also shows that no second command was queued.
        EXPECT_EQ(commands(), QStringList{QString::fromLatin1(c.command)});
    }
}

// A check-out while the room's next guest is already in house leaves the extension on.
TEST_P(StayCheckInOutTests, CheckOutKeepsTheExtensionOnWhileTheRoomIsInHouse)
{
    const qint64 id = addStay(at(12, 14));
    // This walk-in has arrived in room 101 and not left, so the room is still occupied once the
    // first guest checks out. That is why the last digit below is 1, where a lone departure gives
    // 0.
    addStay(at(14, 14), QDateTime(), StayKind::WalkIn);
    ASSERT_FALSE(
        SaveStayMovement(db(), entryFor(StayLogWriter::CheckOut, id, at(14, 13), at(12, 14))).refusal);
    EXPECT_EQ(commands(), QStringList{QStringLiteral("F3*1211")});
}

// The chain runs again under the lock: a guest checked into the room at another desk since the
// window's checks stops the arrival.
TEST_P(StayCheckInOutTests, ArrivalIsCheckedAgainInsideTheSave)
{
    const qint64 id = addStay();
    addStay(at(11, 9), QDateTime(), StayKind::WalkIn);
    // The test does not run the checks itself beforehand, so the refusal can only come from the
    // chain inside SaveStayMovement.
    const StaySaveResult result = SaveStayMovement(db(), entryFor(StayLogWriter::CheckIn, id, at(12, 14)));
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->text,
              QStringLiteral("Room is already Occupied/not Billed, cant Checkin new Guest"));
    EXPECT_TRUE(stay(id).isNull(QStringLiteral("reservation_realCHECKIN")));
    // Neither count can be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(count("Reserv_change_log") + count("commandfile"), 0);
}

// Changed, billed or deleted since the load, or no modify right: nothing written.
TEST_P(StayCheckInOutTests, StaleBilledOrDeniedSavesWriteNothing)
{
    struct Case
    {
        const char* change; // "": the desk loses its modify right
        // Bound to the placeholders in the change; empty for the statements that have none.
        SqlParams params;
        const char* message;
    };
    // A save at another desk moves the version on, whatever its stamp.
    const Case cases[] = {
        {"UPDATE RESERVATION_CHECKIN_WALKIN SET date_of_mod = ?, row_version = row_version + 1",
         {at(1, 9, 30)},
         "Cant Modify Record, Someone has changes record\nRoom 101: the stay was saved again at another "
         "desk."},
        {"UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1",
         {},
         "Cant Modify Record, Someone has changes record\nRoom 101: the stay was deleted at another desk."},
        {"UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = 3", {}, "Cannot modify Entry, Bill Created"},
        {"", {}, "User don't have permission of modify records"},
    };
    // The case that takes away the modify right stands last, because the loop does not give the
    // right back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The updates in the cases have no WHERE, so the stay under test has to be the only one in
        // the table.
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        const qint64 id = addStay();
        // Looks at the first character, which is the terminating zero for an empty string, so ""
        // takes the branch that denies the right.
        if (*c.change)
            db().exec(QString::fromLatin1(c.change), c.params);
        else
            denyRight("frm_vuk_chkin", "per_mod");
        const StaySaveResult result =
            SaveStayMovement(db(), entryFor(StayLogWriter::CheckIn, id, at(12, 14)));
        ASSERT_TRUE(result.refusal);
        EXPECT_EQ(result.refusal->text, QString::fromLatin1(c.message));
        // This also works for the deleted case, because that deletion only sets a flag and leaves
        // the row in place.
        EXPECT_TRUE(stay(id).isNull(QStringLiteral("reservation_realCHECKIN")));
        EXPECT_EQ(count("Reserv_change_log") + count("commandfile"), 0);
    }
}

// Through each window: "Company Belongs To" lists a blank entry then every company by code, shows
// the loaded stay's company and keeps it through the to-do "&New"; "Sa&ve" on no stay ends silently
// and on the loaded one writes the picked company and the window's real time. Only the check-out
// window's Insert key on the to-do grid opens the to-do editor.
TEST_P(StayCheckInOutTests, WindowsSaveTheCompanyAndTheMomentOfTheLoadedStay)
{
    // Inserted with code B first, so the order expected below can only come from sorting by code.
    db().exec(QStringLiteral("INSERT INTO Company_guest (CGuest_num, CGUEST_CODE, CG_FNAME, CG_LNAME) VALUES "
                             "(4, 'B', 'Blue', 'Sky'), (3, 'A', 'Acme', 'Ltd')"));
    int editorOpened = 0;
    // Counts the openings and closes the editor as cancelled, so no to-do entry is added.
    m_ui.onModal(QStringLiteral("frm_vuk_toEVENTS"), [&](QDialog&) {
        ++editorOpened;
        return int(QDialog::Rejected);
    });
    struct Case
    {
        const StayWindowDescriptor& d;
        QDateTime storedIn;
        const char* picker;
        QDateTime moment;
        // Also the answer expected from CheckClickOnInsert.
        bool insertOpensEditor;
    };
    // The stay in the check-in case has not arrived. In the check-out case it has, since a
    // departure without an arrival would be refused.
    const Case cases[] = {
        {checkInWindowDescriptor(), QDateTime(), "DTP_R_chk_in", at(12, 14), false},
        {checkOutWindowDescriptor(), at(12, 14), "DTP_R_chk_OUT", at(14, 10), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d.window.toStdString());
        // Leaves one stay per window, so the company update below, which has no WHERE, touches
        // only that one.
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        const qint64 id = addStay(c.storedIn);
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET Comp_NUM = 3"));
        StayWindow w(c.d);
        auto* company = find<QComboBox>(w, "cmbCompany");
        // The blank entry plus the two companies.
        ASSERT_EQ(company->count(), 3);
        EXPECT_EQ(company->itemText(0), QString());
        EXPECT_EQ(company->itemText(1), QStringLiteral("Acme Ltd"));

        // Persons and GR number are checked before the missing stay. Left blank, they would bring
        // up a message and the silent end would not be reached.
        find<QLineEdit>(w, "txtAdults")->setText(QStringLiteral("1"));
        find<QLineEdit>(w, "txtGrNo")->setText(QStringLiteral("5"));
        m_ui.clear();
        EXPECT_FALSE(w.save());
        EXPECT_TRUE(m_ui.messages().empty());

        // LoadStay takes the stay from this global, as text. It is emptied straight afterwards so
        // that nothing later picks the same stay up again.
        gPickedStayId = QString::number(id);
        w.LoadStay();
        gPickedStayId.clear();
        EXPECT_EQ(company->currentText(), QStringLiteral("Acme Ltd"));
        find<QPushButton>(w, "Command12")->click();
        EXPECT_EQ(company->currentText(), QStringLiteral("Acme Ltd"));

        // Set back to 0 so that only the key press below is counted.
        editorOpened = 0;
        QTest::keyClick(find(w, "MSflx_toDOevents"), Qt::Key_Insert);
        EXPECT_EQ(editorOpened, c.insertOpensEditor ? 1 : 0);
        EXPECT_EQ(w.CheckClickOnInsert(), c.insertOpensEditor);

        // Entry 2 is Blue Sky, code B, whose id 4 is expected in Comp_NUM after the save in place
        // of the loaded 3.
        company->setCurrentIndex(2);
        find<QLineEdit>(w, "txtGrNo")->setText(QStringLiteral("0012"));
        find<OptionalDateBox>(w, c.picker)->setDateTime(c.moment);
        ASSERT_TRUE(w.save()) << m_ui.lastText().toStdString();
        EXPECT_TRUE(m_ui.messages().empty());
        // A successful save leaves the window ready for a new entry and no longer on the saved
        // stay.
        EXPECT_EQ(textOf(w, "lblstatus"), QStringLiteral("New Entry"));
        const Row r = stay(id);
        EXPECT_EQ(r.integer(QStringLiteral("Comp_NUM")), 4);
        // "0012" was typed; the leading zeros are dropped on storing.
        EXPECT_EQ(r.text(QStringLiteral("grno")), QStringLiteral("12"));
        // The same arrival is expected in both cases: typed into the check-in window, and already
        // stored and left alone in the check-out window.
        EXPECT_EQ(r.dateTime(QStringLiteral("reservation_realCHECKIN")), at(12, 14));
        // Only the check-out case starts with a stored arrival, so storedIn tells which window
        // ran. After a check-in the departure must still be empty.
        EXPECT_EQ(r.dateTime(QStringLiteral("reservation_realCHECKOUT")),
                  c.storedIn.isValid() ? c.moment : QDateTime());
    }
}

// The check-out window's save over another desk's new rent: refused naming the rent and offering the
// stay; on Yes the window shows the stay as stored (no departure typed), and the departure typed again
// saves over the other desk's change.
TEST_P(StayCheckInOutTests, ADepartureRefusedAsChangedElsewhereShowsTheStayAsItNowStands)
{
    const qint64 id = addStay(at(12, 14));
    // Gives the stay a GR number that the window loads. Without one the save would be refused for
    // the number before it got as far as recording the departure.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET grno = '12'"));
    StayWindow w(checkOutWindowDescriptor());
    gPickedStayId = QString::number(id);
    w.LoadStay();
    gPickedStayId.clear();
    auto* departure = find<OptionalDateBox>(w, "DTP_R_chk_OUT");
    departure->setDateTime(at(14, 10));
    // A second connection plays the other desk. It changes the rent and moves the row version on
    // after the window has loaded the stay, which makes the window's copy stale.
    auto other = openSecondConnection();
    other->exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = 400, %1")
                    .arg(RowVersion::bump()));

    m_ui.clear();
    // The answers are queued in the order in which the boxes appear, first the refusal and then
    // the question. They must be in place before save(), which asks while it runs.
    m_ui.answerNext(UiService::Answer::Ok);
    m_ui.answerNext(UiService::Answer::Yes);
    EXPECT_FALSE(w.save());
    EXPECT_EQ(m_ui.texts(),
              (QStringList{QStringLiteral("Cant Modify Record, Someone has changes record\nRoom "
                                          "101: its rent changed from 350.00 to 400.00 at another "
                                          "desk."),
                           QStringLiteral("Do you want to see the entry as it now stands")}));
    EXPECT_TRUE(stay(id).isNull(QStringLiteral("reservation_realCHECKOUT")));
    // Reloading replaces what was typed with what is stored, and no departure was stored.
    EXPECT_FALSE(departure->dateTime().isValid());
    EXPECT_EQ(textOf(w, "lbl_rec_id"), QString::number(id));

    // This save goes through because the reload took up the row's current version.
    departure->setDateTime(at(14, 10));
    ASSERT_TRUE(w.save()) << m_ui.lastText().toStdString();
    EXPECT_EQ(stay(id).dateTime(QStringLiteral("reservation_realCHECKOUT")), at(14, 10));
    // The other desk's 400 survives, since the check-out save does not write the rate.
    EXPECT_EQ(stay(id).money(QStringLiteral("reservation_rateROOM")), Money::fromDouble(400));
}

// The two members' layout and opening: no chart hand-over, no lists of guest texts, pickers from the
// server, the integer boxes filtered.
TEST_P(StayCheckInOutTests, MembersOpenWithTheirOwnLayout)
{
    struct Case
    {
        const StayWindowDescriptor& d;
        const char* caption;
        bool print;
    };
    const Case cases[] = {{checkInWindowDescriptor(), "Check-IN Entry Form", true},
                          {checkOutWindowDescriptor(), "Check-OUT Entry Form", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The chart's room and stay are set on purpose, to show that these windows open without
        // taking them over.
        gChartRoomNumber = QStringLiteral("101");
        gChartStayId = addStay();
        StayWindow w(c.d);
        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(find<QPushButton>(w, "cmdAdd")->text(), QStringLiteral("Sa&ve"));
        // The window is not shown in this test, so isVisible() would be false for each child.
        // isHidden() tells whether the widget itself was hidden.
        EXPECT_EQ(!find<QPushButton>(w, "Cmd_prt")->isHidden(), c.print);
        // These widgets exist in the window but are hidden, while the receipts button below is not
        // created at all.
        for (const char* absent :
             {"ChkWaiting", "Chk_charge_frm_day_reserv", "Cmd_addgrpcode", "LblCurRecpt", "txt_Voucno"})
            EXPECT_TRUE(find(w, absent)->isHidden()) << absent;
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Cmd_RECEIPTS")), nullptr);
        // The search is by type, so it finds these boxes only if they are plain line edits.
        EXPECT_NE(w.findChild<QLineEdit*>(QStringLiteral("txtTitle")), nullptr);
        EXPECT_NE(w.findChild<QLineEdit*>(QStringLiteral("txt_national")), nullptr);
        // The chart's values are neither read nor emptied.
        EXPECT_EQ(textOf(w, "lblstatus"), QStringLiteral("New Entry"));
        EXPECT_EQ(gChartRoomNumber, QStringLiteral("101"));
        EXPECT_TRUE(textOf(w, "cmbRoomType").isEmpty());
        // The planned arrival and the reservation date start on the program clock's current day,
        // while the two real times start empty.
        EXPECT_EQ(find<QDateEdit>(w, "DTPCheckIn")->date(), Clock::now().date());
        EXPECT_EQ(find<QDateEdit>(w, "DTP_dt_of_res")->date(), Clock::now().date());
        for (const char* picker : {"DTP_R_chk_in", "DTP_R_chk_OUT"})
            EXPECT_FALSE(find<OptionalDateBox>(w, picker)->dateTime().isValid()) << picker;
        for (const char* box : {"txtGrNo", "txtPin"}) {
            auto* edit = find<QLineEdit>(w, box);
            // Typed key by key, since setText() would pass by a filter on key presses or a
            // validator. The letter and the point are dropped, which leaves 123.
            QTest::keyClicks(edit, QStringLiteral("1a2.3"));
            EXPECT_EQ(edit->text(), QStringLiteral("123")) << box;
        }
        // The globals outlive the window, so they are emptied before the next window and the next
        // test.
        gChartStayId = -1;
        gChartRoomNumber.clear();
    }
}

// The one-guest week-day rate whatever the persons; a loaded stay keeps a rate above 0; the extra-bed
// rate is never touched; no tariff row empties the box.
TEST_P(StayCheckInOutTests, RoomClickProposesTheSingleRateOnly)
{
    // Of these amounts only 1200 may be proposed, although two persons are entered below. The
    // extra-bed box must keep its typed 75.00 and not take the 300.
    addTariff(m_room, QDate(2025, 3, 1), QDate(2025, 3, 31), 1200, 1800, 300);
    // This room has no tariff row. Its id is not needed, because the room is picked by its number.
    const qint64 bare = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
    Q_UNUSED(bare);
    StayWindow w(checkOutWindowDescriptor());
    // The date has to lie inside the tariff's period, the 1st to the 31st of March, for a rate to
    // be found.
    find<QDateEdit>(w, "DTPCheckIn")->setDate(QDate(2025, 3, 12));
    find<QLineEdit>(w, "txtAdults")->setText(QStringLiteral("2"));
    find<QLineEdit>(w, "txt_xtra_bed")->setText(QStringLiteral("75.00"));
    // Enters a room, calls the window's room handler directly and returns the two rate boxes, so
    // that each expectation covers both.
    auto pick = [&](const char* room) {
        find<ChooseOnlyList>(w, "cmbRoomType")->setText(QString::fromLatin1(room));
        w.ShowRoomTypeCaption();
        return std::pair{textOf(w, "txt_rateROOM"), textOf(w, "txt_xtra_bed")};
    };
    EXPECT_EQ(pick("101"), std::pair(QStringLiteral("1200.00"), QStringLiteral("75.00")));
    // The 1200 proposed for room 101 must not stay behind when a room without a tariff is picked.
    EXPECT_EQ(pick("102"), std::pair(QString(), QStringLiteral("75.00")));

    gPickedStayId = QString::number(addStay(at(12, 14)));
    w.LoadStay();
    EXPECT_EQ(textOf(w, "txt_rateROOM"), QStringLiteral("350.00"));
    // Room 102 emptied the box before the stay was loaded. Now the stay's own 350 is kept, and the
    // extra-bed box shows the loaded 0.00, untouched by the pick.
    EXPECT_EQ(pick("102"), std::pair(QStringLiteral("350.00"), QStringLiteral("0.00")));
    EXPECT_EQ(textOf(w, "lblRoomTypeCaption"), QStringLiteral("Suite"));
    gPickedStayId.clear();
}

// The search is handed the member's kind and flag, which are emptied afterwards with the pick.
TEST_P(StayCheckInOutTests, SearchHandsTheMembersKindAndFlag)
{
    const qint64 id = addStay(at(12, 14));
    struct Case
    {
        const StayWindowDescriptor& d;
        QString tag, forCheckIn, forCheckOut;
    };
    // The flags are texts, "true" or empty. Check-in hands the reservation tag and its own flag;
    // check-out hands an empty tag and the other flag.
    const Case cases[] = {
        {checkInWindowDescriptor(), stayTag(StayKind::Reservation), QStringLiteral("true"), QString()},
        {checkOutWindowDescriptor(), QString(), QString(), QStringLiteral("true")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d.window.toStdString());
        QStringList handed;
        // The globals are read while the dialog is open, because search() empties them before it
        // returns. The handler also leaves a pick behind, as a clerk choosing a stay would.
        m_ui.onModal(QStringLiteral("frm_teno_ReservationSearch"), [&](QDialog&) {
            handed = {gStaySearchTag, gStaySearchForCheckIn, gStaySearchForCheckOut};
            gPickedStayId = QString::number(id);
            return int(QDialog::Accepted);
        });
        StayWindow w(c.d);
        w.search();
        EXPECT_EQ(handed, (QStringList{c.tag, c.forCheckIn, c.forCheckOut}));
        // The stay picked in the dialog was loaded before the pick was emptied.
        EXPECT_EQ(textOf(w, "lbl_rec_id"), QString::number(id));
        EXPECT_TRUE(gStaySearchTag.isEmpty() && gStaySearchForCheckIn.isEmpty() &&
                    gStaySearchForCheckOut.isEmpty() && gPickedStayId.isEmpty());
    }
}

// "Shift Room" hands the check-in window's kind, and the check-out window the segment's own.
TEST_P(StayCheckInOutTests, ShiftRoomHandsAKindThatTheNewSegmentCanBeNumberedIn)
{
    // Registers a plain dialog under the window's name, so that shiftRoom() has something to open
    // and the handler below can answer for it.
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_vuk_change_room"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new QDialog; }});
    QString handed;
    // Reads the tag while the window is open and then cancels, so no room is changed and the same
    // stay can serve both cases.
    m_ui.onModal(QStringLiteral("frm_vuk_change_room"), [&](QDialog&) {
        handed = gShiftStayTag;
        return int(QDialog::Rejected);
    });
    const qint64 walkIn = addStay(at(12, 14), QDateTime(), StayKind::WalkIn);
    // The loaded stay is a walk-in both times. The check-in window must nevertheless hand the
    // reservation kind, while the check-out window hands the stay's own.
    const std::pair<const StayWindowDescriptor*, StayKind> cases[] = {
        {&checkInWindowDescriptor(), StayKind::Reservation}, {&checkOutWindowDescriptor(), StayKind::WalkIn}};
    for (const auto& [d, kind] : cases) {
        StayWindow w(*d);
        gPickedStayId = QString::number(walkIn);
        w.LoadStay();
        gPickedStayId.clear();
        // Emptied so that the tag from the previous window cannot satisfy this check.
        handed.clear();
        w.shiftRoom();
        EXPECT_EQ(handed, stayTag(kind)) << d->window.toStdString();
    }
}

// "Save and C&reate Bill" keeps the stay id for the bill while it is open, whatever the save answered,
// then empties it; the company stays chosen.
TEST_P(StayCheckInOutTests, SaveAndCreateBillOpensTheKeptStaysBill)
{
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_mobelz_bill"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new QDialog; }});
    std::vector<qint64> billed;
    // Notes the stay id at each opening, while the global still holds it. The length of the list
    // therefore counts how often the bill was opened.
    m_ui.onModal(QStringLiteral("frm_mobelz_bill"), [&](QDialog&) {
        billed.push_back(gBillStayId);
        return int(QDialog::Accepted);
    });
    const qint64 id = addStay(at(12, 14));
    StayWindow w(checkOutWindowDescriptor());
    // Nothing found to record a departure of: said, nothing saved or opened.
    w.saveAndCreateBill();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Select Reservation/Checkin."));
    EXPECT_TRUE(billed.empty());
    EXPECT_EQ(count("Reserv_change_log"), 0);

    gPickedStayId = QString::number(id);
    w.LoadStay();
    gPickedStayId.clear();
    // Puts a company id into the label directly, to show below that the call does not clear it.
    find<QLabel>(w, "lblCompanySearchid")->setText(QStringLiteral("4"));
    // Refused: no GR number.
    find<OptionalDateBox>(w, "DTP_R_chk_OUT")->setDateTime(at(14, 10));
    w.saveAndCreateBill();
    // The save was refused because the stay has no GR number, yet the bill opened once and for
    // this stay.
    EXPECT_EQ(billed, std::vector<qint64>{id});
    // The id is there only while the bill is open.
    EXPECT_EQ(gBillStayId, 0);
    EXPECT_EQ(textOf(w, "lblCompanySearchid"), QStringLiteral("4"));

    // Equal real times are refused before anything opens.
    find<OptionalDateBox>(w, "DTP_R_chk_OUT")->setDateTime(at(12, 14));
    w.saveAndCreateBill();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Period is not proper, select proper period"));
    // Still the one opening from before: with the departure equal to the arrival, the 12th at
    // 14:00, the bill was not opened again.
    EXPECT_EQ(billed.size(), 1u);
}

// The clerk saves a loaded in-house guest in the check-out window without ticking Check-OUT: the
// window says the stay was saved and not checked out, and no departure is stored. The tick stands in
// one place whatever stay is loaded, a guest moved from another room too, where the clerk's click
// then records the departure.
TEST_P(StayCheckInOutTests, ASaveWithoutTheDepartureTickSaysTheGuestIsNotCheckedOut)
{
    // This stay is put into room 103 while it is the only one in the table, so the update needs no
    // WHERE and room 101 stays free for the moved guest.
    const qint64 unmoved = addStay(at(12, 14));
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET room_number_ID = ?"),
              {addRoom(QStringLiteral("103"), QString())});
    // A guest moved from 102 into 101 on the 13th: the segment left and the one in house.
    const qint64 left = addStay(at(11, 14), at(13, 11));
    const qint64 moved = addStay(at(13, 11));
    // The two segments point at each other: the one left names its successor in
    // change_room_reser_id, and the update below makes the new one name its predecessor in
    // change_room_reser_id_PAR.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET room_number_ID = ?, change_room = 1, "
                             "change_room_reser_id = ? WHERE reservation_ID = ?"),
              {addRoom(QStringLiteral("102"), QString()), moved, left});
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id_PAR = ? WHERE "
                             "reservation_ID = ?"),
              {left, moved});
    // Each stay gets its own id as GR number, so none is blank and no two are the same; either
    // would have the save refused.
    for (const qint64 id : {unmoved, left, moved})
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET grno = ? WHERE reservation_ID = ?"),
                  {QString::number(id), id});
    // The half minute is there to show that seconds are dropped: the departure expected at the end
    // is 10:05:00.
    Clock::freeze(at(14, 10, 5).addSecs(30));

    StayWindow w(checkOutWindowDescriptor());
    Clerk clerk(w);
    auto& tick = clerk.get<QCheckBox>("DTP_R_chk_OUT_holds");
    // Loads a stay, checks that the departure is not ticked and returns the tick's position in the
    // window, so that positions can be compared between stays.
    const auto load = [&](qint64 id) {
        gPickedStayId = QString::number(id);
        w.LoadStay();
        gPickedStayId.clear();
        QCoreApplication::processEvents(); // the layout follows the loaded captions
        EXPECT_FALSE(tick.isChecked());
        return tick.mapTo(&w, QPoint());
    };
    const QPoint place = load(unmoved);
    m_ui.clear();
    clerk.click("cmdAdd");
    // The result is told in the status hint and not in a message box, so the clerk has nothing to
    // answer.
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(StatusHint::lastSaved(), QStringLiteral("Check In No. 4 saved, not checked out"));
    EXPECT_TRUE(stay(unmoved).isNull(QStringLiteral("reservation_realCHECKOUT")));
    // The log row of this save must not show a departure either.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT reservation_realCHECKOUT FROM Reserv_change_log WHERE "
                                           "reservation_ID = ?"),
                            {unmoved})
                    .isNull());

    // The moved stay shows the extra "Shifted From" caption, which must not push the tick
    // elsewhere.
    EXPECT_EQ(load(moved), place) << "the tick moved on a moved guest's stay";
    EXPECT_EQ(textOf(w, "lbl_old_shift_status"), QStringLiteral("Shifted From Room number : 102"));
    // The test types no time: ticking the box alone supplies the departure, taken from the clock.
    clerk.click(tick);
    EXPECT_TRUE(tick.isChecked());
    clerk.click("cmdAdd");
    EXPECT_TRUE(m_ui.texts().isEmpty()) << m_ui.texts().join(u'|').toStdString();
    EXPECT_EQ(StatusHint::lastSaved(), QStringLiteral("Check Out No. 4 saved"));
    EXPECT_EQ(stay(moved).dateTime(QStringLiteral("reservation_realCHECKOUT")), at(14, 10, 5));
}

FO_DB_TEST_SUITE(StayCheckInOutTests);
