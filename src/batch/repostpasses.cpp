/*
 * Posts stored documents to the ledger again, each through the posting of its own kind, and lists
 * which documents there are. A document is loaded afresh by its id, turned away if it is gone or
 * cannot be posted, has its surplus voucher serials noted, and is then posted; the outcome carries
 * the result back to the run. No transaction is opened here, so undoing a refused or half-written
 * document is left to the caller. A separate read compares the party narrations in the ledger with
 * those a posting would write now, and writes nothing.
 */
#include "repostpasses.h"

#include "billing/billvouchers.h"
#include "billing/billwindowkind.h"
#include "billing/finalreceipts.h"
#include "billing/roombillstore.h"
#include "cashier/bookingreceipts.h"
#include "cashier/receiptposting.h"
#include "cashier/receiptvoucherstore.h"
#include "charges/miscbillstore.h"
#include "common/database.h"
#include "common/values.h"
#include "kitchen/kotchecks.h"
#include "kitchen/kotstore.h"
#include "kitchen/kotvoucher.h"
#include "stays/staykind.h"
#include "venues/venuebillkind.h"
#include "venues/venueconfig.h"

#include <algorithm>

namespace {

using Result = RepostOutcome::Result;

// Takes the outcome by value and hands it back, so a number, date or serials gathered before the
// refusal still reach the report.
RepostOutcome skipped(RepostOutcome outcome, const QString& reason)
{
    outcome.result = Result::Skipped;
    outcome.reason = reason;
    return outcome;
}

// The notice's title is added in brackets unless it is empty or just "Error": text "No account"
// titled "Posting" becomes "No account (Posting)", while titled "Error" it stays "No account".
RepostOutcome failed(RepostOutcome outcome, const PostingNotice& notice)
{
    outcome.result = Result::Failed;
    outcome.reason = notice.text;
    if (!notice.title.isEmpty() && notice.title != QStringLiteral("Error"))
        outcome.reason += QStringLiteral(" (") + notice.title + QStringLiteral(")");
    return outcome;
}

// For a document that was listed but no longer loads as a live one when its turn comes; the
// listing and the posting are separate reads.
const QString kVoided = QStringLiteral("Deleted since the run began");

// How a document's kind and id are compared, letter case ignored as the database does.
QString documentKey(const QString& kind, const QString& documentId)
{
    // The null character keeps the two halves apart: kind "1" with id "23" and kind "12" with id
    // "3" would otherwise both read "123".
    return (kind + QChar(0) + documentId).toCaseFolded();
}

// The headers beyond the one a posting replaces; read before it replaces it.
QStringList otherSerials(Database& db, const QString& kind, const QString& documentId,
                         const RepostContext& context)
{
    QStringList others;
    // With the set of duplicated keys at hand, a document outside it has at most one header, and
    // the query for its serials is spared. Without the set every document is looked up.
    if (context.duplicated && !context.duplicated->contains(documentKey(kind, documentId)))
        return others;
    const std::vector<QString> serials = VoucherSerials(db, kind, documentId);
    // Starts at the second serial because the first belongs to the header being replaced: serials
    // 10, 14 and 20 give 14 and 20, and a document with one or none gives an empty list.
    for (std::size_t i = 1; i < serials.size(); ++i)
        others << serials[i];
    return others;
}

// The number and date are filled in before the mode check, so that a ticket skipped there can
// still be named in the report.
RepostOutcome repostTicket(Database& db, qint64 id, const RepostContext& context)
{
    RepostOutcome outcome;
    const auto ticket = KotStore::load(db, id);
    if (!ticket || ticket->deleted)
        return skipped(outcome, kVoided);
    outcome.number = QString::number(ticket->number);
    outcome.date = ticket->date;
    if (const auto refusal = kotModeFieldRefusal(*ticket))
        return skipped(outcome, refusal->text);
    outcome.otherSerials = otherSerials(db, kKotVoucherKind, QString::number(id), context);
    const KotPosting posted = PostKotVoucher(db, *ticket, id, context.setup, context.postingDay);
    if (posted.refusal)
        return failed(outcome, *posted.refusal);
    // A posting may end with the ticket's voucher taken away and none written; the run tallies
    // that apart from a reposted one but keeps its writes just the same.
    outcome.result = posted.removed ? Result::Removed : Result::Reposted;
    return outcome;
}

RepostOutcome repostMiscBill(Database& db, qint64 id, const RepostContext& context)
{
    RepostOutcome outcome;
    const auto bill = MiscBillStore(db).load(id);
    if (!bill || bill->deleted)
        return skipped(outcome, kVoided);
    outcome.number = QString::number(bill->number);
    outcome.date = bill->date;
    if (const QString blank = miscModeFieldRefusal(*bill); !blank.isEmpty())
        return skipped(outcome, blank);
    // A misc bill's ledger kind is its outlet's id, so bill 42 of outlet 7 is looked up as kind
    // "7", document "42". The other kinds of document use fixed kind constants.
    outcome.otherSerials = otherSerials(db, QString::number(bill->outletId), QString::number(id), context);
    const MiscPosting posted = PostMiscBillVoucher(db, id, context.setup, context.postingDay);
    if (posted.refusal)
        return failed(outcome, *posted.refusal);
    // Judged from the copy loaded above, while the posting is given just the id; both must see the
    // same stored bill for the tally to be right.
    outcome.result = bill->posts() ? Result::Reposted : Result::Removed;
    return outcome;
}

// A booking's advance through its booking's posting, under the stay's id.
RepostOutcome repostBookingReceipt(Database& db, const StoredReceipt& stored, RepostOutcome outcome,
                                   const RepostContext& context)
{
    // The document id here is the stay's, not the voucher's: voucher 90 on stay 12 is looked up as
    // "12". Advances taken on the same stay therefore share one ledger document.
    outcome.otherSerials = otherSerials(db, kBookingVoucherKind, QString::number(stored.stayId), context);
    // Three answers are told apart: no value means the stay was not found and skips the voucher, a
    // value with a refusal fails it, and a value without one leaves the result as the outcome
    // began.
    const auto posted = PostStoredBookingReceipt(db, stored, context.setup, context.postingDay);
    if (!posted)
        return skipped(outcome, QStringLiteral("The booking's stay is not on file"));
    if (posted->refusal)
        return failed(outcome, posted->refusal->notice);
    return outcome;
}

// A voucher that is neither a booking's advance nor a live bill's final, as the voucher window posts it.
VoucherPosting voucherPostingOf(const StoredReceipt& stored, const RepostContext& context)
{
    // A vendor id above zero decides the party, and it also rules out the booking stay: a booking
    // change with vendor 5 passes stay 0, while the same change without a vendor passes its stay's
    // id.
    return {.voucherId = stored.id,
            .receiptNo = stored.receiptNo,
            .kind = stored.kind,
            .party = stored.vendorId > 0 ? VoucherPartyKind::Vendor : VoucherPartyKind::Guest,
            .final = stored.final,
            .date = stored.date,
            .lines = stored.lines,
            .setup = context.setup,
            .postingDay = context.postingDay,
            .bookingStayId = stored.bookingChange && stored.vendorId <= 0 ? stored.stayId : 0};
}

// Posted through its booking's posting, under the stay's id.
bool postsAsBookingAdvance(const StoredReceipt& stored)
{
    // The flag alone is not enough; a voucher marked against a reservation but with no stay id
    // goes the ordinary way. The second pass of namedOtherwise states this same test in SQL, so
    // the two must change together.
    return stored.againstReservation && stored.stayId > 0;
}

// The order of the routes matters: a booking's advance is tested first, as its document id is the
// stay's, then a final receipt whose bill is found, then everything else. postedPartyLine follows
// the same order and has to be kept in step with it.
RepostOutcome repostVoucher(Database& db, qint64 id, const RepostContext& context)
{
    RepostOutcome outcome;
    const auto stored = ReceiptVoucherStore(db).load(id);
    if (!stored)
        return skipped(outcome, kVoided);
    outcome.number = QString::number(stored->receiptNo);
    outcome.date = stored->date;
    if (postsAsBookingAdvance(*stored))
        return repostBookingReceipt(db, *stored, outcome, context);

    outcome.otherSerials = otherSerials(db, kVoucherLedgerKind, QString::number(id), context);
    if (stored->final && stored->hotelBillId > 0) {
        // A final voucher that names a bill but for which none is found here falls through to the
        // ordinary voucher posting below, rather than being skipped.
        if (const auto bill = FinalReceiptBillOf(db, id)) {
            const PendingReceipt receipt = PendingReceiptOf(*stored);
            const BillPostingContext billContext{context.setup, context.postingDay};
            const auto refusal = PostFinalReceiptVoucher(db,
                                                         {.side = bill->side,
                                                          .billId = bill->billId,
                                                          .billNo = bill->billNo,
                                                          .stayId = bill->stayId,
                                                          .receipt = receipt,
                                                          .context = billContext},
                                                         id);
            if (refusal)
                return failed(outcome, refusal->notice);
            return outcome;
        }
    }
    const ReceiptPostingResult posted = PostVoucherToLedger(db, voucherPostingOf(*stored, context));
    if (posted.refusal)
        return failed(outcome, posted.refusal->notice);
    return outcome;
}

// The member of the bill family that saved a bill of the kind.
const RoomBillKind& billMember(int roomType)
{
    // A room type that matches no venue, zero included, is taken as a room bill.
    if (const VenueConfig* venue = venueConfigOfKind(roomType))
        return venueBillWindowKind(*venue).store;
    return roomBillWindowKind().store;
}

RepostOutcome repostBill(Database& db, const RepostItem& item, const RepostContext& context)
{
    RepostOutcome outcome;
    auto loaded = RoomBillStore(db, billMember(item.roomType)).load(item.id);
    // The load yields either a refusal or the document, and std::get would throw on a refusal, so
    // this test has to come first.
    if (std::holds_alternative<BillStoreRefusal>(loaded))
        return skipped(outcome, kVoided);
    const RoomBillDocument& doc = std::get<RoomBillDocument>(loaded);
    outcome.number = QString::number(doc.typedBillNo);
    outcome.date = doc.billDate.date();
    // A bill whose stay list is gone cannot say whose charges it holds.
    if (asciiTrim(doc.chainList).isEmpty() || doc.chainIds.isEmpty())
        return skipped(outcome, QStringLiteral("The bill's stay list is empty or unreadable"));
    const QString documentId = QString::number(item.id);
    outcome.otherSerials = otherSerials(db, kBillVoucherKind, documentId, context);
    // A bill can hold two vouchers under one document id, told apart by kind. The surplus serials
    // of both are collected in one list, before the posting below touches either.
    outcome.otherSerials << otherSerials(db, kSeparateBillVoucherKind, documentId, context);
    // Both vouchers as the bill's save posts them.
    const BillPostingContext billContext{context.setup, context.postingDay};
    if (const auto refusal = PostBillVouchers(db, {item.id, doc.typedBillNo, doc, billContext}))
        return failed(outcome, refusal->notice);
    // Without its guest on file a bill posts nothing, so a run that met no refusal counts it as
    // removed, not reposted.
    if (!BillGuestOnFile(db, doc.stayId))
        outcome.result = Result::Removed;
    return outcome;
}

// The live vouchers of a ledger document kind, each with what its posting names it by and the party
// line of the first voucher header of its document (the one a posting replaces), through the indexes
// of the document and of the serial.
const QString kVoucherParties = QStringLiteral(
    "SELECT r.recpt_pay_id, r.receipt_No, r.recpt_pay_char, r.ADVFinal, r.V_Id, r.reservation_ID, "
    "r.hotelBill_ID, r.against_reser, r.booking_change, b.hotelBill_ID AS live_bill, b.Bill_No, "
    "s.reservation_ID AS stay_on_file, s.reservation_NUMBER, s.tag_reserv_chkin_walkin, l.GLID, l.narration "
    "FROM receipt_payment r LEFT JOIN HotelBILL b ON b.hotelBill_ID = r.hotelBill_ID AND b.activate_delete "
    "= ? LEFT JOIN RESERVATION_CHECKIN_WALKIN s ON s.reservation_ID = r.reservation_ID LEFT JOIN "
    "gledger_details h ON h.billdet1 = ? AND h.billdet2 = CAST(r.%1 AS TEXT) AND NOT EXISTS (SELECT 1 FROM "
    "gledger_details e WHERE e.billdet1 = h.billdet1 AND e.billdet2 = h.billdet2 AND e.Gledg_det_id < "
    "h.Gledg_det_id) LEFT JOIN GLEDGER l ON l.vcsno = h.VCSNO AND NOT EXISTS (SELECT 1 FROM GLEDGER e "
    "WHERE e.vcsno = l.vcsno AND e.GLID < l.GLID) WHERE r.activate_delete = ? AND %2");

// What posting the voucher now writes on its party line; empty where it posts nothing (a booking's
// advance whose stay is not on file).
QString postedPartyLine(const Row& r)
{
    // Just the fields that choose the route and build the narration are filled; the date and lines
    // keep their defaults, so this object is not fit for posting.
    StoredReceipt stored;
    stored.id = r.integer(QStringLiteral("recpt_pay_id"));
    stored.receiptNo = r.integer(QStringLiteral("receipt_No"));
    const QString kind = r.text(QStringLiteral("recpt_pay_char"));
    // Calling front() on an empty string is not allowed, so a blank kind becomes a null character.
    stored.kind = kind.isEmpty() ? QChar() : kind.front();
    stored.final = r.flag(QStringLiteral("ADVFinal"));
    stored.vendorId = r.integer(QStringLiteral("V_Id"));
    stored.stayId = r.integer(QStringLiteral("reservation_ID"));
    stored.hotelBillId = r.integer(QStringLiteral("hotelBill_ID"));
    stored.againstReservation = r.flag(QStringLiteral("against_reser"));
    stored.bookingChange = r.flag(QStringLiteral("booking_change"));
    std::optional<BookingStay> stay;
    // The outer join leaves this column null when the voucher's stay id matches no stay, which the
    // voucher's own reservation_ID could not show.
    if (!r.isNull(QStringLiteral("stay_on_file")))
        stay = BookingStay{r.integer(QStringLiteral("reservation_NUMBER")),
                           r.text(QStringLiteral("tag_reserv_chkin_walkin"))};
    if (postsAsBookingAdvance(stored))
        return stay ? BookingPartyNarration(BookingNarration(stay->tag), stay->number) : QString();
    // The join takes in live bills alone, so a final receipt whose bill is deleted has a null here
    // and gets the ordinary voucher narration.
    if (stored.final && stored.hotelBillId > 0 && !r.isNull(QStringLiteral("live_bill")))
        return FinalPartyNarration(r.integer(QStringLiteral("Bill_No")));
    return VoucherNarration(voucherPostingOf(stored, {}), stay ? &*stay : nullptr);
}

} // namespace

