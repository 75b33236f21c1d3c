/*
 * Keeps the advance of a booking as receipt vouchers and posts it to the ledger. A dialog works
 * from the state LoadBookingReceiptBasis read, and SaveBookingReceipts compares that state with
 * the stored one before it writes. On the advance's own day the single booking receipt is
 * rewritten and posted again, or voided when no lines are left. On a later day, or once change
 * vouchers exist, the receipt stands and only the difference is saved, as vouchers of the current
 * day. The writing functions need the caller's open transaction, so receipt, log and posting stand
 * or fall together; PayBackBookingAdvance opens its own.
 */
#include "bookingreceipts.h"

#include "receiptnumbers.h"
#include "voucherrows.h"
#include "voucherstore.h"

#include "common/apptitle.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/field.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace {

// There is no condition on Activate_delete: a voided receipt is found too, so the next save reuses
// its row instead of adding a second one. If several rows match, the lowest id is taken.
const QString kFindBookingVoucher = QStringLiteral(
    "SELECT recpt_pay_id, receipt_No, recpt_pay_char, ADVFinal, row_version, Activate_delete, Rdate FROM "
    "receipt_payment WHERE "
    "against_reser = ? AND reservation_ID = ? ORDER BY recpt_pay_id LIMIT 1");
// Live change vouchers only. The order by id matters, because SaveBookingReceipts compares this
// list with the dialog's element by element.
const QString kBookingChanges = QStringLiteral(
    "SELECT recpt_pay_id, row_version FROM receipt_payment WHERE reservation_ID = ? AND booking_change = ? "
    "AND activate_delete = ? ORDER BY recpt_pay_id");
// The first fifteen columns stand in the same order here and in kUpdateVoucher, because
// SaveRecords_vouc fills both from one parameter list. A column added to one must be added to the
// other and to that list, at the same place.
const QString kInsertVoucher = QStringLiteral(
    "INSERT INTO receipt_payment (id, date_of_add, ATTACHED_bill, Activate_delete, recpt_pay_char, Rdate, "
    "Rtime, GUEST_NUM, total_amt, Recd_by, Description, ADVFinal, against_reser, hotelBill_ID, "
    "reservation_ID, "
    "recpt_pay_id, receipt_No, row_version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// %1 takes the fragment that moves the row version on; it brings no parameter of its own, so the
// id and number follow directly after the fifteen shared values. The row is matched by number as
// well, so it must already carry the number handed in.
const QString kUpdateVoucher = QStringLiteral(
    "UPDATE receipt_payment SET id = ?, date_of_add = ?, ATTACHED_bill = ?, Activate_delete = ?, "
    "recpt_pay_char = ?, Rdate = ?, Rtime = ?, GUEST_NUM = ?, total_amt = ?, Recd_by = ?, Description = ?, "
    "ADVFinal = ?, against_reser = ?, hotelBill_ID = ?, reservation_ID = ?, %1 WHERE recpt_pay_id = ? AND "
    "receipt_No = ?");
// Used before the lines are written anew, so lines dropped from the receipt do not stay behind.
const QString kDeleteLines = QStringLiteral("DELETE FROM receipt_payment_details WHERE recpt_pay_id = ?");
// Moved on: a window that read the receipt live does not write over the void.
const QString kVoidBookingVouchers = QStringLiteral(
    "UPDATE receipt_payment SET activate_delete = ?, %1 WHERE against_reser = ? AND reservation_ID = ?");

// Throws instead of opening a transaction, because a receipt committed on its own could remain
// after the stay's save is rolled back.
void requireTransaction(Database& db)
{
    if (!db.inTransaction())
        throw std::logic_error("a booking's receipts are written inside the stay's saving transaction");
}

// The lines handed back, positions 0 to the count less one.
std::vector<ReceiptLine> handedLines(const PendingReceipt& receipt)
{
    // The count is held between 0 and the lines really there: a count of 2 with three lines gives
    // the first two, 5 with three lines gives all three, and a negative count gives none.
    const std::size_t count = std::min<std::size_t>(std::max(receipt.lineCount, 0), receipt.lines.size());
    return {receipt.lines.begin(), receipt.lines.begin() + std::ptrdiff_t(count)};
}

// A blank guest is stored as NULL, not as guest number 0.
SqlValue guestOrNull(const QString& guestNum)
{
    const QString trimmed = asciiTrim(guestNum);
    return trimmed.isEmpty() ? SqlNull : SqlValue(qint64(leadingNumber(trimmed)));
}

// Without a login, when the id is 0 or less, the column is left NULL.
SqlValue loginOrNull()
{
    return gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
}

// Money paid out takes the payment type and money received the receipt type; any other kind takes
// the type set up under v_id. Nothing is returned when the types cannot be loaded, whatever the
// kind, or when v_id is blank.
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

} // namespace

