#pragma once

#include "billdayline.h"

#include "common/money.h"

#include <QList>

// The sums of a bill's counted lines, as the bill's total boxes show them.
struct BillTotals
{
    Money roomService;
    Money miniBar;
    Money rent;
    Money telephone;
    Money laundry;
    Money misc;
    Money extraBed;
    Money luxuryTax;
    Money salesTax;
    Money lineTotals; // the Total column
    Money separate;   // the separate bill: its room service, mini bar, rent and the four misc heads
};

BillTotals SumChargeColumns(const QList<BillDayLine>& lines);

// The bill total: the line totals plus the service charge amount of the bill.
Money ShowTotalAmount(const QList<BillDayLine>& lines, Money serviceChargeAmount);

// The payable side of a bill.
struct NetTotals
{
    Money grandTotal;
    Money roundOff;
    Money netPayable;
    Money amountDue;
};

// Rounding of the grand total to a whole unit: 0.01 to 0.49 off, 0.50 to 0.99 up; a whole or
// negative amount keeps 0.00.
Money RoundOffOf(Money grandTotal);

// Grand total = total - discount - net advance; the net payable rounded; the amount due after the
// final receipts.
NetTotals calculate_nettotal(Money total, Money discount, Money netAdvance, Money finalReceipts);
