/*
 * Checks how room nights and rent are counted, first through the bare night list of one stay, then
 * through whole reports run on a test database. Each database test writes stays or bill lines for
 * March 2025, runs the analysis per day or per room, and compares the formatted cells and summary
 * figures as text. Expected totals follow from the rows a test has put in, so a changed row shifts
 * the later figures of the same test. The last test counts SQL statements instead of figures.
 */
#include "misfixture.h"

#include "mis/rentanalysis.h"

namespace {

using Basis = RentAnalysis::Basis;
using Bucket = RentAnalysis::Bucket;

// The end day counts as a night whatever the hour: in on the 10th and out on the 12th gives the
// 10th, 11th and 12th. A same-day stay is one night, but two when it starts before 06:00 and ends
// after 14:00, as with 05:30 to 15:00.
TEST(StayNights, DaysFromCheckInToEndAndTheGraceRule)
{
    const QTime six(6, 0), two(14, 0);
    const QDate d10(2025, 3, 10);
    struct Case
    {
        QDateTime in;
        QDate endDay;
        QTime endTime;
        QTime arrival, departure;
        int nights;
    } cases[] = {
        {at(10, 14), QDate(2025, 3, 12), QTime(11, 0), six, two, 3},
        {at(10, 5, 30), d10, QTime(15, 0), six, two, 2},
        {at(10, 7), d10, QTime(15, 0), six, two, 1},
        {at(10, 5, 30), d10, QTime(13, 0), six, two, 1},
        // Both comparisons are strict.
        {at(10, 6), d10, QTime(15, 0), six, two, 1},
        {at(10, 5, 30), d10, two, six, two, 1},
        // A grace time that is not a time switches the rule off.
        {at(10, 5, 30), d10, QTime(15, 0), QTime(), two, 1},
        {at(10, 5, 30), d10, QTime(15, 0), six, QTime(), 1},
        {at(10, 14), QDate(2025, 3, 9), QTime(11, 0), six, two, 0},
    };
    for (const Case& c : cases) {
        const std::vector<QDate> nights =
            RentAnalysis::stayNights(c.in, c.endDay, c.endTime, c.arrival, c.departure);
        ASSERT_EQ(int(nights.size()), c.nights) << c.in.toString().toStdString();
        // The last case ends the day before its check-in and gives an empty list, on which front()
        // would be undefined.
        if (!nights.empty())
            EXPECT_EQ(nights.front(), c.in.date());
    }
}

// Rooms 101-104 in March.
class RentAnalysisTest : public MisTest
{
protected:
    void SetUp() override
    {
        MisTest::SetUp();
        // A return from the base SetUp on a skip or fatal failure only leaves that function, so
        // this one has to stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        addRoomType();
        for (qint64 id = 1; id <= 4; ++id)
            addRoom(id, 0, false);
    }

    // A null out means the guest is still in house. Such a stay needs plannedOut, since the
    // fallback, the date of out, would then be invalid.
    qint64 stay(qint64 room, const QDateTime& in, const QDateTime& out, SqlValue rate,
                const QDate& plannedOut = {})
    {
        const qint64 id = addStay({StayKind::WalkIn, room, in.date(),
                                   plannedOut.isValid() ? plannedOut : out.date(), in, out, "G"});
        // The rate is written separately because the stay record above carries none; SqlNull
        // leaves the stay without a rate.
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = ? WHERE "
                                 "reservation_ID = ?"),
                  {rate, id});
        return id;
    }

    // Both days are inclusive days of March 2025, and from may lie after to, which gives an empty
    // period.
    RentAnalysis::Result run(Bucket bucket, int from, int to, Basis basis = Basis::Booking,
                             bool inHouse = false, bool byFrequency = false)
    {
        return RentAnalysis(bucket).run(db(), {QDate(2025, 3, from), QDate(2025, 3, to), basis, inHouse,
                                               byFrequency, QStringLiteral("06:00:00"),
                                               QStringLiteral("14:00:00")});
    }

    // The index is not checked, so assert the number of lines before reading rows by position.
    static QStringList row(const RentAnalysis::Result& r, int index) { return r.lines[size_t(index)].cells; }
};

