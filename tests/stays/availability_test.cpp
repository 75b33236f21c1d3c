/*
 * Checks when a room or venue counts as free, for a span of nights or at a moment, which nights a
 * stay holds, and which stay is found on a room and date. The fixture stores one set of stays
 * under a clock frozen at day 11, 10:00. The table-driven test wraps each question in a lambda
 * that asks the single check, compares it where there is a second way to get the answer, and
 * returns the result. Other tests work out held nights without a database, look at uncommitted
 * rows, and rebuild indexes through an upgrade.
 */
#include "staysfixture.h"

#include "stays/availability.h"
#include "stays/roomholder.h"

#include "common/clock.h"

#include <functional>

namespace {

// One stay of each sort, each on its own room so that a case names the stay it is about by its room.
class AvailabilityTest : public StaysTest
{
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        // Without this return the stays below would be added to a database that the base set-up
        // failed or declined to prepare.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The guest in room 2 is in house and not yet past the planned check-out.
        Clock::freeze(at(11, 10));
        // Holds the nights of days 10 and 11; day 12, the planned check-out, is open to the next
        // guest.
        planned = addStay({.room = 1, .checkIn = at(10), .checkOut = at(12)});
        inHouse = addStay({.kind = StayKind::WalkIn,
                           .room = 2,
                           .checkIn = at(10),
                           .checkOut = at(13),
                           .realIn = at(10, 14, 30, 15)});
        // Planned until day 5 but gone on day 3, so it holds only the nights of days 1 and 2. A
        // new stay from day 3 is free although the plan still covers it.
        checkedOut = addStay(
            {.room = 3, .checkIn = at(1), .checkOut = at(5), .realIn = at(1, 13), .realOut = at(3, 10, 30)});
        // The entry has a real check-in, so the cases show that its kind alone keeps it from
        // holding the room.
        waiting = addStay({.kind = StayKind::Waiting,
                           .room = 4,
                           .checkIn = at(10),
                           .checkOut = at(12),
                           .realIn = at(10, 13)});
        block = addStay({.kind = StayKind::NotInUse, .room = 5, .checkIn = at(20), .checkOut = at(22)});
        // The start and end fall on one day, so a check by dates sees the whole of day 15 as
        // taken, while the venue check works with the hours 18:00 to 23:00.
        venue =
            addStay({.kind = StayKind::Banquet, .room = 6, .checkIn = at(15, 18), .checkOut = at(15, 23)});
        // Has the same dates as the stay in room 1, so only the deleted mark accounts for the
        // different answers.
        deleted = addStay({.room = 7, .checkIn = at(10), .checkOut = at(12), .deleted = true});
        // A stay moved on from room 8 to room 9: its closed segment needs no bill of its own.
        moved = addStay(
            {.room = 8, .checkIn = at(1), .checkOut = at(2), .realIn = at(1, 13), .realOut = at(2, 9)});
        movedOn = addStay({.kind = StayKind::WalkIn,
                           .room = 9,
                           .checkIn = at(2),
                           .checkOut = at(4),
                           .realIn = at(2, 9),
                           .realOut = at(4, 10)});
        // Joins the two rows into one chain. Cases that leave out movedOn depend on this link to
        // have the closed segment in room 8 left out too.
        link(moved, movedOn);
        billed = addStay({.room = 10,
                          .checkIn = at(1),
                          .checkOut = at(2),
                          .realIn = at(1, 13),
                          .realOut = at(2, 10),
                          .billNo = 2});
        // Has no planned check-out and therefore holds no nights in the availability checks, yet
        // StayOnRoomDate still finds it on day 30.
        openEnded = addStay({.room = 11, .checkIn = at(1)});
        // Stored checked out before its check-in: painted and checked forward from the check-in.
        backwards = addStay(
            {.room = 13, .checkIn = at(20), .checkOut = at(18), .realIn = at(20, 13), .realOut = at(18, 10)});
        // Out after noon: charged that day's night, but it holds none of it.
        lateOut = addStay(
            {.room = 14, .checkIn = at(1), .checkOut = at(3), .realIn = at(1, 13), .realOut = at(3, 13)});
        addBill(1, checkedOut, true); // deleted: bills nothing
        addBill(2, billed, false);
        addBill(3, movedOn, false);
    }

