#include "billtaxes.h"

Money NetRent(Money rent, const LineTaxInputs& in)
{
    return in.rentIncludesTax ? rent.times(100.0 / (100.0 + in.luxuryRate)).roundedTo2() : rent;
}

void calculate_taxes(BillDayLine& line, const LineTaxInputs& in)
{
    ChargeSet& c = line.charged;
    const double tariffAmount = line.males + line.females > 1 ? in.taxTwin : in.taxSingle;
    const Money tariff = Money::fromDouble(tariffAmount);
    c.rent = NetRent(c.rent, in);
    // Kept with the line: a rent that included the tax is made whole again at the line's own rate.
    line.luxuryRate = in.luxuryRate;
    const Money extras = c.telephone + c.laundry + c.misc + c.extraBed;
    const Money base = (tariff < c.rent ? c.rent : tariff) + extras;
    c.serviceCharge = c.rent.times(in.servicePercent / 100.0).roundedTo2();
    if (base < in.luxuryLimit)
        c.luxuryTax = Money();
    else
        c.luxuryTax = (tariff.isZero() ? extras : base).times(in.luxuryRate / 100.0).roundedTo2();
}
