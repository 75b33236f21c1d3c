#include "voucherstore.h"

#include "bookingreceipts.h"
#include "receiptnumbers.h"
#include "receiptvoucherstore.h"
#include "voucherrows.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/voucherkeys.h"
#include "masters/namedrecords.h"
#include "shell/daywindowright.h"

namespace {

const QString kInsertVoucher = QStringLiteral(
    "INSERT INTO receipt_payment (id, date_of_add, recpt_pay_char, Rdate, Rtime, GUEST_NUM, V_Id, total_amt, "
    "Recd_by, Description, reservation_ID, hotelBill_ID, ATTACHED_bill, against_reser, ADVFinal, "
    "recpt_pay_id, receipt_No, row_version, booking_change) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?)");
const QString kUpdateVoucher = QStringLiteral(
    "UPDATE receipt_payment SET id1 = ?, date_of_mod = ?, recpt_pay_char = ?, Rdate = ?, Rtime = ?, "
    "GUEST_NUM = ?, V_Id = ?, total_amt = ?, Recd_by = ?, Description = ?, reservation_ID = ?, "
    "hotelBill_ID = ?, ATTACHED_bill = ?, against_reser = ?, ADVFinal = ? WHERE recpt_pay_id = ?");
const QString kStored = QStringLiteral(
    "SELECT hotelbillno, recpt_pay_char, ADVFinal, Rdate, booking_change FROM receipt_payment WHERE "
    "recpt_pay_id = ? AND "
    "activate_delete = ?");
const QString kDeleteLines = QStringLiteral("DELETE FROM receipt_payment_details WHERE recpt_pay_id = ?");

SqlValue keyOrNull(qint64 key)
{
    return key > 0 ? SqlValue(key) : SqlNull;
}

PostingNotice changedElsewhere()
{
    return {QStringLiteral("Cant Modify Record, Someone has changes record"), QString()};
}

// A guest voucher is judged by the user's receipt and payment day window, on the day it is given and
// on a stored voucher's own day; a vendor voucher by none.
bool dayWindowAdmits(Database& db, VoucherPartyKind party, const QDate& day)
{
    return party == VoucherPartyKind::Vendor ||
           DayWindowRight::allows(db, gLoginId, gUserLevel, DayArea::Advance, day);
}

PostingNotice dayWindowRefusal()
{
    return {kDayWindowRefusal, kDayWindowRefusalTitle};
}

} // namespace

Money VoucherTotal(const std::vector<StoredReceiptLine>& lines)
{
    Money total;
    for (const StoredReceiptLine& line : lines)
        total += line.amount.roundedTo2();
    return total;
}