    // Row ids filled in by SetUp, which the cases use to look a stay up or to leave it out of a
    // check.
    qint64 planned = 0, inHouse = 0, checkedOut = 0, waiting = 0, block = 0, venue = 0, deleted = 0,
           moved = 0, movedOn = 0, billed = 0, openEnded = 0, backwards = 0, lateOut = 0;
};

// The check is kept as a function, so nothing is asked while the table is being built and a
// wrapper can change the clock or a setting just before the case runs.
struct Case
{
    std::string what;
    std::function<bool()> test;
    bool expected;
};

} // namespace

TEST_P(AvailabilityTest, EdgeCasesOfTheTests)
{
    Database& d = db();
    // The wizards read every room's bookings at once and must answer as the single checks do; the
    // pre-filter in SQL must never drop a clash the full rule finds.
    auto forDates = [&](int out, int in, qint64 room, qint64 excluded = 0) {
        // The arguments are copied because the lambda runs after forDates has returned; only the
        // database is held by reference.
        return [=, &d] {
            const bool free = IsRoomFreeForDates(d, march(out), march(in), room, excluded);
            // Compares the single check with the bulk reader, with the SQL pre-filter on and off.
            // std::min hands the reader the earlier day whichever way round the two were given.
            for (const bool preFilter : {true, false})
                EXPECT_EQ(free, RoomBookings(d, march(std::min(out, in)), 0, excluded, preFilter)
                                    .freeForDates(room, march(out), march(in)));
            return free;
        };
    };
    // Asks about a stay that begins at the given moment and leaves on day out. A booking's first
    // day is still open at 11:00 and taken from 12:00, as the cases for room 1 on day 10 show.
    auto atTime = [&](int out, QDateTime moment, qint64 room, qint64 excluded = 0) {
        return [=, &d] {
            const bool free = IsRoomFreeAtTime(d, march(out), moment, room, excluded);
            // The pre-filter in SQL must never drop a clash the full rule finds.
            EXPECT_EQ(free,
                      availability_detail::roomFreeAtTime(d, march(out), moment, room, excluded, false));
            // A third route to the same answer: the bulk reader, loaded from the day of the
            // moment, must agree with the single check as well.
            EXPECT_EQ(free, RoomBookings(d, moment.date(), 0, excluded).freeAtTime(room, march(out), moment));
            return free;
        };
    };
    // Takes the same arguments as atTime but passes over stays without a real check-in. The
    // booking in room 1 covers day 11 at 13:00, and the room still counts as free because its
    // guest has not come.
    auto guestsAt = [&](int out, QDateTime moment, qint64 room, qint64 excluded = 0) {
        return [=, &d] {
            const bool free = IsRoomFreeOfGuestsAtTime(d, march(out), moment, room, excluded);
            EXPECT_EQ(
                free,
                RoomBookings(d, moment.date(), 0, excluded).freeOfGuestsAtTime(room, march(out), moment));
            return free;
        };
    };
    // The clock is shared by the whole table, so it is set when the case runs and then put back to
    // the fixture's day 11, 10:00. Without that, later cases would see an in-house guest's nights
    // stretched to another day.
    auto withClock = [](QDateTime now, std::function<bool()> test) {
        return [=] {
            Clock::freeze(now);
            const bool free = test();
            Clock::freeze(at(11, 10));
            return free;
        };
    };
    // Both ends are full moments here, not days, since a venue is taken by the hour. The second
    // call runs the same check with the SQL pre-filter off.
    auto venueAt = [&](QDateTime end, QDateTime moment, qint64 room, qint64 excluded = 0) {
        return [=, &d] {
            const bool free = IsVenueFreeAtTime(d, end, moment, room, excluded);
            EXPECT_EQ(free, availability_detail::venueFreeAtTime(d, end, moment, room, excluded, false));
            return free;
        };
    };
    // The setting is a global, so each case writes its own value just before asking and does not
    // depend on the case before it. With 1, a checked-out stay without a live bill keeps its room
    // from being vacant; with 0 it does not.
    auto vacant = [&](qint64 room, int withoutBill, qint64 excluded = 0) {
        return [=, &d] {
            gCheckInWithoutBill = withoutBill;
            return IsRoomVacant(d, room, excluded);
        };
    };
    // Both ends of the real period belong to the stay: 10:30:00 on day 3 is still within the one
    // in room 3, 10:30:01 is not. Without a real check-in the answer is false, and an unknown id
    // gives false too.
    auto within = [&](qint64 stayId, QDateTime moment) {
        return [=, &d] { return IsWithinStay(d, stayId, moment.date(), moment.time()); };
    };

    // A clash by dates means a shared night. forDates(13, 11, 1) wants the nights of days 11 and
    // 12, and the planned stay holds 10 and 11, so night 11 clashes; forDates(14, 12, 1) shares
    // none. Room 0 stands for all rooms: days 20 to 22 meet the block in room 5, while days 25 to
    // 27 are free even though the stay without a planned check-out began on day 1.
    const std::vector<Case> cases = {
        {"same-day change-over after a stay", forDates(14, 12, 1), true},
        {"same-day change-over before a stay", forDates(10, 8, 1), true},
        {"a stay's last planned night", forDates(13, 11, 1), false},
        {"a stay inside the new period", forDates(13, 9, 1), false},
        {"the days after a stay", forDates(15, 13, 1), true},
        {"a stay's own dates when it is left out", forDates(12, 10, 1, planned), true},
        {"a checked-out stay by the nights it held", forDates(4, 2, 3), false},
        {"the day after a checked-out stay's last night", forDates(5, 3, 3), true},
        {"a stay out after noon holds none of that day's night", forDates(4, 3, 14), true},
        {"a stay out after noon holds the night before", forDates(3, 2, 14), false},
        {"a segment a move closed, to its next one's start", forDates(2, 1, 8), false},
        {"a segment a move closed, its next one's nights", forDates(3, 2, 8), true},
        {"a segment a move opened, from its own start", forDates(3, 2, 9), false},
        {"a segment a move opened, after its departure's night", forDates(5, 4, 9), true},
        {"a waiting entry by dates", forDates(12, 10, 4), true},
        {"a deleted stay by dates", forDates(12, 10, 7), true},
        {"a block by dates", forDates(21, 21, 5), false},
        {"a venue by dates, its times ignored", forDates(15, 15, 6), false},
        {"room 0 searches every room", forDates(22, 20, 0), false},
        {"room 0 with no stay anywhere", forDates(27, 25, 0), true},

        {"11:00 on the arrival day", atTime(10, at(10, 11), 1), true},
        {"the day before, leaving on a booking's first day", atTime(10, at(9, 10), 1), true},
        {"the day before, staying into a booking's night", atTime(11, at(9, 10), 1), false},
        {"arriving on a booking's last day, after its noon", atTime(13, at(12, 12), 1), true},
        {"12:00 on the arrival day", atTime(10, at(10, 12), 1), false},
        {"the moment's own stay left out", atTime(11, at(11, 12), 1, planned), true},
        {"inside a checked-out stay's real period", atTime(2, at(2, 9), 3), false},
        {"at a real check-out to the second", atTime(3, at(3, 10, 30), 3), false},
        {"a second after a real check-out", atTime(3, at(3, 10, 30, 1), 3), true},
        {"a second before a real check-in, ends after the limit", atTime(13, at(10, 14, 30, 14), 2), true},
        {"a second before a real check-in, ends before the limit", atTime(14, at(10, 14, 30, 14), 2), false},
        {"a waiting entry at a moment", atTime(11, at(11, 12), 4), true},
        {"a block at a moment, room 0", atTime(21, at(21, 12), 0), false},
        {"a stay without a planned check-out, by dates", forDates(5, 3, 11), true},
        {"a stay without a planned check-out, at a moment", atTime(5, at(3, 12), 11), true},
        {"a stay checked out before its check-in, from a day between", atTime(21, at(19, 10), 13), false},
        {"the same stay, the limit before its check-out", atTime(17, at(16, 10), 13), true},
        {"the same stay by dates, holding the night of its check-in", forDates(21, 19, 13), false},
        {"the same stay by dates, from the next night", forDates(23, 21, 13), true},

        // A departure meets only the guests who came: a booking waits for a guest staying on.
        {"a departure inside a booking's period", guestsAt(12, at(11, 13), 1), true},
        {"a departure while another guest is in", guestsAt(13, at(11, 13), 2), false},
        {"a departure inside a gone stay's real period", guestsAt(3, at(2, 9), 3), false},

        // A guest's own segments never clash: the excluded stay leaves out its whole chain.
        {"the segment a move closed, from the next one", forDates(2, 1, 8, movedOn), true},
        {"the same at its real moment", atTime(2, at(1, 14), 8, movedOn), true},
        {"the same for another stay", atTime(2, at(1, 14), 8, planned), false},

        // The guest in house past the planned check-out holds tonight too.
        {"in house, a change-over on the planned day before noon", withClock(at(13, 10), forDates(14, 13, 2)),
         true},
        {"in house, staying on after noon", withClock(at(13, 15), forDates(14, 13, 2)), false},
        {"in house, two days on, tonight", withClock(at(15, 13), forDates(16, 15, 2)), false},
        {"in house, two days on, the night after", withClock(at(15, 13), forDates(17, 16, 2)), true},
        {"in house, after midnight the night before's is tonight", withClock(at(16, 2), forDates(17, 16, 2)),
         true},
        {"in house past the planned check-out, at a moment", withClock(at(15, 13), atTime(16, at(15, 14), 2)),
         false},

        {"before a venue booking that ends after the end", venueAt(at(15, 18, 30), at(15, 17, 59, 59), 6),
         true},
        {"at a venue booking's start", venueAt(at(15, 18, 30), at(15, 18), 6), false},
        {"a venue booking inside the new one", venueAt(at(15, 23), at(15, 17), 6), false},
        {"after a venue booking", venueAt(at(15, 23, 30), at(15, 23, 0, 1), 6), true},
        {"a venue booking left out", venueAt(at(15, 23), at(15, 17), 6, venue), true},

        {"a guest in the room", vacant(2, 0), false},
        {"the guest in the room left out", vacant(2, 0, inHouse), true},
        {"a waiting entry in the room", vacant(4, 1), true},
        {"a checked-out stay without a bill", vacant(3, 0), true},
        {"a checked-out stay whose only bill is deleted, with the setting", vacant(3, 1), false},
        {"a checked-out stay with a live bill, with the setting", vacant(10, 1), true},
        {"a segment continued in another room, with the setting", vacant(8, 1), true},

        {"at the real check-in to the second", within(inHouse, at(10, 14, 30, 15)), true},
        {"a second before the real check-in", within(inHouse, at(10, 14, 30, 14)), false},
        {"days later, no check-out yet", within(inHouse, at(20, 9)), true},
        {"at the real check-out to the second", within(checkedOut, at(3, 10, 30)), true},
        {"a second after the real check-out", within(checkedOut, at(3, 10, 30, 1)), false},
        {"a stay not checked in", within(planned, at(11, 12)), false},
        {"a waiting entry in house", within(waiting, at(11, 12)), false},
        {"a stay that does not exist", within(999999, at(11, 12)), false},
    };
    // The cases run in table order on the same stored stays. EXPECT lets the rest run after a
    // failure, and the label tells which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(c.test(), c.expected) << c.what;
}

