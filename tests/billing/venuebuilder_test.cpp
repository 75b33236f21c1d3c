/*
 * Checks bills built with calendar days, where a charge falls on the date it was made, and the
 * variant that puts a whole function on one line. Each case writes stays, tickets and
 * miscellaneous charges through the fixture, runs BillBuilder and compares the day lines or the
 * refusal it returns. The cases cover which days get a line and which of them carry rent, charges
 * outside the stay's times, the consolidated line's sums, and the number of database statements a
 * build takes.
 */
#include "billingfixture.h"

#include "billing/billtotals.h"

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// Venue bills: calendar days, or one consolidated line.
class VenueBuilderTest : public BillingTest
{
protected:
    // Returns the raw outcome, a bill or a refusal, for the cases that expect a refusal. A new
    // builder is made on each call, so nothing carries over between builds except what is in the
    // database.
    BillBuild venueBuild(qint64 stay, const QDateTime& now, bool graceOn = false)
    {
        return BillBuilder(db(), {QStringLiteral("08:00:00"), QStringLiteral("14:00:00"), graceOn})
            .build(stay, now, {.days = BillDays::Calendar});
    }

    // For cases that expect a bill. A refusal is recorded as a failure with its message and an
    // empty bill comes back, so a caller must assert the number of lines before it indexes them.
    BuiltBill venue(qint64 stay, const QDateTime& now, bool graceOn = false)
    {
        BillBuild result = venueBuild(stay, now, graceOn);
        if (auto* refusal = std::get_if<BillRefusal>(&result)) {
            ADD_FAILURE() << "refused: " << refusal->message.toStdString();
            return {};
        }
        return std::get<BuiltBill>(result);
    }

    // Takes a SqlValue rather than a bool so that a null flag can be written as well as 0 and 1.
    void setConsolidated(qint64 stay, const SqlValue& flag)
    {
        db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET Amtconsolidated = ? WHERE "
                                 "reservation_ID = ?"),
                  {flag, stay});
    }
};

TEST_P(VenueBuilderTest, ChargesFallOnTheirCalendarDayWithoutGraceOrFolding)
{
    // A function from 10:00 past midnight; tickets either side of it, and in the grace hours the
    // room bill would fold.
    const qint64 stay = addStay({.realIn = at(1, 10), .realOut = at(2, 2)});
    const qint64 late = addKot({.stay = stay, .at = at(1, 23, 30), .amount = 10});
    const qint64 early = addKot({.stay = stay, .at = at(2, 1), .amount = 20});
    const qint64 misc = addMisc({.stay = stay, .outlet = 3, .at = at(2, 1, 30), .amount = 5});
    // Grace is switched on here, and still the charges of 01:00 and 01:30 stay on the 2nd instead
    // of joining the 1st.
    const BuiltBill bill = venue(stay, at(10, 9), true);
    EXPECT_EQ(shape(bill), "1 101 1000.00 | 2 101 1000.00");
    ASSERT_EQ(bill.lines.size(), 2);
    EXPECT_EQ(bill.lines[0].kotIds, QList<qint64>{late});
    EXPECT_EQ(bill.lines[1].kotIds, QList<qint64>{early});
    EXPECT_EQ(bill.lines[1].miscIds, QList<qint64>{misc});
    // Rent 1000, the early ticket's 20 and the miscellaneous 5.
    EXPECT_EQ(bill.lines[1].charged.total, m(1025));
    EXPECT_TRUE(bill.stayCheckedOut);
}

TEST_P(VenueBuilderTest, RentWindowFollowsTheArrivalSwitch)
{
    // Planned from the 28th to the 2nd, in and out on the 1st.
    const qint64 stay = addStay({.plannedIn = at(0),
                                 .plannedOut = at(2),
                                 .realIn = at(1, 9),
                                 .realOut = at(1, 23),
                                 .chargeFromPlanned = true});
    // Each entry of shape gives the day, the room and the rent, with a dash where no room is
    // charged. Both bills have the three planned days; with grace on only the 1st, the day
    // actually stayed, carries rent, and with it off all three do.
    EXPECT_EQ(shape(venue(stay, at(10, 9), true)), "28 - 0.00 | 1 101 1000.00 | 2 - 0.00");
    EXPECT_EQ(shape(venue(stay, at(10, 9), false)), "28 101 1000.00 | 1 101 1000.00 | 2 101 1000.00");
}

