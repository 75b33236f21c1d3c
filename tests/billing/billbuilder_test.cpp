/*
 * Stores stays, tickets and misc bills in a test database, builds room bills from them and
 * compares the result with amounts worked out by hand. The rows go in first through the fixture's
 * helpers; the build then gets a stay id and a fixed time that stands for now, so the results do
 * not hang on the clock. What comes back is either a bill with a line for a hotel day or a refusal
 * with a title and a message. A test that changes a row afterwards has to build again to see the
 * effect. Several expectations compare a whole bill as one short text, so a shift of a single day
 * or cent shows up.
 */
#include "billingfixture.h"

#include "billing/billtotals.h"

#include "common/values.h"

#include <functional>

namespace {

// Expected amounts go through the same Money type as the bill, so comparisons are between Money
// values and not between doubles.
Money m(double v)
{
    return Money::fromDouble(v);
}

class BillBuilderTest : public BillingTest
{
};

TEST_P(BillBuilderTest, ChargesFallOnTheirHotelDay)
{
    // A hotel day runs from noon to noon and carries the date it starts on. The ticket at 11:59:59
    // on the 2nd therefore belongs to the line of the 1st, and the one at 12:00:00 opens the line
    // of the 2nd. The ticket at 11:59:59 on the 3rd still falls on that line, which makes 20 + 30
    // = 50.
    const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(4, 10)});
    const qint64 k1 = addKot({.stay = stay, .at = at(2, 11, 59, 59), .amount = 10});
    const qint64 k2 = addKot({.stay = stay, .at = at(2, 12, 0, 0), .amount = 20});
    const qint64 k3 = addKot({.stay = stay, .at = at(3, 11, 59, 59), .amount = 30});
    const BuiltBill bill = built(stay, at(10, 9));
    ASSERT_EQ(bill.lines.size(), 3);
    EXPECT_EQ(bill.lines[0].kotIds, QList<qint64>{k1});
    // The parentheses around the list are needed: the preprocessor does not treat braces as
    // grouping, so the comma would split the macro's arguments.
    EXPECT_EQ(bill.lines[1].kotIds, (QList<qint64>{k2, k3}));
    EXPECT_EQ(bill.lines[1].charged.roomService, m(50));
    EXPECT_TRUE(bill.lines[2].kotIds.isEmpty());
    EXPECT_TRUE(bill.stayCheckedOut);
    EXPECT_EQ(bill.checkOut, at(4, 10));
}

