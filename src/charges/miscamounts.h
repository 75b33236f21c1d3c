#pragma once

#include "miscbill.h"

#include "common/lineamount.h"
#include "common/money.h"

#include <vector>

// The misc bill's arithmetic, all on money rounded to cents.
using MiscLineAmount = LineAmount;

// The base (price times quantity, to cents) plus the item's tax percent of it.
inline MiscLineAmount miscLineAmount(Money price, double quantity, double taxPercent)
{
    return lineAmount(price, quantity, taxPercent);
}

struct MiscTotals
{
    Money total;
    Money discount;
    Money net;
};

// Total of the lines not removed, the discount from the percent and the net.
MiscTotals miscTotals(const std::vector<MiscBillLine>& lines, double discountPercent);
MiscTotals miscTotalsFrom(Money total, double discountPercent);
// A discount typed by hand changes only the net.
Money miscNetAfter(Money total, Money typedDiscount);
// An amount less the bill's discount percent, to cents (PriceDisc, AmountDisc).
Money miscDiscounted(Money amount, double discountPercent);