namespace RepostPasses {

std::vector<RepostItem> namedOtherwise(Database& db)
{
    struct Pass
    {
        QString documentKind;
        QString documentColumn;
        QString which;
    };
    // For a flag that is true, false or null the two conditions exclude each other and together
    // cover every voucher, so none is compared twice. The null tests in the first are needed
    // because a comparison with null is not true in SQL and would drop the row from both passes.
    const Pass passes[] = {
        {kVoucherLedgerKind, QStringLiteral("recpt_pay_id"),
         QStringLiteral("(r.against_reser IS NULL OR r.against_reser = ? OR r.reservation_ID IS NULL OR "
                        "r.reservation_ID <= 0)")},
        {kBookingVoucherKind, QStringLiteral("reservation_ID"),
         QStringLiteral("r.against_reser = ? AND r.reservation_ID > 0")},
    };
    std::vector<RepostItem> items;
    for (const Pass& pass : passes) {
        const bool booking = pass.documentKind == kBookingVoucherKind;
        // Read row by row: only the few that differ are kept.
        Statement read(db, kVoucherParties.arg(pass.documentColumn, pass.which));
        // Bound in the order the marks stand in the text: the bill's delete flag, the ledger kind,
        // the voucher's delete flag, and last the against_reser value of the pass's own condition.
        read.run({false, pass.documentKind, false, booking});
        while (read.next()) {
            const Row r = read.row();
            // A voucher with no ledger voucher is not named otherwise: the audit names it as it was.
            if (r.isNull(QStringLiteral("GLID")))
                continue;
            const QString posted = postedPartyLine(r);
            // An empty line means the voucher would post nothing, so there is no name to compare
            // and it is left out.
            if (!posted.isEmpty() && posted != r.text(QStringLiteral("narration")))
                items.push_back({r.integer(QStringLiteral("recpt_pay_id")), 0});
        }
    }
    // The passes run one after the other, so their ids have to be merged: 5 and 9 from the first
    // with 3 and 7 from the second come back as 3, 5, 7, 9.
    std::sort(items.begin(), items.end(),
              [](const RepostItem& a, const RepostItem& b) { return a.id < b.id; });
    return items;
}

// One grouped read for a whole pass stands in for a serial query per document. The keys go through
// documentKey, as those looked up later do, or letter case could make them miss.
QSet<QString> duplicated(Database& db)
{
    QSet<QString> keys;
    for (const Row& row : db.select(QStringLiteral("SELECT billdet1, billdet2 FROM gledger_details GROUP BY "
                                                   "billdet1, billdet2 HAVING COUNT(*) > 1")))
        keys.insert(documentKey(row.text(QStringLiteral("billdet1")), row.text(QStringLiteral("billdet2"))));
    return keys;
}

std::vector<RepostItem> live(Database& db, RepostKind kind)
{
    std::vector<RepostItem> items;
    const auto plain = [&items](const std::vector<qint64>& ids) {
        // The zero is the room type, which is read for bills alone; those carry their own so that
        // repostBill can pick the right store.
        for (qint64 id : ids)
            items.push_back({id, 0});
    };
    switch (kind) {
    case RepostKind::Tickets:
        plain(LiveKotIds(db));
        break;
    case RepostKind::MiscBills:
        plain(LiveMiscBillIds(db));
        break;
    case RepostKind::Vouchers:
        plain(LiveReceiptIds(db));
        break;
    case RepostKind::Bills:
        for (const LiveBill& bill : LiveBills(db))
            items.push_back({bill.id, bill.roomType});
        break;
    }
    return items;
}

RepostOutcome repost(Database& db, RepostKind kind, const RepostItem& item, const RepostContext& context)
{
    switch (kind) {
    case RepostKind::Tickets:
        return repostTicket(db, item.id, context);
    case RepostKind::MiscBills:
        return repostMiscBill(db, item.id, context);
    case RepostKind::Vouchers:
        return repostVoucher(db, item.id, context);
    // Bills leave the switch for the call below it, so the function still returns an outcome on
    // every path.
    case RepostKind::Bills:
        break;
    }
    return repostBill(db, item, context);
}

} // namespace RepostPasses