// An amount another program stored past what a box takes stops the bill with a message naming the
// document that holds it; amounts each in range whose sums pass the money range name the stay.
TEST_P(BillBuilderTest, AnAmountStoredPastTheRangeIsRefusedNamingItsDocument)
{
    // The values are bound in the order amount, id, so a statement passed here must have its
    // amount placeholder before the one for the id.
    const auto set = [&](const char* sql, double amount, qint64 id) {
        writeAsAnotherProgram(QString::fromLatin1(sql), {amount, id}); // a double, as it binds it
    };
    // The %1 here is filled on its own before the two halves are joined. Joining first would leave
    // two %1 in one string, and a single arg() would fill both with the same value.
    const QString tail =
        QStringLiteral(" is out of range (%1); the bill cannot be made until it is corrected.");
    const struct
    {
        const char* what;
        // Spoils one stored amount of the given stay and returns the message the build must then
        // give. The text is made here because it can hold ids known only once the row exists.
        std::function<QString(qint64 stay)> store;
    } cases[] = {
        {"room rate",
         [&](qint64 stay) {
             set("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_rateROOM = ? WHERE reservation_ID = ?",
                 5e14, stay);
             return QStringLiteral("Stay %1 (room 101): its room rate").arg(stay) +
                    tail.arg("500000000000000.00");
         }},
        {"extra bed rate",
         [&](qint64 stay) {
             set("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_xtrabed_amt = ? WHERE reservation_ID = ?",
                 -1e12, stay);
             return QStringLiteral("Stay %1 (room 101): its extra bed rate").arg(stay) +
                    tail.arg("-1000000000000.00");
         }},
        {"ticket",
         [&](qint64 stay) {
             const qint64 kot = addKot({.stay = stay, .at = at(2, 20), .amount = 10});
             // The message names the ticket by its number and not by its row id, so the number is
             // set to a known value.
             db().exec(QStringLiteral("UPDATE KOT SET Kot_No = 12 WHERE KOT_id = ?"), {kot});
             set("UPDATE KOT SET NetTotal = ? WHERE KOT_id = ?", 8.9e14, kot);
             return QStringLiteral("KOT No. 12: its amount") + tail.arg("890000000000000.00");
         }},
        {"misc bill",
         [&](qint64 stay) {
             const qint64 misc = addMisc({.stay = stay, .outlet = 2, .at = at(2, 20), .amount = 10});
             // As with the ticket, the printed number is fixed at 7 so the expected text does not
             // depend on the row id.
             db().exec(QStringLiteral("UPDATE Misc_exp SET Misc_exp_No = 7 WHERE Misc_exp_ID = ?"), {misc});
             set("UPDATE Misc_exp SET NetTotal = ? WHERE Misc_exp_ID = ?", 2e11, misc);
             return QStringLiteral("Misc Bill No. 7: its amount") + tail.arg("200000000000.00");
         }},
        {"sums past the money range",
         [&](qint64 stay) {
             // Ten thousand extra beds at the largest rate: each amount in range, their rent past it.
             set("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_ROOMS = ? WHERE reservation_ID = ?", 1e4,
                 stay);
             set("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_xtrabed_amt = ? WHERE reservation_ID = ?",
                 99999999999.99, stay);
             // No single stored value can be blamed here, so the message has neither a document
             // nor an amount. One night's beds come to 10,000 x 99,999,999,999.99 =
             // 999,999,999,999,900.
             return QStringLiteral(
                        "Stay %1: an amount stored with it is out of range; the bill cannot be made "
                        "until it is corrected.")
                 .arg(stay);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new stay for each case keeps the amount spoiled by the case before out of this bill.
        const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(4, 10)});
        const QString said = c.store(stay);
        const BillBuild result = BillBuilder(db()).build(stay, at(10, 9));
        // get_if gives a null pointer when a bill was built instead of refused. The ASSERT below
        // must come before the pointer is used; when it fails it ends the whole test, so later
        // cases do not run.
        const auto* refusal = std::get_if<BillRefusal>(&result);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->message, said);
        EXPECT_EQ(refusal->title, QStringLiteral("Error"));
    }
}

