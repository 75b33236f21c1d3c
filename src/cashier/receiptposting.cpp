/*
 * Turns a saved receipt or payment into a balanced ledger voucher and posts it.
 * PostVoucherToLedger has VoucherLedgerPosting describe the stored voucher, PostReceiptVoucher has
 * ReceiptLedgerVoucher turn that description into party and mode lines, and LedgerPoster takes
 * them from there. A missing posting key or voucher type, or a refusal by the poster, comes back
 * as a notice in the result, while posting outside a transaction throws.
 */
#include "receiptposting.h"

#include "bookingreceipts.h"

#include "common/database.h"

#include <stdexcept>

namespace {

ReceiptPostingResult refused(const PostingNotice& notice)
{
    return {ReceiptPostingRefusal{notice}, {}};
}

// No types loaded gives none, which ReceiptLedgerVoucher later answers with the missing type
// notice. Every kind but PaidOut takes the receipt type.
std::optional<qint64> voucherTypeOfKind(Database& db, QChar kind)
{
    const auto types = LoadReceiptPaymentTypes(db);
    if (!types)
        return std::nullopt;
    return kind == VoucherKind::PaidOut ? types->payment : types->receipt;
}

} // namespace

std::variant<LedgerVoucher, PostingNotice> ReceiptLedgerVoucher(Database& db,
                                                                const ReceiptVoucherPosting& posting)
{
    const auto advance = PostingKeyAccount(db, QStringLiteral("Advance"));
    if (!advance)
        return missingPostingKeyNotice();
    if (!posting.typeId)
        return missingVoucherTypeNotice();

    const bool payment = posting.kind == VoucherKind::PaidOut;
    const auto partySide = payment ? LedgerLine::Side::Debit : LedgerLine::Side::Credit;
    const auto modeSide = payment ? LedgerLine::Side::Credit : LedgerLine::Side::Debit;
    Money total;
    for (const PostedModeLine& line : posting.lines)
        total += line.amount.roundedTo2();

    LedgerVoucher voucher{.kind = posting.documentKind,
                          .documentId = posting.documentId,
                          .typeId = *posting.typeId,
                          .date = posting.date,
                          .number = posting.typedNumber,
                          .postingDay = posting.postingDay};
    // The party line goes in first and carries the whole sum, so the mode lines balance it: a
    // receipt of 100.00 in cash and 50.00 by another mode credits the party with 150.00 and debits
    // the two mode ledgers with 100.00 and 50.00.
    voucher.lines.push_back({posting.partyNarration, partySide, total, advance->account, advance->group});
    for (const PostedModeLine& line : posting.lines) {
        const ModeLedger ledger = LedgerOfMode(db, posting.setup, line.payModeCode, line.account);
        voucher.lines.push_back(
            {QStringLiteral("Through ") + line.payMode, modeSide, line.amount, ledger.account, ledger.group});
    }
    return voucher;
}

ReceiptPostingResult PostReceiptVoucher(Database& db, const ReceiptVoucherPosting& posting)
{
    // A refusal relies on the caller rolling back its save, which needs an open transaction;
    // without one the calling code is at fault, so this throws rather than returning a notice.
    if (!db.inTransaction())
        throw std::logic_error("a receipt is posted inside its saving transaction");
    const auto voucher = ReceiptLedgerVoucher(db, posting);
    if (const auto* notice = std::get_if<PostingNotice>(&voucher))
        return refused(*notice);
    const PostingResult posted = LedgerPoster(db).post(std::get<LedgerVoucher>(voucher));
    if (!posted.posted())
        return refused(noticeFor(posted.refusal));
    return {std::nullopt, posted.number};
}

QString VoucherPartyNarration(VoucherPartyKind party, qint64 receiptNo)
{
    return (party == VoucherPartyKind::Vendor ? QStringLiteral("By Vendor, Hotel entry No:")
                                              : QStringLiteral("By Guest, Hotel entry No:")) +
           QString::number(receiptNo);
}

QString VoucherNarration(Database& db, const VoucherPosting& posting)
{
    // The stay is read only for a booking's change. The pointer passed on refers to the local
    // optional, which lives until the overload returns.
    const auto booking = posting.bookingStayId > 0 ? BookingStayOf(db, posting.bookingStayId) : std::nullopt;
    return VoucherNarration(posting, booking ? &*booking : nullptr);
}

QString VoucherNarration(const VoucherPosting& posting, const BookingStay* booking)
{
    // The booking goes before the final flag, so a final voucher of a booking's change still names
    // the booking. A booking that was not found falls through to the ordinary wordings, such as
    // "By Vendor, Final Payment No:3" for a final vendor payment numbered 3.
    if (posting.bookingStayId > 0 && booking)
        return BookingChangeNarration(*booking);
    if (!posting.final)
        return VoucherPartyNarration(posting.party, posting.receiptNo);
    return (posting.party == VoucherPartyKind::Vendor ? QStringLiteral("By Vendor, ")
                                                      : QStringLiteral("By Guest, ")) +
           (posting.kind == VoucherKind::PaidOut ? QStringLiteral("Final Payment No:")
                                                 : QStringLiteral("Final Receipt No:")) +
           QString::number(posting.receiptNo);
}

ReceiptVoucherPosting VoucherLedgerPosting(Database& db, const VoucherPosting& posting)
{
    ReceiptVoucherPosting voucher{.kind = posting.kind,
                                  .documentKind = kVoucherLedgerKind,
                                  .documentId = QString::number(posting.voucherId),
                                  .typeId = voucherTypeOfKind(db, posting.kind),
                                  .partyNarration = VoucherNarration(db, posting),
                                  .date = posting.date,
                                  .typedNumber = posting.typedNumber,
                                  .postingDay = posting.postingDay,
                                  .setup = posting.setup};
    // The ledger lines need just the amount, mode and account; reason, instrument and authority
    // stay with the stored voucher.
    for (const StoredReceiptLine& line : posting.lines)
        voucher.lines.push_back({line.amount, line.payMode, line.payModeCode, line.account});
    return voucher;
}

ReceiptPostingResult PostVoucherToLedger(Database& db, const VoucherPosting& posting)
{
    return PostReceiptVoucher(db, VoucherLedgerPosting(db, posting));
}
