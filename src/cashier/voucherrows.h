#pragma once

#include "receiptvoucherstore.h"

#include <QDateTime>

#include <vector>

class Database;
class Row;

// The rows every writer of receipt_payment shares: amount lines and log copies.

// A line as the voucher windows store it by its mode: an instrument mode keeps the instrument number
// and issuing authority, a G/L Accounts line its account and name, any other mode none of the four.
StoredReceiptLine VoucherLineByMode(StoredReceiptLine line);

// Writes the lines under the voucher (receipt_payment_details) or its log copy
// (receipt_payment_details_log). A card number keeps its last four digits; empty texts are Null.
void WriteVoucherLines(Database& db, qint64 voucherId, const std::vector<StoredReceiptLine>& lines);
void WriteVoucherLogLines(Database& db, qint64 logId, const std::vector<StoredReceiptLine>& lines);

// The header values a log copy keeps.
struct VoucherLogHeader
{
    qint64 voucherId = 0;
    qint64 receiptNo = 0;
    QChar kind;
    QDate date;
    QTime time;
    qint64 partyNum = 0; // the guest, or a vendor voucher's vendor; 0 for none
    Money total;
    QString receivedBy;
    QString description;
    bool againstReservation = false;
    qint64 hotelBillId = 0;
    qint64 stayId = 0;
};
// Appends a log copy (the next recpt_pay_id_log) with its lines; returns its key.
qint64 AppendVoucherLog(Database& db, const VoucherLogHeader& header,
                        const std::vector<StoredReceiptLine>& lines);
// The same under a key drawn before (recpt_pay_id_log).
void WriteVoucherLog(Database& db, qint64 logId, const VoucherLogHeader& header,
                     const std::vector<StoredReceiptLine>& lines);