TEST_P(BillBuilderTest, SpanAndGraceDays)
{
    struct Case
    {
        const char* name;
        QDateTime in;
        QDateTime out;
        const char* arrivalGrace;
        bool rentByGrace;
        // Day of the month, room and rent for each line, parted by bars. A leading 28 is 28
        // February, the hotel day that a morning arrival on 1 March falls in.
        const char* lines;
    };
    // Four nights run from the 1st at 14:00 to the 5th at 10:00, because the hotel day of the 5th
    // has not begun. Leaving at 13:00 enters that day but stays within the departure grace of
    // 14:00, so it adds no line; leaving at 16:00 adds the fifth. In the same way an arrival at
    // 10:00 lies in the hotel day of the 28th, but from the arrival grace of 08:00 onward it
    // counts as the 1st, while one at 06:00 is billed for the 28th.
    const Case cases[] = {
        {"out before noon", at(1, 14), at(5, 10), "08:00:00", true,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        {"out within the departure grace", at(1, 14), at(5, 13), "08:00:00", true,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        {"out after the departure grace", at(1, 14), at(5, 16), "08:00:00", true,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00 | 5 101 1000.00"},
        {"in within the arrival grace", at(1, 10), at(5, 10), "08:00:00", true,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        {"in before the arrival grace", at(1, 6), at(5, 10), "08:00:00", true,
         "28 101 1000.00 | 1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        // One night, on the arrival's own day.
        {"in and out in grace on one date", at(1, 10), at(1, 13), "08:00:00", true, "1 101 1000.00"},
        {"in and out in grace on one date, rent not by grace", at(1, 10), at(1, 13), "08:00:00", false,
         "1 101 1000.00"},
        {"grace times not followed", at(1, 10), at(5, 13), "08:00:00", false,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        // No arrival grace set (a new database), or one that is not a time: from 06:00 to noon.
        {"in at 10:33, no arrival grace set", at(1, 10, 33), at(5, 10), "", false,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        {"in at 06:00, no arrival grace set", at(1, 6), at(5, 10), "", true,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        {"in at 05:59:59, no arrival grace set", at(1, 5, 59, 59), at(5, 10), "", false,
         "28 101 1000.00 | 1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        {"an arrival grace that is not a time", at(1, 10), at(5, 10), "8 o'clock", true,
         "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"},
        {"in and out in grace on one date, no arrival grace set", at(1, 10), at(1, 13), "", true,
         "1 101 1000.00"},
        {"in at 06:00 and out before noon, no arrival grace set", at(1, 6), at(1, 11), "", true,
         "1 101 1000.00"},
        {"in before the arrival grace and out before noon", at(1, 6), at(1, 11), "08:00:00", true,
         "28 101 1000.00"},
    };
    for (const Case& c : cases) {
        // Cleared so that the stay of this case is the only one in the table when its bill is
        // built.
        db().exec(QStringLiteral("DELETE FROM RESERVATION_CHECKIN_WALKIN"));
        const qint64 stay = addStay({.realIn = c.in, .realOut = c.out});
        // The settings are the arrival grace, the departure grace and whether rent follows the
        // grace times. The departure grace stays at 14:00 throughout; the other two vary by case.
        const BuiltBill bill =
            built(stay, at(10, 9), {QString::fromLatin1(c.arrivalGrace), "14:00:00", c.rentByGrace});
        EXPECT_EQ(shape(bill), QString::fromLatin1(c.lines)) << c.name;
    }
}

TEST_P(BillBuilderTest, StillInHouseAndChargedFromThePlannedDay)
{
    const qint64 inHouse = addStay({.plannedOut = at(8), .realIn = at(1, 14)});
    // Built at 09:00 on the 3rd, the bill reaches the 4th: the end comes from the calendar date
    // plus one, not from the planned check-out on the 8th, nor from the hotel day, which at that
    // hour is still the 2nd.
    const BuiltBill a = built(inHouse, at(3, 9));
    EXPECT_FALSE(a.stayCheckedOut);
    EXPECT_FALSE(a.checkOut.has_value());
    EXPECT_EQ(shape(a), "1 101 1000.00 | 2 101 1000.00 | 3 101 1000.00 | 4 101 1000.00"); // up to tomorrow

    // With no real check-in, the planned dates set the span. The day of the planned check-out is
    // billed too, so the 5th to the 7th gives three lines.
    const qint64 planned = addStay({.room = 2,
                                    .plannedIn = at(5),
                                    .plannedOut = at(7),
                                    .rate = 500,
                                    .chargeFromPlanned = true,
                                    .kind = StayKind::Reservation});
    EXPECT_EQ(shape(built(planned, at(10, 9))), "5 102 500.00 | 6 102 500.00 | 7 102 500.00");
}

// Day numbers count on from 1 March, also backwards: 0 is 28 February and -1 is the 27th.
TEST_P(BillBuilderTest, SegmentOfADayByTheReserveFrom)
{
    // A was planned for the 27th only, then came in at 14:00 on the 1st and moved to B at 10:00 on the
    // 3rd, B's period ("Reserve From") starting on the 4th.
    const qint64 a = addStay({.plannedIn = at(-1),
                              .plannedOut = at(-1),
                              .realIn = at(1, 14),
                              .realOut = at(3, 10),
                              .chargeFromPlanned = true});
    // A night in this room costs the rent plus one extra bed, 2000 + 150.50 = 2150.50, so the rent
    // column alone shows which stay a night was charged to.
    const qint64 b = addStay(
        {.room = 2, .plannedIn = at(4), .realIn = at(3, 10), .rate = 2000, .beds = 1, .bedRate = 150.5});
    chain(a, b);
    const BuiltBill bill = built(a, at(4, 20));
    EXPECT_EQ(bill.lastStayId, b);
    // The list is compared with its order and its repeats: both stays stand in it twice, the last
    // one first.
    EXPECT_EQ(bill.chainIds, (QList<qint64>{b, a, b, a}));
    EXPECT_FALSE(bill.stayCheckedOut);
    ASSERT_TRUE(bill.pendingCheckOut.has_value()); // the bill waits for B's check-out
    EXPECT_EQ(bill.pendingCheckOut->stayId, b);
    EXPECT_EQ(bill.pendingCheckOut->roomNo, QStringLiteral("102"));
    // The first segment holds every night before B's period, the planned ones before its arrival and
    // the night of the move too; then B in house, as far as tomorrow.
    EXPECT_EQ(shape(bill), "27 101 1000.00 | 28 101 1000.00 | 1 101 1000.00 | 2 101 1000.00 | "
                           "3 101 1000.00 | 4 102 2150.50 | 5 102 2150.50");
    // Checked out, the same nights in the same rooms.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_realCHECKOUT = ? WHERE "
                             "reservation_ID = ?"),
              {at(6, 10), b});
    // B's check-out at 10:00 on the 6th ends the bill with the hotel day of the 5th, the same last
    // line as the in-house bill had when built on the 4th.
    EXPECT_EQ(shape(built(a, at(6, 20))), "27 101 1000.00 | 28 101 1000.00 | 1 101 1000.00 | 2 101 1000.00 | "
                                          "3 101 1000.00 | 4 102 2150.50 | 5 102 2150.50");
    // Without a planned check-in, B's period starts on the day of its real check-in.
    db().exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET reservation_CHECKIN = NULL WHERE "
                             "reservation_ID = ?"),
              {b});
    // The night of the 3rd passes from A to B, from 1000.00 to 2150.50. The 2nd stays with A
    // although B's arrival at 10:00 still lies in that hotel day, so the segment starts by
    // calendar date.
    EXPECT_EQ(shape(built(a, at(6, 20))), "27 101 1000.00 | 28 101 1000.00 | 1 101 1000.00 | 2 101 1000.00 | "
                                          "3 102 2150.50 | 4 102 2150.50 | 5 102 2150.50");
}

TEST_P(BillBuilderTest, ChargeClassesAndColumns)
{
    const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(3, 10)});
    const QDateTime t = at(1, 18);
    const qint64 rs = addKot({.stay = stay, .outlet = 5, .at = t, .amount = 100});
    const qint64 kitchen = addKot({.stay = stay, .outlet = 7, .at = t, .amount = 50});
    const qint64 comp = addKot({.stay = stay, .outlet = 5, .at = t, .amount = 30, .complimentary = true});
    // Marked both complimentary and separate, this ticket must count as separate: its 20 shows up
    // there and the complimentary sum stays at 30.
    const qint64 sep =
        addKot({.stay = stay, .outlet = 5, .at = t, .amount = 20, .complimentary = true, .separate = true});
    // Free items on a ticket that is not itself complimentary add nothing to the complimentary
    // column. The ticket counts with its amount of 0, yet its id is still listed.
    const qint64 freeItems =
        addKot({.stay = stay, .outlet = 5, .at = t, .amount = 0, .complimentaryLines = 80});
    const qint64 discounted = addKot({.stay = stay, .outlet = 5, .at = t, .amount = 10, .discount = 25});
    const qint64 bar = addKot({.stay = stay, .outlet = 6, .at = t, .amount = 40});
    // A kitchen the hotel added is room service; an outlet the master does not know is billed nowhere.
    const qint64 ownKitchen = addKot({.stay = stay, .outlet = 9, .at = t, .amount = 900});
    addKot({.stay = stay, .outlet = 12, .at = t, .amount = 999});
    const qint64 tel = addMisc({.stay = stay, .outlet = 3, .at = t, .amount = 60, .discount = 0.5});
    const qint64 laundry = addMisc({.stay = stay, .outlet = 2, .at = t, .amount = 20});
    // An outlet the hotel added, listed under no head: misc charges.
    const qint64 added = addMisc({.stay = stay, .outlet = 8, .at = t, .amount = 70});

    const BuiltBill bill = built(stay, at(10, 9));
    ASSERT_EQ(bill.lines.size(), 2);
    const BillDayLine& l = bill.lines[0];
    // 100 + 50 + 0 + (10 - 25) + 900 = 1035. The negative ticket lowers the sum of the day; it is
    // not raised to zero by itself first.
    EXPECT_EQ(l.charged.roomService, m(1035));
    EXPECT_EQ(l.complimentary.roomService, m(30));
    EXPECT_EQ(l.separate.roomService, m(20));
    EXPECT_EQ(l.charged.miniBar, m(40));
    EXPECT_EQ(l.charged.telephone, m(59.5));
    EXPECT_EQ(l.charged.laundry, m(20));
    EXPECT_EQ(l.charged.misc, m(70));
    // Room service ids come before mini bar ids, so the bar ticket stands last although it was
    // stored before the one of the added kitchen. The ticket of the unknown outlet is in no list.
    EXPECT_EQ(l.kotIds, (QList<qint64>{rs, kitchen, freeItems, discounted, ownKitchen, bar}));
    EXPECT_EQ(l.compKotIds, QList<qint64>{comp});
    EXPECT_EQ(l.sepKotIds, QList<qint64>{sep});
    EXPECT_EQ(l.miscIds, (QList<qint64>{tel, laundry, added}));
    EXPECT_TRUE(bill.separateMet);
    EXPECT_EQ(bill.headHasOutlets, (std::array<bool, 4>{true, true, true, true}));
    // Only the charged columns make up this total, 2224.50 in all; the 30 complimentary and the 20
    // separate stay out of it.
    EXPECT_EQ(l.charged.total, m(1000 + 1035 + 40 + 59.5 + 20 + 70));
}

TEST_P(BillBuilderTest, NegativeTicketShownAsZero)
{
    const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(2, 10)});
    addKot({.stay = stay, .at = at(1, 18), .amount = 10, .discount = 25});
    const BuiltBill bill = built(stay, at(10, 9));
    ASSERT_EQ(bill.lines.size(), 1);
    // 10 - 25 leaves -15 for the day, which is shown as 0. The total must stay at the rent of 1000
    // and not fall to 985, so the negative sum is dropped before the line is added up.
    EXPECT_EQ(bill.lines[0].charged.roomService, m(0));
    EXPECT_EQ(bill.lines[0].charged.total, m(1000));
}

