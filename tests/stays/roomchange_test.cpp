#include "loadedstayentry.h"
#include "staywindowfixture.h"

#include "batch/batchschema.h"
#include "batch/ledgeraudit.h"
#include "common/chooseonlylist.h"
#include "common/rowversion.h"
#include "shell/windowcatalogue.h"
#include "stays/roomchangewindow.h"
#include "stays/roomshift.h"
#include "stays/staystore.h"
#include "support/clerk.h"
#include "support/otherdesk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <tuple>

// From the day of the change, the night the guest begins in the new room; to the planned check-out
// unless that is before it.
TEST(DefaultShiftPeriod, FromTheChangesDayToThePlannedCheckOut)
{
    struct Case
    {
        int plannedOut;
        int changeDay;
        int from;
        int to;
    };
    const Case cases[] = {
        {11, 10, 10, 11}, // leaving tomorrow
        {10, 10, 10, 10}, // leaving today
        {7, 10, 10, 10},  // overstayed: from today all the same
        {15, 10, 10, 15}, // days still to stay
    };
    for (const Case& c : cases) {
        const ShiftPeriod p = DefaultShiftPeriod(QDate(2025, 3, c.plannedOut), QDate(2025, 3, c.changeDay));
        EXPECT_EQ(p.from, QDate(2025, 3, c.from)) << c.plannedOut << "/" << c.changeDay;
        EXPECT_EQ(p.to, QDate(2025, 3, c.to)) << c.plannedOut << "/" << c.changeDay;
    }
    EXPECT_EQ(DefaultShiftPeriod(QDate(), QDate(2025, 3, 10)).to, QDate(2025, 3, 10));
}

class RoomChangeTest : public StayWindowTest
{
protected:
    void SetUp() override
    {
        StayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_room = addRoom(QStringLiteral("101"), QStringLiteral("Deluxe"));
        m_room2 = addRoom(QStringLiteral("102"), QStringLiteral("Suite"));
        m_room3 = addRoom(QStringLiteral("103"), QStringLiteral("Twin"));
    }