// The nights a stay holds its room, by where the guest is and never by what the bill charges.
TEST(RoomHolderNights, ByWhereTheGuestIs)
{
    struct Case
    {
        const char* what;
        // An empty value means that the time is not set: no planned check-out, not arrived or not
        // gone.
        QDateTime plannedIn, plannedOut, realIn, realOut, now;
        // Days of March, both inclusive.
        int first, last; // 0: none held
    };
    // For a guest in house, the night of the current day is added at noon. At 11:59 on day 12 the
    // last night is 11, at 12:00 it is 12, and at 02:00 on day 15 it is still 14. For a guest who
    // has gone, the last night is the one before the real check-out day, whatever the hour: out on
    // day 13 at 15:00 gives 12. A check-out on the arrival day leaves no night, but one stored
    // before the arrival still leaves the night of the check-in.
    const Case cases[] = {
        {"a booking: its planned nights", at(10), at(12), {}, {}, at(9, 10), 10, 11},
        {"a booking of one day: one night", at(10), at(10), {}, {}, at(9, 10), 10, 10},
        {"a booking without a planned check-out", at(10), {}, {}, {}, at(9, 10), 0, 0},
        {"in house before noon of the planned day", at(10), at(12), at(10, 14), {}, at(12, 11, 59), 10, 11},
        {"in house from noon of the planned day", at(10), at(12), at(10, 14), {}, at(12, 12), 10, 12},
        {"in house two days on, after midnight", at(10), at(12), at(10, 14), {}, at(15, 2), 10, 14},
        {"in house, arrived before the planned day", at(10), at(12), at(9, 20), {}, at(11, 10), 9, 11},
        // The nights before the guest came were slept by whoever was in the room then.
        {"in house, a morning arrival booked the day before",
         at(10),
         at(13),
         at(11, 8, 31),
         {},
         at(11, 16),
         11,
         12},
        {"in house, arrived days after the planned day", at(10), at(13), at(12, 14), {}, at(12, 16), 12, 12},
        {"gone at 07:00", at(10), at(12), at(10, 14), at(12, 7), at(20), 10, 11},
        {"gone at 18:00: none of that day's night", at(10), at(12), at(10, 14), at(12, 18), at(20), 10, 11},
        {"gone the day after the planned one", at(10), at(12), at(10, 14), at(13, 15), at(20), 10, 12},
        {"gone early: the nights slept only", at(10), at(14), at(10, 14), at(11, 9), at(20), 10, 10},
        {"gone the day it came: none", at(10), at(11), at(10, 9), at(10, 17), at(20), 0, 0},
        {"stored gone before it came", at(20), at(18), at(20, 13), at(18, 10), at(25), 20, 20},
    };
    for (const Case& c : cases) {
        // Filled in by hand, so the rule is tested on its times alone, with no stored stay behind
        // it.
        RoomHolder h;
        h.plannedIn = c.plannedIn;
        h.plannedOut = c.plannedOut;
        h.realIn = c.realIn;
        h.realOut = c.realOut;
        const ChargedNights nights = h.nightsHeld(c.now);
        // No nights can show as an invalid date or as a last night before the first, so both forms
        // are accepted.
        const bool none = !nights.first.isValid() || !nights.last.isValid() || nights.last < nights.first;
        // There are no dates to compare, and heldUntil is not asked either.
        if (c.first == 0) {
            EXPECT_TRUE(none) << c.what;
            continue;
        }
        EXPECT_EQ(nights.first, march(c.first)) << c.what;
        EXPECT_EQ(nights.last, march(c.last)) << c.what;
        // In house and not yet in: free for an arrival from the noon after the last night.
        if (!c.realOut.isValid())
            EXPECT_EQ(h.heldUntil(c.now), QDateTime(march(c.last + 1), QTime(12, 0))) << c.what;
    }
}

