#pragma once

#include "roombilldocument.h"

#include "ledger/ledgerposter.h"
#include "ledger/postingsetup.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

class Database;

// Why a bill was not saved or deleted; nothing of it was written.
struct BillStoreRefusal
{
    PostingNotice notice;
    QString reason = {}; // the posting key or the poster's reason, for the log
};

// A member of the bill family: the room bill, the in-house bill and the venue bills save the same
// records and differ in these.
struct RoomBillKind
{
    QString rightsKey = QStringLiteral("frm_mobelz_bill");
    QString layout = QStringLiteral("rpt_teno_hotelbill.rpt");
    int roomType = 0; // billroomtype
    // Runs first inside the save's transaction (the in-house bill's check-out and exchange command);
    // a refusal rolls the save back.
    std::function<std::optional<BillStoreRefusal>(Database&, const RoomBillDocument&)> beforeSave = {};
    // A loaded bill ticks "Seperate Bill" for a separate mini bar too.
    bool miniBarTicksSeparate = true;
};

struct SavedBill
{
    qint64 billId = 0;
    qint64 billNo = 0;
    QString voucherNo = {}; // the HOTEL BILL voucher's number, when posted
};

using BillSaveResult = std::variant<SavedBill, BillStoreRefusal>;

// What the save needs besides the document: the user's posting set-up and the workstation's day.
struct BillPostingContext
{
    PostingSetup setup = {};
    QDate postingDay = {};
};

class RoomBillStore
{
public:
    explicit RoomBillStore(Database& db, RoomBillKind kind = {}) : m_db(db), m_kind(std::move(kind)) {}

    // The bill, its lines, links and log generation, the final receipts, the locks and the ledger
    // vouchers, in one transaction; a refusal or a database error leaves nothing of it.
    BillSaveResult save(RoomBillDocument& document, const BillPostingContext& context);

    // The live bill as the window shows it, with the stay's current guest, advances and receipts;
    // "Bill not found" when it is not live.
    std::variant<RoomBillDocument, BillStoreRefusal> load(qint64 billId);

    // Voids the bill's own final receipts of the workstation's day, removes its vouchers, marks it
    // deleted and releases what it locked, in one transaction: its finals of other days stay live, as
    // finals taken before the bill made again. Nothing when the bill is not live ("Bill not found").
    std::optional<BillStoreRefusal> remove(qint64 billId);

    // The delete's question: live receipts of the bill that the delete would void.
    bool hasLiveReceipts(qint64 billId);

    // The save's refusal for a bill whose bill, stays, advances or charges changed since it was built or
    // loaded, found before the save asks its questions; reads only. The save checks again under its
    // locks.
    std::optional<BillStoreRefusal> changedSince(const RoomBillDocument& document);

    // The refusal of a typed bill number another bill bears or bore (deleted bills too), naming that
    // bill, found before the save asks its questions; reads only. The save checks again under its locks.
    std::optional<BillStoreRefusal> numberRefusal(const RoomBillDocument& document);

    const RoomBillKind& kind() const { return m_kind; }

private:
    enum class Claim
    {
        No,
        Yes, // the bill's and stays' versions move on
    };
    // What the save reads under its locks in the one statement that draws its keys.
    struct LockedReads
    {
        std::optional<qint64> billVersion; // of the loaded bill; none when it is no longer live
        bool billed = false;               // a live bill names a stay of the chain
        qint64 liveStays = 0;              // of the chain
    };
    // Without reads, reads what it checks itself.
    std::optional<BillStoreRefusal> checkCurrent(const RoomBillDocument& document, Claim claim,
                                                 const LockedReads* reads = nullptr);
    // The refusal of a bill whose stays changed, naming what changed.
    BillStoreRefusal staysChanged(const RoomBillDocument& document);

    Database& m_db;
    RoomBillKind m_kind;
};

// The stays a bill bills: its chain's segments and its own stay, each once.
QList<qint64> BillStays(const QList<qint64>& chainIds, qint64 stayId);
// The same of a stored bill, as HotelBILL holds them (reservation_ID_all and reservation_ID).
QList<qint64> BillStays(const QString& storedChain, qint64 stayId);

// The versions the stays hold now, by stay id.
StayVersions StayVersionsOf(Database& db, const QList<qint64>& stays);
// HotelBILL.stay_versions: the versions a bill's save left its stays at, "id:version" joined with
// ", "; an item that is not such a pair is left out.
QString StayVersionsText(const StayVersions& versions);
StayVersions ParseStayVersions(const QString& text);

// A stay a saved bill covers: the room rate it holds, and the rate the bill charged it.
struct ChargedStayRate
{
    qint64 stay = 0;
    Money held;
    Money charged;
};

// The room rate a saved bill charged each of the stays it covers (hotelbillno): the rate that, put
// through the bill's rent rule (its extra beds, the luxury tax a rate includes at the rate each day line
// kept, or for a line that kept none the plainest rate at which its own rent with its extras gives its
// own tax; never the bill's one rate, nor today's tariffs or periods), gives back the lowest rent above
// zero of the bill's day lines charged to the stay (on its room, on a day the bill charges to it), to the
// cent. A stay whose own rate does so keeps it; else it is the rate the guest was charged, that rent with
// its tax put back, less its extra beds. Left out: a stay that no such line names, one with a night whose
// line shows no rate, one whose own rate gives a line that kept no rate its rent at a rate below the one
// its tax shows (the night may have been taxed on a tariff above its rent, which no line keeps), and one
// that no rate above zero gives its rent. Reads the bill's own rows only, each through its key or an index.
std::vector<ChargedStayRate> ChargedStayRates(Database& db, qint64 billId);

// The saved day lines of the bills, in the order they were saved or by day; lines without a day left out.
QList<BillDayLine> SavedBillLines(Database& db, const QList<qint64>& billIds, bool byDay = false);

// A saved bill's figures worked out again from its lines, the chain's advances and its final receipts;
// rates, service charge and discount stay as stored. miniBarTicksSeparate: a separate mini bar alone
// ticks "Seperate Bill".
void SumSavedBill(Database& db, RoomBillDocument& doc, const QList<qint64>& chain, bool miniBarTicksSeparate);

// The refusals the save and delete give.
PostingNotice staleBillNotice();    // "Cant Modify Record, Someone has changes record"
PostingNotice billNotFoundNotice(); // "Bill not found"
// The refusal of a bill another desk changed: the notice, then what changed, a line each.
BillStoreRefusal StaleBillRefusal(const QStringList& changes,
                                  const QString& reason = QStringLiteral("stamp"));
// A refusal because another desk changed what the bill was worked out from.
bool isStaleRefusal(const BillStoreRefusal& refusal);
// A refusal of the typed bill number ("Bill No already Exist").
bool isNumberRefusal(const BillStoreRefusal& refusal);

// The stays as a bill is worked out from them now.
std::vector<StayImage> BilledStayImages(Database& db, const QList<qint64>& stays);
