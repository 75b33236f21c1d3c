#pragma once

#include "staykind.h"

#include <QString>

class Database;

// The next entry number of a stay kind: the largest reservation_NUMBER of the tag plus one, deleted
// stays counting, 1 when none. Drawn in the caller's saving transaction under the table's lock.
qint64 NextStayNumber(Database& db, StayKind kind);

// The one-character kind of a receipt or payment voucher (recpt_pay_char).
enum class VoucherKind : char16_t
{
    Paid = 160,
    Received = 161,
};
QString voucherTag(VoucherKind kind);

// The two number series of a voucher kind: advances (AdvFinal 0) and a bill's final receipts
// (AdvFinal 1); Both reads them as one.
enum class ReceiptSeries
{
    Advance,
    Final,
    Both,
};

// The next receipt_No of the kind in the series, deleted receipts counting so that their numbers are
// never given again, 1 when none. Drawn in the caller's saving transaction under the table's lock.
qint64 NextReceiptNo(Database& db, VoucherKind kind, ReceiptSeries series);
