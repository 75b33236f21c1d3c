#include "loadedstayentry.h"
#include "staysavefixture.h"

#include "batch/batchschema.h"
#include "batch/ledgeraudit.h"
#include "common/session.h"
#include "stays/availability.h"
#include "stays/roomholder.h"
#include "stays/roomshift.h"
#include "stays/staycheckinout.h"
#include "stays/staydelete.h"
#include "stays/staywindowdescriptor.h"
#include "stays/wizardrooms.h"

#include <QSet>

#include <algorithm>

namespace {

// The bill settings a pass runs under: none (a new database), or the hotel's own grace.
struct Grace
{
    const char* name;
    const char* arrival;
    const char* departure;
    int on;
};

const Grace kGraces[] = {{"no bill settings", "", "", 0}, {"08:00/14:00 grace", "08:00:00", "14:00:00", 1}};

QDate march(int day)
{
    return QDate(2025, 3, day);
}

QDateTime on(const QDate& day, int hour, int minute = 0)
{
    return QDateTime(day, QTime(hour, minute));
}

std::string why(const std::optional<StaySaveRefusal>& refusal)
{
    return refusal ? refusal->text.toStdString() : std::string();
}

// A small hotel run through the real saves: walk-ins, bookings and their check-ins and check-outs, moves
// and rooms set not in use, as the desks save them.
class RoomHoldingTest : public StaySaveTests
{
protected:
    void registerTables() override
    {
        StaySaveTests::registerTables();
        registerBatchSchema();
    }

    void SetUp() override
    {
        StaySaveTests::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().exec(QStringLiteral("INSERT INTO ROOM_TYPE (RM_TYPE_ID, RM_TYPE_CODE, RM_TYPE_DESC) VALUES "
                                 "(1, 'DLX', 'Deluxe')"));
        m_rooms = {m_room};
        for (const char* number : {"102", "103", "104", "105"})
            m_rooms << addRoom(QString::fromLatin1(number), QStringLiteral("Deluxe"));
        for (qint64 room : m_rooms) {
            db().exec(QStringLiteral("UPDATE room_number SET RM_TYPE_ID = 1 WHERE room_number_ID = ?"),
                      {room});
            addTariff(room, QDate(2025, 3, 1), QDate(2025, 4, 30), 3000, 3500, 500);
        }
    }

    void TearDown() override
    {
        useGrace(kGraces[0]);
        StaySaveTests::TearDown();
    }

    static void useGrace(const Grace& g)
    {
        gArrivalGraceTime = QString::fromLatin1(g.arrival);
        gDepartureGraceTime = QString::fromLatin1(g.departure);
        gArrivalGraceOn = g.on;
    }

    StaySaveResult walkIn(qint64 room, const QDateTime& arrival, const QDate& plannedOut)
    {
        Clock::freeze(arrival);
        StayEntry e = memberEntry(walkInWindowDescriptor());
        e.values = {{QStringLiteral("GUEST_NUM"), double(m_guest)},
                    {QStringLiteral("room_number_ID"), room},
                    {QStringLiteral("reservation_CHECKIN"), arrival.date()},
                    {QStringLiteral("reservation_CHKOUT"), plannedOut},
                    {QStringLiteral("reservation_realCHECKIN"), arrival},
                    {QStringLiteral("reservation_ADULTS"), 1.0},
                    {QStringLiteral("reservation_rateROOM"), 3000.0},
                    {QStringLiteral("reservation_nationality"), QStringLiteral("Indian")},
                    {QStringLiteral("reservation_age"), 30.0},
                    {QStringLiteral("grno"), QString::number(++m_grNo)}};
        e.postingDay = arrival.date();
        return SaveStay(db(), e);
    }

