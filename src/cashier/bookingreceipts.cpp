#include "bookingreceipts.h"

#include "receiptnumbers.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/field.h"
#include "common/session.h"
#include "common/values.h"
#include "shell/commandhandover.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QString kFindBookingVoucher =
    QStringLiteral("SELECT recpt_pay_id, receipt_No FROM receipt_payment WHERE against_reser = ? AND "
                   "reservation_ID = ? ORDER BY recpt_pay_id LIMIT 1");
const QString kInsertVoucher = QStringLiteral(
    "INSERT INTO receipt_payment (id, date_of_add, ATTACHED_bill, Activate_delete, recpt_pay_char, Rdate, "
    "Rtime, GUEST_NUM, total_amt, Recd_by, Description, ADVFinal, against_reser, hotelBill_ID, "
    "reservation_ID, "
    "recpt_pay_id, receipt_No) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateVoucher = QStringLiteral(
    "UPDATE receipt_payment SET id = ?, date_of_add = ?, ATTACHED_bill = ?, Activate_delete = ?, "
    "recpt_pay_char = ?, Rdate = ?, Rtime = ?, GUEST_NUM = ?, total_amt = ?, Recd_by = ?, Description = ?, "
    "ADVFinal = ?, against_reser = ?, hotelBill_ID = ?, reservation_ID = ? WHERE recpt_pay_id = ? AND "
    "receipt_No = ?");
const QString kDeleteLines = QStringLiteral("DELETE FROM receipt_payment_details WHERE recpt_pay_id = ?");
const QString kInsertLine = QStringLiteral(
    "INSERT INTO receipt_payment_details (recpt_pay_id, sno, amount_p, reason, mode_of_pay, mode_of_pay_int, "
    "instrumentno, issue_auth, ordno, ledgername) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLog = QStringLiteral(
    "INSERT INTO receipt_payment_log (recpt_pay_id_log, recpt_pay_id, receipt_No, id, date_of_add, "
    "recpt_pay_char, Rdate, Rtime, GUEST_NUM, total_amt, Recd_by, Description, against_reser, hotelBill_ID, "
    "reservation_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLineLog = QStringLiteral(
    "INSERT INTO receipt_payment_details_log (recpt_pay_id_log, sno, amount_p, reason, mode_of_pay, "
    "mode_of_pay_int, instrumentno, issue_auth, ordno, ledgername) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kVoidBookingVouchers = QStringLiteral(
    "UPDATE receipt_payment SET activate_delete = ? WHERE against_reser = ? AND reservation_ID = ?");

const QString kGeneralLedgerName = QStringLiteral("G/L Accounts");
constexpr int kCreditCard = 2;
constexpr int kDebitCard = 6;

void requireTransaction(Database& db)
{
    if (!db.inTransaction())
        throw std::logic_error("a booking's receipts are written inside the stay's saving transaction");
}

// The lines handed back, positions 0 to the count less one.
std::vector<ReceiptLine> handedLines(const PendingReceipt& receipt)
{
    const std::size_t count = std::min<std::size_t>(std::max(receipt.lineCount, 0), receipt.lines.size());
    return {receipt.lines.begin(), receipt.lines.begin() + std::ptrdiff_t(count)};
}

SqlValue guestOrNull(const QString& guestNum)
{
    const QString trimmed = asciiTrim(guestNum);
    return trimmed.isEmpty() ? SqlNull : SqlValue(qint64(leadingNumber(trimmed)));
}

SqlValue loginOrNull()
{
    return gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
}

// A line's values from sno on; a card's number keeps its last four digits only.
SqlParams lineValues(const ReceiptLine& line)
{
    const bool card = line.payModeCode == kCreditCard || line.payModeCode == kDebitCard;
    const QString instrument = card ? cardLastFour(line.instrumentNo) : line.instrumentNo;
    const bool general = line.payMode == kGeneralLedgerName;
    return {line.serialNo,
            line.amount.roundedTo2(),
            line.reason,
            line.payMode,
            line.payModeCode,
            instrument,
            line.issuingAuthority,
            general ? SqlValue(line.instrumentNo) : SqlNull,
            general ? SqlValue(line.issuingAuthority) : SqlNull};
}

SqlParams withKey(const SqlValue& key, SqlParams values)
{
    values.insert(values.begin(), key);
    return values;
}

std::optional<qint64> bookingTypeId(Database& db, const PendingReceipt& receipt, const PostingSetup& setup)
{
    const auto types = LoadReceiptPaymentTypes(db);
    if (!types)
        return std::nullopt;
    if (receipt.kind == VoucherKind::PaidOut)
        return types->payment;
    if (receipt.kind == VoucherKind::Received)
        return types->receipt;
    const QString own = asciiTrim(setup.value(QStringLiteral("v_id")));
    if (own.isEmpty())
        return std::nullopt;
    return qint64(leadingNumber(own));
}

BookingReceiptResult refused(const PostingNotice& notice)
{
    return {BookingRefusal{notice}, {}};
}

} // namespace