    // An in-house walk-in on a room, planned 8th to 14th, checked in on the 9th.
    qint64 inHouse(qint64 room, qint64 number = 4, int plannedIn = 8, int realIn = 9)
    {
        const qint64 id = insert(
            QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, "
                           "reservation_NUMBER, room_number_ID, reservation_CHECKIN, reservation_CHKOUT, "
                           "reservation_realCHECKIN, reservation_rateROOM, reservation_xtrabed_amt, "
                           "reservation_ROOMS, reservation_PI_title, reservation_PI_frstname, "
                           "reservation_PI_lastname, grno, date_of_add) "
                           "VALUES (?, ?, ?, ?, ?, ?, 1500, 200, 1, 'Ms', 'Asha', 'Rao', '77', ?)"),
            {stayTag(StayKind::WalkIn), number, room, at(plannedIn), at(14), at(realIn, 13, 5), at(1)},
            "reservation_ID");
        for (int serial : {2, 5, 9})
            db().exec(QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (reservation_ID, "
                                     "RESERVATION_TODOEVNTS_SERIAL_RECORDS, RESERVATION_TODOEVNTS_subject) "
                                     "VALUES (?, ?, ?)"),
                      {id, serial, QStringLiteral("line %1").arg(serial)});
        // Room service free up to 100 a day and laundry up to 40, laundry on a separate bill.
        for (const auto& [key, outlet, amount] : {std::tuple{31, 5, 100.0}, std::tuple{32, 2, 40.0}})
            db().exec(QStringLiteral("INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, "
                                     "reservation_ID, ChannelId, FreeAmt) VALUES (?, ?, ?, ?)"),
                      {key + id * 10, id, outlet, Money::fromDouble(amount)});
        db().exec(
            QStringLiteral("INSERT INTO RESERVATION_OUTLETBILL (reserv_sep_id, reservation_ID, ChannelId) "
                           "VALUES (?, ?, 2)"),
            {id, id});
        return id;
    }

    // The segment's free allowances and separate outlets, as "outlet:amount" and "outlet".
    QString termsOf(qint64 stay)
    {
        const StayTerms terms = StayStore::terms(db(), stay);
        QStringList out;
        for (const auto& [outlet, amount] : terms.freeLimits)
            out << QStringLiteral("%1:%2").arg(outlet).arg(amount.toString00());
        for (qint64 outlet : terms.separateBill)
            out << QString::number(outlet);
        return out.join(QLatin1Char(' '));
    }

    static constexpr const char* kTerms = "5:100.00 2:40.00 2";

    RoomShift shiftOf(qint64 stay, int from, qint64 room, const char* rate = "1800")
    {
        return {.stayId = stay,
                .kind = StayKind::WalkIn,
                .from = march(from),
                .to = march(14),
                .moment = QDateTime(march(10), QTime(15, 45, 30)),
                .roomId = room,
                .rate = QString::fromLatin1(rate),
                .extraBedRate = QStringLiteral("200.00"),
                .extraBeds = QStringLiteral("1"),
                .loadedVersion = version(stay)};
    }

    qint64 version(qint64 stay)
    {
        return db()
            .scalar(
                QStringLiteral("SELECT row_version FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                {stay})
            .toLongLong();
    }

    static QDate march(int day) { return QDate(2025, 3, day); }

    Row row(qint64 stay)
    {
        return *db().first(
            QStringLiteral("SELECT * FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"), {stay});
    }

    qint64 count(const char* table)
    {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
            .toLongLong();
    }

    std::unique_ptr<RoomChangeWindow> openOn(qint64 stay, const char* plannedOut = "14/Mar/2025")
    {
        gShiftStayId = QString::number(stay);
        gShiftCheckIn = QStringLiteral("08/Mar/2025");
        gShiftCheckOut = QString::fromLatin1(plannedOut);
        gShiftStayTag = stayTag(StayKind::WalkIn);
        return std::make_unique<RoomChangeWindow>();
    }

    qint64 m_room = 0;
    qint64 m_room2 = 0;
    qint64 m_room3 = 0;
};

// Planned for the 8th, in on the 9th: moved that afternoon, from either day, the move is made before
// any night is charged and changes the stay in place, storing what the window shows, its log row
// picturing the stay as saved with the moment the change names; moved the next day it splits.
TEST_P(RoomChangeTest, InPlaceUntilItsFirstNightIsChargedSplitOtherwise)
{
    struct Case
    {
        int from;
        bool split;
        QDateTime moment;
    };
    for (const Case& c :
         {Case{8, false, at(9, 15, 20)}, Case{9, false, at(9, 15, 20)}, Case{10, true, at(10, 9, 30)}}) {
        const QDateTime moment = c.moment;
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        db().exec(QStringLiteral("DELETE FROM Reserv_change_log"));
        for (const char* side : {"RESERVATION_TODO_EVENTS", "ReservationFreeLimit", "RESERVATION_OUTLETBILL"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(side)));
        const qint64 old = inHouse(m_room);
        RoomShift shift = shiftOf(old, c.from, m_room2);
        shift.moment = moment;
        const RoomShiftResult r = SaveRoomShift(db(), shift);
        ASSERT_FALSE(r.refusal) << r.refusal->text.toStdString();
        EXPECT_EQ(r.split, c.split) << c.from;
        EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), c.split ? 2 : 1) << c.from;
        // The stay's terms stay where they are, and a new segment carries them too.
        EXPECT_EQ(termsOf(old), QString::fromLatin1(kTerms)) << c.from;
        EXPECT_EQ(count("ReservationFreeLimit"), c.split ? 4 : 2) << c.from;
        EXPECT_EQ(count("RESERVATION_OUTLETBILL"), c.split ? 2 : 1) << c.from;
        EXPECT_EQ(count("RESERVATION_TODO_EVENTS"), c.split ? 6 : 3) << c.from;
        if (c.split)
            EXPECT_EQ(termsOf(r.segmentId), QString::fromLatin1(kTerms));
        ASSERT_EQ(count("Reserv_change_log"), 1) << c.from;
        const Row log = *db().first(QStringLiteral("SELECT * FROM Reserv_change_log"));
        const Row was = row(old);
        EXPECT_EQ(log.integer(QStringLiteral("reservation_ID")), r.segmentId);
        EXPECT_EQ(log.integer(QStringLiteral("change_room_reser_id_PAR")), old);
        EXPECT_EQ(log.dateTime(QStringLiteral("reservation_realCHECKIN")), at(c.from, 12));
        EXPECT_EQ(log.dateTime(QStringLiteral("reservation_CHECKIN")), at(c.split ? c.from : 8)) << c.from;
        EXPECT_EQ(log.integer(QStringLiteral("room_number_ID")), m_room2);
        EXPECT_EQ(log.integer(QStringLiteral("id3")), 7);
        EXPECT_EQ(log.text(QStringLiteral("reservation_PI_frstname")), QStringLiteral("Asha"));
        EXPECT_EQ(log.dateTime(QStringLiteral("room_change_moment")), moment);
        EXPECT_EQ(log.dateTime(QStringLiteral("date_of_add3")), at(10, 15, 45));
        if (!c.split) {
            EXPECT_EQ(r.segmentId, old);
            EXPECT_EQ(r.segmentNumber, 4);
            EXPECT_EQ(was.integer(QStringLiteral("room_number_ID")), m_room2);
            // The planned check-in never moves later; the rate is the one typed.
            EXPECT_EQ(was.dateTime(QStringLiteral("reservation_CHECKIN")), at(8));
            EXPECT_EQ(was.money(QStringLiteral("reservation_rateROOM")), Money::fromDouble(1800));
            EXPECT_EQ(log.money(QStringLiteral("reservation_rateROOM")), Money::fromDouble(1800));
            EXPECT_EQ(was.dateTime(QStringLiteral("reservation_realCHECKIN")), at(9, 13, 5));
            EXPECT_TRUE(was.isNull(QStringLiteral("reservation_realCHECKOUT")));
            EXPECT_TRUE(was.isNull(QStringLiteral("id3")));
            // The guest came into 102 at that moment: no move on from 102 is made before it.
            RoomShift back = shiftOf(old, 9, m_room3);
            back.moment = moment.addSecs(-60);
            const RoomShiftResult early = SaveRoomShift(db(), back);
            ASSERT_TRUE(early.refusal);
            EXPECT_EQ(early.refusal->text,
                      QStringLiteral("Date & Time of Change should not be before 09/Mar/2025 03:20 PM"));
            EXPECT_EQ(early.refusal->focus, QStringLiteral("DTP_change_date"));
            continue;
        }
        const Row next = row(r.segmentId);
        // The walk-in kind's next number, the old one being number 4.
        EXPECT_EQ(r.segmentNumber, 5);
        EXPECT_EQ(next.integer(QStringLiteral("reservation_NUMBER")), 5);
        EXPECT_EQ(next.integer(QStringLiteral("room_number_ID")), m_room2);
        EXPECT_EQ(next.money(QStringLiteral("reservation_rateROOM")), Money::fromDouble(1800));
        EXPECT_EQ(next.money(QStringLiteral("reservation_xtrabed_amt")), Money::fromDouble(200));
        EXPECT_EQ(next.dateTime(QStringLiteral("reservation_realCHECKIN")), moment);
        EXPECT_TRUE(next.isNull(QStringLiteral("reservation_realCHECKOUT")));
        EXPECT_EQ(next.dateTime(QStringLiteral("reservation_CHECKIN")), at(c.from));
        EXPECT_EQ(next.integer(QStringLiteral("change_room_reser_id_PAR")), old);
        EXPECT_TRUE(next.flag(QStringLiteral("change_room")));
        EXPECT_EQ(next.text(QStringLiteral("grno")), QStringLiteral("77"));
        EXPECT_EQ(next.text(QStringLiteral("reservation_PI_lastname")), QStringLiteral("Rao"));
        EXPECT_EQ(next.integer(QStringLiteral("id")), 7);
        EXPECT_EQ(next.dateTime(QStringLiteral("date_of_add")), at(10, 15, 45));
        EXPECT_TRUE(next.isNull(QStringLiteral("id2")));
        EXPECT_FALSE(next.flag(QStringLiteral("activate_delete")));
        EXPECT_EQ(was.dateTime(QStringLiteral("reservation_realCHECKOUT")), moment);
        EXPECT_EQ(was.dateTime(QStringLiteral("reservation_CHKOUT")), at(c.from - 1, 11, 59));
        EXPECT_EQ(was.integer(QStringLiteral("change_room_reser_id")), r.segmentId);
        EXPECT_EQ(was.integer(QStringLiteral("room_number_ID")), m_room);
        EXPECT_EQ(log.integer(QStringLiteral("reservation_NUMBER")), 5);
    }
}

