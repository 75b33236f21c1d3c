#include "staysfixture.h"

#include "stays/roomholders.h"

namespace {

class RoomHoldersTest : public StaysTest
{
protected:
    // A copy of the stay as a window saved it to the change log; a room change's with the moment it
    // names.
    void logged(qint64 stay, qint64 room, const QDateTime& savedAt, const QDateTime& named = {})
    {
        db().exec(
            QStringLiteral("INSERT INTO Reserv_change_log (reservation_ID, room_number_ID, date_of_add3, "
                           "room_change_moment) VALUES (?, ?, ?, ?)"),
            {stay, room, savedAt, named.isValid() ? SqlValue(named) : SqlNull});
    }
};

} // namespace

// Who holds each room at a minute, by the rooms the stays' copies were saved in: each case a stay on
// rooms of its own, stored as the windows and older versions left it.
TEST_P(RoomHoldersTest, AStayHoldsTheRoomOfItsLatestCopyAtTheMinute)
{
    // Moved in place at 17:00 on its arrival's day.
    const qint64 moved = addStay({.kind = StayKind::WalkIn, .room = 2, .realIn = at(10, 14)});
    logged(moved, 1, at(10, 14, 0, 20));
    logged(moved, 2, at(10, 17, 0, 5));
    logged(moved, 2, at(10, 20)); // saved again at the walk-in window
    // Saved by an older version: no copy at all.
    const qint64 older = addStay({.kind = StayKind::WalkIn, .room = 3, .realIn = at(10, 14)});
    // Its arrival typed back to 09:00 before the save at 10:00, moved in place at noon.
    const qint64 typedBack = addStay({.kind = StayKind::WalkIn, .room = 5, .realIn = at(10, 9)});
    logged(typedBack, 4, at(10, 10));
    logged(typedBack, 5, at(10, 12));
    // Its room changed by a writer that logs no copy: the row as it stands is the newest.
    const qint64 unlogged = addStay({.kind = StayKind::WalkIn, .room = 7, .realIn = at(10, 9)});
    logged(unlogged, 6, at(10, 8));
    // Room 10 changes hands on the minute: a guest who arrived at 15:00 leaves at 17:00 as one in since
    // 14:00 is moved in.
    const qint64 leaving =
        addStay({.kind = StayKind::WalkIn, .room = 10, .realIn = at(10, 15), .realOut = at(10, 17)});
    const qint64 movedIn = addStay({.kind = StayKind::WalkIn, .room = 10, .realIn = at(10, 14)});
    logged(movedIn, 9, at(10, 14));
    logged(movedIn, 10, at(10, 17, 0, 30));

    // Moved in place from 13 to 12 at 15:00, saved at 17:00; the walk-in window saved it at 16:00, before
    // the change was told, still in 13.
    const qint64 toldLate = addStay({.kind = StayKind::WalkIn, .room = 12, .realIn = at(10, 14)});
    logged(toldLate, 13, at(10, 14));
    logged(toldLate, 13, at(10, 16));
    logged(toldLate, 12, at(10, 17), at(10, 15));

    const RoomHolders holders = RoomHolders::load(db(), at(10), at(11));
    struct Case
    {
        qint64 room;
        QDateTime moment;
        qint64 stay; // 0: nobody
    };
    const Case cases[] = {
        {1, at(10, 15), moved},
        {2, at(10, 15), 0},
        {1, at(10, 16, 59), moved},
        {1, at(10, 17), 0},
        {2, at(10, 17), moved},
        {2, at(10, 21), moved},
        {3, at(10, 15), older},
        {4, at(10, 9, 30), typedBack},
        {5, at(10, 9, 30), 0},
        {4, at(10, 12), 0},
        {5, at(10, 12), typedBack},
        {7, at(10, 9), unlogged},
        {6, at(10, 9), 0},
        {10, at(10, 16), leaving},
        {10, at(10, 17), movedIn},
        {9, at(10, 17), 0},
        {13, at(10, 14, 59), toldLate},
        {13, at(10, 15), 0},
        {12, at(10, 14, 59), 0},
        {12, at(10, 15), toldLate},
        {13, at(10, 16, 5), 0},
        {12, at(10, 16, 5), toldLate},
    };
    for (const Case& c : cases) {
        const auto holder = holders.at(c.room, c.moment);
        EXPECT_EQ(holder ? holder->stayId : 0, c.stay)
            << "room " << c.room << " at " << c.moment.toString(Qt::ISODate).toStdString();
    }
}

FO_DB_TEST_SUITE(RoomHoldersTest);
