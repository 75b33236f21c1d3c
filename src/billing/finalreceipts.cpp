/*
 * Keeps a bill's final receipts and payments in step across the voucher rows, their ledger
 * postings and the amounts in the RoomBillDocument. Saving reuses the bill's voucher of the same
 * side, kind and day or inserts one, then posts it; voiding and releasing take the postings out
 * again. For the document, FinalReceiptsOf splits the stored amounts into the bill's own of the
 * day and the rest, and TakeFinalReceipts copies that split in. A held receipt then stands in for
 * the stored own amount in ReceivedOnBill and FinalToSettle. No function here opens a transaction,
 * so a refusal can come back after earlier statements have run.
 */
#include "finalreceipts.h"

#include "billvouchers.h"

#include "cashier/receiptnumbers.h"
#include "cashier/receiptposting.h"
#include "cashier/receiptvoucherstore.h"
#include "cashier/voucherrows.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "stays/idlist.h"

#include <algorithm>

namespace {

// A column of the bill's first voucher of the side and kind dated the day.
const QString kFindFinal = QStringLiteral(
    "SELECT %1 FROM receipt_payment WHERE Agnsupp = ? AND hotelBill_ID = ? AND recpt_pay_char = ? "
    "AND Rdate >= ? AND Rdate < ? ORDER BY recpt_pay_id LIMIT 1");
// The first seventeen columns stand in the same order as the placeholders of kUpdateFinal, so one
// value list serves both statements. Only the insert takes row_version, as an eighteenth value at
// the end. A column added to one must be added at the same place in the other.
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
const QString kLiveFinals = QStringLiteral(
    "SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 AND Agnsupp = ? AND hotelBill_ID = ? "
    "AND recpt_pay_char = ? AND Rdate >= ? AND Rdate < ? ORDER BY recpt_pay_id");
const QString kVoidFinals = QStringLiteral("UPDATE receipt_payment SET activate_delete = ? WHERE Agnsupp = ? "
                                           "AND hotelBill_ID = ? AND recpt_pay_char = ? AND Rdate >= ? AND "
                                           "Rdate < ?");

// The bill's live vouchers, and those dated the day.
const QString kLiveOfTheBill = QStringLiteral(
    "SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 AND hotelBill_ID = ? ORDER BY "
    "recpt_pay_id");
const QString kOwnOfTheDay = QStringLiteral(
    "SELECT recpt_pay_id FROM receipt_payment WHERE activate_delete = 0 AND hotelBill_ID = ? AND Rdate >= ? "
    "AND Rdate < ? ORDER BY recpt_pay_id");

// Zero and negative ids are stored as NULL, so a missing login or guest number does not look like
// a real key.
SqlValue positiveOrNull(qint64 value)
{
    return value > 0 ? SqlValue(value) : SqlNull;
}

// The bill's vouchers of the side and kind dated the day, as the statements above bind them.
SqlParams ofTheDay(bool separate, qint64 billId, QChar kind, const QDate& day)
{
    // The day is a half-open range from its midnight to the next, so a voucher stamped 23:59 is in
    // and one at 00:00 of the following day is out. The order must match the placeholders: side,
    // bill, kind, from, to.
    return {separate, billId, QString(kind), QDateTime(day, QTime(0, 0)),
            QDateTime(day.addDays(1), QTime(0, 0))};
}

} // namespace

