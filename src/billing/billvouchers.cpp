/*
 * Posts a bill to the ledger as up to two vouchers, one for the main bill and one for the separate
 * bill, and reads the chain's receipts that enter them. Each voucher is first a list of lines by
 * posting key: receipts, the open balance and any discount against the charge heads. postKeyed
 * then finds the account of each key and hands the voucher to the poster, or removes the stored
 * voucher when no line is left. PostBillVouchers runs the steps in order and stops at the first
 * refusal; it undoes nothing itself, so a main voucher already posted is left to the caller.
 */
#include "billvouchers.h"

#include "billdebtors.h"

#include "stays/idlist.h"

#include "common/database.h"
#include "common/values.h"
#include "shell/commandhandover.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using Side = LedgerLine::Side;

// A line of a bill voucher by its posting key; a zero amount gives no line.
struct KeyedLine
{
    // Only the pointer is kept, so the key has to outlive the line, as string literals do.
    const char* key;
    Side side;
    Money amount;
};

// By the amount's sign: its size on the side the sign chooses.
KeyedLine bySign(const char* key, Money amount, Side whenPositive)
{
    // With Debit as the side for a positive amount, 120.00 is a debit of 120.00 and -120.00 a
    // credit of 120.00. A line made here never carries a negative amount.
    const Side other = whenPositive == Side::Debit ? Side::Credit : Side::Debit;
    return {key, amount < Money() ? other : whenPositive, amount < Money() ? -amount : amount};
}

BillStoreRefusal ledgerError(const QString& reason)
{
    return {{QStringLiteral("Can't Enter voucher in ledger"), QStringLiteral("Error")}, reason};
}

QString reasonOf(PostingRefusal refusal)
{
    switch (refusal) {
    case PostingRefusal::Unbalanced:
        return QStringLiteral("debits and credits differ");
    case PostingRefusal::NumberRefused:
    case PostingRefusal::NumberOutOfRange:
        return QStringLiteral("no voucher number");
    case PostingRefusal::UnknownType:
        return QStringLiteral("voucher type");
    default:
        return QStringLiteral("posting refused");
    }
}

// Posts the bill's voucher of the kind under the point-of-sale voucher type, or removes it when no
// line is left.
std::optional<BillStoreRefusal> postKeyed(Database& db, const QString& kind, const BillVoucherInput& input,
                                          const std::vector<KeyedLine>& keyed)
{
    // An empty v_id is refused as a missing voucher type before any lookup; otherwise whatever
    // number is read from the empty text would be looked up as a type id.
    const QString typeText = asciiTrim(input.context.setup.value(QStringLiteral("v_id")));
    const qint64 typeId = BillVoucherTypeId(input.context);
    const auto typeName = typeText.isEmpty() ? std::nullopt : VoucherTypeName(db, typeId);
    if (!typeName)
        return BillStoreRefusal{missingVoucherTypeNotice(), QStringLiteral("voucher type")};
    const QString narration = *typeName + QStringLiteral(" Bill No:") + QString::number(input.billNo);

    // The voucher is filed under its kind and the bill's id, not the printed bill number. Removal
    // uses the same pair, so both have to stay in step.
    LedgerVoucher voucher{.kind = kind,
                          .documentId = QString::number(input.billId),
                          .typeId = typeId,
                          .date = input.document.billDate.date(),
                          .number = QString(),
                          .postingDay = input.context.postingDay};
    for (const KeyedLine& line : keyed) {
        // The zero test comes before the account lookup, so a posting key with no account stops
        // the bill only when there is money to put on it.
        if (line.amount.roundedTo2().isZero())
            continue;
        const auto account = PostingKeyAccount(db, QString::fromLatin1(line.key));
        // Returns before the poster is called, so a missing key leaves the stored voucher as it
        // was.
        if (!account)
            return BillStoreRefusal{missingPostingKeyNotice(), QString::fromLatin1(line.key)};
        voucher.lines.push_back({narration, line.side, line.amount, account->account, account->group});
    }
    LedgerPoster poster(db);
    // A bill whose amounts have all become zero must not keep the voucher of an earlier posting.
    if (voucher.lines.empty()) {
        poster.removeVoucher(kind, voucher.documentId);
        return std::nullopt;
    }
    const PostingResult posted = poster.post(voucher);
    if (posted.refusal == PostingRefusal::UnknownType)
        return BillStoreRefusal{missingVoucherTypeNotice(), reasonOf(posted.refusal)};
    if (!posted.posted())
        return ledgerError(reasonOf(posted.refusal));
    return std::nullopt;
}

} // namespace

