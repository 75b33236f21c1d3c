/*
 * Refusals are tested in order and the first that applies is returned; the percent worked back
 * from a discount is tried through the forward rounding.
 */
#include "discountcheck.h"

#include <cmath>

std::optional<QString> discountRefusal(Money amount, double discountPercent, Money discount, Money net)
{
    if (discountPercent < 0 || discount < Money())
        return QStringLiteral("Discount cannot be negative; nothing was saved.");
    // A zero discount skips the comparison, so a negative amount is not refused here.
    if (discountPercent > 100 || (discount > Money() && discount > amount))
        return QStringLiteral("Discount cannot be more than the amount; nothing was saved.");
    if (net < Money())
        return QStringLiteral("The net amount cannot be below zero; nothing was saved.");
    return std::nullopt;
}

Money discountOf(Money amount, double percent)
{
    return amount.times(0.01 * percent).roundedTo2();
}

double percentGiving(Money amount, Money discount)
{
    if (amount.isZero())
        return 0;
    const double exact = 100.0 * discount.toDouble() / amount.toDouble();
    // For 10.00 off 30.00, 33 gives 9.90, 33.3 gives 9.99 and 33.33 gives 9.999, rounded to 10.00:
    // 33.33 is returned.
    for (int places = 0; places < 12; ++places) {
        const double scale = std::pow(10.0, places);
        const double percent = std::round(exact * scale) / scale;
        if (discountOf(amount, percent) == discount)
            return percent;
    }
    return exact;
}
