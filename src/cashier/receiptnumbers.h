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

// The next receipt_No of the kind in the series, deleted receipts counting so that their numbers are
// never given again, 1 when none. Drawn in the caller's saving transaction under the table's lock.
qint64 NextReceiptNo(Database& db, QChar kind, ReceiptSeries series);
// The same draw asked with others in one statement (see KeyDraw).
int DrawReceiptNo(KeyDraw& draw, QChar kind, ReceiptSeries series);

// The series a voucher of that final flag (AdvFinal) is numbered in.
ReceiptSeries ReceiptSeriesOf(bool final);

// A stored voucher written again under another kind, or moved between the advance and the final
// series, leaves the series it was numbered in: it takes the next number of the series it is written
// in (in the caller's saving transaction). The stored kind and final flag as the caller read them; the
// number it holds now.
qint64 KeepReceiptNoInSeries(Database& db, qint64 voucherId, qint64 receiptNo, const QString& storedKind,
                             bool storedFinal, QChar kind, ReceiptSeries series);

// The key of a new voucher (recpt_pay_id) and of a new log copy (recpt_pay_id_log), each the largest
// plus one, drawn in the caller's saving transaction.
qint64 NextReceiptVoucherId(Database& db);
qint64 NextReceiptLogId(Database& db);
