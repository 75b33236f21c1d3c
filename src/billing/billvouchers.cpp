#include "billvouchers.h"

#include "stays/idlist.h"

#include "common/database.h"
#include "common/values.h"
#include "shell/commandhandover.h"

#include <functional>

namespace {

using Side = LedgerLine::Side;

// A line of a bill voucher by its posting key; a zero amount gives no line.
struct KeyedLine
{
    const char* key;
    Side side;
    Money amount;
};

// By the amount's sign: its size on the side the sign chooses.
KeyedLine bySign(const char* key, Money amount, Side whenPositive)
{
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
    const QString typeText = asciiTrim(input.context.setup.value(QStringLiteral("v_id")));
    const qint64 typeId = qint64(leadingNumber(typeText));
    const auto typeName = typeText.isEmpty() ? std::nullopt : VoucherTypeName(db, typeId);
    if (!typeName)
        return BillStoreRefusal{missingVoucherTypeNotice(), QStringLiteral("voucher type")};
    const QString narration = *typeName + QStringLiteral(" Bill No:") + QString::number(input.billNo);

    LedgerVoucher voucher{.kind = kind,
                          .documentId = QString::number(input.billId),
                          .typeId = typeId,
                          .date = input.document.billDate.date(),
                          .number = QString(),
                          .postingDay = input.context.postingDay};
    for (const KeyedLine& line : keyed) {
        if (line.amount.roundedTo2().isZero())
            continue;
        const auto account = PostingKeyAccount(db, QString::fromLatin1(line.key));
        if (!account)
            return BillStoreRefusal{missingPostingKeyNotice(), QString::fromLatin1(line.key)};
        voucher.lines.push_back({narration, line.side, line.amount, account->account, account->group});
    }
    LedgerPoster poster(db);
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

namespace {

// Each live receipt line of the chain against the main or the separate bill: its amount signed
// (received less paid out) and whether its receipt is a final one.
void forChainReceipts(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which,
                      const std::function<void(const Money&, bool)>& take)
{
    ForIdChunks(chainIds, [&](const QString& marks, const SqlParams& ids) {
        // The flags come before the id list, in the order they are bound.
        QString sql = QStringLiteral(
            "SELECT receipt_payment.recpt_pay_char, receipt_payment.ADVFinal, "
            "receipt_payment_details.amount_p "
            "FROM receipt_payment "
            "INNER JOIN receipt_payment_details ON receipt_payment.recpt_pay_id = "
            "receipt_payment_details.recpt_pay_id WHERE receipt_payment.activate_delete = 0 AND "
            "receipt_payment.Agnsupp = ?");
        SqlParams params{separate};
        if (which != ChainReceipts::All) {
            sql += QStringLiteral(" AND receipt_payment.ADVFinal = ?");
            params.push_back(which == ChainReceipts::Finals);
        }
        sql += QStringLiteral(" AND receipt_payment.reservation_ID IN (%1)").arg(marks);
        params.insert(params.end(), ids.begin(), ids.end());
        for (const Row& row : db.select(sql, params)) {
            const Money amount = row.money(QStringLiteral("amount_p"));
            const bool paidOut = row.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut);
            take(paidOut ? -amount : amount, row.flag(QStringLiteral("ADVFinal")));
        }
    });
}

// The net of all the chain's receipts and of its final ones, in one read.
struct ReceiptNets
{
    Money all;
    Money finals;
};

ReceiptNets chainReceiptNets(Database& db, const QList<qint64>& chainIds, bool separate)
{
    ReceiptNets nets;
    forChainReceipts(db, chainIds, separate, ChainReceipts::All, [&](const Money& amount, bool final) {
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
    return "RMSERHOTEL";
}

Money ChainReceiptsNet(Database& db, const QList<qint64>& chainIds, bool separate, ChainReceipts which)
{
    Money net;
    forChainReceipts(db, chainIds, separate, which, [&](const Money& amount, bool) { net += amount; });
    return net;
}

std::optional<BillStoreRefusal> PostBillVoucher(Database& db, const BillVoucherInput& input)
{
    const RoomBillDocument& doc = input.document;
    const BillTotals& t = doc.totals;
    const ReceiptNets receipts = chainReceiptNets(db, doc.chainIds, false);
    return postKeyed(db, kBillVoucherKind, input,
                     {bySign("Advance", receipts.all, Side::Debit),
                      bySign("EXCESSSHORTHOTEL", doc.net.netPayable - receipts.finals, Side::Debit),
                      bySign("DISCHOTEL", doc.discount, Side::Debit),
                      bySign("ROUNDHOTEL", doc.net.roundOff, Side::Credit),
                      {"RMRNTHOTEL", Side::Credit, t.rent},
                      {BillChargeKey(BillHead::RoomService), Side::Credit, t.roomService + t.miniBar},
                      {BillChargeKey(BillHead::Telephone), Side::Credit, t.telephone},
                      {BillChargeKey(BillHead::Laundry), Side::Credit, t.laundry},
                      {BillChargeKey(BillHead::MiscCharges), Side::Credit, t.misc},
                      {BillChargeKey(BillHead::ExtraBed), Side::Credit, t.extraBed},
                      {"SERVCHARGHOTEL", Side::Credit, doc.serviceCharge},
                      {"LUXTAXTHOTEL", Side::Credit, doc.luxuryTax},
                      // The line totals carry the sales tax; without this line the voucher never balances.
                      {"SALESTAXHOTEL", Side::Credit, doc.salesTax}});
}

std::optional<BillStoreRefusal> PostSeparateBillVoucher(Database& db, const BillVoucherInput& input)
{
    const RoomBillDocument& doc = input.document;
    ChargeSet sep;
    for (const BillDayLine& line : doc.lines)
        if (line.counted())
            sep += line.separate;
    const ReceiptNets receipts = chainReceiptNets(db, doc.chainIds, true);
    return postKeyed(db, kSeparateBillVoucherKind, input,
                     {bySign("Advance", receipts.all, Side::Debit),
                      bySign("EXCESSSHORTHOTEL", doc.totals.separate - receipts.finals, Side::Debit),
                      {"RMRNTHOTEL", Side::Credit, sep.rent},
                      {BillChargeKey(BillHead::RoomService), Side::Credit, sep.roomService + sep.miniBar},
                      {BillChargeKey(BillHead::Telephone), Side::Credit, sep.telephone},
                      {BillChargeKey(BillHead::Laundry), Side::Credit, sep.laundry},
                      {BillChargeKey(BillHead::MiscCharges), Side::Credit, sep.misc},
                      {BillChargeKey(BillHead::ExtraBed), Side::Credit, sep.extraBed}});
}

std::optional<BillStoreRefusal> PostBillVouchers(Database& db, const BillVoucherInput& input)
{
    const bool guest = BillGuestOnFile(db, input.document.stayId);
    LedgerPoster poster(db);
    const QString documentId = QString::number(input.billId);
    if (guest) {
        if (auto refusal = PostBillVoucher(db, input))
            return refusal;
    } else {
        poster.removeVoucher(kBillVoucherKind, documentId);
    }
    if (guest && !input.document.totals.separate.isZero())
        return PostSeparateBillVoucher(db, input);
    poster.removeVoucher(kSeparateBillVoucherKind, documentId);
    return std::nullopt;
}

bool BillGuestOnFile(Database& db, qint64 stayId)
{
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
    for (const Row& r : db.select(
             QStringLiteral("SELECT hotelBill_ID, billroomtype FROM HotelBILL WHERE activate_delete = 0 "
                            "ORDER BY CASE WHEN Bdate IS NULL THEN 0 ELSE 1 END, Bdate, hotelBill_ID")))
        bills.push_back(
            {r.integer(QStringLiteral("hotelBill_ID")), int(r.integer(QStringLiteral("billroomtype")))});
    return bills;
}