TEST_P(VenueBuilderTest, BookingNotCheckedInRunsToTomorrowOrItsPlannedDay)
{
    // Planned from yesterday (the 4th) to next week; today is the 5th.
    const qint64 plain = addStay({.plannedIn = at(4), .plannedOut = at(12), .kind = StayKind::Reservation});
    // The planned end on the 12th is not used: the lines stop at the 6th, the day after now.
    EXPECT_EQ(shape(venue(plain, at(5, 9))), "4 101 1000.00 | 5 101 1000.00 | 6 101 1000.00");
    EXPECT_FALSE(venue(plain, at(5, 9)).stayCheckedOut);

    const qint64 planned = addStay({.room = 2,
                                    .plannedIn = at(4, 18),
                                    .plannedOut = at(8, 23),
                                    .chargeFromPlanned = true,
                                    .kind = StayKind::Reservation});
    EXPECT_EQ(venue(planned, at(5, 9)).lines.size(), 5); // the 4th to the 8th
    // With rent by the grace rule, from its planned first day whatever the hour it was planned from;
    // as for a stay in house, to today.
    for (const qint64 stay : {plain, planned})
        EXPECT_EQ(shape(venue(stay, at(5, 9), true)).section(QStringLiteral(" | "), 0, 2),
                  stay == plain ? "4 101 1000.00 | 5 101 1000.00 | 6 - 0.00"
                                : "4 102 1000.00 | 5 102 1000.00 | 6 - 0.00");
}

TEST_P(VenueBuilderTest, RefusalsResetTheWindow)
{
    const qint64 stay = addStay({.realIn = at(1, 10), .realOut = at(2, 2)});
    // Builds afresh on each call, so it sees rows changed since the last one. If a bill is built
    // after all, a default refusal comes back and the comparisons below fail instead of std::get
    // throwing.
    const auto refusal = [&] {
        BillBuild r = venueBuild(stay, at(10, 9));
        return std::holds_alternative<BillRefusal>(r) ? std::get<BillRefusal>(r) : BillRefusal{};
    };
    // 50 seconds before the check-in at 10:00; the message must carry the ticket's time to the
    // second.
    const qint64 before = addKot({.stay = stay, .at = at(1, 9, 59, 10), .amount = 5});
    EXPECT_EQ(refusal().message, "Check in time is not proper, FIRST BILL DATE IS 01/Mar/2025 09:59:10");
    EXPECT_TRUE(refusal().resetWindow);
    // The early ticket is taken out so that the next refusal can come only from the charge after
    // check-out.
    db().exec(QStringLiteral("UPDATE KOT SET activate_delete = 1 WHERE KOT_id = ?"), {before});
    // One minute after the check-out at 02:00.
    addMisc({.stay = stay, .outlet = 3, .at = at(2, 2, 1), .amount = 5});
    EXPECT_EQ(refusal().message, "Check Out time is not proper");

    // Not checked in: the check-in picker holds now, so an earlier ticket refuses.
    const qint64 booked = addStay({.room = 2, .plannedIn = at(5), .plannedOut = at(6)});
    // An hour before the now of 09:00 passed below, though on the planned day itself.
    addKot({.stay = booked, .at = at(5, 8), .amount = 5});
    BillBuild r = venueBuild(booked, at(5, 9));
    ASSERT_TRUE(std::holds_alternative<BillRefusal>(r));
    EXPECT_EQ(std::get<BillRefusal>(r).message,
              "Check in time is not proper, FIRST BILL DATE IS 05/Mar/2025 08:00:00");
}

