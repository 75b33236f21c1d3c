#include "billtaxes.h"

Money NetRent(Money rent, const LineTaxInputs& in)
{
    return in.rentIncludesTax ? rent.times(100.0 / (100.0 + in.luxuryRate)).roundedTo2() : rent;
}

namespace {

struct LuxuryBase
{
    Money whole; // held against the period's threshold
    Money taxed;
};

Money extras(const ChargeSet& c)
{
    return c.telephone + c.laundry + c.misc + c.extraBed;
}

// Of the net rent: the larger of the room's tariff and the rent, with the extras; the extras alone where
// the room has no tariff.
LuxuryBase luxuryBase(const BillDayLine& line, const LineTaxInputs& in)
{
    const ChargeSet& c = line.charged;
    const Money tariff = Money::fromDouble(line.males + line.females > 1 ? in.taxTwin : in.taxSingle);
    const Money whole = (tariff < c.rent ? c.rent : tariff) + extras(c);
    return {whole, tariff.isZero() ? extras(c) : whole};
}

} // namespace

Money TaxedOfLine(const BillDayLine& line)
{
    return line.charged.rent + extras(line.charged);
}

void calculate_taxes(BillDayLine& line, const LineTaxInputs& in)
{
    ChargeSet& c = line.charged;
    c.rent = NetRent(c.rent, in);
    // Kept with the line: a rent that included the tax is made whole again at the line's own rate.
    line.luxuryRate = in.luxuryRate;
    const LuxuryBase base = luxuryBase(line, in);
    c.serviceCharge = c.rent.times(in.servicePercent / 100.0).roundedTo2();
    if (base.whole < in.luxuryLimit)
        c.luxuryTax = Money();
    else
        c.luxuryTax = base.taxed.times(in.luxuryRate / 100.0).roundedTo2();
}