// On a general ledger line the instrument field holds the account and the authority field its
// name. Both are copied into the account fields as well and stay empty for other modes.
// PendingReceiptOf goes the opposite way.
std::vector<StoredReceiptLine> StoredReceiptLines(const PendingReceipt& receipt)
{
    std::vector<StoredReceiptLine> out;
    for (const ReceiptLine& line : handedLines(receipt)) {
        const bool general = line.payModeCode == kGeneralLedgerMode;
        out.push_back({line.serialNo, line.amount, line.reason, line.payMode, line.payModeCode,
                       line.instrumentNo, line.issuingAuthority, general ? line.instrumentNo : QString(),
                       general ? line.issuingAuthority : QString()});
    }
    return out;
}

// Rewrites the stay's receipt if there is one and otherwise inserts it, then writes its lines and
// a log copy. It neither checks versions nor posts; SaveBookingReceipts does the first before this
// call and the second after it.
BookingVoucherIds SaveRecords_vouc(Database& db, qint64 stayId, const PendingReceipt& receipt)
{
    requireTransaction(db);
    BookingVoucherIds ids;
    const auto found = db.first(kFindBookingVoucher, {true, stayId});
    const QDateTime now = Clock::now();
    // The order is that of the first fifteen columns of both statements. The fourth value,
    // Activate_delete, is false, so a voided receipt that is saved again becomes live.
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
        const qint64 voucherId = found->integer(QStringLiteral("recpt_pay_id"));
        // The voucher keeps its id. The number is settled from the stored kind and final flag
        // against the new kind, since the receipt may have turned from received to paid out.
        ids = {voucherId, KeepReceiptNoInSeries(db, voucherId, found->integer(QStringLiteral("receipt_No")),
                                                found->value(QStringLiteral("recpt_pay_char")).toString(),
                                                found->flag(QStringLiteral("ADVFinal")), receipt.kind,
                                                ReceiptSeries::Advance)};
        db.exec(kDeleteLines, {ids.voucherId});
        header.insert(header.end(), {ids.voucherId, ids.receiptNo});
        // A voucher window that loaded the advance before this save is refused.
        db.exec(kUpdateVoucher.arg(RowVersion::bump()), header);
    } else {
        // Id and number are drawn separately: the number belongs to the advance series of the
        // receipt's kind.
        ids = {NextReceiptVoucherId(db), NextReceiptNo(db, receipt.kind, ReceiptSeries::Advance)};
        header.insert(header.end(), {ids.voucherId, ids.receiptNo,
                                     RowVersion::initial(db, QStringLiteral("receipt_payment"))});
        db.exec(kInsertVoucher, header);
    }
    // Runs for both branches; on a rewrite the old lines are already gone, so none is doubled.
    WriteVoucherLines(db, ids.voucherId, StoredReceiptLines(receipt));
    SaveRecords_vouc_log(db, ids, stayId, receipt);
    return ids;
}

// Logs the receipt as it was just saved, under the id and number passed in, so it can run only
// after SaveRecords_vouc has settled them.
void SaveRecords_vouc_log(Database& db, const BookingVoucherIds& ids, qint64 stayId,
                          const PendingReceipt& receipt)
{
    requireTransaction(db);
    AppendVoucherLog(db,
                     {.voucherId = ids.voucherId,
                      .receiptNo = ids.receiptNo,
                      .kind = receipt.kind,
                      .date = receipt.date,
                      .time = receipt.time,
                      .partyNum = qint64(leadingNumber(asciiTrim(receipt.guestNum))),
                      .total = receipt.total,
                      .receivedBy = receipt.receivedBy,
                      .description = receipt.description,
                      .againstReservation = true,
                      .stayId = stayId},
                     StoredReceiptLines(receipt));
}

