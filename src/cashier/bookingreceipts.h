#pragma once

#include "receiptposting.h"

#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"

#include "common/money.h"
#include "common/nextid.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

class Database;

// One amount line the receipt dialog hands back.
struct ReceiptLine
{
    int serialNo = 0;  // the line's "S. No."
    Money amount = {}; // to two decimals
    QString reason = {};
    QString payMode = {};          // the mode's name as listed: "Cash", ..., "G/L Accounts"
    int payModeCode = 0;           // its place in the list of modes
    QString instrumentNo = {};     // on a G/L Accounts line the account's code
    QString issuingAuthority = {}; // on a G/L Accounts line the account's name
};

// The stay's booking receipt (the one its booking's save writes over) as a window read it: the save
// goes through only while the receipt is still as read, so a receipt changed or voided at another desk
// meanwhile is neither overwritten nor brought back.
struct BookingReceiptBasis
{
    qint64 voucherId = 0; // 0: the stay had no booking receipt
    qint64 version = 0;   // RowVersion
    bool voided = false;
    QDate date; // the day it was taken
    // The live vouchers the booking's changes on later days took or paid back, by id, with their
    // versions: what the advance stands at is read from them too.
    std::vector<std::pair<qint64, qint64>> changes;

    bool operator==(const BookingReceiptBasis&) const = default;
};

// What the receipt dialog handed back to a booking window, written at the window's next save.
struct PendingReceipt
{
    std::vector<ReceiptLine> lines = {};
    // -1: nothing handed back (dialog closed without "&Add", or the window cleared); 0: confirmed with
    // every line removed.
    int lineCount = -1;
    QChar kind = {}; // VoucherKind; none after clearing
    Money total = {};
    QString description = {};
    QString receivedBy = {};
    QDate date = {};
    QTime time = {};
    QString guestNum = {};
    BookingReceiptBasis basis = {}; // the stay's booking receipt as the dialog found it
    // The workstation's day when the dialog handed the lines back: money taken on a day is saved on it.
    QDate takenOn = {};
};

// The stay's booking receipt as it stands; none for a stay not yet saved.
BookingReceiptBasis LoadBookingReceiptBasis(Database& db, qint64 stayId);

// Whether the booking's advance changed on the day is a voucher of that day: its receipt was taken on
// an earlier day (or changed since). Only on its own day is the receipt changed in place.
bool AdvanceChangesByVoucherOfTheDay(const BookingReceiptBasis& basis, const QDate& day);

// The booking's advance as it stands: its receipt while live, with the vouchers of its later changes;
// a line per mode and instrument (or account), received less paid back (below zero where more was paid
// back), in the order first taken.
std::vector<StoredReceiptLine> BookingAdvanceLines(Database& db, const BookingReceiptBasis& basis);

// The money that moves when the advance standing goes to what the receipt handed back holds (no line:
// nothing): what is taken and what is paid back, each a line per mode and instrument.
struct AdvanceChange
{
    std::vector<StoredReceiptLine> received;
    std::vector<StoredReceiptLine> paidOut;
};
AdvanceChange AdvanceChangeTo(const std::vector<StoredReceiptLine>& standing, const PendingReceipt& wanted);

// The lines handed back as stored: the instrument columns as the dialog returned them, and on a G/L
// Accounts line its account (handed in the instrument columns) as well. The booking windows and the
// bills' final receipts store them so.
std::vector<StoredReceiptLine> StoredReceiptLines(const PendingReceipt& receipt);

// The stay's receipt voucher as a booking save wrote it.
struct BookingVoucherIds
{
    qint64 voucherId = 0; // recpt_pay_id
    qint64 receiptNo = 0; // receipt_No
};

// Writes the stay's booking receipt (one per stay, found live or voided; a new one takes the next id
// and the next number of the kind's advance series) with its lines, then its log copies. Inside the
// caller's saving transaction.
BookingVoucherIds SaveRecords_vouc(Database& db, qint64 stayId, const PendingReceipt& receipt);
// Appends the log copies of the stay's voucher and its lines.
void SaveRecords_vouc_log(Database& db, const BookingVoucherIds& ids, qint64 stayId,
                          const PendingReceipt& receipt);

// Marks the stay's booking receipts deleted and removes their ledger voucher. Inside the caller's
// transaction.
void VoidBookingReceipts(Database& db, qint64 stayId);

