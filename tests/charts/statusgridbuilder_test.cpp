/*
 * Checks the status grid from its rules up to its cost: whether a stay marks a slot, which state
 * paints it, what the day, slot, four-slot and tariff grids show, and how many database statements
 * a build takes. The grid tests insert rooms, stays, vouchers or tariffs first, then build a grid
 * from the same database and read its cells back. A helper turns a room's colours into letters, so
 * an expected row reads as it would on screen. Two tests freeze the clock first, because a guest
 * still in house is painted up to tonight.
 */
#include "reportsfixture.h"

#include "charts/statusgridbuilder.h"
#include "common/clock.h"

namespace {

using Kind = StatusGridConfig::Kind;
using State = OccupancyState;

QDate day(int d)
{
    return QDate(2025, 3, d);
}

// A stay marks a slot when it starts no later than the slot's end and ends after the slot's start.
// With the slot from 06:00 to 12:00 on the 5th, a start at 12:00 marks it and 12:01 does not; an
// end at 06:00 does not mark it and 06:01 does. A stay with a null end marks nothing.
TEST(StayOverlapsSlot, AsymmetricEnds)
{
    const QDateTime slotStart = at(5, 6), slotEnd = at(5, 12);
    struct Case
    {
        QDateTime start, end;
        bool marks;
    } cases[] = {
        {at(5, 12), at(6, 12), true},   // begins exactly at the slot's end
        {at(4, 12), at(5, 6), false},   // ends exactly at the slot's start
        {at(4, 12), at(5, 6, 1), true}, // a minute past the start is enough
        {at(5, 12, 1), at(6, 12), false}, {at(5, 7), at(5, 8), true}, {at(5, 7), QDateTime(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StayOverlapsSlot(c.start, c.end, slotStart, slotEnd), c.marks)
            << c.start.toString().toStdString() << " - " << c.end.toString().toStdString();
}

// Once there is a check-in the times decide: in alone gives CheckIn, in and out give CheckOut,
// whatever was booked. Before that the kind decides, and a check-out on its own gives no paint.
TEST(StayPaint, KindThenTimes)
{
    struct Case
    {
        StayKind kind;
        bool in, out;
        std::optional<State> paint;
    } cases[] = {
        {StayKind::Reservation, false, false, State::Reserve},
        {StayKind::Banquet, false, false, State::Reserve},
        {StayKind::WalkIn, false, false, State::WalkIn},
        {StayKind::NotInUse, false, false, State::NotInUse},
        {StayKind::WalkIn, true, false, State::CheckIn},
        {StayKind::Hall, true, true, State::CheckOut},
        {StayKind::Reservation, false, true, std::nullopt},
        {StayKind::Waiting, false, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stayPaint(stayTag(c.kind), c.in, c.out), c.paint) << int(c.kind) << c.in << c.out;
    // An unknown tag gives no paint even with a check-in, so the times cannot override a kind that
    // is not recognised.
    EXPECT_EQ(stayPaint(QStringLiteral("x"), true, false), std::nullopt);
}

class StatusGridTest : public ReportsTest
{
protected:
    StatusGrid build(Kind kind, int from, int to, bool period = false, int hours = 6)
    {
        return StatusGridBuilder::build(db(), day(from), day(to),
                                        {.kind = kind, .slotHours = hours, .displayPeriod = period});
    }

    // The grid row of a room id.
    static int rowOf(const StatusGrid& g, qint64 room)
    {
        // Heading rows hold no room, and a grid has one or two of them depending on its kind, so
        // the search starts below them.
        for (int row = g.headingRows(); row < g.rowCount(); ++row)
            if (g.room(row).id == room)
                return row;
        return -1;
    }

    // Each slot column of a room as a letter: F free, R reserved, W walk-in, O occupied, C
    // checked out, S shifted, N not in use, . anything else.
    static QString states(const StatusGrid& g, qint64 room)
    {
        // A state is recognised by its colour alone. If two of these states shared a colour, the
        // later entry would give the letter, because the inner loop runs on after a match.
        const std::pair<State, QChar> letters[] = {
            {State::Free, u'F'},     {State::Reserve, u'R'}, {State::WalkIn, u'W'},  {State::CheckIn, u'O'},
            {State::CheckOut, u'C'}, {State::Shifted, u'S'}, {State::NotInUse, u'N'}};
        QString out;
        const int row = rowOf(g, room);
        for (int c = 1; c <= g.slotColumns(); ++c) {
            QChar letter = u'.';
            for (const auto& [state, l] : letters)
                if (g.colour(row, c) == occupancyColour(state))
                    letter = l;
            out += letter;
        }
        return out;
    }

    static QStringList row(const StatusGrid& g, int r)
    {
        QStringList texts;
        for (int c = 0; c < g.columnCount(); ++c)
            texts << g.text(r, c);
        return texts;
    }
};

// Each day's cell shows the guest who held the room that night: a booking its planned nights, a guest
// from the real check-in's day to the night before the real check-out, whatever the hours.
TEST_P(StatusGridTest, DayGridPaintsTheNightsEachGuestHeld)
{
    // Makes the 9th tonight, which is also the last column built below. Rooms 5 and 6 have guests
    // without a real check-out, so their letters depend on this.
    Clock::freeze(at(9, 18));
    addRoomType();
    for (qint64 room = 1; room <= 9; ++room)
        addRoom(room);
    addStay({.room = 1, .plannedIn = day(5), .plannedOut = day(8), .firstName = "Planned"});
    addStay({.kind = StayKind::WalkIn,
             .room = 2,
             .plannedIn = day(6),
             .plannedOut = day(9),
             .realIn = at(6, 10),
             .realOut = QDateTime(day(9), QTime(11, 59, 59)),
             .firstName = "Early"});
    addStay({.kind = StayKind::WalkIn,
             .room = 3,
             .plannedIn = day(5),
             .plannedOut = day(9),
             .realIn = at(6, 14),
             .realOut = at(9, 15),
             .firstName = "Late"});
    // Moved at 09:00 on the 6th: the night of the 5th was slept in 104.
    const qint64 first = addStay({.kind = StayKind::WalkIn,
                                  .room = 4,
                                  .plannedIn = day(5),
                                  .plannedOut = day(6),
                                  .realIn = at(5, 14),
                                  .realOut = at(6, 9),
                                  .firstName = "Moved"});
    // The previous id ties this stay to the one in room 4, whose night then shows as shifted and
    // not as checked out. The planned check-out on the 8th does not end the painting while the
    // guest is still in.
    addStay({.kind = StayKind::WalkIn,
             .room = 5,
             .plannedIn = day(6),
             .plannedOut = day(8),
             .realIn = at(6, 9),
             .firstName = "Moved",
             .previous = first});
    // A booking under a guest who stayed on past the planned check-out: the guest paints last.
    addStay({.kind = StayKind::WalkIn,
             .room = 6,
             .plannedIn = day(5),
             .plannedOut = day(7),
             .realIn = at(5, 13),
             .firstName = "Inside"});
    addStay({.room = 6, .plannedIn = day(5), .plannedOut = day(8), .firstName = "Waiting"});
    // A check-out without a check-in keeps the colour but writes its name.
    addStay({.room = 7, .plannedIn = day(5), .plannedOut = day(5), .realOut = at(5, 15), .firstName = "Odd"});
    // Planned from before the period to after it, not yet in.
    addStay({.room = 8, .plannedIn = day(1), .plannedOut = day(20), .firstName = "Long"});
    addStay(
        {.kind = StayKind::Waiting, .room = 7, .plannedIn = day(6), .plannedOut = day(9), .firstName = "W"});
    // Marked deleted straight after the insert, so its night of the 8th must not show. Room 7 thus
    // has three stays, and none of them may colour a cell.
    const qint64 deleted =
        addStay({.room = 7, .plannedIn = day(8), .plannedOut = day(9), .firstName = "Gone"});
    db().exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
        {deleted});

    // In house without a planned check-out: to tonight.
    addStay({.kind = StayKind::WalkIn,
             .room = 9,
             .plannedIn = day(6),
             .realIn = at(6, 14),
             .firstName = "NoOut"});

    const StatusGrid g = build(Kind::Day, 4, 9, true);
    ASSERT_EQ(g.columnCount(), 8);
    EXPECT_EQ(row(g, 0), QStringList({"", "04/Mar/2025", "05/Mar/2025", "06/Mar/2025", "07/Mar/2025",
                                      "08/Mar/2025", "09/Mar/2025", ""}));
    // Column 1 is the 4th. A booking from the 5th to the 8th takes three nights, the 5th, 6th and
    // 7th, and the 8th, its departure day, stays free.
    EXPECT_EQ(states(g, 1), "FRRRFF");
    EXPECT_EQ(states(g, 2), "FFCCCF"); // in at 10:00 on the 6th, out before noon on the 9th
    EXPECT_EQ(states(g, 3), "FFCCCF"); // out at 15:00 on the 9th: none of the 9th's night
    EXPECT_EQ(states(g, 4), "FSFFFF");
    EXPECT_EQ(states(g, 5), "FFOOOO"); // from the move's day, past the planned check-out to tonight
    EXPECT_EQ(states(g, 6), "FOOOOO");
    EXPECT_EQ(states(g, 7), "FFFFFF");
    EXPECT_EQ(states(g, 8), "RRRRRR");
    const int r2 = rowOf(g, 2);
    EXPECT_TRUE(g.text(r2, 2).isEmpty());
    EXPECT_EQ(g.text(r2, 3), "Early Guest (06/Mar/2025 10:00:00 AM - 09/Mar/2025 11:59:59 AM)");
    // The text keeps the planned check-out, a bare date written as midnight, while the colour and
    // the name run on past it: column 4 is the 7th and column 5 the 8th.
    EXPECT_EQ(g.text(rowOf(g, 6), 4), "Inside Guest (05/Mar/2025 01:00:00 PM - 07/Mar/2025 12:00:00 AM)");
    EXPECT_EQ(g.text(rowOf(g, 6), 5).left(12), "Inside Guest");
    EXPECT_EQ(g.text(rowOf(g, 7), 2).left(9), "Odd Guest");
    EXPECT_EQ(g.text(rowOf(g, 9), 3), "NoOut Guest (06/Mar/2025 02:00:00 PM - in house)");
    // Found in house however long past its planned check-out the period begins.
    EXPECT_EQ(states(build(Kind::Day, 9, 9), 6), "O");
}

TEST_P(StatusGridTest, RecordsOfCellsAndTheIdColumn)
{
    Clock::freeze(at(6, 18));
    addRoomType();
    addRoom(1);
    // The second argument comes back as the record's roomVenueKind, and false leaves the room
    // without a tariff, so its rent reads 0.00.
    addRoom(2, 2, false);
    const qint64 stay = addStay({.kind = StayKind::WalkIn,
                                 .room = 1,
                                 .plannedIn = day(5),
                                 .plannedOut = day(7),
                                 .realIn = at(5, 14),
                                 .firstName = "Ann"});
    // The advance is 700 - 200 = 500.00: the 161 voucher adds, the 160 voucher subtracts, and the
    // 999 passed with true is left out.
    addVoucher(stay, 161, "700");
    addVoucher(stay, 160, "200");
    addVoucher(stay, 161, "999", true);

    const StatusGrid g = build(Kind::Day, 5, 7);
    const int r1 = rowOf(g, 1), r2 = rowOf(g, 2);
    ASSERT_EQ(r1, 1);
    const ChartRoomRecord in = g.record(r1, 2);
    // Records run room by room, and a room has four here: three days and the id column. Room 1's
    // second day is 0 * 4 + 1 = 1, and room 2's id column is 1 * 4 + 3 = 7. The serial number is
    // counted from one, so index 1 has number 2.
    EXPECT_EQ(g.recordIndex(r1, 2), 1);
    EXPECT_EQ(in.serialNo, 2);
    EXPECT_EQ(in.stayId, stay);
    EXPECT_EQ(in.cellDate, "06/Mar/2025");
    EXPECT_EQ(in.advanceAmount.toString00(), "500.00");
    EXPECT_EQ(in.rentSingle.toString00(), "1500.46");
    EXPECT_EQ(in.roomNumber, "101");
    EXPECT_EQ(in.roomTypeName, "Deluxe");

    // Column 3 is the 7th, Ann's departure day. A free cell has no stay but still carries the
    // room's rents.
    const ChartRoomRecord free = g.record(r1, 3);
    EXPECT_EQ(free.stayId, 0);
    EXPECT_EQ(free.rentDouble.toString00(), "2000.00");
    const ChartRoomRecord hidden = g.record(r2, g.idColumn());
    EXPECT_EQ(g.recordIndex(r2, g.idColumn()), 7);
    EXPECT_TRUE(hidden.cellDate.isEmpty());
    EXPECT_EQ(hidden.roomVenueKind, 2);
    EXPECT_EQ(g.text(r2, g.idColumn()), "2");
    EXPECT_EQ(g.record(r2, 1).rentSingle.toString00(), "0.00"); // no tariff
    // The heading row and the name column have no record; -1 keeps them apart from record 0.
    EXPECT_EQ(g.recordIndex(0, 1), -1);
    EXPECT_EQ(g.recordIndex(r1, 0), -1);
}

TEST_P(StatusGridTest, SlotGridsMarkSlotsByTimes)
{
    addRoom(1);
    addRoom(2);
    addRoom(3, 2);
    addRoom(4);
    // In a slot grid a planned check-out runs to 11:59:59 on the following day, so this stay,
    // planned out on the 6th, fills slots up to noon on the 7th. The check-in keeps its hour:
    // 14:30 first marks the slot from 12:00 to 18:00.
    addStay({.kind = StayKind::WalkIn,
             .room = 1,
             .plannedIn = day(5),
             .plannedOut = day(6),
             .realIn = QDateTime(day(5), QTime(14, 30)),
             .firstName = "Late"});
    addStay({.room = 2, .plannedIn = day(5), .plannedOut = day(7), .firstName = "Planned"});
    // The start at 18:00 is exactly the end of the 12:00 to 18:00 slot, which the overlap rule
    // counts as a mark. The 5th therefore shows two reserved slots, not one.
    addStay({.kind = StayKind::Banquet,
             .room = 3,
             .firstName = "Party",
             .plannedInAt = at(5, 18),
             .plannedOutAt = at(5, 23)});
    addStay({.room = 4, .plannedIn = day(5), .plannedOut = day(5), .realOut = at(5, 15), .firstName = "Odd"});

    const StatusGrid six = build(Kind::Slot, 4, 8, true);
    ASSERT_EQ(six.slotColumns(), 20);
    EXPECT_EQ(six.headingRows(), 2);
    EXPECT_EQ(row(six, 1).mid(0, 6), QStringList({"Time", "6", "12", "18", "24", "6"}));
    //                             4th   5th   6th   7th   8th
    EXPECT_EQ(states(six, 1), "FFFF"
                              "FFOO"
                              "OOOO"
                              "OOFF"
                              "FFFF");
    // The stay runs from midnight on the 5th to 11:59:59 on the 8th, which makes 3 * 4 + 2 = 14
    // slots. The last slot of the 4th ends at that same midnight and must still stay free.
    EXPECT_EQ(states(six, 2), "FFFF"
                              "RRRR"
                              "RRRR"
                              "RRRR"
                              "RRFF");
    EXPECT_EQ(states(six, 3), "FFFF"
                              "FFRR"
                              "FFFF"
                              "FFFF"
                              "FFFF");
    EXPECT_EQ(states(six, 4), "FFFF"
                              "FFFF"
                              "FFFF"
                              "FFFF"
                              "FFFF");
    EXPECT_TRUE(six.text(rowOf(six, 4), 7).isEmpty());
    EXPECT_EQ(six.text(rowOf(six, 2), 5),
              "Planned Guest (05/Mar/2025 12:00:00 AM - 08/Mar/2025 11:59:59 AM)");

    const StatusGrid day24 = build(Kind::Slot, 5, 5, false, 24);
    EXPECT_EQ(row(day24, 1), QStringList({"Time", "24", ""}));
    EXPECT_EQ(states(day24, 3), "R");

    // Four six-hour slots whatever the list says, planned stays from noon to noon.
    const StatusGrid four = build(Kind::FourSlot, 4, 8, true, 1);
    ASSERT_EQ(four.slotColumns(), 20);
    EXPECT_EQ(row(four, 1).mid(1, 4), QStringList({"6.00", "12.00", "18.00", "24.00"}));
    // A start at noon also marks the slot that ends at noon, so the 5th has three reserved slots
    // and not two.
    EXPECT_EQ(states(four, 2), "FFFF"
                               "FRRR"
                               "RRRR"
                               "RRRR"
                               "RRFF");
    // The banquet's own hours do not count in this kind: it runs from noon on the 5th to before
    // noon on the 6th, five slots where the six-hour grid had two.
    EXPECT_EQ(states(four, 3), "FFFF"
                               "FRRR"
                               "RRFF"
                               "FFFF"
                               "FFFF");
    EXPECT_EQ(states(four, 1), states(six, 1));
    EXPECT_EQ(four.text(rowOf(four, 2), 6),
              "Planned Guest (05/Mar/2025 12:00:00 PM - 08/Mar/2025 11:59:59 AM)");
}

TEST_P(StatusGridTest, BackwardsColumnsRunFromFrom)
{
    addRoom(1);
    addStay({.kind = StayKind::WalkIn,
             .room = 1,
             .plannedIn = day(5),
             .plannedOut = day(7),
             .realIn = at(6, 14),
             .firstName = "Ann"});
    // With the later date as from, column 1 is the 7th and the days count down. Ann has not
    // checked out, so the 7th is occupied although she was planned to leave then.
    const StatusGrid days = build(Kind::Day, 7, 5);
    EXPECT_EQ(row(days, 0), QStringList({"", "07/Mar/2025", "06/Mar/2025", "05/Mar/2025", ""}));
    EXPECT_EQ(states(days, 1), "OOF");

    // The slots within a day are reversed as well: column 1 ends at 24:00 on the 6th, and column 5
    // is the first of the 5th. The 14:00 check-in falls in column 2, labelled 18.
    const StatusGrid slots = build(Kind::Slot, 6, 5);
    EXPECT_EQ(row(slots, 1).mid(1, 4), QStringList({"24", "18", "12", "6"}));
    EXPECT_EQ(slots.text(0, 5), "05/Mar/2025");
    EXPECT_EQ(states(slots, 1), "OOFF"
                                "FFFF");
}

TEST_P(StatusGridTest, TariffCellsByOptionAndLaterRow)
{
    addRoom(1, 0, false);
    addRoom(2, 0, false);
    const auto tariff = [&](qint64 id, int from, int to, const char* wd, const char* we) {
        db().exec(
            QStringLiteral("INSERT INTO ROOM_TARRIF (Room_tarrif_id, room_number_ID, frm_date, to_date, "
                           "Room_tarrif_amt_1_adult_wd, Room_tarrif_amt_2_adult_wd, "
                           "Room_tarrif_amt_1_adult_we, Room_tarrif_amt_2_adult_we) VALUES (?, 1, ?, ?, ?, "
                           "?, ?, ?)"),
            {id, day(from), day(to), Money::fromString(QString::fromLatin1(wd)), 2000,
             Money::fromString(QString::fromLatin1(we)), 2500});
    };
    // The two ranges share the 9th and 10th, where the later row has to win. In the grid from the
    // 8th, column 2 is the 9th and already shows 1200.50, and column 5, the 12th, still has a
    // price because the end date is included.
    tariff(1, 1, 10, "1000", "1100");
    tariff(2, 9, 12, "1200.5", "1300");

    const StatusGrid rack = build(Kind::Tariff, 8, 13);
    const int r1 = rowOf(rack, 1);
    EXPECT_EQ(rack.text(r1, 1), "1000.00\n2000.00");
    EXPECT_EQ(rack.text(r1, 2), "1200.50\n2000.00");
    EXPECT_EQ(rack.text(r1, 5), "1200.50\n2000.00");
    EXPECT_TRUE(rack.text(r1, 6).isEmpty()); // the 13th
    EXPECT_EQ(rack.colour(r1, 5), kTariffColour);
    EXPECT_FALSE(rack.colour(r1, 6).isValid());
    // Indexed by room and not by grid row: room 1 has two-line cells, room 2 has no tariff.
    EXPECT_TRUE(rack.tallRows[0]);
    EXPECT_FALSE(rack.tallRows[1]);

    const StatusGrid luxury =
        StatusGridBuilder::build(db(), day(8), day(13), {.kind = Kind::Tariff, .luxuryTax = true});
    EXPECT_EQ(luxury.text(r1, 1), "1100.00\n2500.00");
    EXPECT_EQ(luxury.text(r1, 2), "1300.00\n2500.00");
}

TEST_P(StatusGridTest, MergeSpansOverEqualTexts)
{
    addRoom(1);
    addRoom(2);
    addStay({.room = 1, .plannedIn = day(5), .plannedOut = day(7), .firstName = "Ann"});
    const StatusGrid days = build(Kind::Day, 4, 7);
    // Without the option just the date heading is merged, and in a day grid no two neighbouring
    // columns have the same date.
    EXPECT_TRUE(days.mergeSpans(false).empty());
    const std::vector<StatusGridSpan> spans = days.mergeSpans(true);
    // The one span is Ann's 5th and 6th. The blank cells of room 2 are equal too, but empty texts
    // do not merge.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].row, 1);
    EXPECT_EQ(spans[0].column, 2);
    EXPECT_EQ(spans[0].count, 2);

    // Two 12-hour slots a day put each date over two columns, so the 5th starts at column 3. Ann's
    // run of equal cells adds the third span when texts are merged.
    const StatusGrid slots = build(Kind::Slot, 4, 5, false, 12);
    const std::vector<StatusGridSpan> dates = slots.mergeSpans(false);
    ASSERT_EQ(dates.size(), 2u); // the date row, a day each
    EXPECT_EQ(dates[1].column, 3);
    EXPECT_EQ(slots.mergeSpans(true).size(), 3u);
}

FO_DB_TEST_SUITE(StatusGridTest);

// The same statements for a small house over three days and a large one over a month.
class StatusGridCountTest : public ReportsTest
{
protected:
    void addRooms(int rooms)
    {
        for (int i = 0; i < rooms; ++i) {
            // The counter is kept in the fixture, so a second call adds rooms after the earlier
            // ones. Each room gets a stay and a voucher, so a query made per room would show in
            // the count.
            const qint64 room = ++m_room;
            addRoom(room, room % 50 == 0 ? 2 : 0);
            const qint64 stay = addStay({.kind = StayKind::WalkIn,
                                         .room = room,
                                         .plannedIn = day(2),
                                         .plannedOut = day(4),
                                         .realIn = at(2, 13),
                                         .firstName = "G"});
            addVoucher(stay, 161, "100");
        }
    }

    qint64 statements(int days, Kind kind)
    {
        // Reading the counter here keeps the inserts out of the difference, which then covers the
        // build alone.
        const qint64 before = db().statementCount();
        const StatusGrid g = StatusGridBuilder::build(db(), day(1), day(days), {.kind = kind});
        EXPECT_EQ(int(g.rooms.size()), int(m_room));
        return db().statementCount() - before;
    }

    qint64 m_room = 0;
};

TEST_P(StatusGridCountTest, ConstantForEveryMember)
{
    const Kind kinds[] = {Kind::Day, Kind::Slot, Kind::FourSlot, Kind::Tariff};
    addRooms(10);
    std::vector<qint64> small;
    for (Kind kind : kinds)
        small.push_back(statements(3, kind));
    addRooms(290);
    // The house now has 300 rooms and the period 31 days, against 10 rooms and 3 days before. The
    // small counts had to be taken before these rooms were added.
    for (size_t i = 0; i < small.size(); ++i) {
        EXPECT_EQ(statements(31, kinds[i]), small[i]) << int(kinds[i]);
        EXPECT_LE(small[i], 4);
    }
}

FO_DB_TEST_SUITE(StatusGridCountTest);

} // namespace
