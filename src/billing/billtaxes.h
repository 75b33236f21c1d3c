#pragma once

#include "billdayline.h"

#include "common/money.h"

// What the taxes of one day line depend on besides the line.
struct LineTaxInputs
{
    double taxSingle = 0;  // the room's luxury-tax tariff for one guest on the day
    double taxTwin = 0;    // and for more than one
    double luxuryRate = 0; // per cent, of the day's rate period
    Money luxuryLimit;     // the period's threshold
    bool rentIncludesTax = false;
    double servicePercent = 0; // the stay's service charge per cent
};

// The rent a line charges of a day's rent: one that includes luxury tax is taken net of it, to cents.
Money NetRent(Money rent, const LineTaxInputs& in);

// What a line's luxury tax was worked out on as far as the line itself keeps it: its rent with the extras.
// The room's tariff, where it was the higher (or none, where only the extras were taxed), is not kept.
Money TaxedOfLine(const BillDayLine& line);

// The service charge and luxury tax of a line; a tax-inclusive rent is first made net. The line keeps
// the rate it was worked out at.
void calculate_taxes(BillDayLine& line, const LineTaxInputs& in);
