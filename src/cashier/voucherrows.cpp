#include "voucherrows.h"

#include "receiptnumbers.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/field.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/paymodecode.h"

namespace {

const QString kInsertLine = QStringLiteral(
    "INSERT INTO %1 (%2, sno, amount_p, reason, mode_of_pay, mode_of_pay_int, instrumentno, issue_auth, "
    "ordno, ledgername, AdvFinal)");
const QString kInsertLog = QStringLiteral(
    "INSERT INTO receipt_payment_log (recpt_pay_id_log, recpt_pay_id, receipt_No, id, date_of_add, "
    "recpt_pay_char, Rdate, Rtime, GUEST_NUM, total_amt, Recd_by, Description, against_reser, hotelBill_ID, "
    "reservation_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

SqlValue textOrNull(const QString& text)
{
    return text.isEmpty() ? SqlNull : SqlValue(text);
}

SqlValue keyOrNull(qint64 key)
{
    return key > 0 ? SqlValue(key) : SqlNull;
}

void writeLines(Database& db, const QString& table, const QString& keyColumn, qint64 key,
                const std::vector<StoredReceiptLine>& lines)
{
    std::vector<SqlParams> rows;
    for (const StoredReceiptLine& line : lines) {
        const QString instrument =
            PayModeIsCard(line.payModeCode) ? cardLastFour(line.instrumentNo) : line.instrumentNo;
        rows.push_back({key, line.serialNo, line.amount.roundedTo2(), line.reason, line.payMode,
                        line.payModeCode, textOrNull(instrument), textOrNull(line.issuingAuthority),
                        textOrNull(line.account), textOrNull(line.accountName), line.final});
    }
    db.insertRows(kInsertLine.arg(table, keyColumn), rows);
}

} // namespace

StoredReceiptLine VoucherLineByMode(StoredReceiptLine line)
{
    if (!PayModeCarriesInstrument(line.payModeCode)) {
        line.instrumentNo.clear();
        line.issuingAuthority.clear();
    }
    if (line.payModeCode != kGeneralLedgerMode) {
        line.account.clear();
        line.accountName.clear();
    }
    return line;
}

void WriteVoucherLines(Database& db, qint64 voucherId, const std::vector<StoredReceiptLine>& lines)
{
    writeLines(db, QStringLiteral("receipt_payment_details"), QStringLiteral("recpt_pay_id"), voucherId,
               lines);
}

void WriteVoucherLogLines(Database& db, qint64 logId, const std::vector<StoredReceiptLine>& lines)
{
    writeLines(db, QStringLiteral("receipt_payment_details_log"), QStringLiteral("recpt_pay_id_log"), logId,
               lines);
}

qint64 AppendVoucherLog(Database& db, const VoucherLogHeader& header,
                        const std::vector<StoredReceiptLine>& lines)
{
    const qint64 logId = NextReceiptLogId(db);
    WriteVoucherLog(db, logId, header, lines);
    return logId;
}

void WriteVoucherLog(Database& db, qint64 logId, const VoucherLogHeader& header,
                     const std::vector<StoredReceiptLine>& lines)
{
    db.exec(kInsertLog,
            {logId, header.voucherId, header.receiptNo, keyOrNull(gLoginId), Clock::now(),
             QString(header.kind), header.date, header.time, keyOrNull(header.partyNum),
             header.total.roundedTo2(), asciiTrim(header.receivedBy), asciiTrim(header.description),
             header.againstReservation, keyOrNull(header.hotelBillId), keyOrNull(header.stayId)});
    WriteVoucherLogLines(db, logId, lines);
}