// In at 05:30 on the 9th, a guest room's stay is charged the night of the 8th, so a move that afternoon
// from the 9th splits; a banquet is charged from its check-in's day, so the same move changes it in place.
TEST_P(RoomChangeTest, AnEarlyMorningArrivalSplitsFromItsDayUnlessAVenueBooking)
{
    for (const auto& [kind, split] :
         {std::pair{StayKind::WalkIn, true}, std::pair{StayKind::Banquet, false}}) {
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        const qint64 old = inHouse(m_room, 4, 9, 9);
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET tag_reserv_chkin_walkin = ?, "
                                 "reservation_realCHECKIN = ? WHERE reservation_ID = ?"),
                  {stayTag(kind), at(9, 5, 30), old});
        RoomShift shift = shiftOf(old, 9, m_room2);
        shift.moment = QDateTime(march(9), QTime(15, 45));
        const RoomShiftResult r = SaveRoomShift(db(), shift);
        ASSERT_FALSE(r.refusal) << r.refusal->text.toStdString();
        EXPECT_EQ(r.split, split) << stayKindName(kind).toStdString();
    }
}

// Planned for the 8th, in on the 9th at 13:05. A night begun before the move's calendar day was spent
// in 101: a "Reserve From" before that day is refused, naming it, and nothing is written; a move at
// 00:30 or at 11:59 the next morning keeps the night of the 9th where it was slept. Until the stay has
// charged a night, a move from the planned day is made in place; charged from the planned day, the stay
// has charged that night. A later "Reserve From" than the move's day is refused, naming that day. A
// segment a move opened holds its nights from its own "Reserve From".
TEST_P(RoomChangeTest, ANightBegunBeforeTheMovesDayKeepsItsRoom)
{
    struct Case
    {
        const char* what;
        bool fromPlannedDay;
        QDateTime moment;
        int from;
        const char* outcome; // "in place", "split", or the refusal
    };
    const char* before10 = "Period is not proper, Reserve From should not be before 10/Mar/2025";
    const Case cases[] = {
        {"the next afternoon, from the arrival", false, at(10, 15, 45), 9, before10},
        {"the next afternoon, from the planned day", false, at(10, 15, 45), 8, before10},
        {"the next afternoon, from that day", false, at(10, 15, 45), 10, "split"},
        {"the next morning at 11:59", false, at(10, 11, 59), 9, before10},
        {"the next morning at 11:59, from that day", false, at(10, 11, 59), 10, "split"},
        {"that night at 00:30", false, at(10, 0, 30), 9, before10},
        {"the next day at noon", false, at(10, 12), 9, before10},
        {"the arrival's afternoon, from the planned day", false, at(9, 15, 45), 8, "in place"},
        {"the arrival's afternoon, from the next day", false, at(9, 15, 45), 10,
         "Period is not proper, Reserve From should not be after 09/Mar/2025"},
        {"charged from the planned day, from it", true, at(9, 15, 45), 8,
         "Period is not proper, Reserve From should not be before 09/Mar/2025"},
        {"charged from the planned day, from the arrival", true, at(9, 15, 45), 9, "split"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        db().exec(QStringLiteral("DELETE FROM Reserv_change_log"));
        const qint64 old = inHouse(m_room);
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET charge_frm_day_reserv = ? WHERE "
                                 "reservation_ID = ?"),
                  {c.fromPlannedDay, old});
        RoomShift shift = shiftOf(old, c.from, m_room2);
        shift.moment = c.moment;
        const RoomShiftResult r = SaveRoomShift(db(), shift);
        const QString outcome = QString::fromLatin1(c.outcome);
        if (outcome != u"in place" && outcome != u"split") {
            ASSERT_TRUE(r.refusal);
            EXPECT_EQ(r.refusal->text, outcome);
            EXPECT_EQ(r.refusal->focus, QStringLiteral("from_date"));
            EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
            EXPECT_EQ(count("Reserv_change_log"), 0);
            EXPECT_EQ(row(old).integer(QStringLiteral("room_number_ID")), m_room);
            continue;
        }
        ASSERT_FALSE(r.refusal) << r.refusal->text.toStdString();
        EXPECT_EQ(r.split, outcome == u"split");
    }

    // Moved on from the 10th that morning, then again on the 11th: the second segment holds the night
    // of the 10th.
    db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
    const qint64 first = inHouse(m_room);
    RoomShift once = shiftOf(first, 10, m_room2);
    once.moment = at(10, 9);
    const RoomShiftResult moved = SaveRoomShift(db(), once);
    ASSERT_FALSE(moved.refusal);
    ASSERT_TRUE(moved.split);
    Clock::freeze(at(11, 15));
    RoomShift again = shiftOf(moved.segmentId, 10, m_room3);
    again.moment = at(11, 15);
    const RoomShiftResult refused = SaveRoomShift(db(), again);
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(refused.refusal->text,
              QStringLiteral("Period is not proper, Reserve From should not be before 11/Mar/2025"));
    again.from = march(11);
    const RoomShiftResult split = SaveRoomShift(db(), again);
    ASSERT_FALSE(split.refusal) << split.refusal->text.toStdString();
    EXPECT_TRUE(split.split);
}

