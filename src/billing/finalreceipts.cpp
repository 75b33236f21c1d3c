#include "finalreceipts.h"

#include "billvouchers.h"

#include "cashier/receiptnumbers.h"
#include "cashier/receiptposting.h"
#include "cashier/voucherrows.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "shell/commandhandover.h"

namespace {

const QString kFindFinal =
    QStringLiteral("SELECT recpt_pay_id, receipt_No, recpt_pay_char FROM receipt_payment WHERE Agnsupp = ? "
                   "AND hotelBill_ID = ? ORDER BY recpt_pay_id LIMIT 1");
const QString kInsertFinal = QStringLiteral(
    "INSERT INTO receipt_payment (id, date_of_add, Agnsupp, ATTACHED_bill, activate_delete, recpt_pay_char, "
    "Rdate, Rtime, GUEST_NUM, total_amt, Recd_by, Description, ADVFinal, hotelBill_ID, reservation_ID, "
    "recpt_pay_id, receipt_No, row_version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateFinal = QStringLiteral(
    "UPDATE receipt_payment SET id = ?, date_of_add = ?, Agnsupp = ?, ATTACHED_bill = ?, activate_delete = "
    "?, "
    "recpt_pay_char = ?, Rdate = ?, Rtime = ?, GUEST_NUM = ?, total_amt = ?, Recd_by = ?, Description = ?, "
    "ADVFinal = ?, hotelBill_ID = ?, reservation_ID = ? WHERE recpt_pay_id = ? AND receipt_No = ?");
const QString kDeleteLines = QStringLiteral("DELETE FROM receipt_payment_details WHERE recpt_pay_id = ?");
const QString kLiveFinals =
    QStringLiteral("SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 "
                   "AND Agnsupp = ? AND hotelBill_ID = ? ORDER BY recpt_pay_id");
const QString kVoidFinals =
    QStringLiteral("UPDATE receipt_payment SET activate_delete = ? WHERE Agnsupp = ? AND hotelBill_ID = ?");

SqlValue positiveOrNull(qint64 value)
{
    return value > 0 ? SqlValue(value) : SqlNull;
}

} // namespace

std::optional<BillStoreRefusal> SaveRecords_vouc(Database& db, const FinalReceiptSave& save)
{
    const PendingReceipt& receipt = save.receipt;
    const bool separate = save.side == BillSide::Separate;
    const auto found = db.first(kFindFinal, {separate, save.billId});
    qint64 voucherId = 0;
    qint64 receiptNo = 0;
    if (found) {
        voucherId = found->integer(QStringLiteral("recpt_pay_id"));
        receiptNo = KeepReceiptNoInSeries(db, voucherId, found->integer(QStringLiteral("receipt_No")),
                                          found->value(QStringLiteral("recpt_pay_char")).toString(),
                                          receipt.kind, ReceiptSeries::Final);
        db.exec(kDeleteLines, {voucherId});
    } else {
        voucherId = NextReceiptVoucherId(db);
        receiptNo = NextReceiptNo(db, receipt.kind, ReceiptSeries::Final);
    }
    const std::vector<StoredReceiptLine> lines = StoredReceiptLines(receipt);
    SqlParams values{positiveOrNull(gLoginId),
                     Clock::now(),
                     separate,
                     true,
                     false,
                     QString(receipt.kind),
                     receipt.date,
                     receipt.time,
                     positiveOrNull(save.guestNo),
                     receipt.total.roundedTo2(),
                     asciiTrim(receipt.receivedBy),
                     asciiTrim(receipt.description),
                     true,
                     save.billId,
                     save.stayId,
                     voucherId,
                     receiptNo};
    if (!found)
        values.push_back(RowVersion::initial(db, QStringLiteral("receipt_payment")));
    db.exec(found ? kUpdateFinal : kInsertFinal, values);
    WriteVoucherLines(db, voucherId, lines);
    db.exec(QStringLiteral("INSERT INTO hotelBillrecpt (hotelBill_ID, recpt_pay_id) VALUES (?, ?)"),
            {save.billId, voucherId});
    AppendVoucherLog(db,
                     {.voucherId = voucherId,
                      .receiptNo = receiptNo,
                      .kind = receipt.kind,
                      .date = receipt.date,
                      .time = receipt.time,
                      .partyNum = save.guestNo,
                      .total = receipt.total,
                      .receivedBy = receipt.receivedBy,
                      .description = receipt.description,
                      .hotelBillId = save.billId,
                      .stayId = save.stayId},
                     lines);
    // Keyed by this save's log row, so the link's copy belongs to the bill's log generation.
    db.exec(QStringLiteral("INSERT INTO hotelBillrecpt_log (hotelBill_ID_log, recpt_pay_id) VALUES (?, ?)"),
            {save.billLogId, voucherId});
    return PostFinalReceiptVoucher(db, save, voucherId);
}

