/*
 * Checks what the management views return for known rows: which records they list, in what order,
 * and how the cells, colours and totals are filled. Most tests insert rows on and just outside 10
 * March 2025, build a view for a moment of that day and compare its lines with the keys the
 * inserts returned. The rows that must stay out matter as much as those listed, since each breaks
 * one condition. One test sets the occupancy view beside two other room displays, and the last
 * counts database statements.
 */
#include "misfixture.h"

#include "mis/misviews.h"

#include "charts/occupancysnapshot.h"
#include "charts/statusgridbuilder.h"
#include "common/clock.h"

#include <map>

namespace {

using View = MisViews::View;

// The mode text is matched whole, after trimming and without regard to case: " room service "
// matches, while "Room Services" falls back to column 5, as does an empty mode. The flag moves
// room service from column 6 to 9; cash bills and G/L accounts keep their column even when it is
// set.
TEST(CollectionModes, ModeAndFlagsChooseColumnAndColour)
{
    struct Case
    {
        const char* mode;
        bool complimentary;
        int column;
    } cases[] = {
        {"Cash Bills", true, 5},     {"Room Service", true, 9},
        {" room service ", true, 9}, {"ROOM SERVICE", false, 6},
        {"G/L Accounts", true, 7},   {"Other Complimentry", false, 9},
        {"credit card ", false, 8},  {"", false, 5},
        {"Room Services", true, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MisViews::collectionColumn(QString::fromLatin1(c.mode), c.complimentary), c.column)
            << c.mode;

    // The first flag is complimentary, the second separate bill. If either is unknown the result
    // is the same yellow as for two false flags, even when the other is true.
    const std::optional<bool> none;
    EXPECT_EQ(MisViews::collectionColour(true, false), QColor(255, 0, 0));
    EXPECT_EQ(MisViews::collectionColour(false, true), QColor(0, 255, 0));
    EXPECT_EQ(MisViews::collectionColour(true, true), QColor(231, 65, 231));
    EXPECT_EQ(MisViews::collectionColour(false, false), QColor(255, 255, 0));
    EXPECT_EQ(MisViews::collectionColour(none, true), QColor(255, 255, 0));
    EXPECT_EQ(MisViews::collectionColour(true, none), QColor(255, 255, 0));
}

TEST(MisFormats, ColumnsOfEachView)
{
    // Other tests read a row's key from the last column: index 11 for check-out bills, 13 for
    // check-ins and 8 for receipts. A changed count here means those indexes need changing too.
    EXPECT_EQ(MisViews::format(View::CheckOutBills).columnCount(), 12);
    EXPECT_EQ(MisViews::format(View::Collection).columnCount(), 19);
    EXPECT_EQ(MisViews::format(View::CheckIns).columnCount(), 14);
    EXPECT_EQ(MisViews::format(View::Receipts).columnCount(), 9);
    EXPECT_EQ(MisViews::names().size(), 5);
}

// Rooms 101-103 on 10 March.
class MisViewsTest : public MisTest
{
protected:
    void SetUp() override
    {
        MisTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends just that function, so it has to be
        // checked here before any room is written to a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoomType();
        for (qint64 id = 1; id <= 3; ++id)
            addRoom(id);
    }

    static std::vector<QStringList> cells(const MisResult& r)
    {
        std::vector<QStringList> all;
        for (const MisLine& line : r.lines)
            all.push_back(line.cells);
        return all;
    }

    // Hides the fixture's helper of the same name, which reads a grid. A line with too few cells
    // gives empty text for the missing one.
    static QStringList column(const MisResult& r, int c)
    {
        QStringList cells;
        for (const MisLine& line : r.lines)
            cells << line.cells.value(c);
        return cells;
    }
};

TEST_P(MisViewsTest, CheckOutBillsOfTheWholeDayByBillId)
{
    // The later bill is inserted first and so has the smaller key; it must come first in the
    // result, which an order by time would reverse.
    const qint64 late = addBill(at(10, 23, 59), "200");
    const qint64 first = addBill(at(10, 0, 0), "1500.505");
    // These three stay out: midnight of the next day, the last minute of the day before, and a
    // deleted bill.
    addBill(at(11, 0, 0), "9");
    addBill(at(9, 23, 59), "7");
    addBill(at(10, 12), "5", true);

    const MisResult r = MisViews::build(db(), View::CheckOutBills, at(10, 0, 0));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(column(r, 11), QStringList({QString::number(late), QString::number(first)}));
    // This is the second line, hence the serial number 2. The half cent rounds up, 1500.505 to
    // 1500.51, and the Null guest address still leaves its separating blanks in the cell.
    EXPECT_EQ(r.lines[1].cells, QStringList({"2", QString::number(first + 1000), "10/Mar/2025 00:00:00",
                                             "Guest 2", "  ", "Firm", " Road ", "101", "08/Mar/2025 00:00:00",
                                             "", "1500.51", QString::number(first)}));
    EXPECT_EQ(r.lines[0].cells[2], QStringLiteral("10/Mar/2025 23:59:00"));
}

// The bill windows leave the header's room number empty: the rooms come from the bill's day lines.
TEST_P(MisViewsTest, CheckOutBillsNameTheRoomsOfTheirLines)
{
    const qint64 bill = addBill(at(10, 9), "100");
    db().exec(QStringLiteral("UPDATE HotelBILL SET roomNo = NULL WHERE hotelBill_ID = ?"), {bill});
    addBillLine(bill, 1, QDate(2025, 3, 8), "50");
    addBillLine(bill, 2, QDate(2025, 3, 9), "50");
    // Room 1 now has two day lines but must be named once, giving "101, 102" and not "101, 102,
    // 101".
    addBillLine(bill, 1, QDate(2025, 3, 10), "0");
    const MisResult r = MisViews::build(db(), View::CheckOutBills, at(10, 0, 0));
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].cells.value(7), QStringLiteral("101, 102"));
}

