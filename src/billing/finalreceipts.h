#pragma once

#include "roombillstore.h"

#include "cashier/bookingreceipts.h"
#include "common/money.h"

#include <QList>
#include <QString>

#include <optional>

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
};

// SaveRecords_vouc (main) and SaveRecords_voucs (separate): the side's voucher of the bill, the first
// found even when voided, rewritten under its id and number (else a new one numbered in the kind's
// final series), with its lines, link, log copies and "PAYREC" voucher. Inside the save's transaction.
[[nodiscard]] std::optional<BillStoreRefusal> SaveRecords_vouc(Database& db, const FinalReceiptSave& save);

// PostFinalReceiptVoucher (main) and PostSeparateReceiptVoucher (separate): the written voucher's
// "PAYREC" voucher, under the receipt or payment type of sett_voucher for this voucher only.
[[nodiscard]] std::optional<BillStoreRefusal>
PostFinalReceiptVoucher(Database& db, const FinalReceiptSave& save, qint64 voucherId);

// The side's live final receipts voided and their "PAYREC" vouchers removed.
void VoidFinalReceipts(Database& db, qint64 billId, BillSide side);

// The chain's live final receipts of a side as the bill shows them: the net and its caption, and the
// part of the net the bill did not write (taken before it, at the voucher window); a new bill (billId
// 0) wrote none.
struct FinalReceiptSummary
{
    Money sum;
    QString caption;
    Money before;
};
FinalReceiptSummary FinalReceiptsOf(Database& db, const QList<qint64>& chainIds, BillSide side,
                                    qint64 billId = 0);
// Both sides' summaries into the document, as the bill shows them.
void TakeFinalReceipts(RoomBillDocument& doc, const FinalReceiptSummary& main,
                       const FinalReceiptSummary& separate);
// "Final Recpt. : 100.00", "Final Payment : 250.00", "Sep Recpt. : ..." by the net's sign.
QString FinalReceiptCaption(BillSide side, Money net);

// What a bill shows received on a side, as its posting counts it: the finals taken before it, and its
// own final as the receipt dialog handed it back (which the save writes in its place, or voids when it
// has no line), else as stored.
Money ReceivedOnBill(const RoomBillDocument& doc, BillSide side);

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