// The rows stay, marked deleted, while the ledger posting is removed. The posting is found by the
// stay id, the key PostBookingVoucher gives it.
void VoidBookingReceipts(Database& db, qint64 stayId)
{
    requireTransaction(db);
    db.exec(kVoidBookingVouchers.arg(RowVersion::bump()), {true, true, stayId});
    LedgerPoster(db).removeVoucher(kBookingVoucherKind, QString::number(stayId));
}

// The ledger document is keyed by the stay id and not by the voucher id; VoidBookingReceipts
// relies on the same key, so the two must change together. Only the lines within the line count
// are posted. No receipt row is written here.
BookingReceiptResult PostBookingVoucher(Database& db, const BookingPosting& posting)
{
    requireTransaction(db);
    const PendingReceipt& receipt = posting.receipt;
    ReceiptVoucherPosting voucher{.kind = receipt.kind,
                                  .documentKind = kBookingVoucherKind,
                                  .documentId = QString::number(posting.stayId),
                                  .typeId = bookingTypeId(db, receipt, posting.setup),
                                  .partyNarration =
                                      BookingPartyNarration(posting.narration, posting.stayNumber),
                                  .date = receipt.date,
                                  .typedNumber = posting.typedNumber,
                                  .postingDay = posting.postingDay,
                                  .setup = posting.setup};
    for (const ReceiptLine& line : handedLines(receipt))
        voucher.lines.push_back({line.amount, line.payMode, line.payModeCode, line.instrumentNo});
    return PostReceiptVoucher(db, voucher);
}

// What a dialog keeps in order to prove at saving that nothing has moved since. It is empty for a
// stay not yet saved or one without a receipt; a voided receipt is still reported, with its flag
// set.
BookingReceiptBasis LoadBookingReceiptBasis(Database& db, qint64 stayId)
{
    if (stayId <= 0)
        return {};
    const auto row = db.first(kFindBookingVoucher, {true, stayId});
    if (!row)
        return {};
    BookingReceiptBasis basis{row->integer(QStringLiteral("recpt_pay_id")), RowVersion::of(*row),
                              row->flag(QStringLiteral("Activate_delete")),
                              row->date(QStringLiteral("Rdate"))};
    for (const Row& change : db.select(kBookingChanges, {stayId, true, false}))
        basis.changes.emplace_back(change.integer(QStringLiteral("recpt_pay_id")), RowVersion::of(change));
    return basis;
}

// True when the receipt must stand and a change needs vouchers of its own. A receipt dated
// yesterday gives true; one dated today gives false until a change voucher exists. A missing date
// alone does not count as an earlier day.
bool AdvanceChangesByVoucherOfTheDay(const BookingReceiptBasis& basis, const QDate& day)
{
    return basis.voucherId > 0 && (!basis.changes.empty() || (basis.date.isValid() && basis.date < day));
}

namespace {

// Lines of one mode and instrument (or account) are one line of the advance.
bool sameMoney(const StoredReceiptLine& a, const StoredReceiptLine& b)
{
    // Both lines are first brought to the form of their mode, so fields that do not matter for it
    // cannot keep them apart. Amount, reason and serial number are not compared.
    const StoredReceiptLine x = VoucherLineByMode(a);
    const StoredReceiptLine y = VoucherLineByMode(b);
    return x.payModeCode == y.payModeCode && x.payMode == y.payMode && x.instrumentNo == y.instrumentNo &&
           x.issuingAuthority == y.issuingAuthority && x.account == y.account &&
           x.accountName == y.accountName;
}

// The lines added into the sum, each into its mode's line; paid back taken off.
void addLines(std::vector<StoredReceiptLine>& sum, const std::vector<StoredReceiptLine>& lines, bool paidOut)
{
    for (const StoredReceiptLine& line : lines) {
        // Rounded before adding, so the sum is made of the amounts as stored. A 200 line paid out
        // against 500 in the same mode leaves 300.
        const Money amount = paidOut ? -line.amount.roundedTo2() : line.amount.roundedTo2();
        const auto it = std::find_if(sum.begin(), sum.end(),
                                     [&](const StoredReceiptLine& in) { return sameMoney(in, line); });
        if (it != sum.end()) {
            it->amount += amount;
            continue;
        }
        // A mode not yet in the sum starts its own line, which may be negative when it was paid
        // out.
        StoredReceiptLine added = VoucherLineByMode(line);
        added.amount = amount;
        added.final = false;
        sum.push_back(added);
    }
}

} // namespace