TEST_P(MisViewsTest, CollectionPerOutletWithModesColoursAndTotals)
{
    addUser(7, "Asha");
    const qint64 stay =
        addStay({StayKind::WalkIn, 1, QDate(2025, 3, 9), QDate(2025, 3, 11), at(9, 12), {}, "Ann"});
    // Outlets 1, 2, 3 are misc outlets; 5, 6 and 7 keep tickets, whatever the document says.
    addDocument(true, 7, at(10, 20), "60", "G/L Accounts", 0, 1);
    // Goes to the complimentary column through its mode text alone, as its flag is 0.
    addDocument(true, 7, at(10, 21), "70", "Other Complimentry", 0, 0);
    addDocument(true, 5, at(10, 0), "40", " room service ", 1, 0, stay);
    addDocument(true, 5, at(10, 23, 59), "1.004", "Cash Bills", 1, 0);
    addDocument(false, 2, at(10, 9), "100", "Credit Card", 1, 1);
    addDocument(false, 2, at(10, 10), "20.005", "", -1, 0);
    // A Null complimentary flag counts as not set, so this amount lands in the room service
    // column, 6, and not in 9.
    addDocument(false, 2, at(10, 11), "30", "Room Service", -1, -1);
    addDocument(false, 3, at(10, 12), "5", "Anything", 0, 0);
    // The four amounts of 999 must not appear: a misc bill on a ticket outlet, a ticket on a misc
    // outlet, and documents of the next and the previous day. Any of them slipping in would show
    // at once in the totals.
    addDocument(false, 6, at(10, 12), "999", "Cash Bills");
    addDocument(true, 2, at(10, 12), "999", "Cash Bills");
    addDocument(true, 5, at(11, 0), "999", "Cash Bills");
    addDocument(false, 2, at(9, 23, 59), "999", "Cash Bills");

    // The time of the moment plays no part: asked for 08:00, the view still lists documents from
    // 00:00 to 23:59. Eight documents, an empty line and the totals make ten lines.
    const MisResult r = MisViews::build(db(), View::Collection, at(10, 8));
    ASSERT_EQ(r.lines.size(), 10u);
    EXPECT_EQ(r.outlets.front(), IdAndName(1, QStringLiteral("Extra Bed")));
    EXPECT_EQ(column(r, 2), QStringList({"Laundary", "Laundary", "Laundary", "Telephone Charges",
                                         "Room Service", "Room Service", "Kitchen", "Kitchen", "", ""}));
    EXPECT_EQ(column(r, 18),
              QStringList({"Misc", "Misc", "Misc", "Misc", "KOT", "KOT", "KOT", "KOT", "", ""}));
    const QStringList placed[] = {column(r, 5), column(r, 6), column(r, 7), column(r, 8), column(r, 9)};
    // Empty and unknown modes count here with cash: 20.005, 5 and 1.004 show as 20.01, 5.00 and
    // 1.00, with a total of 26.01.
    EXPECT_EQ(placed[0], QStringList({"", "20.01", "", "5.00", "", "1.00", "", "", "", "26.01"}));
    EXPECT_EQ(placed[1], QStringList({"", "", "30.00", "", "", "", "", "", "", "30.00"}));
    EXPECT_EQ(placed[2], QStringList({"", "", "", "", "", "", "60.00", "", "", "60.00"}));
    EXPECT_EQ(placed[3], QStringList({"100.00", "", "", "", "", "", "", "", "", "100.00"}));
    // Column 9 gathers 40 from the flagged room service ticket and 70 from the complimentary mode,
    // 110 in all.
    EXPECT_EQ(placed[4], QStringList({"", "", "", "", "40.00", "", "", "70.00", "", "110.00"}));

    // The first ticket line: its room number comes from the stay it is linked to. The next ticket
    // has no stay, so its room cell is empty.
    const MisLine& roomService = r.lines[4];
    EXPECT_EQ(roomService.cells[16], QStringLiteral("101"));
    EXPECT_EQ(roomService.cells[14], QStringLiteral("Asha"));
    EXPECT_EQ(roomService.cells[3], QStringLiteral("10/Mar/2025"));
    EXPECT_EQ(roomService.cells[4], QStringLiteral("00:00:00"));
    EXPECT_EQ(r.lines[5].cells[16], QString());
    const QColor colours[] = {{231, 65, 231}, {255, 255, 0}, {255, 255, 0}, {255, 255, 0},
                              {255, 0, 0},    {255, 0, 0},   {0, 255, 0},   {255, 255, 0}};
    // Just the eight document lines are bold and coloured; the closing totals line is neither.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(r.lines[size_t(i)].bold);
        EXPECT_EQ(r.lines[size_t(i)].back, colours[i]) << i;
    }
    EXPECT_FALSE(r.lines.back().bold);
    EXPECT_FALSE(r.lines.back().back.has_value());
}