TEST_P(RentAnalysisTest, BookingNightsPerDayWithTheTotalRow)
{
    stay(1, at(10, 14), at(12, 11), Money::fromString(QStringLiteral("1000")));
    // Same day, inside both grace times: that day and the next.
    stay(2, at(14, 5, 30), at(14, 15), Money::fromString(QStringLiteral("333.333")));
    // A stay without a rate still counts as a night, with zero rent. That is why the 14th shows
    // two nights but only 333.33, averaging 166.67.
    stay(3, at(14, 7), at(14, 15), SqlNull);
    // In house, counted only when asked for, up to its planned day.
    stay(4, at(13, 9), QDateTime(), Money::fromString(QStringLiteral("50")), QDate(2025, 3, 14));
    // Checked out the day before its check-in, this stay adds no night, so its 70 appears nowhere
    // in the totals.
    stay(4, at(20, 9), at(19, 9), Money::fromString(QStringLiteral("70")));

    const RentAnalysis::Result month = run(Bucket::Day, 1, 31);
    // 31 days, one blank line and the total line.
    ASSERT_EQ(month.lines.size(), 33u);
    EXPECT_EQ(row(month, 9), QStringList({"10/Mar/2025", "1", "1000.00", "1000.00"}));
    EXPECT_EQ(row(month, 11), QStringList({"12/Mar/2025", "1", "1000.00", "1000.00"}));
    EXPECT_EQ(row(month, 12), QStringList({"13/Mar/2025", "", "", ""}));
    EXPECT_EQ(row(month, 13), QStringList({"14/Mar/2025", "2", "333.33", "166.67"}));
    EXPECT_EQ(row(month, 14), QStringList({"15/Mar/2025", "1", "333.33", "333.33"}));
    EXPECT_EQ(row(month, 31), QStringList(4, QString()));
    // Three nights at 1000, two at 333.333 and one without a rate make 3666.666 over 6 nights. The
    // sum is rounded only at the end: adding the rounded day cells would give 3666.66.
    EXPECT_EQ(row(month, 32), QStringList({"TOTAL :", "6", "3666.67", "611.11"}));
    EXPECT_EQ(month.lines.back().back, QColor(0, 255, 0));
    EXPECT_TRUE(month.lines.front().bold);
    // 6 nights over 31 days is 0.194 rooms a day; over 31 days times 4 rooms it is 4.839 percent.
    EXPECT_EQ(month.occupancy, QStringLiteral("0.194"));
    EXPECT_EQ(month.roomPercent, QStringLiteral("4.839"));
    EXPECT_EQ(month.averageRent, QStringLiteral("611.111"));

    // The stay runs from the 10th to the 12th, but only its night inside the period is counted.
    const RentAnalysis::Result oneDay = run(Bucket::Day, 11, 11);
    EXPECT_EQ(row(oneDay, 0), QStringList({"11/Mar/2025", "1", "1000.00", "1000.00"}));
    EXPECT_EQ(row(oneDay, 2), QStringList({"TOTAL :", "1", "1000.00", "1000.00"}));

    // The next day of a same-day stay before the period still falls in it.
    EXPECT_EQ(row(run(Bucket::Day, 15, 15), 0), QStringList({"15/Mar/2025", "1", "333.33", "333.33"}));

    const RentAnalysis::Result inHouse = run(Bucket::Day, 13, 14, Basis::Booking, true);
    EXPECT_EQ(row(inHouse, 0), QStringList({"13/Mar/2025", "1", "50.00", "50.00"}));
    // The in-house stay adds its planned last day: 333.333 + 0 + 50 = 383.333 over 3 nights.
    EXPECT_EQ(row(inHouse, 1), QStringList({"14/Mar/2025", "3", "383.33", "127.78"}));
}

TEST_P(RentAnalysisTest, EmptyPeriodsAndPeriodsWithoutNights)
{
    const RentAnalysis::Result backwards = run(Bucket::Day, 12, 10);
    // With no days in the period, only the blank line and the total line remain.
    ASSERT_EQ(backwards.lines.size(), 2u);
    EXPECT_EQ(row(backwards, 1), QStringList({"TOTAL :", "0", "0.00", "0.00"}));
    // Zero days leave nothing to divide by, so the figures are empty text rather than zero.
    EXPECT_EQ(backwards.occupancy, QString());
    EXPECT_EQ(backwards.roomPercent, QString());

    const RentAnalysis::Result quiet = run(Bucket::Day, 1, 2);
    EXPECT_EQ(quiet.occupancy, QStringLiteral("0.000"));
    EXPECT_EQ(quiet.roomPercent, QStringLiteral("0.000"));
    // Here the days exist but no nights do, so occupancy is a real zero while the average rent has
    // no divisor and stays empty.
    EXPECT_EQ(quiet.averageRent, QString());
}

