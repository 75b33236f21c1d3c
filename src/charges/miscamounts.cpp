#include "miscamounts.h"

#include <cmath>

MiscTotals miscTotalsFrom(Money total, double discountPercent)
{
    const Money discount = total.times(0.01 * discountPercent).roundedTo2();
    return {total, discount, total - discount};
}

MiscTotals miscTotals(const std::vector<MiscBillLine>& lines, double discountPercent)
{
    Money total;
    for (const MiscBillLine& line : lines)
        if (!line.removed)
            total += line.amount.roundedTo2();
    return miscTotalsFrom(total, discountPercent);
}

Money miscNetAfter(Money total, Money typedDiscount)
{
    return total - typedDiscount;
}

double miscPercentFor(Money total, Money typedDiscount)
{
    if (total.isZero())
        return 0;
    const double exact = 100.0 * typedDiscount.toDouble() / total.toDouble();
    for (int places = 0; places < 12; ++places) {
        const double scale = std::pow(10.0, places);
        const double percent = std::round(exact * scale) / scale;
        if (miscTotalsFrom(total, percent).discount == typedDiscount)
            return percent;
    }
    return exact;
}

Money miscDiscounted(Money amount, double discountPercent)
{
    return amount.times(1.0 - 0.01 * discountPercent).roundedTo2();
}