    StaySaveResult book(qint64 room, const QDate& from, const QDate& to)
    {
        StayEntry e = memberEntry(reservationWindowDescriptor());
        e.values = {
            {QStringLiteral("GUEST_NUM"), double(m_guest)}, {QStringLiteral("room_number_ID"), room},
            {QStringLiteral("reservation_CHECKIN"), from},  {QStringLiteral("reservation_CHKOUT"), to},
            {QStringLiteral("reservation_ADULTS"), 1.0},    {QStringLiteral("reservation_rateROOM"), 3000.0}};
        e.postingDay = Clock::now().date();
        return SaveStay(db(), e);
    }

    StaySaveResult notInUse(qint64 room, const QDate& from, const QDate& to)
    {
        StayEntry e = memberEntry(notInUseWindowDescriptor());
        e.values = {{QStringLiteral("room_number_ID"), room},
                    {QStringLiteral("reservation_CHECKIN"), from},
                    {QStringLiteral("reservation_CHKOUT"), to}};
        e.postingDay = Clock::now().date();
        return SaveStay(db(), e);
    }

    // The check-in or check-out window's save of the stay at the moment, the clock at it.
    StaySaveResult movement(qint64 stay, const QDateTime& moment, bool arrival)
    {
        Clock::freeze(moment);
        StayEntry e =
            LoadedStayEntry(db(), stay, arrival ? checkInWindowDescriptor() : checkOutWindowDescriptor());
        e.values[arrival ? QStringLiteral("reservation_realCHECKIN")
                         : QStringLiteral("reservation_realCHECKOUT")] = moment;
        // As the clerk fills them where the booking had none; the movement's save writes neither.
        if (arrival)
            e.values[QStringLiteral("grno")] = QString::number(++m_grNo);
        e.values[QStringLiteral("reservation_ADULTS")] = 1.0;
        return SaveStayMovement(db(), e);
    }

    // The room change at the moment, its "Reserve From" the moment's day.
    RoomShiftResult move(qint64 stay, qint64 room, const QDateTime& moment, const QDate& to)
    {
        Clock::freeze(moment);
        const auto segment = RoomShiftStore::segment(db(), stay);
        EXPECT_TRUE(segment);
        if (!segment)
            return {};
        return SaveRoomShift(db(), {.stayId = stay,
                                    .from = moment.date(),
                                    .to = to,
                                    .moment = moment,
                                    .roomId = room,
                                    .roomShown = QString::number(100 + m_rooms.indexOf(room) + 1),
                                    .rate = QStringLiteral("3000"),
                                    .extraBedRate = QStringLiteral("0"),
                                    .extraBeds = QStringLiteral("0"),
                                    .loadedVersion = segment->version,
                                    .loaded = segment->image});
    }

    // The rooms the walk-in wizard lists free from the clock's minute to noon the next day.
    QSet<qint64> wizardFree()
    {
        const QDateTime now = Clock::now();
        QSet<qint64> free;
        for (const WizardRoom& r : ListWizardRooms(db(), now, on(now.date().addDays(1), 12), std::nullopt,
                                                   WizardDisplay::NonOccupied, true))
            free << m_rooms.value(r.number.toInt() - 101);
        return free;
    }

    // Every room's nights as held by the stays that have left: no night slept by two guests.
    void expectNoNightSleptTwice()
    {
        for (qint64 room : m_rooms) {
            QSet<QDate> slept;
            for (const Row& row :
                 db().select(QStringLiteral("SELECT ") + RoomHolder::columns() +
                                 QStringLiteral(" FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                                "room_number_ID = ? AND activate_delete = 0 AND "
                                                "reservation_realCHECKOUT IS NOT NULL"),
                             {room})) {
                const ChargedNights nights = RoomHolder::of(row).nightsHeld(Clock::now());
                for (QDate d = nights.first; d.isValid() && d <= nights.last; d = d.addDays(1)) {
                    EXPECT_FALSE(slept.contains(d)) << room << " " << d.toString(Qt::ISODate).toStdString();
                    slept << d;
                }
            }
        }
    }

    QList<qint64> m_rooms;
    int m_grNo = 0;
};

} // namespace

