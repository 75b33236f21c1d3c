/*
 * Checks the room status report, first its rules on stays built in memory (which text a stay gets,
 * which days it covers), then the whole report on stored stays. The stored part adds rooms and
 * stays, passes the result of RoomStatusReport::read to write, and inspects the scratch tables:
 * temp holds a row for each day, temp1 the stays listed under those days. The day that counts as
 * today is an argument, so the expected results are tied to fixed dates in March 2025.
 */
#include "registersfixture.h"

#include "registers/roomstatusreport.h"

#include "printing/scratchstore.h"

namespace {

// The real moments are fixed: in on 10 March at 14:00, out on 12 March at 10:00. The planned dates
// stay unset, so a test of the covered days has to fill them in itself.
RoomStatusStay stay(StayKind kind, bool in, bool out, bool moved = false)
{
    RoomStatusStay s;
    s.kindTag = stayTag(kind);
    if (in)
        s.realIn = QDateTime(QDate(2025, 3, 10), QTime(14, 0));
    if (out)
        s.realOut = QDateTime(QDate(2025, 3, 12), QTime(10, 0));
    s.moved = moved;
    return s;
}

TEST(RoomStatusText, ByKindAndRealMoments)
{
    struct Case
    {
        StayKind kind;
        bool in, out, moved;
        const char* status; // null: none
    };
    // A move outranks the rest: a walk-in that is both in and out still reads SHIFTED. A
    // reservation with a departure but no arrival has no text, and NOT IN USE is expected even
    // with both real moments set.
    const Case cases[] = {
        {StayKind::Reservation, false, false, false, "RESERVED"},
        {StayKind::Conference, true, false, false, "CHECKED-IN"},
        {StayKind::Hall, true, true, false, "CHECKED-OUT"},
        {StayKind::WalkIn, false, false, false, "RESERVED"},
        {StayKind::WalkIn, true, false, false, "check in"},
        {StayKind::WalkIn, true, true, false, "check out"},
        {StayKind::NotInUse, true, true, false, "NOT IN USE"},
        {StayKind::Reservation, false, true, false, nullptr},
        {StayKind::Waiting, false, false, false, nullptr},
        {StayKind::Waiting, false, false, true, "SHIFTED"},
        {StayKind::WalkIn, true, true, true, "SHIFTED"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> status = roomStatusText(stay(c.kind, c.in, c.out, c.moved));
        // Both sides turn a missing text into the same word, so an empty optional matches a null
        // pointer and a failure prints something readable.
        EXPECT_EQ(status.value_or(QStringLiteral("<none>")),
                  c.status ? QString::fromLatin1(c.status) : QStringLiteral("<none>"));
    }
}

TEST(RoomStatusCovers, PlannedOrRealSpanAndAnOverstay)
{
    RoomStatusStay s = stay(StayKind::WalkIn, true, false);
    s.plannedIn = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
    s.plannedOut = QDateTime(QDate(2025, 3, 11), QTime(0, 0));
    // Without a real departure the stay reaches up to today, the 14th, although it was planned to
    // end on the 11th. Once the real departure is set to the 12th, that is the last day covered.
    const QDate today(2025, 3, 14);
    EXPECT_TRUE(roomStatusCovers(s, QDate(2025, 3, 10), today));
    EXPECT_TRUE(roomStatusCovers(s, QDate(2025, 3, 13), today))
        << "still in house after the planned departure";
    EXPECT_TRUE(roomStatusCovers(s, QDate(2025, 3, 14), today));
    EXPECT_FALSE(roomStatusCovers(s, QDate(2025, 3, 15), today));
    s.realOut = QDateTime(QDate(2025, 3, 12), QTime(10, 0));
    EXPECT_TRUE(roomStatusCovers(s, QDate(2025, 3, 12), today));
    EXPECT_FALSE(roomStatusCovers(s, QDate(2025, 3, 13), today));

    // Moved in at 17:00 from "Reserve From" the next day: in the room from that evening's day.
    RoomStatusStay moved = stay(StayKind::WalkIn, false, false);
    // The plan starts on the 11th and the real arrival is on the 10th. The earlier of the two
    // opens the span, so the 10th is covered and the 9th is not.
    moved.plannedIn = QDateTime(QDate(2025, 3, 11), QTime(0, 0));
    moved.plannedOut = QDateTime(QDate(2025, 3, 13), QTime(0, 0));
    moved.realIn = QDateTime(QDate(2025, 3, 10), QTime(17, 0));
    EXPECT_FALSE(roomStatusCovers(moved, QDate(2025, 3, 9), today));
    EXPECT_TRUE(roomStatusCovers(moved, QDate(2025, 3, 10), today));
    EXPECT_TRUE(roomStatusCovers(moved, QDate(2025, 3, 11), today));
}

class RoomStatusTest : public RegistersTest
{
};

TEST_P(RoomStatusTest, DaysRunFromFromToToAndRoomsFilter)
{
    addRoom(1);
    addRoom(2);
    addStay({.kind = StayKind::Reservation,
             .room = 1,
             .plannedIn = QDate(2025, 3, 9),
             .plannedOut = QDate(2025, 3, 11),
             .firstName = QStringLiteral("Asha")});
    const qint64 moved = addStay({.kind = StayKind::WalkIn,
                                  .room = 2,
                                  .plannedIn = QDate(2025, 3, 10),
                                  .plannedOut = QDate(2025, 3, 12),
                                  .realIn = at(10, 14),
                                  .firstName = QStringLiteral("Bina")});
    // Continues Bina's stay in room 1. The id kept in moved links the two, and that link is what
    // makes the room 2 stay read SHIFTED.
    addStay({.kind = StayKind::WalkIn,
             .room = 1,
             .realIn = at(10, 15),
             .firstName = QStringLiteral("Bina"),
             .previous = moved});
    const qint64 gone = addStay({.kind = StayKind::Reservation,
                                 .room = 2,
                                 .plannedIn = QDate(2025, 3, 10),
                                 .plannedOut = QDate(2025, 3, 10),
                                 .firstName = QStringLiteral("Gone")});
    // The stay is planned for the 10th in room 2, so it would turn up in the list below if deleted
    // stays were read.
    deleteStay(gone);
    addStay({.kind = StayKind::Waiting,
             .plannedIn = QDate(2025, 3, 10),
             .plannedOut = QDate(2025, 3, 10),
             .firstName = QStringLiteral("Wait")});

    ScratchStore scratch;
    const QDate today(2025, 3, 11);
    const qint64 before = db().statementCount();
    // From is later than To, so the days run backwards: the 11th, 10th and 9th get the numbers 1,
    // 2 and 3. The empty room list means no room filter, which also lets in the waiting guest who
    // has no room.
    RoomStatusReport::write(scratch, RoomStatusReport::read(db(), QDate(2025, 3, 11), QDate(2025, 3, 9), {}),
                            QDate(2025, 3, 11), QDate(2025, 3, 9), today);
    // One statement serves all three days; a query for each day would count three.
    EXPECT_EQ(db().statementCount() - before, 1);
    const ReportTable days = scratch.table(QStringLiteral("temp"));
    ASSERT_EQ(days.rowCount(), 3);
    EXPECT_EQ(days.value(0, QStringLiteral("d1")).toDateTime().date(), QDate(2025, 3, 11));
    EXPECT_EQ(days.value(2, QStringLiteral("d1")).toDateTime().date(), QDate(2025, 3, 9));

    const ReportTable rows = scratch.table(QStringLiteral("temp1"));
    QStringList day10; // tid 2 is the 10th
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.value(r, QStringLiteral("tid")).toLongLong() == 2)
            day10 << rows.value(r, QStringLiteral("f3")).toString() + QStringLiteral(":") +
                         rows.value(r, QStringLiteral("f1")).toString();
    EXPECT_EQ(day10, QStringList({"Wait Guest:", "Asha Guest:RESERVED", "Bina Guest:SHIFTED"}));
    EXPECT_EQ(rows.value(0, QStringLiteral("f4")).toString(), QStringLiteral(" , Pune"));

    RoomStatusReport::write(scratch,
                            RoomStatusReport::read(db(), QDate(2025, 3, 11), QDate(2025, 3, 11), {1}),
                            QDate(2025, 3, 11), QDate(2025, 3, 11), today);
    const ReportTable room1 = scratch.table(QStringLiteral("temp1"));
    // The second write replaced the rows of the first, which had at least three. Asha is still
    // listed on her planned day of departure, and Bina appears through the stay in room 1.
    ASSERT_EQ(room1.rowCount(), 2);
    EXPECT_EQ(room1.value(1, QStringLiteral("f1")).toString(), QStringLiteral("check in"));
    // The row numbers start again at 1 with this write.
    EXPECT_EQ(room1.value(1, QStringLiteral("t1id")).toLongLong(), 2);
}

FO_DB_TEST_SUITE(RoomStatusTest);

} // namespace