TEST_P(AvailabilityTest, StaysFoundOnARoomAndDate)
{
    RoomDateStay found = StayOnRoomDate(db(), 1, march(11));
    EXPECT_EQ(found.stayId, planned);
    EXPECT_EQ(found.tag, stayTag(StayKind::Reservation)); // character 160 comes back whole
    found = StayOnRoomDate(db(), 4, march(11));
    EXPECT_EQ(found.stayId, waiting); // the waiting list counts here
    EXPECT_EQ(found.tag, stayTag(StayKind::Waiting));
    // Without a planned check-out the stay has no last day here, so a day long after its arrival
    // still finds it.
    EXPECT_EQ(StayOnRoomDate(db(), 11, march(30)).stayId, openEnded);
    // Three ways to find nothing: day 13 lies after the stay in room 1, the guest of room 3 has
    // checked out, and the stay in room 7 is deleted. The answer is then id -1 with an empty tag.
    for (const auto& [room, day] : {std::pair{1, 13}, {3, 2}, {7, 11}}) {
        found = StayOnRoomDate(db(), room, march(day));
        EXPECT_EQ(found.stayId, -1) << room;
        EXPECT_EQ(found.tag, QString()) << room;
    }
    // Unlike StayOnRoomDate, this lookup also returns a stay that has checked out.
    EXPECT_EQ(AnyStayOnRoomDate(db(), 3, march(2)).stayId, checkedOut);
    // The lookup by kind finds even a deleted stay, but gives -1 when the stay on that day is of
    // another kind.
    EXPECT_EQ(StayOfKindOnRoomDate(db(), 7, march(11), stayTag(StayKind::Reservation)), deleted);
    EXPECT_EQ(StayOfKindOnRoomDate(db(), 1, march(11), stayTag(StayKind::WalkIn)), -1);
}