TEST_P(RoomChangeTest, TwoShiftsChainThreeSegmentsAndCopyTheToDoLinesAndTerms)
{
    const qint64 first = inHouse(m_room);
    const RoomShiftResult one = SaveRoomShift(db(), shiftOf(first, 10, m_room2));
    ASSERT_FALSE(one.refusal);
    Clock::freeze(at(11, 10));
    RoomShift again = shiftOf(one.segmentId, 11, m_room3, "abc");
    again.moment = at(11, 10);
    const RoomShiftResult two = SaveRoomShift(db(), again);
    ASSERT_FALSE(two.refusal);
    ASSERT_TRUE(two.split);
    EXPECT_EQ(row(first).integer(QStringLiteral("change_room_reser_id")), one.segmentId);
    EXPECT_EQ(row(one.segmentId).integer(QStringLiteral("change_room_reser_id_PAR")), first);
    EXPECT_EQ(row(one.segmentId).integer(QStringLiteral("change_room_reser_id")), two.segmentId);
    EXPECT_EQ(row(two.segmentId).integer(QStringLiteral("change_room_reser_id_PAR")), one.segmentId);
    // A rate that is not a number stores 0.
    EXPECT_EQ(row(two.segmentId).money(QStringLiteral("reservation_rateROOM")), Money());
    QStringList lines;
    for (const Row& r :
         db().select(QStringLiteral("SELECT RESERVATION_TODOEVNTS_SERIAL_RECORDS, "
                                    "RESERVATION_TODOEVNTS_subject FROM RESERVATION_TODO_EVENTS "
                                    "WHERE reservation_ID = ? ORDER BY "
                                    "RESERVATION_TODOEVNTS_SERIAL_RECORDS"),
                     {two.segmentId}))
        lines << r.text(QStringLiteral("RESERVATION_TODOEVNTS_SERIAL_RECORDS")) + QLatin1Char(':') +
                     r.text(QStringLiteral("RESERVATION_TODOEVNTS_subject"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1:line 2"), QStringLiteral("2:line 5"),
                                  QStringLiteral("3:line 9")}));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM RESERVATION_TODO_EVENTS WHERE reservation_ID = ?"),
                    {first})
            .toLongLong(),
        3);
    // The terms go on from segment to segment: the last carries the first one's.
    EXPECT_EQ(termsOf(two.segmentId), QString::fromLatin1(kTerms));
    EXPECT_EQ(termsOf(first), QString::fromLatin1(kTerms));
    EXPECT_EQ(count("ReservationFreeLimit"), 6);
    EXPECT_EQ(count("commandfile"), 0);
    EXPECT_EQ(count("Reserv_change_log"), 2);
}

