#include "kitchen/kotarithmetic.h"

#include <gtest/gtest.h>

namespace {

Money m(const char* text)
{
    return Money::fromString(QString::fromLatin1(text));
}

TEST(KotArithmetic, LineFigures)
{
    struct Case
    {
        const char* price;
        double quantity;
        double service;
        double vat;
        const char* base;
        const char* serviceAmount;
        const char* amount;
        const char* vatAmount;
    };
    const Case cases[] = {
        {"50", 2, 10, 0, "100", "10", "110", "0"},
        // The base is rounded to the cent first; the service is taken from it unrounded.
        {"3.335", 1, 12.5, 0, "3.34", "0.4175", "3.7575", "0"},
        // VAT on the amount as shown.
        {"10", 1, 0, 5, "10", "0", "10", "0.5"},
        {"3.335", 1, 12.5, 10, "3.34", "0.4175", "3.7575", "0.38"},
        {"-20", 1, 10, 0, "-20", "-2", "-22", "0"},
        {"7", 0, 10, 5, "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        const KotLineFigures f = kotLineFigures(m(c.price), c.quantity, c.service, c.vat);
        EXPECT_EQ(f.base, m(c.base)) << c.price;
        EXPECT_EQ(f.service, m(c.serviceAmount)) << c.price;
        EXPECT_EQ(f.amount, m(c.amount)) << c.price;
        EXPECT_EQ(f.vat, m(c.vatAmount)) << c.price;
    }
    EXPECT_EQ(kotAmountWithService(m("100"), m("7.5")), m("107.5"));
}

TEST(KotArithmetic, TotalsLeaveRemovedLinesOutAndAddVatAfterTheDiscount)
{
    const std::vector<KotGridLine> lines{
        {m("5"), m("55"), m("2"), false},
        {m("5"), m("45"), m("3"), false}, // complimentary lines count like any other
        {m("9"), m("99"), m("9"), true},
    };
    const KotTotals t = kotTotals(lines, 10);
    EXPECT_EQ(t.service, m("10"));
    EXPECT_EQ(t.amount, m("100"));
    EXPECT_EQ(t.discount, m("10"));
    EXPECT_EQ(t.vat, m("5"));
    EXPECT_EQ(t.net, m("95"));
    EXPECT_EQ(kotTotals({}, 10).net, Money());
    // A typed discount amount changes the net alone.
    EXPECT_EQ(kotNetAmount(t.amount, m("12.5"), t.vat), m("92.5"));
    EXPECT_EQ(kotTotals({{m("0"), m("33.33"), m("0"), false}}, 12.5).discount, m("4.17"));
}

TEST(KotArithmetic, DiscountedColumns)
{
    const KotDiscountedLine d = kotDiscounted(m("25"), m("5"), m("50"), 10);
    EXPECT_EQ(d.price, m("22.5"));
    EXPECT_EQ(d.service, m("4.5"));
    EXPECT_EQ(d.amount, m("45"));
    const KotDiscountedLine none = kotDiscounted(m("3.335"), m("0.4175"), m("3.7575"), 0);
    EXPECT_EQ(none.amount, m("3.76"));
    EXPECT_EQ(none.price, m("3.34"));
}

// What the bills charge of a ticket: its net, less each complimentary line with its share of the
// discount and its VAT.
TEST(KotArithmetic, ChargeableNetLeavesOutComplimentaryLines)
{
    struct Case
    {
        const char* net;
        const char* amount;
        const char* discount;
        const char* complimentary;
        const char* complimentaryVat;
        const char* chargeable;
    };
    const Case cases[] = {
        {"307.44", "292.80", "0", "0", "0", "307.44"}, // no complimentary line: the net
        {"190", "200", "20", "0", "0", "190"},
        {"108", "120", "12", "20", "0", "90"},          // 100 and a free 20 at 10 % off
        {"126", "120", "0", "20", "1", "105"},          // the free line's VAT left out too
        {"45", "50", "5", "50", "0", "0"},              // every line free
        {"93.33", "100", "6.67", "33.33", "0", "62.22"} // a typed discount, shared to the cent
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            kotChargeableNet(m(c.net), m(c.amount), m(c.discount), m(c.complimentary), m(c.complimentaryVat)),
            m(c.chargeable))
            << c.net << " " << c.complimentary;
}

} // namespace