TEST_P(AvailabilityTest, StateOfEachRow)
{
    // Several rows meet more than one condition, so this also fixes which one wins. The waiting
    // entry has a real check-in but is not InHouse, and the moved and billed stays have a real
    // check-out but are not plain CheckedOut. The stay in room 3 has only a deleted bill and so
    // does not become Billed.
    const std::vector<std::pair<qint64, StayState>> states = {
        {planned, StayState::Expected}, {inHouse, StayState::InHouse}, {checkedOut, StayState::CheckedOut},
        {waiting, StayState::Waiting},  {deleted, StayState::Deleted}, {moved, StayState::ClosedByRoomChange},
        {billed, StayState::Billed},
    };
    for (const auto& [id, state] : states)
        EXPECT_EQ(stayState(stay(id)), state) << id;
}

TEST_P(AvailabilityTest, TheTestsSeeTheCallersUnsavedRows)
{
    // The checks run on the same connection as the open transaction, so they must count a row that
    // is not committed yet.
    Transaction tx(db());
    addStay({.room = 12, .checkIn = at(10), .checkOut = at(12), .realIn = at(10, 14)});
    EXPECT_FALSE(IsRoomFreeForDates(db(), march(11), march(11), 12, 0));
    EXPECT_FALSE(IsRoomVacant(db(), 12, 0));
    // Takes the stay away again, so room 12 has nobody in it.
    tx.rollback();
    EXPECT_TRUE(IsRoomVacant(db(), 12, 0));
}