TEST_P(RoomChangeTest, AFailureOrAnotherDeskLeavesNothingHalfDone)
{
    const qint64 old = inHouse(m_room);
    db().exec(QStringLiteral("DROP TABLE Reserv_change_log"));
    EXPECT_THROW(SaveRoomShift(db(), shiftOf(old, 10, m_room2)), DbError);
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
    EXPECT_EQ(count("RESERVATION_TODO_EVENTS"), 3);
    EXPECT_EQ(count("ReservationFreeLimit"), 2);
    EXPECT_EQ(count("RESERVATION_OUTLETBILL"), 1);
    EXPECT_TRUE(row(old).isNull(QStringLiteral("reservation_realCHECKOUT")));
    EXPECT_TRUE(row(old).isNull(QStringLiteral("change_room_reser_id")));

    // Saved at another desk since the window opened.
    RoomShift stale = shiftOf(old, 10, m_room2);
    stale.loadedVersion += 1;
    const RoomShiftResult r = SaveRoomShift(db(), stale);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                              "Room 101: the stay was saved again at another desk."));
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
}

TEST_P(RoomChangeTest, ChecksInTheirOrderWithTheRightLast)
{
    const qint64 old = inHouse(m_room);
    // Room 103 is booked from the 12th by another guest.
    insert(
        QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (tag_reserv_chkin_walkin, reservation_NUMBER, "
                       "room_number_ID, reservation_CHECKIN, reservation_CHKOUT) VALUES (?, 9, ?, ?, ?)"),
        {stayTag(StayKind::Reservation), m_room3, at(12), at(13)}, "reservation_ID");
    denyRight("frm_vuk_change_room", "per_add");
    // The clock stands at 15:45 on the 10th; the guest came in at 13:05 on the 9th.
    const QDateTime moved = at(10, 15, 45);
    struct Case
    {
        qint64 stay;
        int from;
        int to;
        qint64 room;
        QDateTime moment;
        const char* expected;
    };
    const Case cases[] = {
        {old, 12, 11, 0, moved, "Period is not proper, select proper period"},
        {old + 100, 10, 14, 0, moved, "Sorry Previous reservation does not exist."},
        {old, 7, 14, 0, moved, "Period is not proper, select proper period"},
        {old, 10, 14, 0, at(10, 15, 46), "Date & Time of Change should not be after 10/Mar/2025 03:45 PM"},
        {old, 9, 14, 0, at(9, 13, 4), "Date & Time of Change should not be before 09/Mar/2025 01:05 PM"},
        // The night of the 9th was spent in 101.
        {old, 9, 14, 0, moved, "Period is not proper, Reserve From should not be before 10/Mar/2025"},
        {old, 11, 14, 0, moved, "Period is not proper, Reserve From should not be after 10/Mar/2025"},
        {old, 10, 14, 0, moved, "Select Room"},
        {old, 10, 14, m_room, moved, "Room is already Occupied/not Billed, cant Checkin new Guest"},
        {old, 10, 14, m_room3, moved, "This Room is already booked in this period/Date."},
        {old, 10, 14, m_room2, moved, "User don't have permission of Shift Room"},
    };
    for (const Case& c : cases) {
        RoomShift s = shiftOf(c.stay, c.from, c.room);
        s.to = march(c.to);
        s.moment = c.moment;
        const auto refused = CheckRoomShift(db(), s);
        ASSERT_TRUE(refused) << c.expected;
        EXPECT_EQ(refused->text, QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(CheckRoomShift(db(), shiftOf(old, 10, m_room2))->title, QStringLiteral("Error"));
    EXPECT_EQ(count("Reserv_change_log"), 0);
}

TEST_P(RoomChangeTest, WindowOpensOnTheSegmentAndSavesWithItsConfirmation)
{
    addTariff(m_room2, QDate(2025, 3, 13), QDate(2025, 3, 30), 2100, 2600, 300);
    const qint64 old = inHouse(m_room);
    auto w = openOn(old);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Change Room against room no 101 ( 4 ) For Ms Asha Rao"));
    EXPECT_EQ(textOf(*w, "lbl_grp"), QStringLiteral(" ( "));
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("1500.00"));
    EXPECT_EQ(textOf(*w, "txt_xtra_bed"), QStringLiteral("200.00"));
    EXPECT_EQ(textOf(*w, "txtRooms"), QStringLiteral("1"));
    EXPECT_EQ(find<QDateEdit>(*w, "from_date")->date(), QDate(2025, 3, 10));
    EXPECT_EQ(find<QDateEdit>(*w, "to_date")->date(), QDate(2025, 3, 14));
    EXPECT_EQ(find<QDateTimeEdit>(*w, "DTP_change_date")->dateTime(), at(10, 15, 45));
    EXPECT_EQ(find<ChooseOnlyList>(*w, "cmbRoomType")->count(), 3);

    // Unticked, the rates stay; ticked, the tariff overlapping the period refills them.
    find<ChooseOnlyList>(*w, "cmbRoomType")->setText(QStringLiteral("102"));
    w->ShowRoomTypeCaption();
    EXPECT_EQ(textOf(*w, "lblRoomTypeCaption"), QStringLiteral("Suite"));
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("1500.00"));
    find<QCheckBox>(*w, "Chk_change_rate")->setChecked(true);
    w->ShowRoomTypeCaption();
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("2100.00"));
    EXPECT_EQ(textOf(*w, "txt_xtra_bed"), QStringLiteral("300.00"));
    find<ChooseOnlyList>(*w, "cmbRoomType")->setText(QStringLiteral("103"));
    w->ShowRoomTypeCaption();
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QString());
    find<ChooseOnlyList>(*w, "cmbRoomType")->setText(QStringLiteral("102"));
    w->ShowRoomTypeCaption();

    w->save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Room change to reservation numer 5"));
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(row(old).integer(QStringLiteral("change_room_reser_id")),
              db().scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN"))
                  .toLongLong());
}

