/*
 * Sums the counted day lines of a bill and works out from its total what is payable and still due;
 * calculate_nettotal rounds through RoundOffOf, and nothing is kept between calls.
 */
#include "billtotals.h"

BillTotals SumChargeColumns(const QList<BillDayLine>& lines)
{
    BillTotals t;
    for (const BillDayLine& line : lines) {
        if (!line.counted())
            continue;
        const ChargeSet& c = line.charged;
        t.roomService += c.roomService;
        t.miniBar += c.miniBar;
        t.rent += c.rent;
        t.telephone += c.telephone;
        t.laundry += c.laundry;
        t.misc += c.misc;
        t.extraBed += c.extraBed;
        t.luxuryTax += c.luxuryTax;
        t.salesTax += c.salesTax;
        t.lineTotals += c.total;
        const ChargeSet& s = line.separate;
        t.separate += s.roomService + s.miniBar + s.rent + s.telephone + s.laundry + s.misc + s.extraBed;
    }
    return t;
}

Money ShowTotalAmount(const QList<BillDayLine>& lines, Money serviceChargeAmount)
{
    return SumChargeColumns(lines).lineTotals + serviceChargeAmount;
}

Money RoundOffOf(Money grandTotal)
{
    const Money shown = grandTotal.roundedTo2();
    if (shown <= Money())
        return Money();
    // Scale / 100 units make one cent. 1234.49 leaves 49 and gives -0.49; 1234.50 leaves 50 and
    // gives +0.50.
    const qint64 cents = (shown.units() / (Money::Scale / 100)) % 100;
    if (cents == 0)
        return Money();
    if (cents < 50)
        return Money::fromUnits(-cents * (Money::Scale / 100));
    return Money::fromUnits((100 - cents) * (Money::Scale / 100));
}

NetTotals calculate_nettotal(Money total, Money discount, Money netAdvance, Money finalReceipts)
{
    NetTotals n;
    // 1000.00 less 50.00 discount and 200.40 advance is 749.60; 0.40 round-off makes 750.00, and
    // 700.00 of final receipts leave 50.00 due. Larger receipts take it below zero.
    n.grandTotal = (total - discount - netAdvance).roundedTo2();
    n.roundOff = RoundOffOf(n.grandTotal);
    n.netPayable = n.grandTotal + n.roundOff;
    n.amountDue = n.netPayable - finalReceipts;
    return n;
}