// A database left at step 31 lacks the indexes the checks seek through; its upgrade builds them in
// their numbered steps, with the stays already there.
TEST_P(AvailabilityTest, AnOlderDatabaseGetsTheAvailabilityIndexesInItsUpgrade)
{
    // Added before the indexes are dropped, so the upgrade has to build them over existing rows.
    addStay({.room = 12, .checkIn = at(10), .checkOut = at(12), .realIn = at(10, 14)});
    QStringList added; // what steps 32 to 34 build
    for (const TableDef& table : SchemaCatalogue::global().tables())
        for (const IndexDef& index : table.indexes())
            if (index.step >= 32 && index.step <= 34)
                added << SchemaInstaller::indexName(table, index);
    // Stops before anything is dropped if the catalogue no longer has five indexes in these steps.
    ASSERT_EQ(added.size(), 5);
    for (const QString& name : added) {
        ASSERT_TRUE(indexNames().contains(name)) << name.toStdString();
        db().exec(QStringLiteral("DROP INDEX ") + name);
    }
    // With the stored version set back, the installer treats steps 32 and later as still to be
    // done.
    db().exec(QStringLiteral("UPDATE schema_version SET version = 31"));
    ASSERT_FALSE(SchemaInstaller::isCurrent(db()));

    SchemaInstaller::install(db());
    for (const QString& name : added)
        EXPECT_TRUE(indexNames().contains(name)) << name.toStdString();
    // Not an exact match, because install() also runs whatever steps follow 34.
    EXPECT_GE(SchemaInstaller::storedVersion(db()), 34);
    EXPECT_TRUE(SchemaInstaller::isCurrent(db()));
    // The guest who came on day 10 must still be found in room 12 on day 11 after the rebuild.
    EXPECT_FALSE(IsRoomFreeAtTime(db(), march(12), at(11, 9), 12, 0));
}

FO_DB_TEST_SUITE(AvailabilityTest);