void ForChainReceiptLines(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which,
                          const std::function<void(const ChainReceiptLine&)>& take)
{
    // The query runs once per chunk of ids and has no ORDER BY, so callers must not rely on the
    // order of the lines. A voucher with several detail lines is handed over once for each, with
    // the same voucherId.
    ForIdChunks(chainIds, [&](const QString& marks, const SqlParams& ids) {
        // The id list comes before the flags, in the order they are bound.
        QString sql = keyedRows(QStringLiteral("v"), QStringLiteral("receipt_payment"),
                                QStringLiteral("reservation_ID"), marks) +
                      QStringLiteral("SELECT v.recpt_pay_id, v.recpt_pay_char, v.ADVFinal, v.hotelBill_ID, "
                                     "v.Rdate, d.amount_p FROM v INNER JOIN receipt_payment_details d ON "
                                     "v.recpt_pay_id = d.recpt_pay_id WHERE v.activate_delete = 0 AND "
                                     "v.Agnsupp = ?");
        SqlParams params = ids;
        params.push_back(separate);
        // Anything but All or Finals selects the receipts not marked final. This mark is the last
        // in the text, so its value is pushed last.
        if (which != ChainReceipts::All) {
            sql += QStringLiteral(" AND v.ADVFinal = ?");
            params.push_back(which == ChainReceipts::Finals);
        }
        for (const Row& row : db.select(sql, params)) {
            const Money amount = row.money(QStringLiteral("amount_p"));
            // Money paid out is turned negative here, so callers get the net by plain adding:
            // 500.00 received and 200.00 paid out come to 300.00.
            const bool paidOut = row.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut);
            take({.amount = paidOut ? -amount : amount,
                  .voucherId = row.integer(QStringLiteral("recpt_pay_id")),
                  .paidOut = paidOut,
                  .final = row.flag(QStringLiteral("ADVFinal")),
                  .billId = row.integer(QStringLiteral("hotelBill_ID")),
                  .date = row.date(QStringLiteral("Rdate"))});
        }
    });
}

void ForChainReceipts(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which,
                      const std::function<void(const Money&, bool, qint64)>& take)
{
    ForChainReceiptLines(db, chainIds, separate, which,
                         [&](const ChainReceiptLine& line) { take(line.amount, line.final, line.billId); });
}

namespace {

// The net of all the chain's receipts and of its final ones, in one read.
struct ReceiptNets
{
    Money all;
    Money finals;
};

ReceiptNets chainReceiptNets(Database& db, const QList<qint64>& chainIds, bool separate)
{
    // The finals are part of all, not beside it; all less finals gives the advances. One read
    // serves both sums, so they rest on the same rows.
    ReceiptNets nets;
    ForChainReceipts(db, chainIds, separate, ChainReceipts::All,
                     [&](const Money& amount, bool final, qint64) {
                         nets.all += amount;
                         if (final)
                             nets.finals += amount;
                     });
    return nets;
}

} // namespace

const char* BillChargeKey(BillHead head)
{
    switch (head) {
    case BillHead::Telephone:
        return "RMTELEHOTEL";
    case BillHead::Laundry:
        return "RMLAUNHOTEL";
    case BillHead::MiscCharges:
        return "RMMISCHOTEL";
    case BillHead::ExtraBed:
        return "RMXTRAHOTEL";
    case BillHead::RoomService:
        break;
    }
    // Room service leaves the switch and gets this key, as would a value outside the listed heads.
    // With no default case, a compiler can warn about a head added to the enum but not handled
    // here.
    return "RMSERHOTEL";
}

Money ChainReceiptsNet(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which)
{
    // Payouts are already negative in what is added, so the net can fall below zero; a chain
    // without receipts gives zero.
    Money net;
    ForChainReceipts(db, chainIds, separate, which,
                     [&](const Money& amount, bool, qint64) { net += amount; });
    return net;
}