// A week of check-outs from 07:00 to 18:00: each room left is taken the same day by a booking made days
// ahead (a change-over), a walk-in, a guest moved in or a block for tonight, in turn; the wizard lists
// free exactly the rooms that then save. With no bill settings and with the hotel's grace alike.
TEST_P(RoomHoldingTest, ARoomLeftTodayIsTakenTonightWhateverTheHourOfTheCheckOut)
{
    const int hours[][2] = {{7, 0}, {10, 0}, {11, 59}, {12, 0}, {12, 30}, {15, 0}, {18, 0}};
    enum Way
    {
        Booked,
        WalkedIn,
        MovedIn,
        Blocked
    };
    const QList<qint64> rooms = m_rooms.mid(0, 4); // 105 is where the guests moved come from
    const qint64 origin = m_rooms.at(4);
    int passStart = 2;
    for (const Grace& grace : kGraces) {
        SCOPED_TRACE(grace.name);
        useGrace(grace);
        const QDate first(2025, 3, passStart);
        passStart += 9;
        auto way = [](int room, int day) { return Way((room + day) % 4); };

        // The day before: a guest in every room, leaving on the first day; the change-overs booked ahead.
        std::vector<qint64> guestIn(4, 0);
        for (int r = 0; r < 4; ++r) {
            const StaySaveResult in = walkIn(rooms[r], on(first.addDays(-1), 14), first);
            ASSERT_GT(in.savedId, 0) << why(in.refusal);
            guestIn[size_t(r)] = in.savedId;
        }
        std::map<std::pair<int, int>, qint64> booked;
        for (int day = 0; day < 7; ++day)
            for (int r = 0; r < 4; ++r)
                if (way(r, day) == Booked) {
                    const StaySaveResult b = book(rooms[r], first.addDays(day), first.addDays(day + 1));
                    ASSERT_GT(b.savedId, 0) << "day " << day << " room " << r << ": " << why(b.refusal);
                    booked[{day, r}] = b.savedId;
                }

        for (int day = 0; day < 7; ++day) {
            const QDate today = first.addDays(day);
            const QDateTime out = on(today, hours[day][0], hours[day][1]);
            SCOPED_TRACE(out.toString(Qt::ISODate).toStdString());
            // The guest to be moved arrives in the morning.
            const StaySaveResult mover = walkIn(origin, on(today, 6, 30), today.addDays(1));
            ASSERT_GT(mover.savedId, 0) << why(mover.refusal);

            for (int r = 0; r < 4; ++r)
                if (guestIn[size_t(r)] > 0) {
                    const StaySaveResult left = movement(guestIn[size_t(r)], out, false);
                    ASSERT_FALSE(left.refusal) << "room " << r << ": " << why(left.refusal);
                }

            // A block holds the room to noon after its night, as a booking not yet in does: the room
            // blocked last night is taken from noon, the others half an hour after the check-outs.
            const QDateTime soon = out.addSecs(30 * 60);
            const QDateTime noon = std::max(soon, on(today, 12));
            Clock::freeze(soon);
            QSet<qint64> expected;
            for (int r = 0; r < 4; ++r)
                if (way(r, day) != Booked && (day == 0 || way(r, day - 1) != Blocked || soon >= noon))
                    expected << rooms[r];
            EXPECT_EQ(wizardFree(), expected);
            std::vector<int> order;
            for (int r = 0; r < 4; ++r)
                if (day == 0 || way(r, day - 1) != Blocked)
                    order.push_back(r);
            for (int r = 0; r < 4; ++r)
                if (day > 0 && way(r, day - 1) == Blocked)
                    order.push_back(r);
            for (int r : order) {
                const QDateTime at = day > 0 && way(r, day - 1) == Blocked ? noon : soon;
                SCOPED_TRACE(r);
                Clock::freeze(at);
                switch (way(r, day)) {
                case Booked: {
                    const StaySaveResult in = movement(booked[{day, r}], at, true);
                    EXPECT_FALSE(in.refusal) << why(in.refusal);
                    guestIn[size_t(r)] = booked[{day, r}];
                    break;
                }
                case WalkedIn: {
                    const StaySaveResult in = walkIn(rooms[r], at, today.addDays(1));
                    EXPECT_GT(in.savedId, 0) << why(in.refusal);
                    guestIn[size_t(r)] = in.savedId;
                    break;
                }
                case MovedIn: {
                    const RoomShiftResult moved = move(mover.savedId, rooms[r], at, today.addDays(1));
                    EXPECT_FALSE(moved.refusal) << why(moved.refusal);
                    guestIn[size_t(r)] = moved.segmentId;
                    break;
                }
                case Blocked: {
                    const StaySaveResult block = notInUse(rooms[r], today, today.addDays(1));
                    EXPECT_GT(block.savedId, 0) << why(block.refusal);
                    guestIn[size_t(r)] = 0;
                    break;
                }
                }
            }
            // Every room is taken for tonight now but the one the guest moved from: none other is offered,
            // and none saves another walk-in.
            Clock::freeze(Clock::now().addSecs(60));
            EXPECT_EQ(wizardFree(), QSet<qint64>{origin});
            const StaySaveResult extra = walkIn(rooms[day % 4], Clock::now(), today.addDays(1));
            EXPECT_TRUE(extra.refusal);
            EXPECT_EQ(extra.savedId, 0);
        }
        for (qint64 stay : guestIn)
            if (stay > 0)
                ASSERT_FALSE(movement(stay, on(first.addDays(7), 10), false).refusal) << stay;
        expectNoNightSleptTwice();
    }
}

