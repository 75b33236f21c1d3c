#pragma once

#include "common/money.h"

#include <QString>

#include <optional>

// What a store refuses of a document's discount and net before it writes anything: a discount
// below zero, above the amount it discounts (or a percentage above 100), or a net below zero. The
// words for the clerk, or nothing when the figures hold.
std::optional<QString> discountRefusal(Money amount, double discountPercent, Money discount, Money net);

// The discount a percent gives of an amount, to the cent.
Money discountOf(Money amount, double percent);
// The percent of a discount typed by hand: the shortest that gives the discount back from the amount by
// discountOf, so a document's two discount boxes, and the pair it stores, agree; 0 on an amount of 0.
double percentGiving(Money amount, Money discount);