TEST_P(BillBuilderTest, FreeLimitsPoolOverTheLatestDays)
{
    const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(4, 10)});
    // Three tickets of 150 make 450 against a pool of 3 x 100 = 300. The pool is spent from the
    // last day backwards: the 3rd and the 2nd use it up at 150 each, above the daily 100, and the
    // 1st becomes a charge.
    for (int day : {1, 2, 3})
        addKot({.stay = stay, .at = at(day, 15), .amount = 150, .complimentary = true});
    addMisc({.stay = stay, .outlet = 3, .at = at(2, 15), .amount = 10, .complimentary = true});
    addMisc({.stay = stay, .outlet = 2, .at = at(2, 15), .amount = 5, .complimentary = true});
    addFreeLimit(stay, 5, 100); // room service: 100 a day, 300 in all
    addFreeLimit(stay, 3, 0);   // telephone: nothing free
    const BuiltBill bill = built(stay, at(10, 9));
    ASSERT_EQ(bill.lines.size(), 3);
    EXPECT_EQ(bill.lines[2].complimentary.roomService, m(150));
    EXPECT_EQ(bill.lines[1].complimentary.roomService, m(150));
    EXPECT_EQ(bill.lines[0].complimentary.roomService, m(0));
    EXPECT_EQ(bill.lines[0].charged.roomService, m(150));
    // A limit of 0 differs from having no limit row: here the whole 10 moves to the charged
    // column, while the laundry without a row keeps its 5 free.
    EXPECT_EQ(bill.lines[1].charged.telephone, m(10));
    EXPECT_EQ(bill.lines[1].complimentary.telephone, m(0));
    EXPECT_EQ(bill.lines[1].complimentary.laundry, m(5)); // no free-limit row: stays free
}

