#include "reportsfixture.h"

#include "charts/occupancysnapshot.h"

#include <QSet>

namespace {

using State = OccupancyState;

// A stay stands on a day where its guest holds that night: a booking by its planned nights, a guest
// in or gone from the real check-in's day to the night before the real check-out, in house past the
// planned check-out tonight as well; and on a day the guest was in the room at the moment shown.
TEST(Placing, TheNightsTheGuestHoldsAndTheMomentShown)
{
    const auto d = [](int day, int hour = 0, int minute = 0) {
        return QDateTime(QDate(2025, 3, day), QTime(hour, minute));
    };
    const QDateTime now = d(15, 16);
    struct Case
    {
        const char* what;
        QDateTime plannedIn, plannedOut, realIn, realOut;
        QDateTime moment; // invalid: at some minute of the day
        QString days;     // the days from the 12th to the 17th it stands on, as "1" or "0"
        bool movedOn = false;
    } cases[] = {
        {"booking", d(13), d(15, 11, 59), {}, {}, {}, "011000"},
        {"booking for one day", d(13), d(13), {}, {}, {}, "010000"},
        {"walk-in at 08:12 on the 14th, planned from the 13th",
         d(13),
         d(16, 11, 59),
         d(14, 8, 12),
         {},
         d(13, 16),
         "001100"},
        {"checked in at 08:31 on the 15th, booked from the 14th",
         d(14),
         d(17, 11, 59),
         d(15, 8, 31),
         {},
         d(14, 16),
         "000110"},
        {"left at 10:00 on the 14th", d(12), d(14, 11, 59), d(12, 14), d(14, 10), d(14, 16), "110000"},
        {"left at 15:00 on the 14th, past its planned check-out", d(12), d(14, 11, 59), d(12, 14), d(14, 15),
         d(14, 16), "110000"},
        {"old segment of a move at 09:00 on the 14th",
         d(12),
         d(16, 11, 59),
         d(12, 14),
         d(14, 9),
         {},
         "111000"},
        {"new segment of that move", d(14), d(16, 11, 59), d(14, 9), {}, {}, "001100"},
        {"old segment of a move at 20:00 on the 14th", d(12), d(16, 11, 59), d(12, 14), d(14, 20), d(14, 16),
         "111000", true},
        // At the minute of the move the guest is in the new room; at the minute of a check-out, still here.
        {"old segment of a move at 16:00 on the 14th", d(12), d(16, 11, 59), d(12, 14), d(14, 16), d(14, 16),
         "110000", true},
        {"left at 16:00 on the 14th", d(12), d(16, 11, 59), d(12, 14), d(14, 16), d(14, 16), "111000"},
        {"in house past the planned check-out", d(12), d(14, 11, 59), d(12, 14), {}, d(15, 16), "111100"},
    };
    for (const Case& c : cases) {
        QString days;
        for (int day = 12; day <= 17; ++day) {
            const QDateTime moment =
                c.moment.isValid() ? QDateTime(QDate(2025, 3, day), c.moment.time()) : QDateTime();
            days += placedOn(c.plannedIn, c.plannedOut, c.realIn, c.realOut, c.movedOn, QDate(2025, 3, day),
                             moment, now)
                        ? u'1'
                        : u'0';
        }
        EXPECT_EQ(days, c.days) << c.what;
    }
    // Past midnight the night before is still tonight: a guest staying on holds no night yet to come.
    const QDateTime afterMidnight = d(16, 2);
    EXPECT_TRUE(
        placedOn(d(12), d(14, 11, 59), d(12, 14), {}, false, QDate(2025, 3, 15), d(15, 16), afterMidnight));
    EXPECT_FALSE(
        placedOn(d(12), d(14, 11, 59), d(12, 14), {}, false, QDate(2025, 3, 16), d(16, 16), afterMidnight));
}

TEST(StateTable, KindsAndStampsToTheMinute)
{
    const QDateTime moment = at(10, 10, 30);
    struct Case
    {
        StayKind kind;
        QDateTime in, out;
        std::optional<State> state;
    } cases[] = {
        {StayKind::Reservation, {}, {}, State::Reserve},
        {StayKind::Banquet, {}, {}, State::Reserve},
        {StayKind::WalkIn, {}, {}, State::WalkIn},
        {StayKind::NotInUse, {}, {}, State::NotInUse},
        {StayKind::Waiting, {}, {}, std::nullopt},
        {StayKind::Hall, at(9, 14), {}, State::CheckIn},
        {StayKind::WalkIn, at(8, 14), at(10, 11), State::CheckOut},
        // Seconds play no part: out at 10:30:59 is still 10:30.
        {StayKind::WalkIn, at(8, 14), at(10, 10, 30).addSecs(59), State::CheckOut},
        {StayKind::WalkIn, at(8, 14), at(10, 10, 29), std::nullopt},
        {StayKind::WalkIn, at(10, 10, 31), at(10, 12), std::nullopt},
        {StayKind::Reservation, {}, at(10, 9), std::nullopt},
        {StayKind::Waiting, at(9, 14), {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stayStateAt(stayTag(c.kind), c.in, c.out, moment), c.state) << int(c.kind);
    EXPECT_EQ(stayStateAt(QStringLiteral("x"), {}, {}, moment), std::nullopt);
    EXPECT_EQ(stayStateAt(QString(), {}, {}, moment), std::nullopt);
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
        overdue = addStay({StayKind::Reservation, 2, d.addDays(-5), d.addDays(-1), at(5, 14), {}, "Overdue"});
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
    qint64 departed = 0, overdue = 0, arriving = 0, waiting = 0, leaving = 0, booked = 0, shifted = 0,
           banquet = 0;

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
              (QList<State>{State::CheckOut, State::CheckIn, State::CheckIn, State::WalkIn, State::NotInUse,
                            State::Free, State::Reserve, State::CheckIn, State::Free, State::Free}));
    // The guest in house past the planned check-out is in the room, not vacant.
    EXPECT_EQ(occupiedRooms(s), (QStringList{"101", "102", "103", "107", "108"}));
    EXPECT_EQ(numbers(s, s.reserved), (QStringList{"104", "105", "107"}));
    EXPECT_EQ(numbers(s, s.vacant), (QStringList{"106", "109", "110"}));
    EXPECT_EQ(s.count(State::CheckOut), 2);
    EXPECT_EQ(s.count(State::CheckIn), 3);
    EXPECT_EQ(s.count(State::Reserve), 1);
    // Room 107 counts twice, so Free is one below the three vacant rooms.
    EXPECT_EQ(s.freeCount(), 2);

    // The record holds the last placed stay, with or without a state.
    EXPECT_EQ(s.records[0].stayId, departed);
    EXPECT_EQ(s.records[1].stayId, overdue);
    EXPECT_EQ(s.records[5].stayId, waiting);
    EXPECT_EQ(s.records[5].guestName, "Wait Guest");
    EXPECT_EQ(s.records[6].stayId, booked);
    EXPECT_EQ(s.records[6].advanceAmount, Money::fromString("1300.25"));
    EXPECT_EQ(s.records[0].rentSingle, Money::fromString("1500.46"));
    EXPECT_EQ(s.records[9].rentSingle, Money());
    EXPECT_EQ(s.records[0].roomTypeName, "Deluxe");

    // A shifted stay shows its first segment's check-in; the departed row keeps its own stay.
    EXPECT_EQ(s.occupied[4].stayId, shifted);
    EXPECT_EQ(s.occupied[4].chartCells().mid(7, 2), (QStringList{"06-Mar-2025", "15:20"}));
    EXPECT_EQ(s.occupied[3].stayId, leaving);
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
    // A guest gone this morning holds none of tonight: the room shows nobody.
    EXPECT_EQ(s.states[0], State::Free);
    EXPECT_EQ(s.records[0].stayId, 0);
    EXPECT_EQ(s.count(State::CheckOut), 0);
    EXPECT_EQ(occupiedRooms(s), (QStringList{"102", "103", "108"}));
    EXPECT_EQ(numbers(s, s.vacant), (QStringList{"101", "106", "109", "110"}));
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
    EXPECT_EQ(s.freeCount(), 11 - 9);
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