TEST_P(MisViewsTest, CollectionWithoutDocumentsClosesWithTotals)
{
    // Even an empty day gives two lines, a blank one with all 19 cells and the totals, which read
    // "0.00" in columns 5 to 9 and not empty text.
    const MisResult r = MisViews::collection(db(), QDate(2025, 3, 10));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].cells, QStringList(19, QString()));
    EXPECT_EQ(r.lines[1].cells.mid(5, 5), QStringList(5, QStringLiteral("0.00")));
}

TEST_P(MisViewsTest, CheckInsOfTheDayWithTheChainsFirstCheckIn)
{
    const QDate d(2025, 3, 10);
    const qint64 moved =
        addStay({StayKind::WalkIn, 1, d.addDays(-2), d.addDays(2), at(8, 14), at(10, 9), "Ray"});
    // Continues the stay above after a room change. It is listed for its own check-in on the 10th
    // but shows the first one of the chain, 8 March at 14:00; the segment it continues is not
    // listed, having begun on the 8th.
    const qint64 continued = addStay({StayKind::WalkIn, 2, d, d.addDays(2), at(10, 9, 30), {}, "Ray", moved});
    // Already left by 23:00, the moment asked for, yet listed: the view covers check-ins of the
    // day, whether or not the guest is still there.
    const qint64 sameDay = addStay({StayKind::Reservation, 3, d, d, at(10, 8), at(10, 18), "Sam"});
    const qint64 inHouse = addStay({StayKind::Hall, 3, d, d.addDays(1), at(10, 19), {}, "Hal"});
    const qint64 late =
        addStay({StayKind::Reservation, 1, d.addDays(-1), d.addDays(1), at(10, 23, 59), {}, "Lia"});
    // In the day before its planned one: in the room, and listed, from its real check-in.
    const qint64 early =
        addStay({StayKind::Reservation, 1, d.addDays(1), d.addDays(2), at(10, 20), {}, "Early"});
    // None of these three may appear: a waiting entry, a stay in a room that does not exist, and a
    // check-in one minute before the day began.
    addStay({StayKind::Waiting, 1, d, d, at(10, 10), {}, "Wait"});
    addStay({StayKind::WalkIn, 99, d, d, at(10, 10), {}, "Gone"});
    addStay({StayKind::WalkIn, 2, d.addDays(-1), d, at(9, 23, 59), {}, "Before"});

    const MisResult r = MisViews::build(db(), View::CheckIns, at(10, 23, 0));
    // Lines go by room, and within a room not by check-in time: in room 101 the guest of 23:59
    // comes before the one of 20:00.
    EXPECT_EQ(column(r, 13),
              QStringList({QString::number(late), QString::number(early), QString::number(continued),
                           QString::number(sameDay), QString::number(inHouse)}));
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(r.lines[2].cells,
              QStringList({"102", "G-Ray", "Ray Guest", " Pune", "1200.00", "", "", "08-Mar-2025", "14:00",
                           "M 2 : F 1 : C 0", "Indian", "2", "1", QString::number(continued)}));
    EXPECT_EQ(r.rooms.size(), 3u);
}

