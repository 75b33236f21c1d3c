#pragma once

#include <QtGlobal>

// Prints the voucher through the "Pay_Receipt Voucher" layout: on the preview, else on the printer.
void PrintVoucher(qint64 voucherId, bool preview);