std::optional<BillStoreRefusal> SaveRecords_vouc(Database& db, const FinalReceiptSave& save)
{
    const PendingReceipt& receipt = save.receipt;
    const bool separate = save.side == BillSide::Separate;
    // The side's voucher, when the bill has one, and every key a new one takes, in one statement.
    KeyDraw draw;
    // The search does not look at activate_delete, so a voucher voided earlier the same day is
    // found as well. The update then sets the flag back to false, and the voucher lives again
    // under its old id and number.
    const SqlParams findParams = ofTheDay(separate, save.billId, receipt.kind, save.day);
    const int foundAt = draw.read(kFindFinal.arg(QStringLiteral("recpt_pay_id")), findParams);
    // Both reads share the same conditions, order and limit, so the id and the number come from
    // the same row.
    const int foundNoAt = draw.read(kFindFinal.arg(QStringLiteral("receipt_No")), findParams);
    const int idAt = draw.next(QStringLiteral("receipt_payment"), QStringLiteral("recpt_pay_id"));
    const int numberAt = DrawReceiptNo(draw, receipt.kind, ReceiptSeries::Final);
    const int versionAt = RowVersion::initialRead(draw, QStringLiteral("receipt_payment"));
    const int logAt = draw.next(QStringLiteral("receipt_payment_log"), QStringLiteral("recpt_pay_id_log"));
    draw.run(db);
    const bool found = !draw.value(foundAt).isNull();
    qint64 voucherId = 0;
    qint64 receiptNo = 0;
    if (found) {
        voucherId = draw.value(foundAt).toLongLong();
        receiptNo = draw.value(foundNoAt).toLongLong();
        // The stored lines are replaced as a whole: the old ones go here and WriteVoucherLines
        // puts in the current ones.
        db.exec(kDeleteLines, {voucherId});
    } else {
        voucherId = draw.key(idAt);
        receiptNo = draw.key(numberAt);
    }
    const std::vector<StoredReceiptLine> lines = StoredReceiptLines(receipt);
    // The last two values are the voucher's keys: new columns for the insert, the WHERE clause for
    // the update. The fixed flags mark the voucher as attached to a bill, not deleted, and final.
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
        values.push_back(RowVersion::initialOf(draw, versionAt));
    db.exec(found ? kUpdateFinal : kInsertFinal, values);
    WriteVoucherLines(db, voucherId, lines);
    db.exec(QStringLiteral("INSERT INTO hotelBillrecpt (hotelBill_ID, recpt_pay_id) VALUES (?, ?)"),
            {save.billId, voucherId});
    WriteVoucherLog(db, draw.key(logAt),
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
    // Posting comes last, when the voucher's id is settled and its rows are written. A refusal
    // therefore reaches the caller with those rows already in place.
    return PostFinalReceiptVoucher(db, save, voucherId);
}

std::optional<BillStoreRefusal> PostFinalReceiptVoucher(Database& db, const FinalReceiptSave& save,
                                                        qint64 voucherId)
{
    // Checked before anything is posted, so without an account for the "Advance" key the ledger is
    // left as it was.
    if (!PostingKeyAccount(db, QStringLiteral("Advance")))
        return BillStoreRefusal{missingPostingKeyNotice(), QStringLiteral("Advance")};
    const auto types = LoadReceiptPaymentTypes(db);
    ReceiptVoucherPosting posting{.kind = save.receipt.kind,
                                  .documentKind = kVoucherLedgerKind,
                                  .documentId = QString::number(voucherId),
                                  .typeId = !types                                      ? std::nullopt
                                            : save.receipt.kind == VoucherKind::PaidOut ? types->payment
                                                                                        : types->receipt,
                                  .partyNarration = FinalPartyNarration(save.billNo),
                                  .date = save.receipt.date,
                                  .postingDay = save.context.postingDay,
                                  .setup = save.context.setup};
    // The posting lines come from the same StoredReceiptLines call that SaveRecords_vouc writes
    // its detail rows from, so the ledger and the stored voucher agree.
    for (const StoredReceiptLine& line : StoredReceiptLines(save.receipt))
        posting.lines.push_back({line.amount, line.payMode, line.payModeCode, line.account});
    const ReceiptPostingResult posted = PostReceiptVoucher(db, posting);
    if (posted.refusal)
        return BillStoreRefusal{posted.refusal->notice, QStringLiteral("final receipt")};
    return std::nullopt;
}

QString FinalPartyNarration(qint64 billNo)
{
    // NameBillInItsFinals finds ledger rows by this wording up to the number, so the two texts
    // must change together.
    return QStringLiteral("By Guest, Hotel entry No:") + QString::number(billNo);
}

void NameBillInItsFinals(Database& db, qint64 billNo, const QList<qint64>& voucherIds)
{
    const QString narration = FinalPartyNarration(billNo);
    ForIdChunks(voucherIds, [&](const QString& marks, const SqlParams& ids) {
        // The ledger keeps the voucher's id as text.
        SqlParams params{narration, kVoucherLedgerKind};
        for (const SqlValue& id : ids)
            params.push_back(QString::number(id.variant().toLongLong()));
        // The parameters follow the statement: new narration, ledger kind, ids, pattern, new
        // narration again. The pattern leaves the voucher's other ledger rows alone, and the last
        // test skips rows that already name this bill.
        params.push_back(QStringLiteral("By Guest, Hotel entry No:%"));
        params.push_back(narration);
        db.exec(QStringLiteral("UPDATE GLEDGER SET narration = ? WHERE billdet1 = ? AND billdet2 IN (%1) AND "
                               "narration LIKE ? AND narration <> ?")
                    .arg(marks),
                params);
    });
}

void VoidFinalReceipts(Database& db, qint64 billId, BillSide side, QChar kind, const QDate& day)
{
    const SqlParams params = ofTheDay(side == BillSide::Separate, billId, kind, day);
    LedgerPoster poster(db);
    // The postings are removed while the vouchers are still live, because kLiveFinals no longer
    // finds them once the flag is set.
    for (const Row& row : db.select(kLiveFinals, params))
        poster.removeVoucher(kVoucherLedgerKind, row.text(QStringLiteral("recpt_pay_id")));
    SqlParams voiding{true};
    // The new flag value goes in front, since the SET placeholder of kVoidFinals comes before the
    // five that pick the vouchers.
    voiding.insert(voiding.end(), params.begin(), params.end());
    db.exec(kVoidFinals, voiding);
}

std::vector<qint64> OwnFinalsOfTheDay(Database& db, qint64 billId, const QDate& day)
{
    std::vector<qint64> ids;
    for (const Row& row : db.select(
             kOwnOfTheDay, {billId, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))}))
        ids.push_back(row.integer(QStringLiteral("recpt_pay_id")));
    return ids;
}

