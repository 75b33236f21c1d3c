/*
 * Checks the arithmetic of a bill on values built in memory, without a database. It starts with
 * the mapping of outlets to heads and columns, goes on to taxes, rounding and totals of day lines,
 * and ends with the final receipt or payment that settles a bill. Most tests run a table of cases
 * through one function and name the case when it fails. The tax and fold functions change the line
 * they are given, so a line has to be filled before the call and a second use needs its own copy.
 */
#include "billing/billcolumns.h"
#include "billing/billdayline.h"
#include "billing/billtaxes.h"
#include "billing/billtotals.h"
#include "billing/finalreceipts.h"
#include "shell/commandhandover.h"

#include <gtest/gtest.h>

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// Where the bill and the lists read an outlet's charges, and the head it bills them under. The fixed
// outlets keep their meaning whatever their KotMis says.
TEST(BillHeadMap, OutletIdsReadAsBillHeads)
{
    struct Case
    {
        qint64 outlet;
        // Empty stands for an outlet with no known kind: 12 and 0 then get no head and keep no
        // tickets.
        std::optional<bool> kot;
        std::optional<BillHead> head;
        bool tickets;
    };
    // Outlets 8 and 9 follow the flag, to misc charges and room service. Outlets 3 and 7 appear a
    // second time with the flag turned round and must give the same answer. Outlet 6 has no head
    // and still keeps tickets, so a missing head does not mean that an outlet is unknown.
    const Case cases[] = {
        {3, false, BillHead::Telephone, false},   {2, false, BillHead::Laundry, false},
        {1, false, BillHead::ExtraBed, false},    {5, true, BillHead::RoomService, true},
        {7, true, BillHead::RoomService, true},   {6, true, std::nullopt, true},
        {8, false, BillHead::MiscCharges, false}, {9, true, BillHead::RoomService, true},
        {4, false, BillHead::MiscCharges, false}, {12, std::nullopt, std::nullopt, false},
        {0, std::nullopt, std::nullopt, false},   {3, true, BillHead::Telephone, false},
        {7, false, BillHead::RoomService, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BillHeadOfOutlet(c.outlet, c.kot), c.head) << "outlet " << c.outlet;
        EXPECT_EQ(OutletKeepsTickets(c.outlet, c.kot), c.tickets) << "outlet " << c.outlet;
    }
}

TEST(BillColumns, TwinsOfAHeadFollowOneLayout)
{
    using namespace BillColumns;
    // Telephone to extra bed is a run of four columns repeated in each block: 7 to 10, then 25
    // further on at 32 to 35, and 47 further on at 54 to 57. Room service has to be checked by
    // itself, because its separate column is 46 and does not keep that distance.
    EXPECT_EQ(charged(BillHead::Telephone), 7);
    EXPECT_EQ(charged(BillHead::ExtraBed), 10);
    EXPECT_EQ(complimentary(BillHead::Telephone), 32);
    EXPECT_EQ(complimentary(BillHead::ExtraBed), 35);
    EXPECT_EQ(separate(BillHead::Telephone), 54);
    EXPECT_EQ(separate(BillHead::ExtraBed), 57);
    EXPECT_EQ(complimentary(BillHead::RoomService), 27);
    EXPECT_EQ(separate(BillHead::RoomService), 46);
    EXPECT_EQ(RemovedMark, 79);
    EXPECT_EQ(CompKotIds, 71);

    BillDayLine line;
    line.complimentary.laundry = m(12.5);
    line.separate.extraBed = m(3);
    line.sepMiscIds = {4, 9};
    EXPECT_EQ(line.cell(complimentary(BillHead::Laundry)), "12.50");
    EXPECT_EQ(line.cell(separate(BillHead::ExtraBed)), "3.00");
    EXPECT_EQ(line.cell(SepMiscIds), "4, 9");
    // A column that holds nothing reads as empty text, not as 0.00.
    EXPECT_EQ(line.cell(4), "");
}