TEST_P(BillBuilderTest, SeparateHeadsMoveAmountsAndIdLists)
{
    const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(2, 10)});
    const qint64 tel = addMisc({.stay = stay, .outlet = 3, .at = at(1, 15), .amount = 60});
    const qint64 laundry = addMisc({.stay = stay, .outlet = 2, .at = at(1, 15), .amount = 20});
    // Outlet 7 is billed under room service, so the separate row for outlet 5 below must move this
    // ticket as well. The row works on the head, not on the single outlet.
    const qint64 rs = addKot({.stay = stay, .outlet = 7, .at = at(1, 15), .amount = 100});
    const qint64 bar = addKot({.stay = stay, .outlet = 6, .at = at(1, 15), .amount = 40});
    addSeparateOutlet(stay, 3); // telephone
    addSeparateOutlet(stay, 5); // room service
    const BuiltBill bill = built(stay, at(10, 9));
    ASSERT_EQ(bill.lines.size(), 1);
    const BillDayLine& l = bill.lines[0];
    EXPECT_EQ(l.separate.telephone, m(60));
    EXPECT_EQ(l.charged.telephone, m(0));
    EXPECT_EQ(l.charged.laundry, m(20)); // the amount stays, its id moves with the telephone's
    EXPECT_EQ(l.sepMiscIds, (QList<qint64>{tel, laundry}));
    EXPECT_TRUE(l.miscIds.isEmpty());
    EXPECT_EQ(l.separate.roomService, m(100));
    EXPECT_EQ(l.charged.miniBar, m(40));
    // The bar ticket's id goes along with the room service one, while its 40 remains in the
    // charged mini bar column.
    EXPECT_EQ(l.sepKotIds, (QList<qint64>{rs, bar}));
    // 60 telephone + 100 room service; the laundry and the mini bar are not in it, although their
    // ids were moved.
    EXPECT_EQ(SumChargeColumns(bill.lines).separate, m(160));
}