VoucherSaveResult SaveVoucher(Database& db, const VoucherEntry& entry, const PostingSetup& setup,
                              const QDate& postingDay)
{
    VoucherSaveResult result;
    std::vector<StoredReceiptLine> lines;
    for (const StoredReceiptLine& line : entry.lines)
        lines.push_back(VoucherLineByMode(line));
    const Money total = VoucherTotal(lines);
    // A voucher of nothing moves no money: it is not stored.
    if (total.isZero()) {
        result.refusal = PostingNotice{QStringLiteral("Please enter detail records"), QString()};
        return result;
    }
    if (!dayWindowAdmits(db, entry.party, entry.date)) {
        result.refusal = dayWindowRefusal();
        return result;
    }
    const bool vendor = entry.party == VoucherPartyKind::Vendor;
    const qint64 partyNum = vendor ? entry.vendorId : entry.guestNum;
    // A booking's advance keeps its booking's voucher, under its stay, as the booking's save posts it.
    const bool booking = !vendor && entry.againstReservation && entry.stayId > 0;

    // A booking's change names its booking in the ledger; a stored voucher is one by what it was saved as.
    bool bookingChange = entry.bookingChange;
    const auto voucherPosting = [&](qint64 id, qint64 receiptNo) {
        return VoucherPosting{.voucherId = id,
                              .receiptNo = receiptNo,
                              .kind = entry.kind,
                              .party = entry.party,
                              .final = entry.final,
                              .date = entry.date,
                              .lines = lines,
                              .setup = setup,
                              .postingDay = postingDay,
                              .bookingStayId = bookingChange && !vendor ? entry.stayId : 0};
    };

    Transaction tx(db);
    const QDateTime now = Clock::now();
    // Any other voucher's ledger voucher is made before the locks from what is on screen; what it
    // refuses is told after what the locks decide.
    std::optional<PostingNotice> keyRefusal;
    std::optional<PreparedVoucher> prepared;
    if (!booking) {
        const auto built =
            ReceiptLedgerVoucher(db, VoucherLedgerPosting(db, voucherPosting(entry.id, entry.receiptNo)));
        if (const auto* notice = std::get_if<PostingNotice>(&built))
            keyRefusal = *notice;
        else
            prepared = LedgerPoster(db).prepare(std::get<LedgerVoucher>(built));
    }
    if (booking)
        db.lockTable(QStringLiteral("receipt_payment"));
    else
        db.lockTables({QStringLiteral("receipt_payment"), QStringLiteral("receipt_payment_log"),
                       QStringLiteral("gledger_details"), QStringLiteral("GLEDGER")});
    // Read with the keys, under the lock: a bill made for the stay since the voucher was opened would
    // leave this receipt out of it.
    KeyDraw draw;
    const bool onStay = !vendor && entry.stayId > 0;
    const int stayAt = onStay ? draw.read(StayChargeStateSql(), {entry.stayId}) : -1;
    NamedRecords named;
    named.guest(vendor ? 0 : entry.guestNum, entry.guestShown);
    named.addTo(db, draw);
    const int idAt =
        entry.id > 0 ? -1 : draw.next(QStringLiteral("receipt_payment"), QStringLiteral("recpt_pay_id"));
    // A final payment is numbered with the bills' final receipts, whose series it is stored in.
    const int numberAt = entry.id > 0 ? -1 : DrawReceiptNo(draw, entry.kind, ReceiptSeriesOf(entry.final));
    const int logAt = draw.next(QStringLiteral("receipt_payment_log"), QStringLiteral("recpt_pay_id_log"));
    // A new voucher's ledger voucher is new too: its keys come with the voucher's.
    std::optional<VoucherKeyDraw> voucherKeys;
    if (entry.id <= 0 && prepared && prepared->refusal == PostingRefusal::None && !VoucherKeyRun::of(db))
        voucherKeys.emplace(draw, true, prepared->rules);
    draw.run(db);

    SqlParams header = {QString(entry.kind),
                        entry.date,
                        entry.time,
                        vendor ? SqlNull : keyOrNull(entry.guestNum),
                        vendor ? keyOrNull(entry.vendorId) : SqlNull,
                        total,
                        asciiTrim(entry.receivedBy),
                        asciiTrim(entry.description),
                        vendor ? SqlNull : keyOrNull(entry.stayId),
                        keyOrNull(entry.hotelBillId),
                        entry.attachedBill,
                        entry.againstReservation,
                        entry.final};
    const SqlValue user = gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
    const StayChargeState stay = StayChargeStateAt(draw, stayAt);
    if (stay == StayChargeState::Billed) {
        result.refusal = PostingNotice{QStringLiteral("Cannot modify Entry, Bill Created"), QString()};
        return result;
    }
    if (stay == StayChargeState::Deleted) {
        result.refusal = changedElsewhere();
        return result;
    }
    if (const auto gone = named.missing(draw)) {
        result.refusal = PostingNotice{*gone, QString()};
        return result;
    }
    if (entry.id > 0) {
        const auto stored = db.first(kStored, {entry.id, false});
        if (!stored || !RowVersion::claim(db, QStringLiteral("receipt_payment"),
                                          QStringLiteral("recpt_pay_id"), entry.id, entry.loadedVersion)) {
            result.refusal = changedElsewhere();
            return result;
        }
        // The bill has set it off: a change would move the bill's figures behind its back.
        if (stored->integer(QStringLiteral("hotelbillno")) > 0) {
            result.refusal = PostingNotice{QStringLiteral("Cannot modify Entry, Bill Created"), QString()};
            return result;
        }
        if (!dayWindowAdmits(db, entry.party, stored->date(QStringLiteral("Rdate")))) {
            result.refusal = dayWindowRefusal();
            return result;
        }
        bookingChange = stored->flag(QStringLiteral("booking_change"));
        result.id = entry.id;
        // A voucher whose "Final payment" was ticked or cleared moves to the other series.
        result.receiptNo = KeepReceiptNoInSeries(
            db, entry.id, entry.receiptNo, stored->text(QStringLiteral("recpt_pay_char")),
            stored->flag(QStringLiteral("ADVFinal")), entry.kind, ReceiptSeriesOf(entry.final));
        db.exec(kDeleteLines, {entry.id});
        header.insert(header.begin(), {user, now});
        header.push_back(entry.id);
        db.exec(kUpdateVoucher, header);
    } else {
        result.id = draw.key(idAt);
        result.receiptNo = draw.key(numberAt);
        header.insert(header.begin(), {user, now});
        header.insert(header.end(),
                      {result.id, result.receiptNo,
                       RowVersion::initial(db, QStringLiteral("receipt_payment")), entry.bookingChange});
        db.exec(kInsertVoucher, header);
    }
    WriteVoucherLines(db, result.id, lines);
    WriteVoucherLog(db, draw.key(logAt),
                    {.voucherId = result.id,
                     .receiptNo = result.receiptNo,
                     .kind = entry.kind,
                     .date = entry.date,
                     .time = entry.time,
                     .partyNum = partyNum,
                     .total = total,
                     .receivedBy = entry.receivedBy,
                     .description = entry.description,
                     .againstReservation = entry.againstReservation,
                     .hotelBillId = entry.hotelBillId,
                     .stayId = vendor ? 0 : entry.stayId},
                    lines);
    if (booking) {
        const auto stored = ReceiptVoucherStore(db).load(result.id);
        const auto posted = PostStoredBookingReceipt(db, *stored, setup, postingDay);
        if (posted && posted->refusal) {
            result.refusal = posted->refusal->notice;
            return result;
        }
        if (posted) {
            result.ledgerNumber = posted->voucherNumber;
            tx.commit();
            return result;
        }
        const ReceiptPostingResult own = PostVoucherToLedger(db, voucherPosting(result.id, result.receiptNo));
        if (own.refusal) {
            result.refusal = own.refusal->notice;
            return result;
        }
        result.ledgerNumber = own.voucherNumber;
        tx.commit();
        return result;
    }
    if (keyRefusal) {
        result.refusal = *keyRefusal;
        return result;
    }
    prepared->voucher.documentId = QString::number(result.id);
    if (!prepared->voucher.lines.empty())
        prepared->voucher.lines.front().narration =
            VoucherNarration(db, voucherPosting(result.id, result.receiptNo));
    if (voucherKeys)
        prepared->keys = voucherKeys->keys(db);
    const PostingResult posted = LedgerPoster(db).post(*prepared);
    if (!posted.posted()) {
        result.refusal = noticeFor(posted.refusal);
        return result;
    }
    result.ledgerNumber = posted.number;
    tx.commit();
    return result;
}