namespace {

// The charge heads' credits in the bill's order. A head with a debtor credits its key with exactly
// what the bill's charges put on that debtor; what the bill charges of the head beyond that (charges
// that never passed through the debtor, complimentary ones charged beyond their allowance, the
// cashier's corrections) is credited to its own key, by its sign.
void addHeads(std::vector<KeyedLine>& lines, const std::map<BillHead, Money>& amounts,
              const std::map<BillHead, Money>& takes)
{
    // With 900.00 billed and 700.00 taken by the debtor, the head's key is credited 700.00 and
    // 200.00 goes into beyond. With 100.00 billed and 150.00 taken, the key gets 150.00 and beyond
    // falls by 50.00. Either way the lines together still credit exactly what was billed, so the
    // voucher's balance does not change.
    Money beyond;
    for (BillHead head : {BillHead::RoomService, BillHead::Telephone, BillHead::Laundry,
                          BillHead::MiscCharges, BillHead::ExtraBed}) {
        // at() throws for a head missing from the map, so amounts has to hold all five heads, as
        // headAmounts builds it.
        Money amount = amounts.at(head);
        if (const auto take = takes.find(head); take != takes.end()) {
            beyond += amount - take->second;
            amount = take->second;
        }
        lines.push_back({BillChargeKey(head), Side::Credit, amount});
    }
    // One line carries the differences of all heads, netted against each other. If they cancel out
    // it is zero and postKeyed drops it.
    lines.push_back(bySign(kChargeAdjustmentKey, beyond, Side::Credit));
}

std::map<BillHead, Money> headAmounts(Money roomService, Money miniBar, Money telephone, Money laundry,
                                      Money misc, Money extraBed)
{
    // The mini bar has no posting key of its own and is credited along with room service.
    return {{BillHead::RoomService, roomService + miniBar},
            {BillHead::Telephone, telephone},
            {BillHead::Laundry, laundry},
            {BillHead::MiscCharges, misc},
            {BillHead::ExtraBed, extraBed}};
}

std::optional<BillStoreRefusal> postBillVoucher(Database& db, const BillVoucherInput& input,
                                                const DebtorTakes& takes)
{
    const RoomBillDocument& doc = input.document;
    const BillTotals& t = doc.totals;
    // The receipts are read afresh, while the net payable comes from the document. The sides agree
    // as long as the advances read here equal those the document deducted. Total 1000.00, discount
    // 50.00, advance 200.40, round-off 0.40 and finals 700.00 give debits of 900.40 received,
    // 50.00 still open and 50.00 discount, in all 1000.40; the credits are 1000.00 of charges and
    // taxes and 0.40 of round-off.
    const ReceiptNets receipts = chainReceiptNets(db, doc.chainIds, false);
    std::vector<KeyedLine> lines{
        bySign("Advance", receipts.all, Side::Debit),
        bySign("EXCESSSHORTHOTEL", doc.net.netPayable - receipts.finals, Side::Debit),
        bySign("DISCHOTEL", doc.discount, Side::Debit),
        bySign("ROUNDHOTEL", doc.net.roundOff, Side::Credit),
        {"RMRNTHOTEL", Side::Credit, t.rent}};
    addHeads(lines, headAmounts(t.roomService, t.miniBar, t.telephone, t.laundry, t.misc, t.extraBed),
             takes.main);
    lines.insert(lines.end(), {{"SERVCHARGHOTEL", Side::Credit, doc.serviceCharge},
                               {"LUXTAXTHOTEL", Side::Credit, doc.luxuryTax},
                               // The line totals carry the sales tax; without this line the voucher
                               // never balances.
                               {"SALESTAXHOTEL", Side::Credit, doc.salesTax}});
    return postKeyed(db, kBillVoucherKind, input, lines);
}

// The separate bill's heads and receipts.
std::optional<BillStoreRefusal> postSeparateBillVoucher(Database& db, const BillVoucherInput& input,
                                                        const DebtorTakes& takes)
{
    const RoomBillDocument& doc = input.document;
    // The document totals hold the separate bill as a single sum, so its heads are added up again
    // from the lines. The counted() test has to match the one in SumChargeColumns, or the credits
    // would no longer add up to totals.separate.
    ChargeSet sep;
    for (const BillDayLine& line : doc.lines)
        if (line.counted())
            sep += line.separate;
    const ReceiptNets receipts = chainReceiptNets(db, doc.chainIds, true);
    std::vector<KeyedLine> lines{
        bySign("Advance", receipts.all, Side::Debit),
        bySign("EXCESSSHORTHOTEL", doc.totals.separate - receipts.finals, Side::Debit),
        {"RMRNTHOTEL", Side::Credit, sep.rent}};
    addHeads(lines,
             headAmounts(sep.roomService, sep.miniBar, sep.telephone, sep.laundry, sep.misc, sep.extraBed),
             takes.separate);
    return postKeyed(db, kSeparateBillVoucherKind, input, lines);
}

} // namespace

