#pragma once

#include <QChar>

class Database;
class KeyDraw;

// The two number series of a voucher kind (recpt_pay_char, VoucherKind of the shell's hand-over):
// advances (AdvFinal 0) and a bill's final receipts (AdvFinal 1); Both reads them as one.
enum class ReceiptSeries
{
    Advance,
    Final,
    Both,
};

// The next receipt_No of the kind in the series, 1 when none: above every number given in it, deleted
// receipts' and those that vouchers since moved out of it held too, so that no number is given twice.
// Drawn in the caller's saving transaction under the table's lock.
qint64 NextReceiptNo(Database& db, QChar kind, ReceiptSeries series);
// The same draw asked with others in one statement (see KeyDraw).
int DrawReceiptNo(KeyDraw& draw, QChar kind, ReceiptSeries series);

// The series a voucher of that final flag (AdvFinal) is numbered in.
ReceiptSeries ReceiptSeriesOf(bool final);

// A stored voucher written again under another kind, or moved between the advance and the final
// series, leaves the series it was numbered in: it takes the next number of the series it is written
// in, and the number it leaves stays given in the old one (in the caller's saving transaction, under
// the receipts' lock). The stored kind and final flag as the caller read them; the number it holds now.
qint64 KeepReceiptNoInSeries(Database& db, qint64 voucherId, qint64 receiptNo, const QString& storedKind,
                             bool storedFinal, QChar kind, ReceiptSeries series);

// The upgrade to keeping the numbers left behind: those of the vouchers an earlier version moved, as
// their log copies show them.
void KeepReceiptNumbersLeft(Database& db);

// The upgrade from versions that kept a voucher's number when its "Final payment" was ticked or cleared,
// or numbered a final payment in the advance series: their log copies keep no series, so each number a
// voucher bears or a copy of it bore stays given in both series of its kind (a gap rather than a number
// given twice).
void KeepReceiptNumbersInBothSeries(Database& db);

// The key of a new voucher (recpt_pay_id) and of a new log copy (recpt_pay_id_log), each the largest
// plus one, drawn in the caller's saving transaction.
qint64 NextReceiptVoucherId(Database& db);
qint64 NextReceiptLogId(Database& db);