// What the advance amounts to per mode: the receipt, unless voided, plus received changes and
// minus paid-out ones. A voucher that cannot be loaded is left out. Lines that cancel out remain,
// with an amount of zero.
std::vector<StoredReceiptLine> BookingAdvanceLines(Database& db, const BookingReceiptBasis& basis)
{
    std::vector<StoredReceiptLine> sum;
    std::vector<qint64> vouchers;
    if (basis.voucherId > 0 && !basis.voided)
        vouchers.push_back(basis.voucherId);
    for (const auto& [id, version] : basis.changes)
        vouchers.push_back(id);
    ReceiptVoucherStore store(db);
    for (const qint64 id : vouchers)
        if (const auto stored = store.load(id))
            addLines(sum, stored->lines, stored->kind == VoucherKind::PaidOut);
    return sum;
}

// Subtracts what stands from what is wanted, mode by mode. With 500 cash standing and 300 cash
// plus 400 by card wanted, cash comes to 300 - 500 = -200 and the card to 400: the result is 400
// received by card and 200 paid out in cash.
AdvanceChange AdvanceChangeTo(const std::vector<StoredReceiptLine>& standing, const PendingReceipt& wanted)
{
    std::vector<StoredReceiptLine> moved;
    if (wanted.lineCount > 0)
        addLines(moved, StoredReceiptLines(wanted), wanted.kind == VoucherKind::PaidOut);
    // The flag is set to turn the sign, so the standing lines are taken off; they need not be
    // paid-out money.
    addLines(moved, standing, true);
    AdvanceChange change;
    for (StoredReceiptLine line : moved) {
        // A mode whose amount did not change needs no line on either voucher.
        if (line.amount.isZero())
            continue;
        auto& side = line.amount > Money() ? change.received : change.paidOut;
        // Both sides carry positive amounts, as the voucher's kind gives the direction. Serial
        // numbers start at 1 on each side.
        line.amount = line.amount > Money() ? line.amount : -line.amount;
        line.serialNo = qint64(side.size()) + 1;
        side.push_back(line);
    }
    return change;
}

