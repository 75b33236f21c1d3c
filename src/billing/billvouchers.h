#pragma once

#include "roombilldocument.h"
#include "roombillstore.h"

#include "cashier/receiptposting.h"

#include <QList>

#include <functional>

#include <optional>

class Database;

// What a bill's ledger vouchers are posted from: the saved bill and the document it was saved from.
struct BillVoucherInput
{
    qint64 billId = 0;
    qint64 billNo = 0;
    const RoomBillDocument& document;
    const BillPostingContext& context;
};

inline const QString kBillVoucherKind = QStringLiteral("HOTEL BILL");
inline const QString kSeparateBillVoucherKind = QStringLiteral("HOTEL BILL SUPP");

// The posting key under which a bill credits a charge head; room service carries the mini bar too.
const char* BillChargeKey(BillHead head);
// The key of what a bill charges of a head beyond what its charges put on the head's debtor.
inline constexpr const char* kChargeAdjustmentKey = "CHARGEADJHOTEL";

// Which of a chain's receipts are counted: the advances, the bill's final receipts, or both.
enum class ChainReceipts
{
    Advances,
    Finals,
    All,
};

// Net of the chain's live receipts against the main bill (separate false) or the separate bill, line
// by line: money received less money paid out. The one rule by which the bill's net advance and its
// vouchers count receipts.
Money ChainReceiptsNet(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which);
// A line ChainReceiptsNet counts: its signed amount, its voucher, whether that is money paid out and a
// final receipt, the bill whose own final it is (0 for none) and the voucher's date.
struct ChainReceiptLine
{
    Money amount;
    qint64 voucherId = 0;
    bool paidOut = false;
    bool final = false;
    qint64 billId = 0;
    QDate date;
};
// The lines ChainReceiptsNet counts, in one read.
void ForChainReceiptLines(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which,
                          const std::function<void(const ChainReceiptLine&)>& take);
void ForChainReceipts(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which,
                      const std::function<void(const Money& amount, bool final, qint64 billId)>& take);

// Whether the bill's stay has its guest on file: only then does the bill post its vouchers.
bool BillGuestOnFile(Database& db, qint64 stayId);

// Both vouchers of a saved bill as its save leaves them: with the stay's guest on file the main voucher
// ("HOTEL BILL": receipts, excess or short, discount and round-off by their sign; the heads, service
// charge, luxury and sales tax as credits), and the separate one ("HOTEL BILL SUPP": the separate
// bill's heads and receipts) while the bill has a separate total or a debtor to clear there; a voucher
// no longer posted, or with no line left, is removed. Each outlet debtor is credited exactly what the
// bill's charges debited to it (BillDebtorTakes), the rest of a head going to kChargeAdjustmentKey.
[[nodiscard]] std::optional<BillStoreRefusal> PostBillVouchers(Database& db, const BillVoucherInput& input);
// The voucher type a bill's vouchers are posted under: the user's point-of-sale type (v_id).
qint64 BillVoucherTypeId(const BillPostingContext& context);

// A live bill as the re-posting lists it, in posting order.
struct LiveBill
{
    qint64 id = 0;
    int roomType = 0; // billroomtype
};
// Undated bills first on both dialects, then by date, then by id.
std::vector<LiveBill> LiveBills(Database& db);
