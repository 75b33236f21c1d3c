/*
 * Computes a ticket's money without touching the database: one line's figures, the totals over the
 * lines, the discounted line and the part charged to the guest. VAT is worked out per line before
 * the discount, so a discount lowers the amount and leaves the VAT as it is.
 */
#include "kotarithmetic.h"

#include "common/discountcheck.h"

KotLineFigures kotLineFigures(Money price, double quantity, double servicePercent, double vatPercent)
{
    KotLineFigures f;
    f.base = price.times(quantity).roundedTo2();
    f.service = f.base.times(servicePercent / 100.0);
    f.amount = f.base + f.service;
    // The amount is rounded before VAT is taken: 3.33 with 10 percent service is 3.663, so 5
    // percent VAT is taken of 3.66 and gives 0.18.
    f.vat = kotVat(f.amount.roundedTo2(), vatPercent);
    return f;
}

Money kotAmountWithService(Money base, Money typedService)
{
    return base + typedService;
}

Money kotVat(Money amount, double vatPercent)
{
    return amount.times(vatPercent / 100.0).roundedTo2();
}

KotTotals kotTotals(const std::vector<KotGridLine>& lines, double discountPercent)
{
    KotTotals t;
    for (const KotGridLine& line : lines) {
        if (line.removed)
            continue;
        t.service += line.service;
        t.amount += line.amount;
        t.vat += line.vat;
    }
    t.discount = discountOf(t.amount, discountPercent);
    t.net = kotNetAmount(t.amount, t.discount, t.vat);
    return t;
}

Money kotNetAmount(Money amount, Money discount, Money vat)
{
    return amount - discount + vat;
}

KotDiscountedLine kotDiscounted(Money price, Money service, Money amount, double discountPercent)
{
    const double kept = 1.0 - 0.01 * discountPercent;
    return {price.times(kept).roundedTo2(), service.times(kept).roundedTo2(),
            amount.times(kept).roundedTo2()};
}

Money kotChargeableNet(Money net, Money amount, Money discount, Money complimentary, Money complimentaryVat)
{
    if (complimentary.isZero() && complimentaryVat.isZero())
        return net.roundedTo2();
    // Amount 100, discount 10, VAT 5 give net 95; with 40 complimentary and its VAT of 2, the free
    // share of the discount is 4 and 95 - (40 - 4 + 2) leaves 57. A zero amount would divide by
    // zero, hence the test.
    const Money freeDiscount =
        amount.isZero() ? Money() : discount.times(complimentary.toDouble() / amount.toDouble());
    return (net - (complimentary - freeDiscount + complimentaryVat)).roundedTo2();
}
