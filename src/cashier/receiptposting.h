#pragma once

#include "receiptvoucherstore.h"
#include "voucherparty.h"

#include "common/money.h"
#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

class Database;

// Why a receipt's ledger voucher could not be posted: the message to show; the caller rolls its save
// back.
struct ReceiptPostingRefusal
{
    PostingNotice notice;
};

struct ReceiptPostingResult
{
    std::optional<ReceiptPostingRefusal> refusal = std::nullopt;
    QString voucherNumber = {}; // the ledger voucher's number, when one was posted
};

// One amount line of a receipt's ledger voucher.
struct PostedModeLine
{
    Money amount;
    QString payMode;      // the mode's name, ending the line's narration "Through ..."
    int payModeCode = 0;  // PayModeCode
    QString account = {}; // a G/L Accounts line's own account
};

// A receipt or payment as a ledger voucher: the party on the "Advance" account against each line's mode
// ledger (a receipt credits the party and debits the modes, a payment the reverse). The party's amount
// is the lines' sum, so the voucher balances.
struct ReceiptVoucherPosting
{
    QChar kind;                   // VoucherKind
    QString documentKind;         // billdet1
    QString documentId;           // billdet2
    std::optional<qint64> typeId; // the Voucher_Type; none refuses
    QString partyNarration;
    QDate date;
    QString typedNumber = {};
    QDate postingDay;
    PostingSetup setup = {};
    std::vector<PostedModeLine> lines = {};
};

// Inside the caller's transaction; refuses (nothing written) without the "Advance" posting key, a type, a
// mode ledger, or a voucher number.
[[nodiscard]] ReceiptPostingResult PostReceiptVoucher(Database& db, const ReceiptVoucherPosting& posting);
// The ledger voucher it posts, or the notice of a missing key or type; reads only, no lock needed.
std::variant<LedgerVoucher, PostingNotice> ReceiptLedgerVoucher(Database& db,
                                                                const ReceiptVoucherPosting& posting);

// A voucher of the voucher windows as its ledger voucher sees it.
struct VoucherPosting
{
    qint64 voucherId = 0; // recpt_pay_id, billdet2
    qint64 receiptNo = 0; // ends the party line's narration
    QChar kind;           // VoucherKind
    VoucherPartyKind party = VoucherPartyKind::Guest;
    bool final = false; // ADVFinal: numbered in the final series, and named so
    QDate date;
    std::vector<StoredReceiptLine> lines = {}; // the saved lines
    QString typedNumber = {};
    PostingSetup setup = {};
    QDate postingDay;
    qint64 bookingStayId = 0; // a booking's change on a later day: its stay, which the narration names
};

// The voucher's "PAYREC" ledger voucher under the receipt or payment type of sett_voucher, replacing an
// earlier one under its serial and number.
[[nodiscard]] ReceiptPostingResult PostVoucherToLedger(Database& db, const VoucherPosting& posting);
// What it posts, as a receipt's voucher; its party line is the first and names the receipt number.
ReceiptVoucherPosting VoucherLedgerPosting(Database& db, const VoucherPosting& posting);
QString VoucherPartyNarration(VoucherPartyKind party, qint64 receiptNo);
// The party line's narration of a voucher: a booking's change names its booking, a final one that no
// live bill posts names itself a final receipt or payment ("By Guest, Final Receipt No:3"); neither
// reads as a bill's "Hotel entry No:". Any other voucher names its entry number.
QString VoucherNarration(Database& db, const VoucherPosting& posting);
// The same from the booking stay already read (none: not on file); reads nothing.
struct BookingStay;
QString VoucherNarration(const VoucherPosting& posting, const BookingStay* booking);

// The ledger voucher kind of the voucher windows' vouchers and of a bill's receipts.
inline const QString kVoucherLedgerKind = QStringLiteral("PAYREC");
