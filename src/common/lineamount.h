#pragma once

#include "common/money.h"

// A priced line of a charge or expense bill, to cents: price times quantity plus the tax percent of it.
struct LineAmount
{
    Money tax;
    Money amount; // base plus tax
};

LineAmount lineAmount(Money price, double quantity, double taxPercent);