namespace {

// The booking's change vouchers as the save found them: those of earlier days stand as taken; those of
// the save's day are corrected in place, one of each kind.
struct ChangesOfTheDay
{
    BookingReceiptBasis before; // the receipt with the changes of earlier days
    std::vector<StoredReceipt> today;
};

ChangesOfTheDay SplitChangesByDay(Database& db, const BookingReceiptBasis& stored, const QDate& day)
{
    ChangesOfTheDay out{stored, {}};
    // The receipt's own id and voided flag stay in the copy; just the changes are sorted anew. One
    // that cannot be loaded is kept with the earlier ones.
    out.before.changes.clear();
    ReceiptVoucherStore store(db);
    for (const auto& change : stored.changes) {
        const auto voucher = store.load(change.first);
        if (voucher && voucher->date == day)
            out.today.push_back(*voucher);
        else
            out.before.changes.push_back(change);
    }
    return out;
}

// What the advance's change takes and pays back on the day, against what stood before it: a voucher of
// each kind, of the stay, numbered in its kind's advance series and posted as the voucher window posts
// it. A voucher of the day already there is written over; one the day no longer needs is voided. The
// day is the one the save judged the change on, so a save running over midnight keeps to one day.
std::optional<PostingNotice> SaveAdvanceChange(Database& db, const BookingPosting& posting,
                                               const BookingReceiptBasis& stored, const QDate& day)
{
    const PendingReceipt& receipt = posting.receipt;
    const ChangesOfTheDay split = SplitChangesByDay(db, stored, day);
    // The day's own vouchers are left out of the standing sum, so the day's change is worked out
    // afresh. With 500 from yesterday, 200 more taken earlier today and now 600 wanted, the result
    // is 600 - 500 = 100, and today's voucher goes from 200 to 100.
    const AdvanceChange change = AdvanceChangeTo(BookingAdvanceLines(db, split.before), receipt);
    const QDateTime now = Clock::now();
    for (const auto& [kind, lines] : {std::pair{VoucherKind::Received, &change.received},
                                      std::pair{VoucherKind::PaidOut, &change.paidOut}}) {
        // Points into split.today, which stays unchanged through the loop. If there are lines to
        // write, the first voucher is kept for them and voiding starts at the second; otherwise it
        // starts at the first.
        std::vector<const StoredReceipt*> ofKind;
        for (const StoredReceipt& voucher : split.today)
            if (voucher.kind == kind)
                ofKind.push_back(&voucher);
        // Vouchers of the day the change no longer needs (older versions stored one a change).
        for (std::size_t at = lines->empty() ? 0 : 1; at < ofKind.size(); ++at)
            if (const VoidRefusal voided = ReceiptVoucherStore(db).voidVoucher(ofKind[at]->id);
                voided != VoidRefusal::None)
                return voided == VoidRefusal::DayWindow
                           ? PostingNotice{kDayWindowRefusal, kDayWindowRefusalTitle}
                           : PostingNotice{QStringLiteral("Cant Modify Record, Someone has changes record"),
                                           QString()};
        // Nothing to take or pay back in this kind; any voucher of the day has been voided above.
        if (lines->empty())
            continue;
        VoucherEntry entry{.kind = kind,
                           .party = VoucherPartyKind::Guest,
                           .date = day,
                           .time = now.time(),
                           .guestNum = qint64(leadingNumber(asciiTrim(receipt.guestNum))),
                           .stayId = posting.stayId,
                           .receivedBy = receipt.receivedBy,
                           .description = receipt.description,
                           .bookingChange = true,
                           .lines = *lines};
        // With the id, number and version of the day's voucher the entry replaces it; without them
        // it is saved as a new one.
        if (!ofKind.empty()) {
            entry.id = ofKind.front()->id;
            entry.receiptNo = ofKind.front()->receiptNo;
            entry.loadedVersion = ofKind.front()->version;
        }
        const VoucherSaveResult saved = SaveVoucher(db, entry, posting.setup, posting.postingDay);
        // A refusal of the second kind may come after the first was written; the caller's rollback
        // to its savepoint undoes both, voids included.
        if (saved.refusal)
            return saved.refusal;
    }
    return std::nullopt;
}

} // namespace

// An empty result means success or nothing to do; a refusal leaves the receipts as they were. The
// steps are ordered: compare with the dialog's state, then the later-day route, then voiding, then
// rewriting and posting.
BookingReceiptResult SaveBookingReceipts(Database& db, const BookingPosting& posting)
{
    requireTransaction(db);
    const PendingReceipt& receipt = posting.receipt;
    // A missing kind or negative count leaves the stored receipts alone. A count of 0 is
    // different: it asks for the advance to be removed.
    if (receipt.kind.isNull() || receipt.lineCount < 0)
        return {};
    // Under the receipts' lock, taken after the stay's: the receipt as the dialog found it, claimed.
    db.lockTable(QStringLiteral("receipt_payment"));
    const BookingReceiptBasis stored = LoadBookingReceiptBasis(db, posting.stayId);
    const BookingReceiptBasis& basis = receipt.basis;
    // Id, voided flag and change vouchers with their versions must be as the dialog read them;
    // only then is the receipt's own version claimed. A stay without a receipt has no version to
    // claim.
    if (stored.voucherId != basis.voucherId || stored.voided != basis.voided ||
        stored.changes != basis.changes ||
        (stored.voucherId > 0 &&
         !RowVersion::claim(db, QStringLiteral("receipt_payment"), QStringLiteral("recpt_pay_id"),
                            stored.voucherId, basis.version)))
        return {ReceiptPostingRefusal{
            {QStringLiteral("Cant Modify Record, Someone has changes record"), QString()}}};
    // Read once and passed on, so the checks below and the change vouchers agree on the day.
    const QDate today = Clock::workstation().date();
    // A savepoint: a refused posting takes the receipt rows back with it.
    Transaction step(db);
    // The day of the money is the day it is saved: an earlier day's receipt is never rewritten.
    if (AdvanceChangesByVoucherOfTheDay(stored, today)) {
        if (const auto refusal = SaveAdvanceChange(db, posting, stored, today)) {
            step.rollback();
            return {ReceiptPostingRefusal{*refusal}};
        }
        // No posting follows, because SaveVoucher has already handled the change vouchers one by
        // one.
        step.commit();
        return {};
    }
    // Reached only for an advance without changes that is not of an earlier day; emptying an older
    // one is paid back by the branch above.
    if (receipt.lineCount == 0) {
        VoidBookingReceipts(db, posting.stayId);
        step.commit();
        return {};
    }
    // Taken before midnight and saved after it, the receipt would be money of a day that has ended.
    if (receipt.takenOn.isValid() && receipt.takenOn != today) {
        step.rollback();
        return {ReceiptPostingRefusal{
            {QStringLiteral("The receipts were taken on %1; take them again to save them today")
                 .arg(displayDate(receipt.takenOn)),
             programTitle()}}};
    }
    SaveRecords_vouc(db, posting.stayId, receipt);
    // Posted after the rows are written. If the ledger refuses, the savepoint takes back the
    // receipt, its lines and its log copy together.
    BookingReceiptResult result = PostBookingVoucher(db, posting);
    if (result.refusal) {
        step.rollback();
        return result;
    }
    step.commit();
    return result;
}