TEST_P(MisViewsTest, OccupancyAtTheMinuteBoundaries)
{
    const QDate d(2025, 3, 10);
    const qint64 left = addStay({StayKind::WalkIn, 1, d.addDays(-1), d, at(9, 14), at(10, 11, 0), "Out"});
    const qint64 passing =
        addStay({StayKind::Reservation, 2, d, d.addDays(2), at(10, 14), at(10, 20), "Pass"});
    const qint64 staying = addStay({StayKind::Reservation, 3, d, d.addDays(2), at(10, 14), {}, "Stay"});
    // In house past the planned check-out: still in the room.
    const qint64 overdue =
        addStay({StayKind::WalkIn, 1, d.addDays(-2), d.addDays(-1), at(8, 14), {}, "Overdue"});
    // No real check-in, so this booking never shows; the waiting entry below has one and still
    // stays out.
    addStay({StayKind::Reservation, 2, d, d.addDays(2), {}, {}, "Expected"});
    addStay({StayKind::Waiting, 2, d, d.addDays(2), at(10, 9), {}, "Waiting"});

    const auto listed = [&](const QDateTime& moment) {
        return column(MisViews::build(db(), View::Occupancy, moment), 13);
    };
    const QString l = QString::number(left), p = QString::number(passing), s = QString::number(staying),
                  o = QString::number(overdue);
    // The minute of check-out still counts as occupied: the guest who left at 11:00 is listed at
    // 11:00:59 and gone at 11:01.
    EXPECT_EQ(listed(at(10, 11, 0)), QStringList({l, o, s}));
    EXPECT_EQ(listed(at(10, 11, 0).addSecs(59)), QStringList({l, o, s}));
    EXPECT_EQ(listed(at(10, 11, 1)), QStringList({o, s}));
    EXPECT_EQ(listed(at(10, 13, 59)), QStringList({o, s}));
    // The guest who came at 14:00 and has since left is listed from that very minute, and not at
    // 13:59.
    EXPECT_EQ(listed(at(10, 14, 0)), QStringList({o, p, s}));
    // A guest still in house is listed from the start of the arrival day, here at midnight
    // although the check-in was at 14:00. The stay in room 102, which has ended, keeps to its real
    // times instead.
    EXPECT_EQ(listed(at(10, 0, 0)), QStringList({l, o, s}));
}

