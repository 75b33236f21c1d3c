#pragma once

#include "common/money.h"

#include <QString>

#include <optional>

// What a store refuses of a document's discount and net before it writes anything: a discount
// below zero, above the amount it discounts (or a percentage above 100), or a net below zero. The
// words for the clerk, or nothing when the figures hold.
std::optional<QString> discountRefusal(Money amount, double discountPercent, Money discount, Money net);