std::optional<BillStoreRefusal> PostFinalReceiptVoucher(Database& db, const FinalReceiptSave& save,
                                                        qint64 voucherId)
{
    if (!PostingKeyAccount(db, QStringLiteral("Advance")))
        return BillStoreRefusal{missingPostingKeyNotice(), QStringLiteral("Advance")};
    const auto types = LoadReceiptPaymentTypes(db);
    ReceiptVoucherPosting posting{.kind = save.receipt.kind,
                                  .documentKind = kVoucherLedgerKind,
                                  .documentId = QString::number(voucherId),
                                  .typeId = !types                                      ? std::nullopt
                                            : save.receipt.kind == VoucherKind::PaidOut ? types->payment
                                                                                        : types->receipt,
                                  .partyNarration = QStringLiteral("By Guest, Hotel entry No:") +
                                                    QString::number(save.billNo),
                                  .date = save.receipt.date,
                                  .postingDay = save.context.postingDay,
                                  .setup = save.context.setup};
    for (const StoredReceiptLine& line : StoredReceiptLines(save.receipt))
        posting.lines.push_back({line.amount, line.payMode, line.payModeCode, line.account});
    const ReceiptPostingResult posted = PostReceiptVoucher(db, posting);
    if (posted.refusal)
        return BillStoreRefusal{posted.refusal->notice, QStringLiteral("final receipt")};
    return std::nullopt;
}

void VoidFinalReceipts(Database& db, qint64 billId, BillSide side)
{
    const bool separate = side == BillSide::Separate;
    LedgerPoster poster(db);
    for (const Row& row : db.select(kLiveFinals, {separate, billId}))
        poster.removeVoucher(kVoucherLedgerKind, row.text(QStringLiteral("recpt_pay_id")));
    db.exec(kVoidFinals, {true, separate, billId});
}

FinalReceiptSummary FinalReceiptsOf(Database& db, const QList<qint64>& chainIds, BillSide side, qint64 billId)
{
    FinalReceiptSummary out;
    ForChainReceipts(db, chainIds, side == BillSide::Separate, ChainReceipts::Finals,
                     [&](const Money& amount, bool, qint64 ofBill) {
                         out.sum += amount;
                         if (billId <= 0 || ofBill != billId)
                             out.before += amount;
                     });
    out.caption = FinalReceiptCaption(side, out.sum);
    return out;
}

void TakeFinalReceipts(RoomBillDocument& doc, const FinalReceiptSummary& main,
                       const FinalReceiptSummary& separate)
{
    doc.mainFinals = main.sum;
    doc.mainFinalsCaption = main.caption;
    doc.mainFinalsBefore = main.before;
    doc.separateFinals = separate.sum;
    doc.separateFinalsCaption = separate.caption;
    doc.separateFinalsBefore = separate.before;
}

QString FinalReceiptCaption(BillSide side, Money net)
{
    const bool received = net >= Money();
    const QString caption =
        side == BillSide::Separate
            ? (received ? QStringLiteral("Sep Recpt. : ") : QStringLiteral("Sep Payment : "))
            : (received ? QStringLiteral("Final Recpt. : ") : QStringLiteral("Final Payment : "));
    return caption + (received ? net : -net).toString00();
}

Money ReceivedOnBill(const RoomBillDocument& doc, BillSide side)
{
    const bool main = side == BillSide::Main;
    const PendingReceipt& held = main ? doc.mainReceipt : doc.separateReceipt;
    if (held.kind.isNull() || held.lineCount < 0)
        return main ? doc.mainFinals : doc.separateFinals;
    const Money before = main ? doc.mainFinalsBefore : doc.separateFinalsBefore;
    if (held.lineCount == 0)
        return before;
    const Money total = held.total < Money() ? -held.total : held.total;
    return before + (held.kind == VoucherKind::PaidOut ? -total : total);
}

std::optional<FinalReceiptBill> FinalReceiptBillOf(Database& db, qint64 voucherId)
{
    const auto row =
        db.first(QStringLiteral("SELECT b.hotelBill_ID, b.Bill_No, b.reservation_ID, r.Agnsupp "
                                "FROM receipt_payment r INNER JOIN HotelBILL b ON b.hotelBill_ID = "
                                "r.hotelBill_ID WHERE r.recpt_pay_id = ? AND r.ADVFinal = ? AND "
                                "b.activate_delete = 0"),
                 {voucherId, true});
    if (!row)
        return std::nullopt;
    return FinalReceiptBill{row->integer(QStringLiteral("hotelBill_ID")),
                            row->integer(QStringLiteral("Bill_No")),
                            row->integer(QStringLiteral("reservation_ID")),
                            row->flag(QStringLiteral("Agnsupp")) ? BillSide::Separate : BillSide::Main};
}
