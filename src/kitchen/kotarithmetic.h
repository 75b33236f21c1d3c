#pragma once

#include "common/money.h"

#include <vector>

// The line editor's figures for one item line.
struct KotLineFigures
{
    Money base;    // quantity × price, to the cent
    Money service; // from the unrounded base percentage; not rounded
    Money amount;  // base + service
    Money vat;     // on the amount as shown, to the cent
};

KotLineFigures kotLineFigures(Money price, double quantity, double servicePercent, double vatPercent);
// A typed service amount replaces the computed one.
Money kotAmountWithService(Money base, Money typedService);
// A line's VAT: its VAT percent of its amount as shown, to the cent.
Money kotVat(Money amount, double vatPercent);

// A grid line as the totals read it: its shown (cent) figures.
struct KotGridLine
{
    Money service;
    Money amount;
    Money vat;
    bool removed = false;
};

struct KotTotals
{
    Money service;
    Money amount;
    Money discount;
    Money vat;
    Money net;
};

// Over the lines not removed, complimentary ones counted; the discount is a percent of the amount
// total, and VAT, worked out on undiscounted lines, is added after it.
KotTotals kotTotals(const std::vector<KotGridLine>& lines, double discountPercent);
// A typed discount amount changes only the net amount.
Money kotNetAmount(Money amount, Money discount, Money vat);

// A line's figures after the ticket's discount percent, to the cent, as the bills read them.
struct KotDiscountedLine
{
    Money price;
    Money service;
    Money amount;
};

KotDiscountedLine kotDiscounted(Money price, Money service, Money amount, double discountPercent);

// What a ticket charges to its guest: its net less its complimentary lines, each line bearing its
// share of the ticket's discount, with their VAT; the net itself when no line is complimentary.
// `amount` is the ticket's total with every line, `complimentary` and `complimentaryVat` its
// complimentary lines' amount and VAT.
Money kotChargeableNet(Money net, Money amount, Money discount, Money complimentary, Money complimentaryVat);