TEST_P(BillBuilderTest, Refusals)
{
    const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(3, 10)});
    // A bill that was built comes back as an empty refusal, so an empty message below means that
    // nothing was refused.
    const auto refusal = [&](qint64 id) {
        BillBuild r = BillBuilder(db(), {}).build(id, at(10, 9));
        return std::holds_alternative<BillRefusal>(r) ? std::get<BillRefusal>(r) : BillRefusal{};
    };
    EXPECT_EQ(refusal(0).message, "Select Reservation/Checkin.");
    EXPECT_EQ(refusal(9999).message, "Record not found");
    EXPECT_EQ(refusal(9999).title, "Reservation Does Not exist");

    // Half a minute before the check-in at 14:00:00. The message must quote the time of this
    // ticket, not that of the check-in.
    const qint64 early = addKot({.stay = stay, .at = at(1, 13, 59, 30), .amount = 5});
    const BillRefusal in = refusal(stay);
    EXPECT_EQ(in.message, "Check in time is not proper, FIRST BILL DATE IS 01/Mar/2025 13:59:30");
    EXPECT_TRUE(in.resetWindow);
    db().exec(QStringLiteral("UPDATE KOT SET Kdatetime = ? WHERE KOT_id = ?"), {at(1, 14, 0, 59), early});
    EXPECT_TRUE(refusal(stay).message.isEmpty()); // the same minute as the check-in

    // One minute after the check-out at 10:00. The early ticket had to be put right first, or the
    // check-in refusal could still be the one returned.
    addMisc({.stay = stay, .outlet = 3, .at = at(3, 10, 1), .amount = 5});
    EXPECT_EQ(refusal(stay).message, "Check Out time is not proper");
}

TEST_P(BillBuilderTest, TaxesFromThePeriodAndTheRoomsTariff)
{
    // The period brings 10 percent luxury tax from a limit of 900; the tariff is 800 for one guest
    // and 1200 for two.
    addPeriod(march(1), march(31), 10, 900);
    addTariff(1, march(1), march(31), 800, 1200);
    const qint64 single = addStay({.realIn = at(1, 14), .realOut = at(2, 10), .servicePercent = 5});
    // The tax is 10 percent of the higher of rent and tariff, here of 1000 against 800. The total
    // is 1000 + 100: the service charge of 50 is kept beside it. value(0) gives a default line
    // when the list is empty, so a missing line fails the comparisons without reading out of
    // bounds.
    const BillDayLine a = built(single, at(10, 9)).lines.value(0);
    EXPECT_EQ(a.charged.serviceCharge, m(50));
    EXPECT_EQ(a.charged.luxuryTax, m(100));
    EXPECT_EQ(a.charged.total, m(1100));

    const qint64 twin = addStay({.realIn = at(5, 14), .realOut = at(6, 10), .males = 1, .females = 1});
    // Two guests take the tariff of 1200, which is above the rent of 1000, so the tax is 120.
    EXPECT_EQ(built(twin, at(10, 9)).lines.value(0).charged.luxuryTax, m(120));
}

// A day charged no rent still counts its charges in the bill total.
TEST_P(BillBuilderTest, DayWithoutStayCountsItsCharges)
{
    // In house: the bill runs to tomorrow, the rent by the grace rule only to today.
    const qint64 stay = addStay({.plannedOut = at(8), .realIn = at(1, 14)});
    addKot({.stay = stay, .at = at(4, 15), .amount = 70});
    const BuiltBill bill = built(stay, at(3, 9), {"", "", true});
    ASSERT_EQ(bill.lines.size(), 4);
    EXPECT_EQ(bill.lines[3].stayId, 0);
    EXPECT_EQ(bill.lines[3].charged.total, m(70));
    // Rent for the 1st to the 3rd and the ticket on the 4th: 3 x 1000 + 70. The line of the 4th
    // has no stay and no rent, but leaving it out would lose the 70.
    EXPECT_EQ(SumChargeColumns(bill.lines).lineTotals, m(3070));
}