// What a booking's ledger posting is given.
struct BookingPosting
{
    qint64 stayId = 0;     // the saved stay's reservation_ID
    qint64 stayNumber = 0; // its reservation_NUMBER, ending the party line's narration
    PendingReceipt receipt = {};
    QString typedNumber = {}; // the window's voucher-number box
    PostingSetup setup = {};
    QDate postingDay = {};                                                 // the workstation's day
    QString narration = QStringLiteral("By Guest, Reservation Entry no:"); // before the number
};

using BookingRefusal = ReceiptPostingRefusal;
using BookingReceiptResult = ReceiptPostingResult;

// Posts the stay's booking advance as the "RESERVATION" voucher of the stay: the "Advance" account
// against each mode's ledger (a receipt credits the advance, a payment debits it), under the
// receipt or payment voucher type of sett_voucher. Inside the caller's transaction; callable without
// a window.
[[nodiscard]] BookingReceiptResult PostBookingVoucher(Database& db, const BookingPosting& posting);

// A booking save's receipts, by what the receipt dialog handed back: lines: write the receipt and post
// its voucher; confirmed without lines: void the stay's receipts and remove their voucher; closed
// without "&Add", or not used: nothing. On a later day than the receipt was taken the receipt stands
// as taken: what the change takes or pays back is a voucher of the day each, of the stay, posted as the
// voucher window posts it. Refused ("Cant Modify Record, Someone has changes record") when the stay's
// booking receipt or its changes are no longer as the receipt's basis holds them. A refusal leaves
// nothing of it written; the caller then rolls back the whole save and shows the notice. A first
// advance (or one corrected on its own day) taken on another day than the save's is refused, as a
// bill's receipts are: saved, it would add to a day that has ended. Changes on a later day are one
// voucher of each kind and day: a second change that day corrects the day's vouchers in place.
[[nodiscard]] BookingReceiptResult SaveBookingReceipts(Database& db, const BookingPosting& posting);

// The dialog's "&Delete" of the booking's advance on a later day than it was taken: what the advance
// stands at is paid back by a voucher of the day, never voided on its own day. Its own transaction;
// refused as the booking's save is when the advance changed since the basis was read.
[[nodiscard]] BookingReceiptResult PayBackBookingAdvance(Database& db, qint64 stayId,
                                                         const BookingReceiptBasis& basis,
                                                         const PostingSetup& setup, const QDate& postingDay);

// The words a voucher of a booking's change on a later day names its booking with in the ledger
// (its stay's kind narration, number and what it is); empty when the stay is not on file.
QString BookingChangeNarration(Database& db, qint64 stayId);
struct BookingStay;
QString BookingChangeNarration(const BookingStay& stay);
// A booking advance's party line: its kind's narration (BookingNarration) and the stay's number.
QString BookingPartyNarration(const QString& narration, qint64 stayNumber);

// The ledger voucher kind of a booking's advance.
inline const QString kBookingVoucherKind = QStringLiteral("RESERVATION");

// A stored receipt as the receipt dialog would hand it back, so a stored booking receipt posts as
// its booking's save posts it: a G/L Accounts line carries its account in the instrument column.
PendingReceipt PendingReceiptOf(const StoredReceipt& stored);

// The stay a booking receipt was taken for: its number (ending the party narration) and kind tag.
struct BookingStay
{
    qint64 number = 0;
    QString tag;
};
std::optional<BookingStay> BookingStayOf(Database& db, qint64 stayId);

// Whether a bill has locked the stay. A charge save asks it after taking its own table's lock: the
// bill's save holds that lock too, so the answer cannot change before the charge commits.
bool StayHasBill(Database& db, qint64 stayId);
// What a charge saved for the stay meets under the charge tables' locks, read with the save's keys in
// one statement (KeyDraw): the stay's bill, or its delete mark (a stay no longer there counts as
// deleted). The stay's delete takes those locks
// before it looks for charges, so a charge saved for a deleted stay is refused.
enum class StayChargeState
{
    Open,
    Billed,
    Deleted
};
QString StayChargeStateSql();
// The state the draw read at its place; Open for a charge on no stay (no place, below 0).
StayChargeState StayChargeStateAt(const KeyDraw& draw, int at);

// The party narration of a booking's advance by its stay's kind tag: the reservation's words unless
// the kind's area registered its own (the venues do, at their registration).
void RegisterBookingNarration(const QString& stayTag, const QString& narration);
QString BookingNarration(const QString& stayTag);

// A stored booking advance posted as its booking's save posts it: under its stay's number and the
// narration of the stay's kind. None when the stay is not on file. Inside the caller's transaction.
std::optional<BookingReceiptResult> PostStoredBookingReceipt(Database& db, const StoredReceipt& stored,
                                                             const PostingSetup& setup, QDate postingDay);
