#include "discountcheck.h"

std::optional<QString> discountRefusal(Money amount, double discountPercent, Money discount, Money net)
{
    if (discountPercent < 0 || discount < Money())
        return QStringLiteral("Discount cannot be negative; nothing was saved.");
    if (discountPercent > 100 || (discount > Money() && discount > amount))
        return QStringLiteral("Discount cannot be more than the amount; nothing was saved.");
    if (net < Money())
        return QStringLiteral("The net amount cannot be below zero; nothing was saved.");
    return std::nullopt;
}