TEST_P(VenueBuilderTest, ConsolidatedLine)
{
    addPeriod(march(1), march(31), 10, 0);
    // A moved to B on the 2nd; the function ran to the 3rd.
    const qint64 a = addStay({.realIn = at(1, 10), .realOut = at(2, 10), .rate = 700});
    const qint64 b = addStay(
        {.room = 2, .realIn = at(2, 10), .realOut = at(3, 22), .rate = 900, .beds = 2, .bedRate = 50});
    chain(a, b);
    const qint64 k1 = addKot({.stay = a, .at = at(1, 12), .amount = 100});
    const qint64 k2 = addKot({.stay = b, .outlet = 6, .at = at(3, 12), .amount = 40});
    const qint64 k3 = addKot({.stay = b, .at = at(3, 13), .amount = 60, .complimentary = true});
    const qint64 tel = addMisc({.stay = b, .outlet = 3, .at = at(2, 15), .amount = 30});
    addFreeLimit(b, 5, 50); // counted once: one line
    // The flag is set on the first stay of the chain, the one the bill is asked for.
    setConsolidated(a, 1);

    const BuiltBill bill = venue(a, at(10, 9), true);
    ASSERT_EQ(bill.lines.size(), 1);
    const BillDayLine& l = bill.lines[0];
    EXPECT_EQ(l.day, march(1));
    // The line takes its day from the start of the function but its stay and room from the last
    // segment.
    EXPECT_EQ(l.stayId, b);
    EXPECT_EQ(l.roomNo, "102");
    // The last segment's rate and its extra beds, 900 + 2 × 50; the first segment's 700 plays no
    // part.
    EXPECT_EQ(l.charged.rent, m(1000));
    EXPECT_EQ(l.kotIds, (QList<qint64>{k1, k2}));
    EXPECT_EQ(l.compKotIds, QList<qint64>{k3});
    EXPECT_EQ(l.miscIds, QList<qint64>{tel});
    // The first ticket's 100 plus the 10 by which the complimentary 60 exceeds the free limit of
    // 50. The 40 from outlet 6 is charged under another head.
    EXPECT_EQ(l.charged.roomService, m(110));
    EXPECT_EQ(l.complimentary.roomService, m(50));
    EXPECT_EQ(l.charged.luxuryTax, m(3)); // no tariff: the misc heads only
    // Rent 1000, room service 110, the other outlet's 40, miscellaneous 30 and tax 3.
    EXPECT_EQ(l.charged.total, m(1183));
}

TEST_P(VenueBuilderTest, ConsolidatedWithoutLiveSegmentAndNullFlag)
{
    const qint64 stay = addStay({.realIn = at(1, 10), .realOut = at(3, 22), .deleted = true});
    addKot({.stay = stay, .at = at(2, 12), .amount = 80});
    setConsolidated(stay, 1);
    const BuiltBill gone = venue(stay, at(10, 9));
    ASSERT_EQ(gone.lines.size(), 1);
    // With its only segment deleted the line has no stay to name and no rent to take, yet the
    // ticket's 80 is still billed.
    EXPECT_EQ(gone.lines[0].stayId, 0);
    EXPECT_EQ(gone.lines[0].charged.rent, Money());
    EXPECT_EQ(gone.lines[0].charged.luxuryTax, Money());
    EXPECT_EQ(gone.lines[0].charged.total, m(80));

    // Null and 0 bill day by day.
    for (const SqlValue& flag : {SqlValue(SqlNull), SqlValue(0)}) {
        setConsolidated(stay, flag);
        EXPECT_EQ(venue(stay, at(10, 9)).lines.size(), 3);
    }
}

TEST_P(VenueBuilderTest, StatementsDoNotGrowWithTheDays)
{
    // Returns how many statements one build takes for a stay of the given length. Rows are
    // written, committed and flagged before the counter is read, so only the build is measured.
    const auto statements = [&](int days, bool consolidated) {
        const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(days, 22)});
        Transaction tx(db());
        db().lockTables({QStringLiteral("KOT"), QStringLiteral("Misc_exp")}); // written by turns below
        // Four charges a day, miscellaneous at 14:00 and 16:00 and tickets at 15:00 and 17:00: 12
        // rows for 3 days, 240 for 60.
        for (int d = 1; d <= days; ++d)
            for (int i = 0; i < 4; ++i)
                (i % 2 ? addKot({.stay = stay, .at = at(d, 14 + i), .amount = 10})
                       : addMisc({.stay = stay, .outlet = 3, .at = at(d, 14 + i), .amount = 10}));
        tx.commit();
        if (consolidated)
            setConsolidated(stay, 1);
        const qint64 before = db().statementCount();
        const BuiltBill bill = venue(stay, at(days + 1, 20));
        // Shows that the long bill really was built, since a refusal would also take few
        // statements.
        EXPECT_EQ(bill.lines.size(), consolidated ? 1 : days);
        return db().statementCount() - before;
    };
    // Equal counts for 3 and 60 days mean that the builder reads in bulk; a query added inside a
    // loop over days or tickets would break this.
    EXPECT_EQ(statements(3, false), statements(60, false));
    EXPECT_EQ(statements(3, true), statements(60, true));
}

FO_DB_TEST_SUITE(VenueBuilderTest);

} // namespace
