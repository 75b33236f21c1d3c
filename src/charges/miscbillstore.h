#pragma once

#include "miscbill.h"

#include "ledger/ledgerposter.h"

#include <QString>

#include <optional>
#include <variant>

class Database;
struct PostingSetup;

// What the user is told when a save or delete stops; empty when it went through.
struct MiscNotice
{
    QString text;
    QString title;
    bool empty() const { return text.isEmpty(); }
};

struct MiscSaveResult
{
    enum class Outcome
    {
        Saved,
        Refused,    // a check stopped it before anything was written
        RolledBack, // the voucher could not be posted; nothing was kept
    };
    Outcome outcome = Outcome::Saved;
    MiscNotice notice = {};
    qint64 billId = 0;
    qint64 number = 0;
    QString voucherNo = {};
};

// How a window saves: the newer window writes the mode, book and account columns; the older one
// leaves them as stored.
struct MiscSaveOptions
{
    QString rightsKey = QStringLiteral("frm_teno_MisExp");
    bool withMode = true;
    // The log copy names the outlet, the mode and the tax as well (a posted call's copy does).
    bool logsOutletAndMode = false;
    // The newer window's bills are judged by the user's misc day window, on the stored day and the new.
    bool dayWindow = false;
};

struct MiscPosting
{
    std::optional<PostingNotice> refusal = {};
    QString voucherNo = {};
};

enum class MiscBookNoCheck
{
    Ok,
    NotNumeric,
    Taken,
};

inline const QString kBillLockedNotice = QStringLiteral("Cannot modify Entry, Bill Created");
inline const QString kBillLockedDeleteNotice = QStringLiteral("Cannot delete Entry, Bill Created");
inline const QString kGoneNotice =
    QStringLiteral("Cannot modify Entry, Misc bill deleted or of another outlet");
inline const QString kGoneDeleteNotice =
    QStringLiteral("Cannot delete Entry, Misc bill deleted or of another outlet");
inline const QString kStampNotice = QStringLiteral("Cant Modify Record, Someone has changes record");
inline const QString kBookNotNumeric = QStringLiteral("Misc Book No IS NOT NUMERIC");
inline const QString kBookTaken = QStringLiteral("Misc Book No already Exist");

// What a bill's voucher is made of, as its stored row holds it.
struct MiscVoucherFigures
{
    qint64 outletId = 0;
    std::optional<qint64> mode = {}; // none: the older window's bill, which has no voucher
    bool complimentary = false;
    bool deleted = false;
    QString account = {}; // OrdNo, the G/L account of that mode
    Money total = {};
    Money tax = {};
    Money discount = {};
    Money net = {};
    QString channelName = {};
    QString bookNo = {};
    QDate date = {};

    // Whether these figures give a voucher: a live bill with a mode, neither complimentary.
    bool pays() const;
};
// The voucher those figures give, none (the bill has no voucher: any it had is removed), or the
// notice of a missing posting key or voucher type.
struct MiscVoucherRemoved
{
};
using MiscVoucher = std::variant<LedgerVoucher, MiscVoucherRemoved, PostingNotice>;

// New bills for one save of them all (MiscBillStore::saveNew), with what was checked and made of each
// before the save's locks: its refusal, or the voucher it posts.
struct MiscNewBills
{
    std::vector<MiscBill> bills = {};
    MiscSaveOptions options = {};
    std::vector<std::optional<MiscSaveResult>> refused = {};
    std::vector<std::optional<MiscVoucher>> vouchers = {};
    std::vector<std::optional<PreparedVoucher>> prepared = {};

    // The caller's own check, made under the locks before the save, left the bill out: it is refused
    // without a notice.
    void leaveOut(std::size_t bill) { refused[bill] = MiscSaveResult{MiscSaveResult::Outcome::Refused}; }
};

// The misc bill's reads and writes. Saves and deletes are each one transaction.
class MiscBillStore
{
public:
    explicit MiscBillStore(Database& db) : m_db(db) {}

    // The tables a save locks, for a caller that takes them first.
    static const QStringList& saveLocks();

    // A book number: digits only, unique among the live bills of every outlet but the bill itself.
    MiscBookNoCheck checkBookNo(const QString& bookNo, qint64 currentId);
    MiscSaveResult save(const MiscBill& bill, const PostingSetup& setup, const MiscSaveOptions& options = {});
    // New bills saved as save() saves each, in as many statements as one: their checks and vouchers made
    // first, without the locks; then under the locks one read of what the checks need with the keys, the
    // rows written as sets and the vouchers through a run that holds them (one is begun where none is
    // alive), so that back-dated numbers move once for them all. Results in the order of the bills, a
    // bill's keys and numbers in that order too.
    MiscNewBills prepareNew(std::vector<MiscBill> bills, const PostingSetup& setup,
                            const MiscSaveOptions& options = {});
    std::vector<MiscSaveResult> saveNew(MiscNewBills& bills);
    // The stored bill with its lines (item names looked up), guest name and room; a Null mode reads
    // as cash.
    std::optional<MiscBill> load(qint64 billId);
    // Marks the bill deleted, frees the recorded calls it charged and removes its voucher. The older
    // window's bills have the same voucher path, so one delete serves both; the newer window's delete is
    // judged by the day window on the stored day.
    MiscNotice remove(qint64 billId, qint64 outletId, const QString& rightsKey, bool dayWindow = false);
    // The name of a chart account; empty when the chart does not hold it.
    QString accountName(const QString& account);

private:
    Database& m_db;
};

// The upgrade to freeing a deleted bill's calls: those an earlier version left charged by it.
void FreeCallsOfDeletedCharges(Database& db);

// The copy of a save: one Misc_exp_log row and its lines.
void SaveRecords_log(Database& db, const MiscBill& bill, qint64 billId, qint64 number, bool withDateTime);

// Writes, rewrites or removes the stored bill's voucher inside the caller's transaction: a bill
// without a mode (the older window's) or a complimentary one has none. The workstation's day goes
// into each line's Date.
MiscPosting PostMiscBillVoucher(Database& db, qint64 billId, const PostingSetup& setup,
                                const QDate& postingDay);

// The debtor key a room-service bill of the outlet debits; every outlet beyond the four fixed ones
// shares one.
QString MiscRoomServiceKey(qint64 outletId);

// The voucher a bill's figures give (see MiscVoucher).
MiscVoucher MiscBillVoucher(Database& db, const MiscVoucherFigures& figures, qint64 billId,
                            const PostingSetup& setup, const QDate& postingDay);

// The live bills' ids in posting order: undated first, then by date and time, then by id.
std::vector<qint64> LiveMiscBillIds(Database& db);