TEST(BillTaxes, ServiceChargeAndLuxuryTaxOfALine)
{
    struct Case
    {
        const char* name;
        double rent;
        double extras; // telephone
        int guests;
        // In order: tariff for one guest, tariff for two, luxury tax percent, the limit from which
        // it applies, whether the rent includes the tax, and service charge percent.
        LineTaxInputs in;
        double netRent;
        double serviceCharge;
        double luxuryTax;
    };
    // The tax base is the higher of rent and tariff plus the extras: with 1200 over 1000 and 50 of
    // telephone it is 1250, taxed 125. A tariff of 0 drops the rent from the base and leaves 5 on
    // the extras. A tax-inclusive 1100 is first cut to 1100 / 1.10 = 1000, and the service charge
    // is taken from that net rent. 12.5 percent of 333.33 is 41.66625, rounded to 41.67.
    const Case cases[] = {
        {"limit met exactly", 1000, 0, 1, {800, 0, 10, m(1000), false, 0}, 1000, 0, 100},
        {"a cent below the limit", 1000, 0, 1, {800, 0, 10, m(1000.01), false, 0}, 1000, 0, 0},
        {"tariff above the rent", 1000, 50, 1, {1200, 0, 10, m(0), false, 5}, 1000, 50, 125},
        {"tariff 0 taxes the extras", 1000, 50, 1, {0, 0, 10, m(0), false, 0}, 1000, 0, 5},
        {"tax-inclusive rent made net", 1100, 0, 1, {1200, 0, 10, m(0), true, 5}, 1000, 50, 120},
        {"one guest", 1000, 0, 1, {500, 1500, 10, m(0), false, 0}, 1000, 0, 100},
        {"two guests take the twin tariff", 1000, 0, 2, {500, 1500, 10, m(0), false, 0}, 1000, 0, 150},
        {"service charge to cents", 333.33, 0, 1, {0, 0, 0, m(0), false, 12.5}, 333.33, 41.67, 0},
    };
    for (const Case& c : cases) {
        BillDayLine line;
        line.charged.rent = m(c.rent);
        line.charged.telephone = m(c.extras);
        line.males = 1;
        line.females = c.guests - 1;
        // Works on the line in place and may lower its rent, which is why the rent is compared as
        // well.
        calculate_taxes(line, c.in);
        EXPECT_EQ(line.charged.rent, m(c.netRent)) << c.name;
        EXPECT_EQ(line.charged.serviceCharge, m(c.serviceCharge)) << c.name;
        EXPECT_EQ(line.charged.luxuryTax, m(c.luxuryTax)) << c.name;
    }
}

TEST(BillTotals, RoundOffOfTheGrandTotal)
{
    struct Case
    {
        double grand;
        double roundOff;
    };
    // Rounds to the nearest whole amount with the half going up: 100.49 loses 0.49, 100.50 gains
    // 0.50. A negative or zero total is left unrounded.
    const Case cases[] = {{100.49, -0.49}, {100.50, 0.50}, {100.01, -0.01}, {100.99, 0.01},
                          {100.00, 0},     {-3.40, 0},     {-0.50, 0},      {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundOffOf(m(c.grand)), m(c.roundOff)) << c.grand;
}

TEST(BillTotals, NetTotalsAndCountedLines)
{
    // 1000 - 10.25 - 500 = 489.75, rounded up by 0.25 to 490; the last argument, 90, comes off
    // only after the rounding and leaves 400 due.
    const NetTotals n = calculate_nettotal(m(1000), m(10.25), m(500), m(90));
    EXPECT_EQ(n.grandTotal, m(489.75));
    EXPECT_EQ(n.roundOff, m(0.25));
    EXPECT_EQ(n.netPayable, m(490));
    EXPECT_EQ(n.amountDue, m(400));

    BillDayLine a;
    a.day = QDate(2025, 3, 1);
    a.charged.rent = m(1000);
    a.charged.miniBar = m(40);
    a.charged.serviceCharge = m(50);
    a.separate.telephone = m(7);
    a.charged.total = SumDayLine(a);
    EXPECT_EQ(a.charged.total, m(1040)); // the service charge stands beside the total
    BillDayLine removed = a;
    removed.removedMark = QString(QChar(161));
    BillDayLine undated = a;
    undated.day = QDate();
    // Only the first of the three lines counts. A line with a removed mark and one without a valid
    // date are skipped, otherwise the rent would read 3000.
    const BillTotals t = SumChargeColumns({a, removed, undated});
    EXPECT_EQ(t.rent, m(1000));
    EXPECT_EQ(t.separate, m(7));
    // 1040 + 50 = 1090, again without the removed line.
    EXPECT_EQ(ShowTotalAmount({a, removed}, m(50)), m(1090));
}

TEST(BillFold, GraceDayFoldsIntoItsNeighbour)
{
    BillDayLine early;
    early.day = QDate(2025, 2, 28);
    early.stayId = 0;
    early.charged.roomService = m(30);
    early.charged.miniBar = m(5);
    early.charged.rent = m(999); // a folded day is never charged rent
    early.complimentary.telephone = m(4);
    early.separate.laundry = m(6);
    early.kotIds = {1};
    early.miscIds = {7};

    BillDayLine day;
    day.day = QDate(2025, 3, 1);
    day.stayId = 3;
    day.males = 2;
    day.charged.rent = m(1000);
    day.charged.roomService = m(20);
    day.kotIds = {2};
    day.sepMiscIds = {8};

    // Copied before the first fold changes the day, so the second fold starts from the same line.
    BillDayLine later = day;
    FoldDayLine(early, day);
    EXPECT_EQ(day.charged.rent, m(1000));
    // 30 from the folded day and 20 of its own. The 999 of rent on the folded day is dropped,
    // while its other columns and its ids are carried over.
    EXPECT_EQ(day.charged.roomService, m(50));
    EXPECT_EQ(day.charged.miniBar, m(5));
    EXPECT_EQ(day.charged.total, m(1050)); // without the mini bar
    EXPECT_EQ(day.complimentary.total, m(4));
    EXPECT_EQ(day.separate.total, m(6));
    EXPECT_EQ(day.kotIds, (QList<qint64>{1, 2}));
    EXPECT_EQ(day.miscIds, (QList<qint64>{7}));
    EXPECT_EQ(day.stayId, 3);
    EXPECT_EQ(day.males, 2);

    BillDayLine lastDay = early;
    lastDay.day = QDate(2025, 3, 2);
    // The folded line is the later one this time. The dates decide the order of the ids, not the
    // order of the arguments.
    FoldDayLine(lastDay, later);
    EXPECT_EQ(later.kotIds, (QList<qint64>{2, 1})); // the earlier line's ids first
}

} // namespace

