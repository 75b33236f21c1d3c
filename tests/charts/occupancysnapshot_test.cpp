#include "reportsfixture.h"

#include "charts/occupancysnapshot.h"

#include <QSet>

namespace {

using State = OccupancyState;

TEST(Placing, PlannedDaysFromCheckInBothEnds)
{
    const QDate d10(2025, 3, 10), d12(2025, 3, 12);
    struct Case
    {
        QDate in, out, day;
        bool placed;
        QDate realIn{};
    } cases[] = {
        {d10, d12, d10, true},
        {d10, d12, d12, true},
        {d10, d12, d12.addDays(1), false},
        {d10, d12, d10.addDays(-1), false},
        // Taken without sign: a stay planned backwards stands on the days after its check-in.
        {d12, d10, d12.addDays(2), true},
        {d12, d10, d10, false},
        {d10, QDate(), d10, true},
        {d10, QDate(), d10.addDays(1), false},
        {QDate(), d12, d10, false},
        // In the room from a real check-in before the planned day (a move from "Reserve From" tomorrow),
        // to the planned days' end; a later one changes nothing.
        {d10, d12, d10.addDays(-1), true, d10.addDays(-1)},
        {d10, d12, d10.addDays(-2), false, d10.addDays(-1)},
        {d10, d12, d12.addDays(1), false, d10.addDays(-1)},
        {d10, d12, d10, true, d12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placedOn(c.in, c.out, c.day, c.realIn), c.placed)
            << c.in.toString().toStdString() << " " << c.out.toString().toStdString();
}

TEST(StateTable, KindsAndStampsToTheMinute)
{
    const QDateTime moment = at(10, 10, 30);
    const QDate due = QDate(2025, 3, 10);
    struct Case
    {
        StayKind kind;
        QDateTime in, out;
        QDate plannedOut;
        std::optional<State> state;
    } cases[] = {
        {StayKind::Reservation, {}, {}, due, State::Reserve},
        {StayKind::Banquet, {}, {}, due, State::Reserve},
        {StayKind::WalkIn, {}, {}, due, State::WalkIn},
        {StayKind::NotInUse, {}, {}, due, State::NotInUse},
        {StayKind::Waiting, {}, {}, due, std::nullopt},
        {StayKind::Hall, at(9, 14), {}, due, State::CheckIn},
        {StayKind::Reservation, at(9, 14), {}, due.addDays(-1), std::nullopt},
        {StayKind::WalkIn, at(8, 14), at(10, 11), due, State::CheckOut},
        // Seconds play no part: out at 10:30:59 is still 10:30.
        {StayKind::WalkIn, at(8, 14), at(10, 10, 30).addSecs(59), due, State::CheckOut},
        {StayKind::WalkIn, at(8, 14), at(10, 10, 29), due, std::nullopt},
        {StayKind::WalkIn, at(10, 10, 31), at(10, 12), due, std::nullopt},
        {StayKind::Reservation, {}, at(10, 9), due, std::nullopt},
        {StayKind::Waiting, at(9, 14), {}, due, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stayStateAt(stayTag(c.kind), c.in, c.out, c.plannedOut, moment), c.state) << int(c.kind);
    EXPECT_EQ(stayStateAt(QStringLiteral("x"), {}, {}, due, moment), std::nullopt);
    EXPECT_EQ(stayStateAt(QString(), {}, {}, due, moment), std::nullopt);
}

// Rooms 101-110 and the banquet lawn 201, with one stay story per room on 10 March.
class SnapshotTest : public ReportsTest
{
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoomType();
        for (qint64 id = 1; id <= 10; ++id)
            addRoom(id, 0, id != 10);
        addRoom(101, int(VenueKindBanquet));
        const QDate d = QDate(2025, 3, 10);
        departed = addStay({StayKind::WalkIn, 1, d.addDays(-2), d, at(8, 14), at(10, 11), "Dora"});
        addStay({StayKind::Reservation, 2, d.addDays(-5), d.addDays(-1), at(5, 14), {}, "Overdue"});
        arriving = addStay({StayKind::Reservation, 3, d, d.addDays(2), at(10, 14), {}, "Ari"});
        addStay({StayKind::WalkIn, 4, d, d.addDays(1), {}, {}, "Walker"});
        addStay({StayKind::NotInUse, 5, d.addDays(-1), d.addDays(1), {}, {}, "Block"});
        waiting = addStay({StayKind::Waiting, 6, d, d, {}, {}, "Wait"});
        leaving = addStay({StayKind::Reservation, 7, d.addDays(-3), d, at(7, 15), at(10, 11), "Leo"});
        booked = addStay({StayKind::Reservation, 7, d, d.addDays(2), {}, {}, "Bea"});
        const qint64 first = addStay(
            {StayKind::Reservation, 9, d.addDays(-4), d.addDays(-2), at(6, 15, 20), at(8, 10), "Shifty"});
        shifted =
            addStay({StayKind::Reservation, 8, d.addDays(-2), d.addDays(2), at(8, 10), {}, "Shifty", first});
        banquet = addStay({StayKind::Banquet, 101, d, d, {}, {}, "Feast"});
        addVoucher(booked, 161, "1000");
        addVoucher(booked, 161, "500.25");
        addVoucher(booked, 160, "200");
        addVoucher(booked, 161, "300", true);
    }

    static constexpr int VenueKindBanquet = 2;
    qint64 departed = 0, arriving = 0, waiting = 0, leaving = 0, booked = 0, shifted = 0, banquet = 0;

    static QStringList numbers(const OccupancySnapshot& s, const std::vector<int>& indexes)
    {
        QStringList list;
        for (int i : indexes)
            list << s.records[size_t(i)].roomNumber;
        return list;
    }
    static QStringList occupiedRooms(const OccupancySnapshot& s)
    {
        QStringList list;
        for (const OccupiedStay& o : s.occupied)
            list << o.roomNumber;
        return list;
    }
    static QList<State> states(const OccupancySnapshot& s)
    {
        return QList<State>(s.states.begin(), s.states.end());
    }
};

TEST_P(SnapshotTest, ChartAtHalfPastTen)
{
    const OccupancySnapshot s = OccupancySnapshot::build(db(), at(10, 10, 30), {});
    ASSERT_EQ(s.rooms(), 10); // venues stay out of the chart
    EXPECT_EQ(states(s),
              (QList<State>{State::CheckOut, State::Free, State::CheckIn, State::WalkIn, State::NotInUse,
                            State::Free, State::Reserve, State::CheckIn, State::Free, State::Free}));
    EXPECT_EQ(occupiedRooms(s), (QStringList{"101", "103", "107", "108"}));
    EXPECT_EQ(numbers(s, s.reserved), (QStringList{"104", "105", "107"}));
    EXPECT_EQ(numbers(s, s.vacant), (QStringList{"102", "106", "109", "110"}));
    EXPECT_EQ(s.count(State::CheckOut), 2);
    EXPECT_EQ(s.count(State::CheckIn), 2);
    EXPECT_EQ(s.count(State::Reserve), 1);
    // Room 107 counts twice, so Free is one below the four vacant rooms.
    EXPECT_EQ(s.freeCount(), 3);

    // The record holds the last placed stay, with or without a state.
    EXPECT_EQ(s.records[0].stayId, departed);
    EXPECT_EQ(s.records[1].stayId, 0);
    EXPECT_EQ(s.records[5].stayId, waiting);
    EXPECT_EQ(s.records[5].guestName, "Wait Guest");
    EXPECT_EQ(s.records[6].stayId, booked);
    EXPECT_EQ(s.records[6].advanceAmount, Money::fromString("1300.25"));
    EXPECT_EQ(s.records[0].rentSingle, Money::fromString("1500.46"));
    EXPECT_EQ(s.records[9].rentSingle, Money());
    EXPECT_EQ(s.records[0].roomTypeName, "Deluxe");

    // A shifted stay shows its first segment's check-in; the departed row keeps its own stay.
    EXPECT_EQ(s.occupied[3].stayId, shifted);
    EXPECT_EQ(s.occupied[3].chartCells().mid(7, 2), (QStringList{"06-Mar-2025", "15:20"}));
    EXPECT_EQ(s.occupied[2].stayId, leaving);
    EXPECT_EQ(s.occupied[0].chartCells(),
              (QStringList{"101", "G-Dora", "Dora Guest", " Pune", "1200.00", "", "", "08-Mar-2025", "14:00",
                           "M 2 : F 1 : C 0", "Indian", "2", "1", "0", "", QString::number(departed)}));
    EXPECT_EQ(OccupancySnapshot::reservedCells(s.records[9]), (QStringList{"110", "0.0", "0.0"}));
    EXPECT_EQ(OccupancySnapshot::vacantCells(s.records[9]), (QStringList{"110", "0", "0"}));
    EXPECT_EQ(OccupancySnapshot::vacantCells(s.records[1]), (QStringList{"102", "1500.46", "2000"}));
    // The current cell: the room of the last placed stay, on its date.
    EXPECT_EQ(s.currentRecord, 7);
    EXPECT_EQ(s.currentColumn, 1);
}

TEST_P(SnapshotTest, ChartAfterTheDepartures)
{
    const OccupancySnapshot s = OccupancySnapshot::build(db(), at(10, 11, 30), {});
    EXPECT_EQ(s.states[0], State::Free);
    EXPECT_EQ(s.records[0].guestName, "Dora Guest");
    EXPECT_EQ(s.count(State::CheckOut), 0);
    EXPECT_EQ(occupiedRooms(s), (QStringList{"103", "108"}));
    EXPECT_EQ(numbers(s, s.vacant), (QStringList{"101", "102", "106", "109", "110"}));
}

TEST_P(SnapshotTest, DailyViewTakesVenuesAndLeavesWaitingOut)
{
    const OccupancySnapshot s =
        OccupancySnapshot::build(db(), at(10, 10, 30), {.withVenues = true, .leaveOutWaiting = true});
    ASSERT_EQ(s.rooms(), 11);
    EXPECT_EQ(s.records[10].roomNumber, "201");
    EXPECT_EQ(s.records[10].roomVenueKind, VenueKindBanquet);
    EXPECT_EQ(s.records[10].stayId, banquet);
    EXPECT_EQ(s.states[10], State::Reserve);
    EXPECT_EQ(s.records[5].stayId, 0);
    EXPECT_EQ(s.occupied[0].dailyCells().size(), 15);
    EXPECT_EQ(s.occupied[0].dailyCells().last(), QString::number(departed));
    EXPECT_EQ(s.freeCount(), 11 - 8);
}

TEST_P(SnapshotTest, InHouseListsEveryGuestInAGuestRoom)
{
    addStay({StayKind::Banquet, 101, QDate(2025, 3, 1), QDate(2025, 3, 1), at(1, 10), {}, "Venue"});
    QStringList rooms;
    for (const OccupiedStay& o : inHouseStays(db()))
        rooms << o.roomNumber + QLatin1Char('/') + o.guestName;
    // The overdue guest is listed; venues, arrivals not yet in and departures are not.
    EXPECT_EQ(rooms, (QStringList{"102/Overdue Guest", "103/Ari Guest", "108/Shifty Guest"}));
    EXPECT_EQ(guestRoomNumbers(db()).size(), 10);
}

FO_DB_TEST_SUITE(SnapshotTest);

// The statements of a build do not grow with the rooms or the stays.
class SnapshotCountTest : public ReportsTest
{
protected:
    qint64 statements(int rooms, int stays)
    {
        for (int id = 1; id <= rooms; ++id)
            addRoom(m_room + id);
        for (int i = 0; i < stays; ++i) {
            const QDate d(2025, 3, 10);
            const qint64 first = addStay({StayKind::Reservation, m_room + 1 + i % rooms, d.addDays(-3),
                                          d.addDays(-1), at(7, 12), at(9, 9), "A"});
            addStay({StayKind::Reservation,
                     m_room + 1 + i % rooms,
                     d.addDays(-1),
                     d.addDays(1),
                     at(9, 9),
                     {},
                     "B",
                     first});
            addVoucher(first, 161, "100");
        }
        m_room += rooms;
        const qint64 before = db().statementCount();
        const OccupancySnapshot s = OccupancySnapshot::build(db(), at(10, 10), {.withVenues = true});
        EXPECT_EQ(int(s.occupied.size()), stays + m_placed);
        m_placed += stays;
        return db().statementCount() - before;
    }

    qint64 m_room = 0;
    int m_placed = 0;
};

TEST_P(SnapshotCountTest, ConstantForRoomsAndStays)
{
    const qint64 small = statements(10, 5);
    EXPECT_EQ(statements(290, 495), small);
    EXPECT_LE(small, 5);
}

FO_DB_TEST_SUITE(SnapshotCountTest);

} // namespace