// Detaches the bill's finals in three steps. Those of the posting day lose their ledger entries
// and are voided, the remaining live ones are posted anew, and only then is the bill id taken off
// them. The voided ones keep their bill id, because the last update touches live rows only.
std::optional<BillStoreRefusal> ReleaseFinalReceipts(Database& db, qint64 billId,
                                                     const BillPostingContext& context)
{
    const std::vector<qint64> ofTheDay = OwnFinalsOfTheDay(db, billId, context.postingDay);
    std::vector<std::pair<QString, QString>> vouchers;
    for (const qint64 id : ofTheDay)
        vouchers.emplace_back(kVoucherLedgerKind, QString::number(id));
    if (!vouchers.empty())
        LedgerPoster(db).removeVouchers(vouchers);
    ForIdChunks(
        QList<qint64>(ofTheDay.begin(), ofTheDay.end()), [&](const QString& marks, const SqlParams& ids) {
            SqlParams params{true, false};
            params.insert(params.end(), ids.begin(), ids.end());
            db.exec(QStringLiteral("UPDATE receipt_payment SET activate_delete = ?, ATTACHED_bill = ? WHERE "
                                   "recpt_pay_id IN (%1)")
                        .arg(marks),
                    params);
        });
    ReceiptVoucherStore store(db);
    // Runs after the voiding, so the posting day's vouchers are no longer among these. It also has
    // to come before hotelBill_ID is cleared, since that is how the vouchers are found.
    for (const Row& row : db.select(kLiveOfTheBill, {billId})) {
        const auto stored = store.load(row.integer(QStringLiteral("recpt_pay_id")));
        if (!stored)
            continue;
        const ReceiptPostingResult posted = PostVoucherToLedger(db, {.voucherId = stored->id,
                                                                     .receiptNo = stored->receiptNo,
                                                                     .kind = stored->kind,
                                                                     .final = stored->final,
                                                                     .date = stored->date,
                                                                     .lines = stored->lines,
                                                                     .setup = context.setup,
                                                                     .postingDay = context.postingDay});
        // Stops at the first refusal, before the remaining vouchers are detached from the bill.
        if (posted.refusal)
            return BillStoreRefusal{posted.refusal->notice, QStringLiteral("final receipt")};
    }
    db.exec(QStringLiteral("UPDATE receipt_payment SET ATTACHED_bill = ?, hotelBill_ID = NULL WHERE "
                           "activate_delete = 0 AND hotelBill_ID = ?"),
            {false, billId});
    return std::nullopt;
}

QDate FinalsDay(const RoomBillDocument& doc)
{
    // A document that has not taken its finals yet has no day of its own and counts as being on
    // the workstation's current date.
    return doc.finalsDay.isValid() ? doc.finalsDay : Clock::workstation().date();
}

bool OwnFinalOfTheDay(qint64 billId, const QDate& day, qint64 voucherBillId, const QDate& voucherDate)
{
    // The test for a positive id keeps an unsaved bill, whose id is 0, from claiming vouchers that
    // carry no bill.
    return billId > 0 && voucherBillId == billId && voucherDate == day;
}