// The clerk ticks "Change Rate with Room selected" and picks 103, whose tariff is proposed; unticks it,
// which puts the segment's own rates back, picks 102 and saves: the new segment carries the stay's own
// rates, never the rate proposed for the room the clerk left.
TEST_P(RoomChangeTest, ClerkNeverSavesARateProposedForAnotherRoom)
{
    addTariff(m_room2, march(1), march(31), 3000, 3500, 300);
    addTariff(m_room3, march(1), march(31), 9000, 9500, 900);
    const qint64 old = inHouse(m_room);
    auto w = openOn(old);
    Clerk clerk(*w);
    const auto rates = [&] {
        return clerk.get<QLineEdit>("txt_rateROOM").text() + u' ' +
               clerk.get<QLineEdit>("txt_xtra_bed").text();
    };
    clerk.click("Chk_change_rate");
    clerk.chooseByMouse("cmbRoomType", QStringLiteral("103"));
    EXPECT_EQ(rates(), QStringLiteral("9000.00 900.00"));
    clerk.click("Chk_change_rate");
    EXPECT_EQ(rates(), QStringLiteral("1500.00 200.00"));
    clerk.chooseByMouse("cmbRoomType", QStringLiteral("102"));
    EXPECT_EQ(rates(), QStringLiteral("1500.00 200.00"));
    clerk.click("cmd_save");
    ASSERT_EQ(m_ui.lastText(), QStringLiteral("Room change to reservation numer 5"));
    const Row next = row(row(old).integer(QStringLiteral("change_room_reser_id")));
    EXPECT_EQ(next.integer(QStringLiteral("room_number_ID")), m_room2);
    EXPECT_EQ(next.money(QStringLiteral("reservation_rateROOM")), Money::fromDouble(1500));
    EXPECT_EQ(next.money(QStringLiteral("reservation_xtrabed_amt")), Money::fromDouble(200));
}

