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

LuxuryBase luxuryBase(const BillDayLine& line, const LineTaxInputs& in)
{
    const ChargeSet& c = line.charged;
    const Money tariff = Money::fromDouble(line.males + line.females > 1 ? in.taxTwin : in.taxSingle);
    const Money extras = c.telephone + c.laundry + c.misc + c.extraBed;
    const Money whole = (tariff < c.rent ? c.rent : tariff) + extras;
    return {whole, tariff.isZero() ? extras : whole};
}

} // namespace

Money LuxuryTaxed(const BillDayLine& line, const LineTaxInputs& in)
{
    return luxuryBase(line, in).taxed;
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