// Splits the chain's final lines into the bill's own of the day and everything before. With own
// lines of 500 received and -200 paid out and an older 100, sum is 400, ownReceived 500,
// ownPaidOut 200 and before 100. Both own amounts are kept positive, so sum equals before plus
// received less paid out.
FinalReceiptSummary FinalReceiptsOf(Database& db, const QList<qint64>& chainIds, BillSide side, qint64 billId,
                                    QDate day)
{
    FinalReceiptSummary out;
    out.day = day.isValid() ? day : Clock::workstation().date();
    ForChainReceiptLines(db, chainIds, side == BillSide::Separate, ChainReceipts::Finals,
                         [&](const ChainReceiptLine& line) {
                             out.sum += line.amount;
                             if (OwnFinalOfTheDay(billId, out.day, line.billId, line.date)) {
                                 (line.paidOut ? out.ownPaidOut : out.ownReceived) +=
                                     line.paidOut ? -line.amount : line.amount;
                                 // A voucher paid in several modes comes as several lines, so its
                                 // id is taken once while each line's amount is added.
                                 if (!out.ownIds.contains(line.voucherId))
                                     out.ownIds << line.voucherId;
                                 return;
                             }
                             out.before += line.amount;
                             if (!out.beforeIds.contains(line.voucherId))
                                 out.beforeIds << line.voucherId;
                         });
    std::sort(out.beforeIds.begin(), out.beforeIds.end());
    std::sort(out.ownIds.begin(), out.ownIds.end());
    out.caption = FinalReceiptCaption(side, out.sum);
    return out;
}

void TakeFinalReceipts(RoomBillDocument& doc, const FinalReceiptSummary& main,
                       const FinalReceiptSummary& separate)
{
    doc.mainFinals = main.sum;
    doc.mainFinalsCaption = main.caption;
    doc.mainFinalsBefore = main.before;
    doc.mainOwnReceived = main.ownReceived;
    doc.mainOwnPaidOut = main.ownPaidOut;
    doc.separateFinals = separate.sum;
    doc.separateFinalsCaption = separate.caption;
    doc.separateFinalsBefore = separate.before;
    doc.separateOwnReceived = separate.ownReceived;
    doc.separateOwnPaidOut = separate.ownPaidOut;
    doc.finalsBeforeIds = main.beforeIds + separate.beforeIds;
    doc.finalsOwnIds = main.ownIds + separate.ownIds;
    // One day stands for both sides, so the two summaries have to be made for the same day.
    doc.finalsDay = main.day;
}

bool MoveFinalsToDay(RoomBillDocument& doc, const QDate& day)
{
    if (FinalsDay(doc) == day)
        return false;
    // What was the bill's own on the old day becomes earlier money: 100 before, 500 received and
    // 200 paid out make 400 before. This must run before the own amounts are zeroed, and it keeps
    // the stored total unchanged.
    doc.mainFinalsBefore += doc.mainOwnReceived - doc.mainOwnPaidOut;
    doc.separateFinalsBefore += doc.separateOwnReceived - doc.separateOwnPaidOut;
    doc.mainOwnReceived = doc.mainOwnPaidOut = doc.separateOwnReceived = doc.separateOwnPaidOut = Money();
    doc.finalsBeforeIds += doc.finalsOwnIds;
    std::sort(doc.finalsBeforeIds.begin(), doc.finalsBeforeIds.end());
    doc.finalsOwnIds.clear();
    doc.finalsDay = day;
    bool dropped = false;
    for (PendingReceipt* held :
         {&doc.mainReceipt, &doc.mainPayment, &doc.separateReceipt, &doc.separatePayment}) {
        // Held receipts were entered for the old day and are cleared with it. The result is true
        // only when one of them would have acted, so the caller can tell that entries were lost.
        dropped = dropped || HeldFinalActs(*held);
        *held = PendingReceipt();
    }
    return dropped;
}

// Asks, without changing the document, whether MoveFinalsToDay for this day would drop a held
// receipt that acts.
bool HoldsFinalsOfAnotherDay(const RoomBillDocument& doc, const QDate& day)
{
    if (FinalsDay(doc) == day)
        return false;
    for (const BillSide side : {BillSide::Main, BillSide::Separate})
        for (const PendingReceipt* held : HeldFinals(doc, side))
            if (HeldFinalActs(*held))
                return true;
    return false;
}