TEST_P(BillBuilderTest, StatementsDoNotGrowWithTheDays)
{
    // Returns how many statements one build takes for a stay of the given length, with five
    // charges on each of its days.
    const auto statements = [&](int days) {
        const qint64 stay = addStay({.realIn = at(1, 14), .realOut = at(1 + days, 10)});
        Transaction tx(db());
        // Both tables are locked up front because the loop switches between them from one insert
        // to the next.
        db().lockTables({QStringLiteral("KOT"), QStringLiteral("Misc_exp")}); // written by turns below
        for (int d = 1; d <= days; ++d)
            for (int i = 0; i < 5; ++i)
                (i % 2 ? addKot({.stay = stay, .at = at(d, 14 + i), .amount = 10})
                       : addMisc({.stay = stay, .outlet = 3, .at = at(d, 14 + i), .amount = 10}));
        tx.commit();
        // Read after the commit, so the inserts above are not counted and the difference belongs
        // to the build alone.
        const qint64 before = db().statementCount();
        const BuiltBill bill = built(stay, at(1 + days, 20));
        // Guards the comparison: a build that stopped after a few days would also keep its
        // statement count level.
        EXPECT_EQ(bill.lines.size(), days);
        return db().statementCount() - before;
    };
    EXPECT_EQ(statements(3), statements(365));
}

TEST_P(BillBuilderTest, GoldenBill)
{
    addPeriod(march(1), march(31), 10, 500);
    addTariff(1, march(1), march(31), 800, 1200);
    // Two guests, so the tariff of 1200 and not the rent of 1000 is the base of the luxury tax on
    // both lines.
    const qint64 stay = addStay(
        {.realIn = at(1, 10, 30), .realOut = at(3, 13), .rate = 1000, .males = 2, .servicePercent = 10});
    addKot({.stay = stay, .outlet = 5, .at = at(1, 11), .amount = 80});
    addKot({.stay = stay, .outlet = 6, .at = at(2, 20), .amount = 45.5});
    addMisc({.stay = stay, .outlet = 3, .at = at(3, 12, 30), .amount = 12.25});
    // At 08:00 on the 2nd the hotel day is still the 1st, so this lands on the first line. The
    // limit of 100 over two billed days leaves 200 free and 100 charged.
    addMisc({.stay = stay, .outlet = 1, .at = at(2, 8), .amount = 300, .complimentary = true});
    addFreeLimit(stay, 1, 100);
    const BuiltBill bill = built(stay, at(10, 9), {"08:00:00", "14:00:00", true});
    QStringList text;
    // Column numbers of BillDayLine::cell in the order of the expected text; changing one means
    // changing that text too.
    const int shown[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 23, 24, 25, 26, 35, 72, 75, 76, 77, 78};
    for (const BillDayLine& line : bill.lines) {
        QStringList cells;
        // The stay id is replaced by a letter so the text does not depend on it. Ticket and misc
        // ids are compared as stored.
        for (int column : shown)
            cells << (column == BillColumns::StayId ? (line.stayId == stay ? "S" : "0") : line.cell(column));
        text << cells.join('|');
    }
    // The 28th (arrival in grace) folds into the 1st, the 3rd (departure in grace) into the 2nd; the
    // extra bed's 200.00 free of its 300.00 complimentary stays free, the rest is charged.
    const QString expected =
        "01/Mar/"
        "2025|101|80.00|0.00|1000.00|0.00|0.00|0.00|100.00|100.00|130.00|1310.00|2|0|0|200.00|4|1|S|1|\n"
        "02/Mar/2025|101|0.00|45.50|1000.00|12.25|0.00|0.00|0.00|100.00|121.23|1178.98|2|0|0|0.00||1|S|2|3";
    // First line: 1000 + 80 + 100 extra bed + 130 tax = 1310.00, the tax being 10 percent of 1200
    // + 100. Second line: 10 percent of 1200 + 12.25 is 121.225, rounded to 121.23, and 1000 +
    // 45.50 + 12.25 + 121.23 = 1178.98. Room service and mini bar are not taxed, and the service
    // charge of 100 is outside both totals.
    EXPECT_EQ(text.join('\n'), expected);
}

FO_DB_TEST_SUITE(BillBuilderTest);

} // namespace