// A guest stays on past noon into a booking of the room: the booking's advance can still be changed, the
// guest is checked out in the afternoon and the booked guest checked in after; a booking met the same
// way is cancelled. The ledger stays clean.
TEST_P(RoomHoldingTest, AGuestStayingOnIntoABookingIsCheckedOutAndTheBookingGoesOn)
{
    int day = 3;
    for (const Grace& grace : kGraces) {
        SCOPED_TRACE(grace.name);
        useGrace(grace);
        const QDate arrival(2025, 3, day);
        const QDate leave = arrival.addDays(1);
        day += 5;
        const StaySaveResult guest = walkIn(m_room, on(arrival, 14), leave);
        ASSERT_GT(guest.savedId, 0) << why(guest.refusal);
        const StaySaveResult other = walkIn(m_rooms[1], on(arrival, 14, 30), leave);
        ASSERT_GT(other.savedId, 0) << why(other.refusal);

        // The change-over booked with an advance through the reservation window, the day before.
        Clock::freeze(on(arrival, 16));
        receiptDialogHandsBack({line(1, "1000", 0)});
        auto w = openWindow();
        fill(*w, leave.day(), leave.addDays(2).day());
        w->receipts();
        ASSERT_TRUE(w->save()) << m_ui.lastText().toStdString();
        const qint64 booking =
            db().scalar(QStringLiteral("SELECT MAX(reservation_ID) FROM "
                                       "RESERVATION_CHECKIN_WALKIN WHERE room_number_ID = ?"),
                        {m_room})
                .toLongLong();
        const StaySaveResult cancelled = book(m_rooms[1], leave, leave.addDays(1));
        ASSERT_GT(cancelled.savedId, 0) << why(cancelled.refusal);

        // Both guests still in at two: the room is theirs tonight, but the bookings' saves go on.
        Clock::freeze(on(leave, 14));
        EXPECT_FALSE(IsRoomFreeForDates(db(), leave.addDays(1), leave, m_room, 0));
        receiptDialogHandsBack({line(1, "1200", 0)});
        gPickedStayId = QString::number(booking);
        w->LoadStay();
        w->receipts();
        EXPECT_TRUE(w->save()) << m_ui.lastText().toStdString();
        EXPECT_FALSE(DeleteStay(db(), cancelled.savedId, false)) << "a booking met by a guest staying on";
        // A change of its nights is judged afresh: tonight is the guest's still.
        StayEntry longer = LoadedStayEntry(db(), booking, reservationWindowDescriptor());
        longer.values[QStringLiteral("reservation_CHKOUT")] = leave.addDays(3);
        longer.postingDay = leave;
        EXPECT_EQ(why(SaveStay(db(), longer).refusal), "This Room is already booked in this period/Date.");

        // The guest leaves at three and the booked guest comes in after.
        const StaySaveResult left = movement(guest.savedId, on(leave, 15), false);
        EXPECT_FALSE(left.refusal) << why(left.refusal);
        const StaySaveResult otherLeft = movement(other.savedId, on(leave, 15, 10), false);
        EXPECT_FALSE(otherLeft.refusal) << why(otherLeft.refusal);
        receiptDialogHandsBack({line(1, "1500", 0)});
        gPickedStayId = QString::number(booking);
        w->LoadStay();
        w->receipts();
        EXPECT_TRUE(w->save()) << m_ui.lastText().toStdString();
        const StaySaveResult in = movement(booking, on(leave, 16), true);
        EXPECT_FALSE(in.refusal) << why(in.refusal);
        EXPECT_EQ(AuditLedger(db()), QStringList());

        // The late departure's night is charged on the guest's bill; the room is not held by it.
        const RoomHolder gone =
            RoomHolder::of(*db().first(QStringLiteral("SELECT ") + RoomHolder::columns() +
                                           QStringLiteral(" FROM RESERVATION_CHECKIN_WALKIN "
                                                          "WHERE reservation_ID = ?"),
                                       {guest.savedId}));
        EXPECT_EQ(gone.nightsHeld(Clock::now()).last, arrival);
        const ChargedNights charged = NightsCharged({false, arrival, gone.realIn, gone.realOut});
        EXPECT_EQ(charged.last, leave);
        const StaySaveResult bookingLeft = movement(booking, on(leave.addDays(2), 10), false);
        ASSERT_FALSE(bookingLeft.refusal) << why(bookingLeft.refusal);
    }
}

