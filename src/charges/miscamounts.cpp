/*
 * Works out a misc bill's total, discount and net from its lines or from a given total.
 */
#include "miscamounts.h"

#include "common/discountcheck.h"

MiscTotals miscTotalsFrom(Money total, double discountPercent)
{
    const Money discount = discountOf(total, discountPercent);
    return {total, discount, total - discount};
}

MiscTotals miscTotals(const std::vector<MiscBillLine>& lines, double discountPercent)
{
    Money total;
    // Rounded before adding: two lines of 1.004 give 2.00, not 2.01.
    for (const MiscBillLine& line : lines)
        if (!line.removed)
            total += line.amount.roundedTo2();
    return miscTotalsFrom(total, discountPercent);
}

Money miscNetAfter(Money total, Money typedDiscount)
{
    return total - typedDiscount;
}

Money miscDiscounted(Money amount, double discountPercent)
{
    // For example, 200 at 10 percent gives 200 × 0.9 = 180.
    return amount.times(1.0 - 0.01 * discountPercent).roundedTo2();
}
