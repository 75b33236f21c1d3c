#pragma once

#include "roombillstore.h"

#include "cashier/bookingreceipts.h"
#include "common/money.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class Database;

// The two sides a bill is settled on: the main bill (Agnsupp 0) and the separate bill (1).
enum class BillSide
{
    Main,
    Separate,
};

// A final receipt as the bill's save writes it.
struct FinalReceiptSave
{
    BillSide side = BillSide::Main;
    qint64 billId = 0;
    qint64 billNo = 0;
    qint64 billLogId = 0; // this save's HotelBILL_log row
    qint64 stayId = 0;
    qint64 guestNo = 0;
    const PendingReceipt& receipt;
    const BillPostingContext& context;
    QDate day; // the bill's finals day (RoomBillDocument::finalsDay)
};

// SaveRecords_vouc (main) and SaveRecords_voucs (separate): the bill's voucher of the side and of the
// receipt's kind dated the day, the first found even when voided, rewritten under its id and number;
// else a new one numbered in the kind's final series, beside the bill's vouchers of other days, which
// keep their amount, date and number. With its lines, link, log copies and "PAYREC" voucher. A voucher
// of the other kind is left as it is: a receipt never becomes a payment nor a payment a receipt. Inside
// the save's transaction.
[[nodiscard]] std::optional<BillStoreRefusal> SaveRecords_vouc(Database& db, const FinalReceiptSave& save);

// PostFinalReceiptVoucher (main) and PostSeparateReceiptVoucher (separate): the written voucher's
// "PAYREC" voucher, under the receipt or payment type of sett_voucher for this voucher only.
[[nodiscard]] std::optional<BillStoreRefusal>
PostFinalReceiptVoucher(Database& db, const FinalReceiptSave& save, qint64 voucherId);

// The party line's narration of a live bill's final: "By Guest, Hotel entry No:" and the bill's number.
QString FinalPartyNarration(qint64 billNo);
// The ledger vouchers of the bill's finals (by id) name the number the bill bears now, in their party
// line alone: their amount, date and voucher number stay. Inside the save's transaction.
void NameBillInItsFinals(Database& db, qint64 billNo, const QList<qint64>& voucherIds);

// The bill's live final receipts of the side and kind dated the day voided and their "PAYREC" vouchers
// removed; those of other days stand.
void VoidFinalReceipts(Database& db, qint64 billId, BillSide side, QChar kind, const QDate& day);

// The bill's live vouchers dated the day, by id.
std::vector<qint64> OwnFinalsOfTheDay(Database& db, qint64 billId, const QDate& day);

// A deleted bill's vouchers: those of the context's day voided with their "PAYREC" vouchers; those of
// other days kept as taken, released as finals taken before a bill: naming no bill, posted again as the
// voucher window posts a final (the party line names the final receipt or payment by its number, never
// as a bill), under their serial and number. Inside the delete's transaction; a refused posting leaves
// it to roll back.
[[nodiscard]] std::optional<BillStoreRefusal> ReleaseFinalReceipts(Database& db, qint64 billId,
                                                                   const BillPostingContext& context);

// The day a bill corrects its own finals on: the document's finals day, else the workstation's today.
QDate FinalsDay(const RoomBillDocument& doc);
// Whether a stored final (of the bill voucherBillId, dated voucherDate) is the bill billId's own of the
// day: the one the bill corrects in place. Its own of another day stand as taken.
bool OwnFinalOfTheDay(qint64 billId, const QDate& day, qint64 voucherBillId, const QDate& voucherDate);

// The chain's live final receipts of a side as the bill shows them: the net and its caption, the part
// of the net taken before the bill (at the voucher window, or by the bill on another day than the day)
// with those vouchers, and the bill's own of each kind dated the day; a new bill (billId 0) wrote none.
// The day: none is the workstation's today.
struct FinalReceiptSummary
{
    Money sum;
    QString caption;
    Money before;
    QList<qint64> beforeIds;
    Money ownReceived; // the bill's own receipts' total
    Money ownPaidOut;  // and its own payments'
    QList<qint64> ownIds;
    QDate day; // the day read for
};
FinalReceiptSummary FinalReceiptsOf(Database& db, const QList<qint64>& chainIds, BillSide side,
                                    qint64 billId = 0, QDate day = {});
// Both sides' summaries into the document, as the bill shows them.
void TakeFinalReceipts(RoomBillDocument& doc, const FinalReceiptSummary& main,
                       const FinalReceiptSummary& separate);
// The document's finals as they stand on another day than the one they were read for: the bill's own
// of that day join those taken before it, standing as taken, and what the receipt dialog handed back for
// that day goes (taken again, it is a voucher of the new day). Reads nothing: what the bill shows
// received does not move. True when held receipts went.
bool MoveFinalsToDay(RoomBillDocument& doc, const QDate& day);
// Whether the document holds receipts the dialog handed back for another day than this one: saved now,
// they would rewrite or add to that day's money.
bool HoldsFinalsOfAnotherDay(const RoomBillDocument& doc, const QDate& day);

// "Final Recpt. : 100.00", "Final Payment : 250.00", "Sep Recpt. : ..." by the net's sign.
QString FinalReceiptCaption(BillSide side, Money net);

// The receipt held for the side and kind (money received or paid back) until the save.
PendingReceipt& HeldFinal(RoomBillDocument& doc, BillSide side, QChar kind);
const PendingReceipt& HeldFinal(const RoomBillDocument& doc, BillSide side, QChar kind);
// Both held on the side, money received first.
std::array<const PendingReceipt*, 2> HeldFinals(const RoomBillDocument& doc, BillSide side);
// Whether a held receipt tells the save anything: written (with lines) or voided (with none).
bool HeldFinalActs(const PendingReceipt& receipt);
// Whether the save writes a held receipt: it acts and carries money. One that acts without (no line, or
// a total of 0.00) voids the bill's own final of its kind of the day instead: no voucher of nothing.
bool HeldFinalWrites(const PendingReceipt& receipt);
// The receipt held for the side and kind where it takes the place of the bill's own stored one; else none.
// A held receipt is taken by its own kind, whichever of the side's two it is held in.
const PendingReceipt* ActingHeldFinal(const RoomBillDocument& doc, BillSide side, QChar kind);

// What a bill shows received on a side, as its posting counts it: the finals taken before it (its own
// of earlier days included), and its own final of each kind of the day as the receipt dialog handed it
// back (which the save writes in its place, or voids when it has no money), else as stored.
Money ReceivedOnBill(const RoomBillDocument& doc, BillSide side);

// What Receipts / Payments takes on a side to settle what the bill owes there: money received while
// the due (owed less all received) is zero or more, else money paid back; the amount is what settles
// the due beside everything else received, the bill's own final of the other kind and its own finals
// of earlier days included, in the place of the bill's own final of this kind of the day (a new voucher
// of the day when it has none).
struct FinalToTake
{
    QChar kind;
    Money amount;
};
FinalToTake FinalToSettle(const RoomBillDocument& doc, BillSide side, Money owed);

// The live bill a final receipt settles, with the side it settles; none when the voucher is not the
// final receipt of a live bill.
struct FinalReceiptBill
{
    qint64 billId = 0;
    qint64 billNo = 0;
    qint64 stayId = 0;
    BillSide side = BillSide::Main;
};
std::optional<FinalReceiptBill> FinalReceiptBillOf(Database& db, qint64 voucherId);