std::optional<BillStoreRefusal> PostBillVouchers(Database& db, const BillVoucherInput& input)
{
    const bool guest = BillGuestOnFile(db, input.document.stayId);
    LedgerPoster poster(db);
    const QString documentId = QString::number(input.billId);
    // A stay without a guest on file gets no vouchers, and any posted earlier are removed. This is
    // reported as success, not as a refusal.
    if (!guest) {
        poster.removeVoucher(kBillVoucherKind, documentId);
        poster.removeVoucher(kSeparateBillVoucherKind, documentId);
        return std::nullopt;
    }
    // The takes are worked out once, from the same lines the document was totalled from, and split
    // between the two vouchers.
    const DebtorTakes takes = BillDebtorTakes(db, input.document.chainIds, input.document.lines);
    if (auto refusal = postBillVoucher(db, input, takes))
        return refusal;
    // The separate bill posts while it has a total, or a debtor to clear.
    const bool clears = std::any_of(takes.separate.begin(), takes.separate.end(),
                                    [](const auto& take) { return !take.second.roundedTo2().isZero(); });
    // With a total of zero but 150.00 of laundry on a debtor, the voucher credits the laundry key
    // 150.00 and debits the adjustment key 150.00.
    if (!input.document.totals.separate.isZero() || clears)
        return postSeparateBillVoucher(db, input, takes);
    // The bill may have had a separate side when it was posted before; that voucher has to go once
    // nothing is left on it.
    poster.removeVoucher(kSeparateBillVoucherKind, documentId);
    return std::nullopt;
}

qint64 BillVoucherTypeId(const BillPostingContext& context)
{
    // This does not tell an empty setting from a number; postKeyed tests the text itself for that.
    return qint64(leadingNumber(asciiTrim(context.setup.value(QStringLiteral("v_id")))));
}

bool BillGuestOnFile(Database& db, qint64 stayId)
{
    // The inner join finds a row only when both the stay and its guest record exist, so an unknown
    // stay also gives false.
    return db
        .first(QStringLiteral("SELECT RESERVATION_CHECKIN_WALKIN.reservation_ID FROM Mast_guest INNER JOIN "
                              "RESERVATION_CHECKIN_WALKIN ON Mast_guest.GUEST_NUM = "
                              "RESERVATION_CHECKIN_WALKIN.GUEST_NUM WHERE "
                              "RESERVATION_CHECKIN_WALKIN.reservation_ID = ?"),
               {stayId})
        .has_value();
}

std::vector<LiveBill> LiveBills(Database& db)
{
    std::vector<LiveBill> bills;
    // Bills without a date come first, then the others by date, with the id settling equal dates.
    // The CASE fixes the place of the undated ones, which would otherwise depend on how the server
    // sorts NULL.
    for (const Row& r : db.select(
             QStringLiteral("SELECT hotelBill_ID, billroomtype FROM HotelBILL WHERE activate_delete = 0 "
                            "ORDER BY CASE WHEN Bdate IS NULL THEN 0 ELSE 1 END, Bdate, hotelBill_ID")))
        bills.push_back(
            {r.integer(QStringLiteral("hotelBill_ID")), int(r.integer(QStringLiteral("billroomtype")))});
    return bills;
}