// Returns the whole advance in a transaction of its own, committed only without a refusal. The
// stay table is locked before SaveBookingReceipts locks the receipts; keeping this order avoids
// two desks each waiting for the other.
BookingReceiptResult PayBackBookingAdvance(Database& db, qint64 stayId, const BookingReceiptBasis& basis,
                                           const PostingSetup& setup, const QDate& postingDay)
{
    Transaction tx(db);
    db.lockTable(QStringLiteral("RESERVATION_CHECKIN_WALKIN"));
    const auto stay = BookingStayOf(db, stayId);
    if (!stay)
        return {ReceiptPostingRefusal{
            {QStringLiteral("Cant Modify Record, Someone has changes record"), QString()}}};
    // A count of 0 means nothing is wanted, so all that stands is paid back: 500 in cash gives a
    // 500 paid-out voucher. The kind has to be set, since SaveBookingReceipts does nothing for a
    // missing one.
    PendingReceipt nothing{.lineCount = 0, .kind = VoucherKind::Received, .basis = basis};
    if (const auto receipt = ReceiptVoucherStore(db).load(basis.voucherId)) {
        // The pay-back voucher takes guest, receiver and description from the receipt it returns.
        nothing.guestNum = receipt->guestNum;
        nothing.receivedBy = receipt->receivedBy;
        nothing.description = receipt->description;
    }
    // Only a later day's delete comes here: on the advance's own day the dialog voids it.
    if (!AdvanceChangesByVoucherOfTheDay(basis, Clock::workstation().date()))
        return {ReceiptPostingRefusal{
            {QStringLiteral("Cant Modify Record, Someone has changes record"), QString()}}};
    BookingReceiptResult result = SaveBookingReceipts(db, {.stayId = stayId,
                                                           .stayNumber = stay->number,
                                                           .receipt = nothing,
                                                           .setup = setup,
                                                           .postingDay = postingDay,
                                                           .narration = BookingNarration(stay->tag)});
    if (!result.refusal)
        tx.commit();
    return result;
}

// Looks up the stay for callers that have only its id; the text is empty if there is no such stay.
QString BookingChangeNarration(Database& db, qint64 stayId)
{
    const auto stay = BookingStayOf(db, stayId);
    if (!stay)
        return {};
    return BookingChangeNarration(*stay);
}

QString BookingChangeNarration(const BookingStay& stay)
{
    return BookingPartyNarration(BookingNarration(stay.tag), stay.number) +
           QStringLiteral(", change of its advance");
}

// No space is put between the two, so the narration must end with its own: "Stay " and 12 give
// "Stay 12".
QString BookingPartyNarration(const QString& narration, qint64 stayNumber)
{
    return narration + QString::number(stayNumber);
}

