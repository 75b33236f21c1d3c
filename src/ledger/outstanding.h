#pragma once

#include "common/handover.h"
#include "common/money.h"

#include <QStringList>

class Database;

// The unsettled invoices of some parties, split by whether their credit period has run out.
struct OutstandingFigures
{
    Money overdueAmount;       // balances of the overdue invoices
    qint64 overdueMaxDays = 0; // largest age among them, 0 when none
    qint64 overdueCount = 0;
    Money dueAmount; // balances of the open invoices not yet overdue
    qint64 dueMaxDays = 0;
    qint64 dueCount = 0;
};

// The figures of the last call of each procedure.
inline Money gCustOverdueAmount;
inline qint64 gCustOverdueMaxDays = 0;
inline qint64 gCustOverdueCount = 0;
inline Money gCustDueAmount;
inline qint64 gCustDueMaxDays = 0;
inline qint64 gCustDueCount = 0;
inline Money gSuppOverdueAmount;
inline qint64 gSuppOverdueMaxDays = 0;
inline qint64 gSuppOverdueCount = 0;
inline Money gSuppDueAmount;
inline qint64 gSuppDueMaxDays = 0;
inline qint64 gSuppDueCount = 0;
inline void clearOutstandingFigures()
{
    gCustOverdueAmount = gCustDueAmount = gSuppOverdueAmount = gSuppDueAmount = Money();
    gCustOverdueMaxDays = gCustOverdueCount = gCustDueMaxDays = gCustDueCount = 0;
    gSuppOverdueMaxDays = gSuppOverdueCount = gSuppDueMaxDays = gSuppDueCount = 0;
}
inline const bool kOutstandingFiguresClears = HandOver::onClear(clearOutstandingFigures);

// Sums the open invoices (Sales) of the given customers or suppliers whose voucher type bears one of
// the given names; an invoice is open while its "Cr" adjustments "Against Invoice" less its "Dr" ones
// stay below its total, and overdue when older (to the server's today) than the party's credit days
// (never with Null credit days). With invoiceNo above 0, onlyThatInvoice limits the sums to that
// invoice, else leaves it out. Writes the procedure's six values and returns the same figures; on a
// database error the values keep what they held.
OutstandingFigures LoadCustomerOutstanding(Database& db, const QStringList& partyCodes, qint64 invoiceNo,
                                           bool onlyThatInvoice, const QStringList& typeNames);
OutstandingFigures LoadSupplierOutstanding(Database& db, const QStringList& partyCodes, qint64 invoiceNo,
                                           bool onlyThatInvoice, const QStringList& typeNames);