// Which guest each view shows in rooms 101 and 102 on the nights of the 12th to the 15th, the clock
// late on the 15th: the day status grid, the occupancy chart and the management occupancy view at
// 22:00 of each day. Each night is the guest's who held the room that night, in every view.
TEST_P(MisViewsTest, EveryViewShowsEachNightTheGuestWhoHeldIt)
{
    struct Stay
    {
        char guest;
        qint64 room;
        int plannedIn, plannedOut; // days; the planned check-out at 11:59
        QDateTime realIn, realOut;
        // The earlier segment must stand before this one in the list, because its key is looked up
        // while the stays are being inserted.
        char movedFrom = 0; // the segment a room change continues
    };
    struct Case
    {
        const char* what;
        std::vector<Stay> stays;
        // One letter for each night from the 12th to the 15th. In the first case A leaves room 101
        // at 09:00 on the 14th, so it reads "AA..", while room 102 passes from B to the moved
        // guest the same morning and reads "BBaa".
        QString room101, room102; // the guest shown each night, "." for nobody
    } cases[] = {
        {"moved at 09:00 into a room left at 08:00",
         {{'B', 2, 12, 14, at(12, 15), at(14, 8)},
          {'A', 1, 12, 16, at(12, 14), at(14, 9)},
          {'a', 2, 14, 16, at(14, 9), {}, 'A'}},
         "AA..",
         "BBaa"},
        {"moved at 20:00",
         {{'A', 1, 12, 16, at(12, 14), at(14, 20)}, {'a', 2, 14, 16, at(14, 20), {}, 'A'}},
         "AA..",
         "..aa"},
        {"walked in at 08:12 and checked in at 08:31, planned from the day before",
         {{'C', 1, 13, 16, at(14, 8, 12), {}}, {'D', 2, 14, 17, at(15, 8, 31), {}}},
         "..CC",
         "...D"},
        {"left at 10:00 and at 15:00 on the 14th",
         {{'E', 1, 12, 14, at(12, 14), at(14, 10)}, {'F', 2, 12, 14, at(12, 14), at(14, 15)}},
         "EE..",
         "FF.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table, or the guests of the case before would still hold
        // the rooms.
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        // Later than the last moment asked for, 22:00 on the 15th, so no view has to show a night
        // still to come.
        Clock::freeze(at(15, 23));
        // Key 0 stands for no stay, so a free cell turns into "." by the same lookup as an
        // occupied one.
        std::map<qint64, char> guestOf{{0, '.'}};
        std::map<char, qint64> idOf;
        for (const Stay& stay : c.stays) {
            const qint64 id = addStay({.kind = StayKind::WalkIn,
                                       .room = stay.room,
                                       .plannedIn = QDate(2025, 3, stay.plannedIn),
                                       .realIn = stay.realIn,
                                       .realOut = stay.realOut,
                                       .firstName = QString(QChar::fromLatin1(stay.guest)),
                                       .previous = stay.movedFrom ? idOf[stay.movedFrom] : 0});
            // Sets the planned check-out to 11:59. Guest F leaves at 15:00, after that time, and
            // the night of the 14th must still be free.
            db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHKOUT = ? WHERE "
                                     "reservation_ID = ?"),
                      {QDateTime(QDate(2025, 3, stay.plannedOut), QTime(11, 59)), id});
            guestOf[id] = stay.guest;
            idOf[stay.guest] = id;
        }

        const StatusGrid grid = StatusGridBuilder::build(db(), QDate(2025, 3, 12), QDate(2025, 3, 15),
                                                         {.kind = StatusGridConfig::Kind::Day});
        for (qint64 room : {1, 2}) {
            QString byGrid, byChart, byView;
            int row = -1;
            // Room rows start below the headings and are found by room key, so the test does not
            // depend on the order of rows in the grid.
            for (int r = grid.headingRows(); r < grid.rowCount(); ++r)
                if (grid.room(r).id == room)
                    row = r;
            ASSERT_GE(row, 0);
            for (int day = 12; day <= 15; ++day) {
                // The first night sits in column 1, hence day - 11: the 12th gives 1 and the 15th
                // gives 4.
                const ChartRoomRecord cell = grid.record(row, day - 11);
                byGrid += QChar::fromLatin1(guestOf[cell.stayId]);

                const OccupancySnapshot chart = OccupancySnapshot::build(db(), at(day, 22), {});
                const int index = int(room) - 1;
                byChart += QChar::fromLatin1(chart.states[size_t(index)] == OccupancyState::Free
                                                 ? '.'
                                                 : guestOf[chart.records[size_t(index)].stayId]);

                // Stays "." when no line names the room, as the occupancy view lists occupied
                // rooms and leaves out free ones.
                char shown = '.';
                for (const MisLine& line : MisViews::build(db(), View::Occupancy, at(day, 22)).lines)
                    if (line.cells.value(0) == QString::number(100 + room))
                        shown = guestOf[line.cells.value(13).toLongLong()];
                byView += QChar::fromLatin1(shown);
            }
            const QString& expected = room == 1 ? c.room101 : c.room102;
            EXPECT_EQ(byGrid, expected) << "grid, room " << room;
            EXPECT_EQ(byChart, expected) << "chart, room " << room;
            EXPECT_EQ(byView, expected) << "occupancy view, room " << room;
        }
    }
}