// The clerk picks a free room for a guest whose bill is saved and presses Save: refused as every stay
// window refuses a billed stay; the window stays open and the guest stays in the old room.
TEST_P(RoomChangeTest, ClerkCannotMoveABilledStay)
{
    const qint64 old = inHouse(m_room);
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET hotelbillno = 3 WHERE reservation_ID = ?"),
        {old});
    auto w = openOn(old);
    Clerk clerk(*w);
    clerk.chooseByMouse("cmbRoomType", QStringLiteral("102"));
    clerk.click("cmd_save");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Cannot modify Entry, Bill Created"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
    EXPECT_EQ(count("Reserv_change_log"), 0);
    EXPECT_EQ(row(old).integer(QStringLiteral("room_number_ID")), m_room);
    EXPECT_TRUE(row(old).isNull(QStringLiteral("reservation_realCHECKOUT")));
}

// The clerk picks room 102 with the mouse and presses Save on the window as it opens ("Reserve From"
// today): the guest's allowances and separate outlet go along to the new segment.
TEST_P(RoomChangeTest, ClerkMovesAGuestWhoKeepsTheStaysTerms)
{
    const qint64 old = inHouse(m_room);
    auto w = openOn(old);
    Clerk clerk(*w);
    clerk.chooseByMouse("cmbRoomType", QStringLiteral("102"));
    clerk.click("cmd_save");
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Room change to reservation numer 5"));
    const qint64 next = row(old).integer(QStringLiteral("change_room_reser_id"));
    ASSERT_GT(next, old);
    EXPECT_EQ(row(next).integer(QStringLiteral("room_number_ID")), m_room2);
    EXPECT_EQ(row(next).date(QStringLiteral("reservation_CHECKIN")), march(10));
    EXPECT_EQ(termsOf(next), QString::fromLatin1(kTerms));
    EXPECT_EQ(termsOf(old), QString::fromLatin1(kTerms));
}

// The clerk picks room 102 for the guest of 101; another desk then changes the guest's rate, or checks
// the guest out. Save is refused naming what changed. The new rate offers the segment as it now stands,
// whose rate the window then shows and whose shift goes through; a guest checked out can move no more,
// and nothing is offered.
TEST_P(RoomChangeTest, AShiftRefusedAsChangedElsewhereNamesTheChangeAndOffersWhatCanStillMove)
{
    struct Case
    {
        const char* name;
        const char* set; // at the other desk
        SqlParams values;
        const char* says;
        bool offered;
    };
    const Case cases[] = {
        {"rate",
         "reservation_rateROOM = ?",
         {2700},
         "its rent changed from 1500.00 to 2700.00 at another desk.",
         true},
        {"check-out",
         "reservation_realCHECKOUT = ?",
         {at(10, 11)},
         "the stay was checked out at another desk.",
         false},
    };
    auto other = openSecondConnection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        const qint64 old = inHouse(m_room);
        auto w = openOn(old);
        Clerk clerk(*w);
        clerk.chooseByMouse("cmbRoomType", QStringLiteral("102"));
        SqlParams values = c.values;
        values.push_back(old);
        other->exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET %1, %2 WHERE reservation_ID = ?")
                        .arg(QString::fromLatin1(c.set), RowVersion::bump()),
                    values);
        m_ui.clear();
        m_ui.answerNext(UiService::Answer::Ok);  // the refusal
        m_ui.answerNext(UiService::Answer::Yes); // the entry as it now stands
        clerk.click("cmd_save");
        QStringList said{QStringLiteral("Cant Modify Record, Someone has changes record\nRoom 101: ") +
                         QString::fromLatin1(c.says)};
        if (c.offered)
            said << QStringLiteral("Do you want to see the entry as it now stands");
        EXPECT_EQ(m_ui.texts(), said);
        EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
        EXPECT_TRUE(w->isVisible());
        if (!c.offered)
            continue;
        EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("2700.00"));
        clerk.click("cmd_save");
        EXPECT_EQ(m_ui.lastText(), QStringLiteral("Room change to reservation numer 5"));
        EXPECT_EQ(row(old).integer(QStringLiteral("change_room_reser_id")),
                  db().scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM RESERVATION_CHECKIN_WALKIN"))
                      .toLongLong());
    }
}

TEST_P(RoomChangeTest, WindowWithoutASegmentKeepsItsCaption)
{
    auto w = openOn(999);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Change Room"));
    EXPECT_EQ(textOf(*w, "lbl_roomno"), QString());
    w->save();
    EXPECT_EQ(m_ui.lastText(), QStringLiteral("Sorry Previous reservation does not exist."));
}

FO_DB_TEST_SUITE(RoomChangeTest);

// With every table the ledger audit reads, and the desk's point-of-sale set-up it posts by.
class RoomChangeDesksTest : public RoomChangeTest
{
protected:
    void registerTables() override
    {
        RoomChangeTest::registerTables();
        registerBatchSchema();
    }