BookingVoucherIds SaveRecords_vouc(Database& db, qint64 stayId, const PendingReceipt& receipt)
{
    requireTransaction(db);
    BookingVoucherIds ids;
    const auto found = db.first(kFindBookingVoucher, {true, stayId});
    const QDateTime now = Clock::now();
    SqlParams header = {loginOrNull(),
                        now,
                        true,
                        false,
                        QString(receipt.kind),
                        receipt.date,
                        receipt.time,
                        guestOrNull(receipt.guestNum),
                        receipt.total.roundedTo2(),
                        asciiTrim(receipt.receivedBy),
                        asciiTrim(receipt.description),
                        false,
                        true,
                        SqlNull,
                        stayId};
    if (found) {
        ids = {found->integer(QStringLiteral("recpt_pay_id")), found->integer(QStringLiteral("receipt_No"))};
        db.exec(kDeleteLines, {ids.voucherId});
        header.insert(header.end(), {ids.voucherId, ids.receiptNo});
        db.exec(kUpdateVoucher, header);
    } else {
        ids = {NextReceiptVoucherId(db), NextReceiptNo(db, receipt.kind, ReceiptSeries::Advance)};
        header.insert(header.end(), {ids.voucherId, ids.receiptNo});
        db.exec(kInsertVoucher, header);
    }
    for (const ReceiptLine& line : handedLines(receipt))
        db.exec(kInsertLine, withKey(ids.voucherId, lineValues(line)));
    SaveRecords_vouc_log(db, ids, stayId, receipt);
    return ids;
}

void SaveRecords_vouc_log(Database& db, const BookingVoucherIds& ids, qint64 stayId,
                          const PendingReceipt& receipt)
{
    requireTransaction(db);
    const qint64 logId = NextReceiptLogId(db);
    db.exec(kInsertLog,
            {logId, ids.voucherId, ids.receiptNo, loginOrNull(), Clock::now(), QString(receipt.kind),
             receipt.date, receipt.time, guestOrNull(receipt.guestNum), receipt.total.roundedTo2(),
             asciiTrim(receipt.receivedBy), asciiTrim(receipt.description), true, SqlNull, stayId});
    for (const ReceiptLine& line : handedLines(receipt))
        db.exec(kInsertLineLog, withKey(logId, lineValues(line)));
}

void VoidBookingReceipts(Database& db, qint64 stayId)
{
    requireTransaction(db);
    db.exec(kVoidBookingVouchers, {true, true, stayId});
    LedgerPoster(db).removeVoucher(kBookingVoucherKind, QString::number(stayId));
}

BookingReceiptResult PostBookingVoucher(Database& db, const BookingPosting& posting)
{
    requireTransaction(db);
    const PendingReceipt& receipt = posting.receipt;
    const auto advance = PostingKeyAccount(db, QStringLiteral("Advance"));
    if (!advance)
        return refused(missingPostingKeyNotice());
    const auto typeId = bookingTypeId(db, receipt, posting.setup);
    if (!typeId)
        return refused(missingVoucherTypeNotice());

    const bool payment = receipt.kind == VoucherKind::PaidOut;
    const auto partySide = payment ? LedgerLine::Side::Debit : LedgerLine::Side::Credit;
    const auto modeSide = payment ? LedgerLine::Side::Credit : LedgerLine::Side::Debit;
    const std::vector<ReceiptLine> lines = handedLines(receipt);
    Money total;
    for (const ReceiptLine& line : lines)
        total += line.amount.roundedTo2();

    LedgerVoucher voucher{.kind = kBookingVoucherKind,
                          .documentId = QString::number(posting.stayId),
                          .typeId = *typeId,
                          .date = receipt.date,
                          .number = posting.typedNumber,
                          .postingDay = posting.postingDay};
    voucher.lines.push_back(
        {QStringLiteral("By Guest, Reservation Entry no:") + QString::number(posting.stayNumber), partySide,
         total, advance->account, advance->group});
    for (const ReceiptLine& line : lines) {
        const ModeLedger ledger = LedgerOfMode(db, posting.setup, line.payModeCode, line.instrumentNo);
        voucher.lines.push_back(
            {QStringLiteral("Through ") + line.payMode, modeSide, line.amount, ledger.account, ledger.group});
    }
    const PostingResult posted = LedgerPoster(db).post(voucher);
    if (!posted.posted())
        return refused(noticeFor(posted.refusal));
    return {std::nullopt, posted.number};
}

BookingReceiptResult SaveBookingReceipts(Database& db, const BookingPosting& posting)
{
    requireTransaction(db);
    const PendingReceipt& receipt = posting.receipt;
    if (receipt.kind.isNull() || receipt.lineCount < 0)
        return {};
    // A savepoint: a refused posting takes the receipt rows back with it.
    Transaction step(db);
    if (receipt.lineCount == 0) {
        VoidBookingReceipts(db, posting.stayId);
        step.commit();
        return {};
    }
    SaveRecords_vouc(db, posting.stayId, receipt);
    BookingReceiptResult result = PostBookingVoucher(db, posting);
    if (result.refusal) {
        step.rollback();
        return result;
    }
    step.commit();
    return result;
}