QString StayRoomNumber(Database& db, qint64 stayId)
{
    const auto row =
        db.first(QStringLiteral("SELECT r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s "
                                "JOIN room_number r ON r.room_number_ID = s.room_number_ID WHERE "
                                "s.reservation_ID = ?"),
                 {stayId});
    return row ? row->text(QStringLiteral("room_number_number")) : QString();
}

std::optional<VendorParty> FindVendor(Database& db, qint64 vendorId)
{
    const auto row = db.first(QStringLiteral("SELECT V_code, V_Name FROM Vendor WHERE V_Id = ?"), {vendorId});
    if (!row)
        return std::nullopt;
    return VendorParty{row->text(QStringLiteral("V_code")), row->text(QStringLiteral("V_Name"))};
}

VoucherEntry StoredVoucherEntry(const StoredReceipt& v)
{
    return VoucherEntry{.id = v.id,
                        .receiptNo = v.receiptNo,
                        .kind = v.kind,
                        .party = v.vendorId > 0 ? VoucherPartyKind::Vendor : VoucherPartyKind::Guest,
                        .date = v.date,
                        .time = v.time,
                        .guestNum = qint64(leadingNumber(v.guestNum)),
                        .stayId = v.stayId,
                        .vendorId = v.vendorId,
                        .receivedBy = v.receivedBy,
                        .description = v.description,
                        .final = v.final,
                        .hotelBillId = v.hotelBillId,
                        .attachedBill = v.attachedBill,
                        .againstReservation = v.againstReservation,
                        .loadedVersion = v.version,
                        .lines = v.lines};
}