    void SetUp() override
    {
        RoomChangeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().exec(QStringLiteral("INSERT INTO login (log_id, loginID, level, POSSunddet_id) VALUES (?, "
                                 "'desk', 'admin', 1)"),
                  {gLoginId});
    }
};

// Desk A opens the room change for the guest of 101 (to the 14th at 1500.00) and picks room 102 with the
// mouse; desk B extends the stay to the 16th at 2700.00 and saves. A's Save is refused naming both
// changes; A looks at the stay as it now stands a while later: "To" is B's departure, the rates B's,
// the moment the present one, the room A's own pick. The shift then saved keeps B's change.
TEST_P(RoomChangeDesksTest, TheStayAsItNowStandsIsOfferedInFullAndItsShiftKeepsTheOtherDesksChange)
{
    const qint64 old = inHouse(m_room);
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET GUEST_NUM = ?, reservation_ADULTS = 1, "
                             "reservation_nationality = 'Indian', reservation_age = '30' WHERE "
                             "reservation_ID = ?"),
              {addGuest(QStringLiteral("Asha"), QStringLiteral("Rao")), old});
    auto w = openOn(old);
    Clerk clerk(*w);
    clerk.chooseByMouse("cmbRoomType", QStringLiteral("102"));
    ASSERT_EQ(find<QDateEdit>(*w, "to_date")->date(), march(14));

    OtherDesk b(settings(), [old](Database& desk) {
        StayEntry e = LoadedStayEntry(desk, old, walkInWindowDescriptor());
        e.values[QStringLiteral("reservation_CHKOUT")] = QDate(2025, 3, 16);
        e.values[QStringLiteral("reservation_rateROOM")] = QVariant::fromValue(Money::fromDouble(2700));
        e.values[QStringLiteral("reservation_xtrabed_amt")] = QVariant::fromValue(Money::fromDouble(250));
        const StaySaveResult r = SaveStay(desk, e);
        return r.savedId == old ? QString() : r.refusal ? r.refusal->text : QStringLiteral("not saved");
    });
    b.runNow();
    ASSERT_EQ(b.outcome(), QString());

    const QDateTime later(march(10), QTime(16, 20, 40));
    Clock::freeze(later);
    m_ui.clear();
    m_ui.answerNext(UiService::Answer::Ok);  // the refusal
    m_ui.answerNext(UiService::Answer::Yes); // the entry as it now stands
    clerk.click("cmd_save");
    EXPECT_EQ(
        m_ui.texts(),
        (QStringList{QStringLiteral("Cant Modify Record, Someone has changes record\n"
                                    "Room 101: its planned departure changed from 14/Mar/2025 to "
                                    "16/Mar/2025 at another desk.\n"
                                    "Room 101: its rent changed from 1500.00 to 2700.00 at another desk."),
                     QStringLiteral("Do you want to see the entry as it now stands")}));
    EXPECT_EQ(count("RESERVATION_CHECKIN_WALKIN"), 1);
    EXPECT_EQ(find<QDateEdit>(*w, "from_date")->date(), march(10));
    EXPECT_EQ(find<QDateEdit>(*w, "to_date")->date(), march(16));
    EXPECT_EQ(find<QDateTimeEdit>(*w, "DTP_change_date")->dateTime(), later);
    EXPECT_EQ(textOf(*w, "txt_rateROOM"), QStringLiteral("2700.00"));
    EXPECT_EQ(textOf(*w, "txt_xtra_bed"), QStringLiteral("250.00"));
    EXPECT_EQ(textOf(*w, "cmbRoomType"), QStringLiteral("102"));

    m_ui.clear();
    clerk.click("cmd_save");
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Room change to reservation numer 5")});
    const qint64 next = row(old).integer(QStringLiteral("change_room_reser_id"));
    ASSERT_GT(next, old);
    const Row moved = row(next);
    EXPECT_EQ(moved.integer(QStringLiteral("room_number_ID")), m_room2);
    EXPECT_EQ(moved.date(QStringLiteral("reservation_CHECKIN")), march(10));
    EXPECT_EQ(moved.date(QStringLiteral("reservation_CHKOUT")), march(16));
    EXPECT_EQ(moved.money(QStringLiteral("reservation_rateROOM")), Money::fromDouble(2700));
    EXPECT_EQ(moved.money(QStringLiteral("reservation_xtrabed_amt")), Money::fromDouble(250));
    EXPECT_EQ(moved.dateTime(QStringLiteral("reservation_realCHECKIN")), at(10, 16, 20));
    EXPECT_EQ(row(old).dateTime(QStringLiteral("reservation_realCHECKOUT")), at(10, 16, 20));
    EXPECT_EQ(AuditLedger(db()), QStringList());
}

FO_DB_TEST_SUITE(RoomChangeDesksTest);