// Moved 101 to 102 at noon and back to 101 an hour later: the guest's own earlier segment in 101 never
// stands in the way of the stay's saves, its extension or its check-out.
TEST_P(RoomHoldingTest, AMoveUndoneLeavesTheGuestFreeToStayOnAndCheckOut)
{
    const StaySaveResult guest = walkIn(m_room, at(10, 14), march(12));
    ASSERT_GT(guest.savedId, 0) << why(guest.refusal);
    const RoomShiftResult split = move(guest.savedId, m_rooms[1], at(11, 12), march(12));
    ASSERT_FALSE(split.refusal) << why(split.refusal);
    ASSERT_TRUE(split.split);
    const RoomShiftResult back = move(split.segmentId, m_room, at(11, 13), march(12));
    ASSERT_FALSE(back.refusal) << why(back.refusal);
    EXPECT_FALSE(back.split);

    // Another guest's booking is still judged: 101 is the guest's tonight.
    EXPECT_FALSE(IsRoomFreeForDates(db(), march(12), march(11), m_room, 0));
    EXPECT_TRUE(IsRoomFreeForDates(db(), march(12), march(11), m_room, guest.savedId));

    // The walk-in window's save of the stay, extended by a night, then the check-out.
    Clock::freeze(at(11, 15));
    StayEntry e = LoadedStayEntry(db(), split.segmentId, walkInWindowDescriptor());
    e.values[QStringLiteral("reservation_CHKOUT")] = march(13);
    e.postingDay = march(11);
    const StaySaveResult extended = SaveStay(db(), e);
    EXPECT_FALSE(extended.refusal) << why(extended.refusal);
    const StaySaveResult left = movement(split.segmentId, at(13, 10), false);
    EXPECT_FALSE(left.refusal) << why(left.refusal);
    expectNoNightSleptTwice();
}

FO_DB_TEST_SUITE(RoomHoldingTest);