QString FinalReceiptCaption(BillSide side, Money net)
{
    // A net of zero counts as received. Payments are shown without a sign, so -250 on the main
    // side reads "Final Payment : " followed by 250.
    const bool received = net >= Money();
    const QString caption =
        side == BillSide::Separate
            ? (received ? QStringLiteral("Sep Recpt. : ") : QStringLiteral("Sep Payment : "))
            : (received ? QStringLiteral("Final Recpt. : ") : QStringLiteral("Final Payment : "));
    return caption + (received ? net : -net).toString00();
}

PendingReceipt& HeldFinal(RoomBillDocument& doc, BillSide side, QChar kind)
{
    const bool paidOut = kind == VoucherKind::PaidOut;
    if (side == BillSide::Separate)
        return paidOut ? doc.separatePayment : doc.separateReceipt;
    return paidOut ? doc.mainPayment : doc.mainReceipt;
}

const PendingReceipt& HeldFinal(const RoomBillDocument& doc, BillSide side, QChar kind)
{
    // The cast only lets both overloads share one choice of member; nothing is modified and the
    // result is const again.
    return HeldFinal(const_cast<RoomBillDocument&>(doc), side, kind);
}

std::array<const PendingReceipt*, 2> HeldFinals(const RoomBillDocument& doc, BillSide side)
{
    if (side == BillSide::Separate)
        return {&doc.separateReceipt, &doc.separatePayment};
    return {&doc.mainReceipt, &doc.mainPayment};
}

bool HeldFinalActs(const PendingReceipt& receipt)
{
    // Zero lines still act: such a receipt replaces the stored voucher with nothing. Only an unset
    // kind or a negative line count leaves the stored amount in force.
    return !receipt.kind.isNull() && receipt.lineCount >= 0;
}

bool HeldFinalWrites(const PendingReceipt& receipt)
{
    // The total is tested after rounding, so 0.004 counts as zero and writes nothing.
    return HeldFinalActs(receipt) && receipt.lineCount > 0 && !receipt.total.roundedTo2().isZero();
}

const PendingReceipt* ActingHeldFinal(const RoomBillDocument& doc, BillSide side, QChar kind)
{
    for (const PendingReceipt* held : HeldFinals(doc, side))
        if (HeldFinalActs(*held) && held->kind == kind)
            return held;
    return nullptr;
}

namespace {

// The bill's own final of the side and kind as the bill shows it: as held, else as stored; received
// positive, paid out negative.
Money ownFinal(const RoomBillDocument& doc, BillSide side, QChar kind)
{
    const bool main = side == BillSide::Main;
    const bool paidOut = kind == VoucherKind::PaidOut;
    // A held receipt hides the stored amount even when it writes nothing, and then counts as zero.
    // Its total is made positive first, so the sign of the result depends on the kind alone.
    if (const PendingReceipt* held = ActingHeldFinal(doc, side, kind)) {
        const Money total = !HeldFinalWrites(*held) ? Money()
                            : held->total < Money() ? -held->total
                                                    : held->total;
        return paidOut ? -total : total;
    }
    const Money stored = main ? (paidOut ? doc.mainOwnPaidOut : doc.mainOwnReceived)
                              : (paidOut ? doc.separateOwnPaidOut : doc.separateOwnReceived);
    return paidOut ? -stored : stored;
}

} // namespace

Money ReceivedOnBill(const RoomBillDocument& doc, BillSide side)
{
    const Money before = side == BillSide::Main ? doc.mainFinalsBefore : doc.separateFinalsBefore;
    return before + ownFinal(doc, side, VoucherKind::Received) + ownFinal(doc, side, VoucherKind::PaidOut);
}

// Gives the full amount the chosen voucher should have, not the difference to add, because saving
// replaces the day's voucher. Owed 1000 with 300 before and 200 own received: 500 is in, so the
// kind is Received, 300 stands beside it and the voucher becomes 700. Owed 400 with the same
// amounts gives PaidOut for 100.
FinalToTake FinalToSettle(const RoomBillDocument& doc, BillSide side, Money owed)
{
    const Money received = ReceivedOnBill(doc, side);
    const QChar kind = owed - received >= Money() ? VoucherKind::Received : VoucherKind::PaidOut;
    // Only the chosen kind is taken out; the bill's own voucher of the other kind stays counted as
    // money already moved.
    const Money beside = received - ownFinal(doc, side, kind);
    return {kind, kind == VoucherKind::Received ? owed - beside : beside - owed};
}

std::optional<FinalReceiptBill> FinalReceiptBillOf(Database& db, qint64 voucherId)
{
    // Nothing comes back for a voucher that is not final, has no bill, or belongs to a deleted
    // bill: the join and the conditions drop all three.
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