namespace {

// What Receipts / Payments takes on the main bill, and what the bill shows received: before, the finals
// taken before the bill; own, its stored receipt and payment; held, what the dialog handed back in their
// place (a line count of 0 voids the stored one).
TEST(BillFinals, TheDueIsSettledByTheKindItCallsForBesideEverythingElseReceived)
{
    const QChar received = VoucherKind::Received;
    const QChar paidOut = VoucherKind::PaidOut;
    struct Held
    {
        QChar kind;
        double total;
        int lines;
    };
    struct Case
    {
        const char* name;
        double before, ownReceived, ownPaidOut;
        std::vector<Held> held;
        // What the bill asks for in all, before anything received is taken off; a negative value
        // is owed to the guest.
        double owed;
        double shownReceived;
        QChar kind;
        double amount;
    };
    // The amount is what is still open plus what this bill already holds of the same kind. With
    // 3000 stored and 3250 owed, 250 is open and the receipt becomes 3250. With 6000 received and
    // 1000 owed, 5000 is open the other way and becomes a payment. When nothing is open, the
    // receipt is given back as it stands.
    const Case cases[] = {
        {"a new bill: the due received", 0, 0, 0, {}, 3000, 0, received, 3000},
        {"a final paid before the bill: the rest", 1500, 0, 0, {}, 6000, 1500, received, 4500},
        {"a discount after the receipt was stored: the refund beside it",
         1500,
         4500,
         0,
         {},
         1000,
         6000,
         paidOut,
         5000},
        {"the discount removed after a refund was stored: a receipt beside it",
         6000,
         0,
         1000,
         {},
         6000,
         5000,
         received,
         1000},
        {"a service charge after the receipt was stored: the receipt corrected",
         0,
         3000,
         0,
         {},
         3250,
         3000,
         received,
         3250},
        {"settled: the receipt as it stands", 0, 3000, 0, {}, 3000, 3000, received, 3000},
        {"a held receipt in place of the stored one",
         0,
         2000,
         0,
         {{received, 3000, 1}},
         2900,
         3000,
         paidOut,
         100},
        {"a held payment beside a held receipt",
         0,
         0,
         0,
         {{received, 3000, 1}, {paidOut, 100, 1}},
         2900,
         2900,
         received,
         3000},
        {"the stored payment voided", 0, 3000, 500, {{paidOut, 0, 0}}, 3000, 3000, received, 3000},
        {"a payment owed on the bill alone", 0, 0, 0, {}, -250, 0, paidOut, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomBillDocument doc;
        doc.mainFinalsBefore = m(c.before);
        doc.mainOwnReceived = m(c.ownReceived);
        doc.mainOwnPaidOut = m(c.ownPaidOut);
        for (const Held& h : c.held)
            HeldFinal(doc, BillSide::Main, h.kind) =
                PendingReceipt{.lineCount = h.lines, .kind = h.kind, .total = m(h.total)};
        EXPECT_EQ(ReceivedOnBill(doc, BillSide::Main), m(c.shownReceived));
        // Everything was entered on the main side, so the separate side must still show nothing
        // received.
        EXPECT_EQ(ReceivedOnBill(doc, BillSide::Separate), Money());
        const FinalToTake take = FinalToSettle(doc, BillSide::Main, m(c.owed));
        EXPECT_EQ(take.kind, c.kind);
        EXPECT_EQ(take.amount, m(c.amount));
    }
}

} // namespace