TEST_P(MisViewsTest, ReceiptsOfStaysWithTheirLinesSummed)
{
    const QDate d(2025, 3, 10);
    const qint64 stay = addStay({StayKind::WalkIn, 1, d, d.addDays(1), at(10, 9), {}, "Ann"});
    // Several lines make one row with their sum: 100 + 50.5 + 0.25 = 150.75.
    const qint64 three = addVoucherOn(stay, 161, d, {{"Cash", "100"}, {"Cheque", "50.5"}, {"Cash", "0.25"}});
    // The stay does not exist, yet the voucher is listed; its name cell holds just the blank that
    // joins first and last name.
    const qint64 orphan = addVoucherOn(9999, 161, d, {{"Cash", "10"}});
    // Left out one by one: another kind, a deleted voucher, one without a stay, one without lines
    // and one of the next day.
    addVoucherOn(stay, 160, d, {{"Cash", "30"}});
    addVoucherOn(stay, 161, d, {{"Cash", "30"}}, 0, true);
    addVoucherOn(0, 161, d, {{"Cash", "30"}});
    addVoucherOn(stay, 161, d, {});
    addVoucherOn(stay, 161, d.addDays(1), {{"Cash", "30"}});

    const MisResult r = MisViews::build(db(), View::Receipts, at(10, 0, 0));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].cells,
              QStringList({"10/Mar/2025", QString::number(three + 700), "", "Ann Guest", "150.75", "",
                           "G-Ann", QString::number(stay), QString::number(three)}));
    EXPECT_EQ(r.lines[1].cells[3], QStringLiteral(" "));
    EXPECT_EQ(r.lines[1].cells[6], QString());
    EXPECT_EQ(r.lines[1].cells[8], QString::number(orphan));
}

TEST_P(MisViewsTest, StatementsDoNotGrowWithTheDocuments)
{
    const QDate d(2025, 3, 10);
    // Builds all five views once and returns how many statements that took.
    const auto statements = [&] {
        const qint64 before = db().statementCount();
        for (int v = 0; v < 5; ++v)
            MisViews::build(db(), View(v), at(10, 12));
        return db().statementCount() - before;
    };
    const qint64 few = statements();
    for (int i = 0; i < 30; ++i) {
        const qint64 stay = addStay({StayKind::WalkIn, 1 + i % 3, d, d, at(10, 9), {}, "Many"});
        // Tickets and misc bills alternate over the outlets, so some match their outlet's kind and
        // are listed, such as the misc bill for outlet 2 at i = 1 and the ticket for outlet 5 at i
        // = 4.
        addDocument(i % 2 == 0, 1 + i % 7, at(10, 9), "1", "Cash Bills", 0, 0, stay);
        addVoucherOn(stay, 161, d, {{"Cash", "1"}});
        addBill(at(10, 9), "1");
    }
    // The first count was taken with rooms but no stays or documents. A query run once per row
    // would add at least one statement for each listed record and break the equality.
    EXPECT_EQ(statements(), few);
}

FO_DB_TEST_SUITE(MisViewsTest);

} // namespace