// Turns a stored receipt back into the form the posting takes. basis and takenOn keep their
// defaults, so the result suits posting but not SaveBookingReceipts, which would compare that
// basis with the stored receipt.
PendingReceipt PendingReceiptOf(const StoredReceipt& stored)
{
    PendingReceipt receipt{.lineCount = int(stored.lines.size()),
                           .kind = stored.kind,
                           .total = stored.total,
                           .description = stored.description,
                           .receivedBy = stored.receivedBy,
                           .date = stored.date,
                           .time = stored.time,
                           .guestNum = stored.guestNum};
    for (const StoredReceiptLine& line : stored.lines) {
        // Account and name go back into the instrument and authority fields. A general ledger line
        // with a blank account keeps those two as stored.
        const bool general = line.payModeCode == kGeneralLedgerMode && !asciiTrim(line.account).isEmpty();
        receipt.lines.push_back({int(line.serialNo), line.amount, line.reason, line.payMode, line.payModeCode,
                                 general ? line.account : line.instrumentNo,
                                 general ? line.accountName : line.issuingAuthority});
    }
    return receipt;
}

// Deleted stays are returned as well; only a missing row gives no result.
std::optional<BookingStay> BookingStayOf(Database& db, qint64 stayId)
{
    const auto row = db.first(QStringLiteral("SELECT reservation_NUMBER, tag_reserv_chkin_walkin FROM "
                                             "RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                              {stayId});
    if (!row)
        return std::nullopt;
    return BookingStay{row->integer(QStringLiteral("reservation_NUMBER")),
                       row->text(QStringLiteral("tag_reserv_chkin_walkin"))};
}

QString StayChargeStateSql()
{
    // One number carries the whole state: bill 57 gives 57, a live stay without a bill 0, any
    // other -1. The bill is tested first, so a billed stay counts as billed even when deleted. A
    // NULL bill number fails that test and falls through.
    return QStringLiteral(
        "SELECT CASE WHEN hotelbillno > 0 THEN hotelbillno WHEN activate_delete = 0 THEN 0 ELSE -1 END "
        "FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?");
}

StayChargeState StayChargeStateAt(const KeyDraw& draw, int at)
{
    // A negative position means no state was drawn, and the stay is treated as open.
    if (at < 0)
        return StayChargeState::Open;
    // No row: the stay is gone altogether (the data wipe).
    if (draw.value(at).isNull())
        return StayChargeState::Deleted;
    // Reads the number of StayChargeStateSql: above 0 is billed, below 0 deleted, and 0 open.
    const qint64 bill = draw.value(at).toLongLong();
    return bill > 0 ? StayChargeState::Billed : bill < 0 ? StayChargeState::Deleted : StayChargeState::Open;
}

// An unsaved stay, a missing row and a bill number of 0 all count as no bill.
bool StayHasBill(Database& db, qint64 stayId)
{
    if (stayId <= 0)
        return false;
    const auto row = db.first(
        QStringLiteral("SELECT hotelbillno FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
        {stayId});
    return row && row->integer(QStringLiteral("hotelbillno")) > 0;
}

namespace {

// The table is created on first use, so narrations may be registered from other files during
// start-up, whatever order their statics are set up in.
QHash<QString, QString>& bookingNarrations()
{
    static QHash<QString, QString> narrations;
    return narrations;
}

} // namespace

// Registering a tag again replaces its earlier narration.
void RegisterBookingNarration(const QString& stayTag, const QString& narration)
{
    bookingNarrations().insert(stayTag, narration);
}

// A tag without a registered narration gets the default that BookingPosting carries.
QString BookingNarration(const QString& stayTag)
{
    return bookingNarrations().value(stayTag, BookingPosting{}.narration);
}

// Posts from the stored receipt without touching its rows. No value means the stay is gone, which
// the caller can tell from a refusal inside the result. A transaction must be open, as
// PostBookingVoucher requires one.
std::optional<BookingReceiptResult> PostStoredBookingReceipt(Database& db, const StoredReceipt& stored,
                                                             const PostingSetup& setup, QDate postingDay)
{
    const auto stay = BookingStayOf(db, stored.stayId);
    if (!stay)
        return std::nullopt;
    return PostBookingVoucher(db, {.stayId = stored.stayId,
                                   .stayNumber = stay->number,
                                   .receipt = PendingReceiptOf(stored),
                                   .setup = setup,
                                   .postingDay = postingDay,
                                   .narration = BookingNarration(stay->tag)});
}