TEST_P(RentAnalysisTest, BillingLinesAreNightsAtTheirRent)
{
    const qint64 a = addBill(at(12, 10), "0");
    const qint64 b = addBill(at(12, 11), "0");
    const qint64 gone = addBill(at(12, 11), "0", true);
    addBillLine(a, 1, QDate(2025, 3, 10), "1000");
    addBillLine(b, 1, QDate(2025, 3, 10), "0");
    addBillLine(b, 1, QDate(2025, 3, 11), nullptr);
    addBillLine(b, 2, QDate(2025, 3, 12), "500");
    addBillLine(b, 99, QDate(2025, 3, 11), "200");
    addBillLine(gone, 1, QDate(2025, 3, 10), "900");

    const RentAnalysis::Result days = run(Bucket::Day, 10, 11, Basis::Billing);
    // Room 1 is billed for the 10th on two bills, and each line counts as a night, even the one at
    // zero rent. The line of the bill added with true is left out.
    EXPECT_EQ(row(days, 0), QStringList({"10/Mar/2025", "2", "1000.00", "500.00"}));
    EXPECT_EQ(row(days, 1), QStringList({"11/Mar/2025", "2", "200.00", "100.00"}));

    // The removed room's night counts in the totals only.
    const RentAnalysis::Result rooms = run(Bucket::Room, 10, 12, Basis::Billing);
    // Four rooms, a blank line and the total; room 99 gets no line of its own.
    ASSERT_EQ(rooms.lines.size(), 6u);
    EXPECT_EQ(row(rooms, 0), QStringList({"101", "3", "1000.00", "333.33", "1"}));
    EXPECT_EQ(row(rooms, 1), QStringList({"102", "1", "500.00", "500.00", "2"}));
    EXPECT_EQ(row(rooms, 5), QStringList({"TOTAL :", "5", "1700.00", "340.00", ""}));
    // 5 nights over 3 days is 1.667; over 3 days times 4 rooms it is 41.667 percent. The night of
    // room 99 is in the 5, though that room is not among the 4.
    EXPECT_EQ(rooms.occupancy, QStringLiteral("1.667"));
    EXPECT_EQ(rooms.roomPercent, QStringLiteral("41.667"));
    EXPECT_EQ(rooms.averageRent, QStringLiteral("340.000"));
}

TEST_P(RentAnalysisTest, RoomsByNumberTextOrByFrequencyAsNumbers)
{
    stay(1, at(1, 14), at(2, 11), Money::fromString(QStringLiteral("10")));
    stay(2, at(1, 14), at(10, 11), Money::fromString(QStringLiteral("10")));
    stay(99, at(1, 14), at(1, 18), Money::fromString(QStringLiteral("10")));

    const RentAnalysis::Result byRoom = run(Bucket::Room, 1, 31);
    EXPECT_EQ(row(byRoom, 0), QStringList({"101", "2", "20.00", "10.00", ""}));
    EXPECT_EQ(row(byRoom, 1), QStringList({"102", "10", "100.00", "10.00", ""}));
    // 2 + 10 nights of the listed rooms plus 1 of room 99, which was never added as a room.
    EXPECT_EQ(row(byRoom, 5)[1], QStringLiteral("13"));

    const RentAnalysis::Result byFrequency = run(Bucket::Room, 1, 31, Basis::Booking, false, true);
    QStringList order;
    for (int i = 0; i < 4; ++i)
        order << row(byFrequency, i)[0];
    // Fewest nights come first: 0, 0, 2, 10. Compared as text, "10" would sort before "2" and put
    // 102 ahead of 101.
    EXPECT_EQ(order, QStringList({"103", "104", "101", "102"}));
}

TEST_P(RentAnalysisTest, StatementsDoNotGrowWithThePeriodOrTheBills)
{
    // Adds up the statements of all four pairings of bucket and basis, so growth in any one of
    // them changes the sum.
    const auto statements = [&](int days) {
        qint64 total = 0;
        for (Bucket bucket : {Bucket::Day, Bucket::Room})
            for (Basis basis : {Basis::Booking, Basis::Billing}) {
                const qint64 before = db().statementCount();
                // The last day is inclusive, hence days - 1: one day means the same first and last
                // date.
                RentAnalysis(bucket).run(
                    db(), {QDate(2025, 3, 1), QDate(2025, 3, 1).addDays(days - 1), basis, true});
                total += db().statementCount() - before;
            }
        return total;
    };
    const qint64 one = statements(1);
    EXPECT_EQ(statements(365), one);
    // Spreads 200 bills and 200 stays over the four rooms, so a query made per bill or per stay
    // would raise the count above the one taken on empty tables.
    for (int i = 0; i < 200; ++i) {
        addBillLine(addBill(at(1, 10), "0"), 1 + i % 4, QDate(2025, 3, 1), "10");
        stay(1 + i % 4, at(1, 10), at(2, 10), Money::fromString(QStringLiteral("10")));
    }
    EXPECT_EQ(statements(1), one);
    EXPECT_EQ(statements(365), one);
}

FO_DB_TEST_SUITE(RentAnalysisTest);

} // namespace
