#include "roombillstore.h"

#include "billsource.h"
#include "billtaxes.h"
#include "billvouchers.h"
#include "finalreceipts.h"
#include "stayopening.h"
#include "stays/idlist.h"
#include "stays/staychain.h"

#include "common/apptitle.h"
#include "common/clock.h"
#include "common/database.h"
#include "common/discountcheck.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/postingsetup.h"
#include "shell/daywindowright.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Whether the user's bill day window admits the day: the day a bill is given, and a stored bill's own.
std::optional<BillStoreRefusal> dayWindowRefusal(Database& db, const QDate& day)
{
    if (DayWindowRight::allows(db, gLoginId, gUserLevel, DayArea::HotelBill, day))
        return std::nullopt;
    return BillStoreRefusal{{kDayWindowRefusal, kDayWindowRefusalTitle}, s("day window")};
}

using Columns = std::vector<std::pair<QString, SqlValue>>;

// What a bill's save and delete write besides the ledger: the stays it checks out and locks, their
// tickets, misc bills and receipts, and the bill.
const QStringList kBillLocks = {QStringLiteral("RESERVATION_CHECKIN_WALKIN"), QStringLiteral("KOT"),
                                QStringLiteral("Misc_exp"), QStringLiteral("receipt_payment"),
                                QStringLiteral("HotelBILL")};
// A save's, in one round trip: the bill's own, its lines and log tables, whose keys it draws, and the
// ledger's, which its vouchers take last in the order anyway.
const QStringList kSaveLocks =
    kBillLocks + QStringList{QStringLiteral("hotelbilldetail"), QStringLiteral("HotelBILL_log"),
                             QStringLiteral("hotelbilldetail_log"), QStringLiteral("gledger_details"),
                             QStringLiteral("GLEDGER")};

SqlValue positiveOrNull(qint64 value)
{
    return value > 0 ? SqlValue(value) : SqlNull;
}

SqlValue optionalMoment(const std::optional<QDateTime>& moment)
{
    return moment && moment->isValid() ? SqlValue(*moment) : SqlNull;
}

// "INSERT INTO table (a, b) VALUES (?, ?)" with the values in order.
void insertRow(Database& db, const QString& table, const Columns& columns)
{
    QStringList names;
    QStringList marks;
    SqlParams values;
    for (const auto& [name, value] : columns) {
        names << name;
        marks << s("?");
        values.push_back(value);
    }
    db.exec(s("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(s(", ")), marks.join(s(", "))),
            values);
}

QString joinedIds(const QList<qint64>& ids)
{
    QStringList items;
    for (qint64 id : ids)
        items << QString::number(id);
    return items.join(s(", "));
}

// The columns a bill and its log copy share, as the document holds them.
Columns sharedHeader(const RoomBillDocument& doc, qint64 billNo)
{
    const BillTotals& t = doc.totals;
    return {{s("Bill_No"), billNo},
            {s("Bdate"), doc.billDate.date()},
            {s("Btime"), doc.billDate.time()},
            {s("reservation_ID"), doc.stayId},
            {s("Name_billto"), asciiTrim(doc.billToName)},
            {s("addr1_billto"), asciiTrim(doc.billToAddress[0])},
            {s("addr2_billto"), asciiTrim(doc.billToAddress[1])},
            {s("addr3_billto"), asciiTrim(doc.billToAddress[2])},
            {s("Name_guest"), asciiTrim(doc.guestName)},
            {s("addr1_guest"), asciiTrim(doc.guestAddress[0])},
            {s("addr2_guest"), asciiTrim(doc.guestAddress[1])},
            {s("addr3_guest"), asciiTrim(doc.guestAddress[2])},
            {s("checkintime_date"), optionalMoment(doc.checkIn)},
            {s("checkouttime_date"), optionalMoment(doc.checkOut)},
            {s("schargerate"), doc.serviceRate},
            {s("schargeamt"), doc.serviceCharge.roundedTo2()},
            {s("totalamt"), doc.total.roundedTo2()},
            {s("luxurytaxrate"), doc.luxuryRate},
            {s("luxurytaxamt"), doc.luxuryTax.roundedTo2()},
            {s("salestaxrate"), doc.salesRate},
            {s("salestaxamt"), doc.salesTax.roundedTo2()},
            {s("grandtotalamt"), doc.net.grandTotal.roundedTo2()},
            {s("discountrate"), doc.discountRate},
            {s("roomserviceamt"), doc.roomServices.roundedTo2()},
            {s("discountamt"), doc.discount.roundedTo2()},
            {s("advancerecd"), doc.advance.roundedTo2()},
            {s("netpayable"), doc.net.netPayable.roundedTo2()},
            {s("roundoff"), doc.net.roundOff.roundedTo2()},
            {s("description_b"), asciiTrim(doc.description)},
            {s("Advance_ids"), joinedIds(doc.advanceIds)},
            {s("grno"), asciiTrim(doc.grNo)},
            {s("totalroomrent"), t.rent.roundedTo2()},
            {s("totalkitchen"), t.roomService.roundedTo2()},
            {s("totaltelephone"), t.telephone.roundedTo2()},
            {s("totalextrabed"), t.extraBed.roundedTo2()},
            {s("totallaundary"), t.laundry.roundedTo2()},
            {s("totalMiscCharges"), t.misc.roundedTo2()},
            {s("totalminibar"), t.miniBar.roundedTo2()}};
}

const char* const kLineColumns =
    "roomno, room_number_ID, date_ofdet, roomserv_kitch_amt, roomrent_amt, tele_call_amt, laundary_amt, "
    "misc_charges_amt, total_amt_amt, misc_ids, kot_ids, xtra_bed, minibar, comp_roomserv_kitch_amt, "
    "comp_roomrent_amt, comp_tele_call_amt, comp_laundary_amt, comp_misc_charges_amt, comp_total_amt_amt, "
    "comp_misc_ids, comp_kot_ids, comp_xtra_bed, comp_minibar, sep_roomserv_kitch_amt, sep_roomrent_amt, "
    "sep_tele_call_amt, sep_laundary_amt, sep_misc_charges_amt, sep_total_amt_amt, sep_misc_ids, "
    "sep_kot_ids, "
    "sep_xtra_bed, sep_minibar, servtax, salestax, luxurytax, males, females, child, luxurytaxrate";

// A line's values in kLineColumns order.
SqlParams lineValues(const BillDayLine& line)
{
    SqlParams v{line.roomNo, line.roomId > 0 ? SqlValue(line.roomId) : SqlNull, line.day};
    auto set = [&v](const ChargeSet& c, const QList<qint64>& kots, const QList<qint64>& miscs) {
        for (Money m : {c.roomService, c.rent, c.telephone, c.laundry, c.misc, c.total})
            v.push_back(m.roundedTo2());
        v.push_back(joinedIds(miscs));
        v.push_back(joinedIds(kots));
        v.push_back(c.extraBed.roundedTo2());
        v.push_back(c.miniBar.roundedTo2());
    };
    set(line.charged, line.kotIds, line.miscIds);
    set(line.complimentary, line.compKotIds, line.compMiscIds);
    set(line.separate, line.sepKotIds, line.sepMiscIds);
    v.push_back(line.charged.serviceCharge.roundedTo2());
    v.push_back(line.charged.salesTax.roundedTo2());
    v.push_back(line.charged.luxuryTax.roundedTo2());
    v.push_back(line.males);
    v.push_back(line.females);
    v.push_back(line.children);
    v.push_back(line.luxuryRate);
    return v;
}

// The counted lines of the bill under keys counted up from the first, as one set of rows.
void insertLines(Database& db, qint64 firstId, qint64 billId, const QList<BillDayLine>& lines)
{
    std::vector<SqlParams> rows;
    qint64 id = firstId;
    for (const BillDayLine& line : lines)
        if (line.counted()) {
            SqlParams values{id++, billId};
            const SqlParams rest = lineValues(line);
            values.insert(values.end(), rest.begin(), rest.end());
            rows.push_back(std::move(values));
        }
    db.insertRows(s("INSERT INTO hotelbilldetail (Hotelbilldet_id, hotelBill_ID, %1)").arg(s(kLineColumns)),
                  rows);
}

// The bill's lines, just written under keys counted up from lineFirstId, copied on the database to its
// log generation under keys counted up from logFirstId, in the same order, so that their values are
// sent once; the log keeps a missing room as 0. Reads the bill's own lines through its index.
void copyLinesToLog(Database& db, qint64 billId, qint64 lineFirstId, qint64 logId, qint64 logFirstId)
{
    QString copied = s(kLineColumns);
    copied.replace(s("room_number_ID,"), s("COALESCE(room_number_ID, 0),"));
    db.exec(s("INSERT INTO hotelbilldetail_log (Hotelbilldet_id_log, hotelBill_ID_log, %1) SELECT "
              "Hotelbilldet_id "
              "+ ?, ?, %2 FROM hotelbilldetail WHERE hotelBill_ID = ?")
                .arg(s(kLineColumns), copied),
            {logFirstId - lineFirstId, logId, billId});
}

// The links of a bill or of its log generation to the vouchers, as one set of rows.
void insertLinks(Database& db, const char* table, const char* owner, qint64 ownerId,
                 const QList<qint64>& vouchers)
{
    std::vector<SqlParams> rows;
    for (qint64 voucher : vouchers)
        rows.push_back({ownerId, voucher});
    db.insertRows(s("INSERT INTO %1 (%2, recpt_pay_id)").arg(s(table), s(owner)), rows);
}

// The held finals of both sides, main first, as the save writes them.
std::vector<std::pair<BillSide, const PendingReceipt*>> heldFinals(const RoomBillDocument& doc)
{
    std::vector<std::pair<BillSide, const PendingReceipt*>> out;
    for (const BillSide side : {BillSide::Main, BillSide::Separate})
        for (const PendingReceipt* receipt : HeldFinals(doc, side))
            out.emplace_back(side, receipt);
    return out;
}

// The reason a refusal for changed stays is logged under.
const QString kStaysReason = s("stays");

QList<qint64> chainOf(const RoomBillDocument& doc)
{
    return BillStays(doc.chainIds, doc.stayId);
}

// Sets the lock column of table to the bill on the rows whose key is listed.
void lockRows(Database& db, const char* table, const char* key, const QList<qint64>& ids, qint64 billId)
{
    ForIdChunks(ids, [&](const QString& marks, const SqlParams& idValues) {
        SqlParams params{billId};
        params.insert(params.end(), idValues.begin(), idValues.end());
        db.exec(s("UPDATE %1 SET hotelbillno = ? WHERE %2 IN (%3)").arg(s(table), s(key), marks), params);
    });
}

const char* const kBilledRead =
    "SELECT hotelBill_ID FROM HotelBILL WHERE activate_delete = 0 AND reservation_ID IN (%1) LIMIT 1";
const char* const kLiveStaysRead =
    "SELECT COUNT(*) FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 AND reservation_ID IN (%1)";

// A bill's number is given once among every bill, deleted ones too, and every number a bill's log copies
// bore counts: a bill renumbered gives up a number it may have printed.
std::vector<KeyDraw::Source> billNumberSources()
{
    return {{s("HotelBILL"), s("Bill_No"), {}, {}}, {s("HotelBILL_log"), s("Bill_No"), {}, {}}};
}

// The lowest other bill that bears the number or bore it, each through the number's index.
const char* const kNumberTakenRead =
    "SELECT MIN(b) FROM (SELECT MIN(hotelBill_ID) AS b FROM HotelBILL WHERE Bill_No = ? AND "
    "hotelBill_ID <> ? UNION ALL SELECT MIN(hotelBill_ID) FROM HotelBILL_log WHERE Bill_No = ? AND "
    "hotelBill_ID <> ?) taken";

SqlParams numberTakenParams(const RoomBillDocument& doc)
{
    const qint64 self = std::max<qint64>(doc.loadedId, 0);
    return {doc.typedBillNo, self, doc.typedBillNo, self};
}

// A typed number is checked unless it is the one the loaded bill bears: an older version may have given
// it to another bill as well, and the bill keeps it.
bool checksTypedNumber(const RoomBillDocument& doc)
{
    return doc.typedBillNo > 0 && doc.typedBillNo != doc.loadedBillNo;
}

// The number the bill is saved under: the one typed, else a saved bill's own (a box cleared or holding
// nothing above 0 never renumbers a bill that may have been printed); none draws the next.
qint64 keptBillNo(const RoomBillDocument& doc)
{
    if (doc.typedBillNo > 0)
        return doc.typedBillNo;
    return doc.loadedId > 0 && doc.loadedBillNo > 0 ? doc.loadedBillNo : 0;
}

const QString kNumberReason = s("bill number");

// The refusal of a typed number another bill bears or bore, naming that bill.
BillStoreRefusal numberTaken(Database& db, qint64 holder, qint64 number)
{
    QString name = s("Bill No. %1").arg(number);
    if (const auto bill = db.first(
            s("SELECT Bill_No, Bdate, Name_guest, activate_delete FROM HotelBILL WHERE hotelBill_ID = ?"),
            {holder})) {
        const qint64 now = bill->integer(s("Bill_No"));
        name = s("Bill No. %1").arg(now);
        if (const QDate day = bill->date(s("Bdate")); day.isValid())
            name += s(" of ") + displayDate(day);
        if (const QString guest = asciiTrim(bill->text(s("Name_guest"))); !guest.isEmpty())
            name += s(" (%1)").arg(guest);
        if (now != number)
            name += s(", which bore No. %1 before").arg(number);
        if (bill->flag(s("activate_delete")))
            name += s(", deleted");
    }
    return {{s("Bill No already Exist: ") + name, s("Error")}, kNumberReason};
}

// Whether the document holds a version of every stay of the chain: a stay it holds none of would
// pass the claim unchecked.
bool versionsCover(const StayVersions& versions, const QList<qint64>& chain)
{
    return std::all_of(chain.begin(), chain.end(), [&](qint64 stay) {
        return std::any_of(versions.begin(), versions.end(),
                           [stay](const auto& v) { return v.first == stay; });
    });
}

bool sameAdvances(const Advances& stored, const RoomBillDocument& doc)
{
    QList<qint64> ids;
    for (const AdvanceLine& line : stored.lines)
        ids << line.voucherId;
    QList<qint64> shown = doc.advanceIds;
    std::sort(ids.begin(), ids.end());
    std::sort(shown.begin(), shown.end());
    return ids == shown && stored.net == doc.advance;
}

} // namespace

PostingNotice staleBillNotice()
{
    return {s("Cant Modify Record, Someone has changes record"), programTitle()};
}

BillStoreRefusal StaleBillRefusal(const QStringList& changes, const QString& reason)
{
    PostingNotice notice = staleBillNotice();
    for (const QString& change : changes)
        notice.text += QLatin1Char('\n') + change;
    return {notice, reason};
}

std::vector<StayImage> BilledStayImages(Database& db, const QList<qint64>& stays)
{
    std::vector<StayImage> images;
    for (const BillSegment& g : BillSource::segments(db, DistinctIds(stays))) {
        StayImage& image = images.emplace_back();
        image.id = g.id;
        image.version = g.version;
        image.roomNo = g.roomNo;
        image.rent = SegmentDayRent(g, g.rate);
        image.realIn = g.realIn;
        image.realOut = g.realOut;
    }
    return images;
}

namespace {

// What another desk changed in the stays of the bill since its lines were worked out, a line each: the
// chain's segments, a stay's room, its last stay checked out or its check-out moved, a stay's rent; a
// stay saved again with none of these changed (or one the bill holds no image of) is named as saved.
// now: the stays of the document's chain and of chainNow as they stand.
QStringList StayChanges(const RoomBillDocument& doc, const std::vector<StayImage>& now,
                        const StayChain& chainNow)
{
    const auto image = [](const std::vector<StayImage>& images, qint64 id) -> const StayImage* {
        const auto it =
            std::find_if(images.begin(), images.end(), [id](const auto& i) { return i.id == id; });
        return it == images.end() ? nullptr : &*it;
    };
    QStringList changes;
    QList<qint64> before = DistinctIds(doc.chainIds);
    QList<qint64> after = DistinctIds(chainNow.ids);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    if (before != after) {
        QStringList rooms; // a later segment has the higher id
        for (qint64 id : after)
            if (const StayImage* stay = image(now, id))
                rooms << stay->roomNo;
        changes << s("The stay's segments changed at another desk: now room %1.").arg(rooms.join(s(", ")));
    }
    for (const auto& [id, version] : doc.stayVersions) {
        const StayImage* current = image(now, id);
        if (!current || current->version == version)
            continue;
        const StayImage* built = image(doc.builtStays, id);
        if (built && built->version != version)
            built = nullptr;
        QStringList lines;
        // A segment moved on is closed by the room change the segments line names.
        if (built)
            lines = StayChangeLines(*built, *current,
                                    {.room = true, .checkOut = id == chainNow.last, .rent = true});
        if (lines.isEmpty() && before == after)
            lines << StaySavedAgainLine();
        changes << RoomStayLines(built ? built->roomNo : current->roomNo, lines);
    }
    if (changes.isEmpty())
        changes << s("The stay was saved again at another desk.");
    return changes;
}

} // namespace

BillStoreRefusal RoomBillStore::staysChanged(const RoomBillDocument& doc)
{
    const StayChain chainNow = ChainOfStay(m_db, doc.stayId);
    return StaleBillRefusal(StayChanges(doc, BilledStayImages(m_db, chainOf(doc) + chainNow.ids), chainNow),
                            kStaysReason);
}

PostingNotice billNotFoundNotice()
{
    return {s("Bill not found"), programTitle()};
}

BillSaveResult RoomBillStore::save(RoomBillDocument& doc, const BillPostingContext& context)
{
    // The bill's discount stays within its total; a grand total below zero (receipts above the
    // charges, a refund) has its meaning and stands.
    if (const auto refusal = discountRefusal(doc.total, doc.discountRate, doc.discount, Money()))
        return BillStoreRefusal{{*refusal, s("Error")}, s("discount")};
    if (auto refusal = dayWindowRefusal(m_db, doc.billDate.date()))
        return *refusal;
    // The postings' set-up rows, read before the locks: no save writes them.
    SetupReadAhead setup(m_db);
    setup.rules(BillVoucherTypeId(context), doc.billDate.date());
    QStringList locks = kSaveLocks;
    for (const auto& [side, receipt] : heldFinals(doc))
        if (HeldFinalWrites(*receipt)) {
            if (const auto types = LoadReceiptPaymentTypes(m_db))
                if (const auto type = receipt->kind == VoucherKind::PaidOut ? types->payment : types->receipt)
                    setup.rules(*type, receipt->date);
            locks << s("receipt_payment_log");
        }
    Transaction transaction(m_db);
    // Held to the commit: the checks, the keys and the writes see no other save.
    m_db.lockTables(locks);
    if (m_kind.beforeSave)
        if (auto refusal = m_kind.beforeSave(m_db, doc))
            return *refusal;
    const QDateTime now = Clock::now();
    const QList<qint64> chain = chainOf(doc);
    const bool saved = doc.loadedId > 0;

    // What the checks read under the locks and every key, in one statement.
    KeyDraw draw;
    SqlParams chainIds;
    const QString marks = keyMarks(DistinctIds(chain), chainIds);
    const int billAt =
        saved
            ? draw.read(s("SELECT row_version FROM HotelBILL WHERE hotelBill_ID = ? AND activate_delete = 0"),
                        {doc.loadedId})
            : draw.read(s(kBilledRead).arg(marks), chainIds);
    const int liveAt = draw.read(s(kLiveStaysRead).arg(marks), chainIds);
    const int dayAt =
        saved ? draw.read(s("SELECT Bdate FROM HotelBILL WHERE hotelBill_ID = ? AND activate_delete = 0"),
                          {doc.loadedId})
              : -1;
    const int idAt = saved ? -1 : draw.next(s("HotelBILL"), s("hotelBill_ID"));
    const int versionAt = saved ? -1 : RowVersion::initialRead(draw, s("HotelBILL"));
    const int numberAt = keptBillNo(doc) > 0 ? -1 : draw.next(billNumberSources());
    const int takenAt = checksTypedNumber(doc) ? draw.read(s(kNumberTakenRead), numberTakenParams(doc)) : -1;
    const int lineAt = draw.next(s("hotelbilldetail"), s("Hotelbilldet_id"));
    const int logAt = draw.next(s("HotelBILL_log"), s("hotelBill_ID_log"));
    const int logLineAt = draw.next(s("hotelbilldetail_log"), s("Hotelbilldet_id_log"));
    draw.run(m_db);
    LockedReads reads{.liveStays = draw.value(liveAt).toLongLong()};
    if (saved && !draw.value(billAt).isNull())
        reads.billVersion = draw.value(billAt).toLongLong();
    reads.billed = !saved && !draw.value(billAt).isNull();
    if (saved)
        if (auto refusal = dayWindowRefusal(m_db, draw.date(dayAt)))
            return *refusal;

    // Under the locks: the records the bill was worked out from are still as the window read them.
    if (auto refusal = checkCurrent(doc, Claim::Yes, &reads)) {
        // What changed in the stays is read once the claims made on them are rolled back.
        if (refusal->reason != kStaysReason)
            return *refusal;
        transaction.rollback();
        return staysChanged(doc);
    }
    if (takenAt >= 0 && !draw.value(takenAt).isNull()) {
        // Named once the claims on the stays are rolled back.
        transaction.rollback();
        return numberTaken(m_db, draw.value(takenAt).toLongLong(), doc.typedBillNo);
    }
    const qint64 billId = saved ? doc.loadedId : draw.key(idAt);
    Columns audit;
    if (saved) {
        m_db.exec(s("DELETE FROM hotelbilldetail WHERE hotelBill_ID = ?"), {billId});
        audit = {{s("id1"), positiveOrNull(gLoginId)}, {s("date_of_mod"), now}};
    } else {
        audit = {{s("id"), positiveOrNull(gLoginId)}, {s("date_of_add"), now}};
    }
    const qint64 billNo = keptBillNo(doc) > 0 ? keptBillNo(doc) : draw.key(numberAt);

    // 1. The header.
    Columns header = sharedHeader(doc, billNo);
    header.insert(header.end(), audit.begin(), audit.end());
    header.push_back(
        {s("reservation_ID_all"), doc.chainList.isEmpty() ? joinedIds(doc.chainIds) : doc.chainList});
    header.push_back({s("billtochk"), doc.billTo});
    header.push_back({s("billroomtype"), m_kind.roomType});
    // The versions the claim above left the stays at, each one on from the version the bill was worked
    // out from; nothing later in the save moves a stay on.
    StayVersions claimed;
    for (const auto& [stay, version] : doc.stayVersions)
        if (chain.contains(stay))
            claimed.emplace_back(stay, version + 1);
    std::sort(claimed.begin(), claimed.end());
    header.push_back({s("stay_versions"), StayVersionsText(claimed)});
    if (saved) {
        // The bill's version moves on with its row, from the version it was loaded with.
        QStringList sets;
        SqlParams values;
        for (const auto& [name, value] : header) {
            sets << name + s(" = ?");
            values.push_back(value);
        }
        values.push_back(billId);
        values.push_back(doc.loadedVersion);
        if (m_db.exec(s("UPDATE HotelBILL SET %1, %2 WHERE hotelBill_ID = ? AND row_version = ?")
                          .arg(sets.join(s(", ")), RowVersion::bump()),
                      values) != 1)
            return StaleBillRefusal({s("The bill was saved again at another desk.")});
    } else {
        header.insert(header.begin(), {s("hotelBill_ID"), billId});
        header.push_back({RowVersion::column(), RowVersion::initialOf(draw, versionAt)});
        insertRow(m_db, s("HotelBILL"), header);
    }

    // 2. The counted lines, in order.
    insertLines(m_db, draw.key(lineAt), billId, doc.lines);

    // 3. The links: the advances and the finals taken before the bill (its own of earlier days among
    // them), which it deducts, then its own finals of the day this save does not write again.
    m_db.exec(s("DELETE FROM hotelBillrecpt WHERE hotelBill_ID = ?"), {billId});
    const QList<qint64> deducted = doc.advanceIds + doc.finalsBeforeIds;
    QList<qint64> links = deducted;
    QList<qint64> ownFinals; // of every day
    const QDate finalsDay = FinalsDay(doc);
    // A new bill's id is above every bill's ever saved: no voucher names it yet.
    if (saved)
        for (const Row& row :
             m_db.select(s("SELECT recpt_pay_id, Agnsupp, recpt_pay_char, Rdate FROM receipt_payment "
                           "WHERE activate_delete = 0 AND ADVFinal = 1 AND hotelBill_ID = ? "
                           "ORDER BY Agnsupp, recpt_pay_id"),
                         {billId})) {
            const qint64 voucher = row.integer(s("recpt_pay_id"));
            ownFinals << voucher;
            const QString kind = row.value(s("recpt_pay_char")).toString();
            const bool replaced =
                !kind.isEmpty() && OwnFinalOfTheDay(billId, finalsDay, billId, row.date(s("Rdate"))) &&
                ActingHeldFinal(doc, row.flag(s("Agnsupp")) ? BillSide::Separate : BillSide::Main,
                                kind.at(0));
            if (!replaced && !links.contains(voucher))
                links << voucher;
        }
    insertLinks(m_db, "hotelBillrecpt", "hotelBill_ID", billId, links);

    // 4. The log generation of this save.
    const qint64 logId = draw.key(logAt);
    {
        Columns log = sharedHeader(doc, billNo);
        log.insert(log.begin(), {{s("hotelBill_ID_log"), logId}, {s("hotelBill_ID"), billId}});
        log.push_back({s("id"), positiveOrNull(gLoginId)});
        log.push_back({s("date_of_add"), now});
        insertRow(m_db, s("HotelBILL_log"), log);
        copyLinesToLog(m_db, billId, draw.key(lineAt), logId, draw.key(logLineAt));
        insertLinks(m_db, "hotelBillrecpt_log", "hotelBill_ID_log", logId, deducted);
    }

    // 5. The final receipts, main then separate, each in the place of the bill's own of its kind of the
    // day; one without money voids it.
    for (const auto& [side, receipt] : heldFinals(doc)) {
        if (!HeldFinalActs(*receipt))
            continue;
        if (!HeldFinalWrites(*receipt)) {
            VoidFinalReceipts(m_db, billId, side, receipt->kind, finalsDay);
            continue;
        }
        const auto refusal = SaveRecords_vouc(m_db, {.side = side,
                                                     .billId = billId,
                                                     .billNo = billNo,
                                                     .billLogId = logId,
                                                     .stayId = doc.stayId,
                                                     .guestNo = doc.guestNo,
                                                     .receipt = *receipt,
                                                     .context = context,
                                                     .day = finalsDay});
        if (refusal)
            return *refusal;
    }

    // The bill's finals of other days name it by the number it now bears, as their re-posting does.
    NameBillInItsFinals(m_db, billNo, ownFinals);

    // 6. The locks.
    QList<qint64> kots;
    QList<qint64> miscs;
    for (const BillDayLine& line : doc.lines) {
        kots << line.kotIds << line.compKotIds << line.sepKotIds;
        miscs << line.miscIds << line.compMiscIds << line.sepMiscIds;
    }
    lockRows(m_db, "KOT", "KOT_id", kots, billId);
    lockRows(m_db, "Misc_exp", "Misc_exp_ID", miscs, billId);
    lockRows(m_db, "receipt_payment", "reservation_ID", chain, billId);
    lockRows(m_db, "RESERVATION_CHECKIN_WALKIN", "reservation_ID", chain, billId);

    // 7. The vouchers, when the stay's guest is on file; a voucher no longer posted goes.
    const QString documentId = QString::number(billId);
    if (auto refusal = PostBillVouchers(m_db, {billId, billNo, doc, context}))
        return *refusal;
    transaction.commit();
    SavedBill result{billId, billNo, {}};
    // Read once the locks are let go; the bill is saved whatever this read meets.
    try {
        if (const auto number =
                m_db.first(s("SELECT VoucherNo FROM gledger_details WHERE billdet1 = ? AND billdet2 = ?"),
                           {kBillVoucherKind, documentId}))
            result.voucherNo = number->text(s("VoucherNo"));
    } catch (const DbError&) {
    }
    return result;
}

std::optional<BillStoreRefusal> RoomBillStore::checkCurrent(const RoomBillDocument& doc, Claim claim,
                                                            const LockedReads* reads)
{
    // The money is taken the day it is saved: what the dialog handed back for an earlier day would
    // rewrite that day's receipts, or add to them after it ended.
    if (HoldsFinalsOfAnotherDay(doc, Clock::workstation().date()))
        return BillStoreRefusal{{s("The receipts were taken on %1; take them again to save them today")
                                     .arg(displayDate(FinalsDay(doc))),
                                 programTitle()},
                                s("day")};
    const QList<qint64> chain = chainOf(doc);
    const bool moveOn = claim == Claim::Yes;
    LockedReads read;
    if (!reads) {
        SqlParams ids;
        const QString marks = keyMarks(DistinctIds(chain), ids);
        if (doc.loadedId > 0) {
            if (const auto row = m_db.first(
                    s("SELECT row_version FROM HotelBILL WHERE hotelBill_ID = ? AND activate_delete = 0"),
                    {doc.loadedId}))
                read.billVersion = RowVersion::of(*row);
        } else {
            read.billed = m_db.first(s(kBilledRead).arg(marks), ids).has_value();
        }
        read.liveStays = m_db.scalar(s(kLiveStaysRead).arg(marks), ids).toLongLong();
        reads = &read;
    }
    // The save moves the bill's version on with its row, from the one it was loaded with.
    if (doc.loadedId > 0) {
        if (!reads->billVersion)
            return StaleBillRefusal({s("The bill was deleted at another desk.")});
        if (*reads->billVersion != doc.loadedVersion)
            return StaleBillRefusal({s("The bill was saved again at another desk.")});
    } else if (reads->billed) {
        return StaleBillRefusal({s("The stay was billed at another desk.")});
    }
    // The stays, then the advances and charges the bill sets off: a booking deleted at another desk
    // is not billed, and stays saved again, advances or charges taken, changed or voided since the
    // bill was opened are no longer what its figures were worked out from.
    if (reads->liveStays != DistinctIds(chain).size())
        return BillStoreRefusal{{s("Record is not existing"), programTitle()}, s("stay")};
    const QString stays = s("RESERVATION_CHECKIN_WALKIN");
    const QString stayKey = s("reservation_ID");
    if (!versionsCover(doc.stayVersions, chain) ||
        (moveOn ? !RowVersion::claimAll(m_db, stays, stayKey, doc.stayVersions)
                : !RowVersion::holdAll(m_db, stays, stayKey, doc.stayVersions)))
        return moveOn ? StaleBillRefusal({}, kStaysReason) : staysChanged(doc);
    if (!sameAdvances(LoadAdvances(m_db, chain), doc))
        return StaleBillRefusal({s("Its advances changed at another desk.")});
    // The final receipts taken before the bill are shown received, counted by its voucher and linked.
    const QDate day = FinalsDay(doc);
    const FinalReceiptSummary mainFinals = FinalReceiptsOf(m_db, chain, BillSide::Main, doc.loadedId, day);
    const FinalReceiptSummary separateFinals =
        FinalReceiptsOf(m_db, chain, BillSide::Separate, doc.loadedId, day);
    QList<qint64> beforeIds = mainFinals.beforeIds + separateFinals.beforeIds;
    QList<qint64> shownIds = doc.finalsBeforeIds;
    std::sort(beforeIds.begin(), beforeIds.end());
    std::sort(shownIds.begin(), shownIds.end());
    if (mainFinals.before != doc.mainFinalsBefore || separateFinals.before != doc.separateFinalsBefore ||
        beforeIds != shownIds)
        return StaleBillRefusal({s("Its final receipts changed at another desk.")});
    if (doc.chargesBuiltFrom && *doc.chargesBuiltFrom != BillSource::chargesImage(m_db, chain))
        return StaleBillRefusal({s("Its tickets or misc bills changed at another desk.")});
    return std::nullopt;
}

std::optional<BillStoreRefusal> RoomBillStore::changedSince(const RoomBillDocument& doc)
{
    return checkCurrent(doc, Claim::No);
}

std::optional<BillStoreRefusal> RoomBillStore::numberRefusal(const RoomBillDocument& doc)
{
    if (!checksTypedNumber(doc))
        return std::nullopt;
    const QVariant holder = m_db.scalar(s(kNumberTakenRead), numberTakenParams(doc));
    if (holder.isNull())
        return std::nullopt;
    return numberTaken(m_db, holder.toLongLong(), doc.typedBillNo);
}

bool isNumberRefusal(const BillStoreRefusal& refusal)
{
    return refusal.reason == kNumberReason;
}

bool isStaleRefusal(const BillStoreRefusal& refusal)
{
    return refusal.notice.text.startsWith(staleBillNotice().text);
}

std::variant<RoomBillDocument, BillStoreRefusal> RoomBillStore::load(qint64 billId)
{
    const auto row =
        m_db.first(s("SELECT * FROM HotelBILL WHERE hotelBill_ID = ? AND activate_delete = 0"), {billId});
    if (!row)
        return BillStoreRefusal{billNotFoundNotice(), s("bill")};
    RoomBillDocument doc;
    doc.loadedId = billId;
    doc.loadedVersion = RowVersion::of(*row);
    doc.stayCheckedOut = true;
    doc.typedBillNo = doc.loadedBillNo = row->integer(s("Bill_No"));
    const QTime time = row->isNull(s("Btime")) ? QTime(0, 0) : row->time(s("Btime"));
    doc.billDate = QDateTime(row->date(s("Bdate")), time);
    doc.stayId = row->integer(s("reservation_ID"));
    doc.chainList = row->text(s("reservation_ID_all"));
    doc.chainIds = ParseIdList(doc.chainList);
    doc.guestName = row->text(s("Name_guest"));
    doc.billToName = row->text(s("Name_billto"));
    for (int i = 0; i < 3; ++i) {
        doc.guestAddress[i] = row->text(s("addr%1_guest").arg(i + 1));
        doc.billToAddress[i] = row->text(s("addr%1_billto").arg(i + 1));
    }
    doc.grNo = row->text(s("grno"));
    doc.billTo = row->flag(s("billtochk"));
    for (auto [column, moment] :
         {std::pair{"checkintime_date", &doc.checkIn}, std::pair{"checkouttime_date", &doc.checkOut}})
        if (const QDateTime at = row->dateTime(s(column)); at.isValid())
            *moment = at;
    doc.serviceRate = row->real(s("schargerate"));
    doc.luxuryRate = row->real(s("luxurytaxrate"));
    doc.salesRate = row->real(s("salestaxrate"));
    doc.discountRate = row->real(s("discountrate"));
    doc.serviceCharge = row->money(s("schargeamt"));
    doc.discount = row->money(s("discountamt"));
    doc.description = row->text(s("description_b"));

    // The stay's current guest, when on file, replaces the stored one.
    if (const auto customer = customerintro(m_db, doc.stayId)) {
        doc.guestNo = customer->guestNo;
        doc.guestName = customer->name;
        doc.guestAddress[0] = customer->address1;
        doc.guestAddress[1] = customer->address2;
        doc.guestAddress[2] = customer->phones;
    }
    doc.lines = SavedBillLines(m_db, {billId});
    doc.stayVersions = StayVersionsOf(m_db, chainOf(doc));
    SumSavedBill(m_db, doc, chainOf(doc), m_kind.miniBarTicksSeparate);
    return doc;
}

void SumSavedBill(Database& db, RoomBillDocument& doc, const QList<qint64>& chain, bool miniBarTicksSeparate)
{
    const Advances advances = LoadAdvances(db, chain);
    doc.advanceIds.clear();
    for (const AdvanceLine& line : advances.lines)
        doc.advanceIds << line.voucherId;
    doc.advance = advances.net;
    for (const BillDayLine& day : doc.lines) {
        const ChargeSet& sep = day.separate;
        for (Money m : {sep.roomService, sep.rent, sep.telephone, sep.laundry, sep.misc, sep.extraBed,
                        miniBarTicksSeparate ? sep.miniBar : Money()})
            doc.printSeparate = doc.printSeparate || !m.isZero();
    }
    doc.totals = SumChargeColumns(doc.lines);
    doc.roomServices = doc.totals.roomService;
    doc.luxuryTax = doc.totals.luxuryTax;
    doc.salesTax = doc.totals.salesTax;
    doc.total = ShowTotalAmount(doc.lines, doc.serviceCharge);
    TakeFinalReceipts(doc, FinalReceiptsOf(db, chain, BillSide::Main, doc.loadedId, doc.finalsDay),
                      FinalReceiptsOf(db, chain, BillSide::Separate, doc.loadedId, doc.finalsDay));
    doc.net = calculate_nettotal(doc.total, doc.discount, doc.advance, doc.mainFinals);
}

QList<qint64> BillStays(const QList<qint64>& chainIds, qint64 stayId)
{
    QList<qint64> ids = chainIds;
    if (stayId > 0)
        ids << stayId;
    return DistinctIds(ids);
}

QList<qint64> BillStays(const QString& storedChain, qint64 stayId)
{
    return BillStays(ParseIdList(storedChain), stayId);
}

StayVersions StayVersionsOf(Database& db, const QList<qint64>& stays)
{
    StayVersions out;
    ForIdChunks(stays, [&](const QString& marks, const SqlParams& ids) {
        for (const Row& row : db.select(
                 s("SELECT reservation_ID, row_version FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID "
                   "IN (%1) ORDER BY reservation_ID")
                     .arg(marks),
                 ids))
            out.emplace_back(row.integer(s("reservation_ID")), RowVersion::of(row));
    });
    return out;
}

QString StayVersionsText(const StayVersions& versions)
{
    QStringList items;
    for (const auto& [stay, version] : versions)
        items << s("%1:%2").arg(stay).arg(version);
    return items.join(s(", "));
}

StayVersions ParseStayVersions(const QString& text)
{
    StayVersions out;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = asciiTrim(item).split(QLatin1Char(':'));
        bool stayRead = false;
        bool versionRead = false;
        const qint64 stay = parts.value(0).toLongLong(&stayRead);
        const qint64 version = parts.value(1).toLongLong(&versionRead);
        if (parts.size() == 2 && stayRead && versionRead)
            out.emplace_back(stay, version);
    }
    return out;
}

namespace {

// The lowest rent the segment's rate makes on days of those tax inputs.
Money LowestRentAt(const BillSegment& segment, const std::vector<LineTaxInputs>& days, Money rate)
{
    const Money dayRent = SegmentDayRent(segment, rate);
    Money lowest = NetRent(dayRent, days.front());
    for (const LineTaxInputs& in : days)
        lowest = std::min(lowest, NetRent(dayRent, in));
    return lowest;
}

// What the tax of a line that kept no luxury rate shows of it, from the line's own rent and tax alone.
struct ShownRate
{
    double rate = 0;    // the plainest rate at which what the line taxed of its own gives its tax
    double highest = 0; // the highest that does; on a tariff above the rent it was taxed lower
};

// None where the line taxed nothing or keeps nothing its tax was worked out on. Today's tariffs and
// periods are no evidence: either may have been edited since the bill.
std::optional<ShownRate> RateShownBy(const BillDayLine& line)
{
    const Money tax = line.charged.luxuryTax;
    const Money taxed = TaxedOfLine(line);
    if (tax <= Money() || taxed <= Money())
        return std::nullopt;
    const double base = taxed.toDouble();
    const double quotient = tax.toDouble() / base * 100.0;
    // A rate a period holds is written with few places: the fewest that give the tax back to the cent.
    for (int places = 0; places <= 6; ++places) {
        const double scale = std::pow(10.0, places);
        const double rate = std::round(quotient * scale) / scale;
        if (rate > 0 && taxed.times(rate / 100.0).roundedTo2() == tax)
            return ShownRate{rate, std::max(rate, (tax.toDouble() + 0.005) / base * 100.0)};
    }
    return std::nullopt;
}

// The rate that gives back the rent on those days, to the cent: the segment's own when it does, else
// the rate the guest was charged, the rent with its tax put back at the highest of the days' rates
// (the one that left the lowest rent) less the extra beds, or the nearest that does where the rule's
// rounding moves it; none when no rate in range does.
std::optional<Money> RateForRent(const BillSegment& segment, const std::vector<LineTaxInputs>& days,
                                 Money rent)
{
    const auto rebuilds = [&](Money rate) {
        try {
            return LowestRentAt(segment, days, rate) == rent;
        } catch (const MoneyRangeError&) {
            return false;
        }
    };
    if (rebuilds(segment.rate))
        return segment.rate;
    double factor = 1.0;
    for (const LineTaxInputs& in : days)
        if (in.rentIncludesTax)
            factor = std::max(factor, (100.0 + in.luxuryRate) / 100.0);
    if (!(factor > 0) || factor > 1000)
        return std::nullopt;
    try {
        const Money charged = rent.times(factor).roundedTo2() - SegmentDayRent(segment, Money());
        const qint64 reach = 2 + qint64(std::ceil(factor / 2));
        for (qint64 away = 0; away <= reach; ++away)
            for (const qint64 cents : {away, -away}) {
                const Money rate = charged + Money::fromUnits(cents * 100);
                if (rate > Money() && rate.fitsEntry() && rebuilds(rate))
                    return rate;
            }
    } catch (const MoneyRangeError&) {
    }
    return std::nullopt;
}

} // namespace

std::vector<ChargedStayRate> ChargedStayRates(Database& db, qint64 billId)
{
    std::vector<ChargedStayRate> rates;
    const QList<BillDayLine> lines = SavedBillLines(db, {billId}, true);
    if (lines.isEmpty())
        return rates;
    const std::vector<BillSegment> segments = BillSource::segmentsOfBill(db, billId);
    struct Charged
    {
        Money lowest;
        std::vector<LineTaxInputs> days; // each distinct rate once
        bool unread = false;             // a night whose rate its line does not show
    };
    std::map<qint64, Charged> charged;
    for (const BillDayLine& line : lines) {
        const BillSegment* g = SegmentOfDay(segments, line.day);
        if (!g || g->roomId != line.roomId || line.charged.rent <= Money())
            continue;
        Charged& c = charged.try_emplace(g->id, Charged{line.charged.rent, {}}).first->second;
        LineTaxInputs in;
        in.rentIncludesTax = g->rateIncludesTax;
        if (g->rateIncludesTax) {
            // The rate each day was taxed at as its line kept it, else as its own rent and tax show it;
            // never the bill's one rate, which is its own date's.
            if (line.luxuryRate) {
                in.luxuryRate = *line.luxuryRate;
            } else if (const std::optional<ShownRate> shown = RateShownBy(line)) {
                in.luxuryRate = shown->rate;
                // Where the stay's own rate gives this rent at a lower rate than the tax shows, the night
                // may have been taxed on a tariff above its rent (which the line does not keep) at the
                // rate the stay was billed right at. Nothing tells the two apart: the stay is left alone.
                LineTaxInputs highest = in;
                highest.luxuryRate = shown->highest;
                try {
                    const Money own = SegmentDayRent(*g, g->rate);
                    if (NetRent(own, in) != line.charged.rent && own > line.charged.rent &&
                        NetRent(own, highest) <= line.charged.rent)
                        c.unread = true;
                } catch (const MoneyRangeError&) {
                    c.unread = true;
                }
            } else {
                c.unread = true;
                continue;
            }
        }
        c.lowest = std::min(c.lowest, line.charged.rent);
        if (std::none_of(c.days.begin(), c.days.end(),
                         [&](const LineTaxInputs& day) { return day.luxuryRate == in.luxuryRate; }))
            c.days.push_back(in);
    }
    for (const BillSegment& g : segments)
        if (const auto it = charged.find(g.id); it != charged.end() && !it->second.unread)
            if (const std::optional<Money> rate = RateForRent(g, it->second.days, it->second.lowest))
                rates.push_back({g.id, g.rate, *rate});
    return rates;
}

QList<BillDayLine> SavedBillLines(Database& db, const QList<qint64>& billIds, bool byDay)
{
    QList<BillDayLine> lines;
    if (billIds.isEmpty())
        return lines;
    SqlParams params;
    const QString in = inList(billIds, params);
    for (const Row& line : db.select(
             s("SELECT %1 FROM hotelbilldetail WHERE hotelBill_ID%2 ORDER BY %3")
                 .arg(s(kLineColumns), in, byDay ? s("date_ofdet, Hotelbilldet_id") : s("Hotelbilldet_id")),
             params)) {
        BillDayLine day;
        day.day = line.date(s("date_ofdet"));
        if (!day.day.isValid())
            continue;
        day.roomNo = line.text(s("roomno"));
        day.roomId = line.integer(s("room_number_ID"));
        day.males = int(line.integer(s("males")));
        day.females = int(line.integer(s("females")));
        day.children = int(line.integer(s("child")));
        auto read = [&line](const char* prefix, ChargeSet& c, QList<qint64>& kots, QList<qint64>& miscs) {
            auto m = [&](const char* column) { return line.money(s(prefix) + s(column)); };
            c.roomService = m("roomserv_kitch_amt");
            c.rent = m("roomrent_amt");
            c.telephone = m("tele_call_amt");
            c.laundry = m("laundary_amt");
            c.misc = m("misc_charges_amt");
            c.total = m("total_amt_amt");
            c.extraBed = m("xtra_bed");
            c.miniBar = m("minibar");
            kots = ParseIdList(line.text(s(prefix) + s("kot_ids")));
            miscs = ParseIdList(line.text(s(prefix) + s("misc_ids")));
        };
        read("", day.charged, day.kotIds, day.miscIds);
        read("comp_", day.complimentary, day.compKotIds, day.compMiscIds);
        read("sep_", day.separate, day.sepKotIds, day.sepMiscIds);
        day.charged.serviceCharge = line.money(s("servtax"));
        day.charged.salesTax = line.money(s("salestax"));
        day.charged.luxuryTax = line.money(s("luxurytax"));
        if (!line.isNull(s("luxurytaxrate")))
            day.luxuryRate = line.real(s("luxurytaxrate"));
        lines << day;
    }
    return lines;
}

bool RoomBillStore::hasLiveReceipts(qint64 billId)
{
    return !OwnFinalsOfTheDay(m_db, billId, Clock::workstation().date()).empty();
}

std::optional<BillStoreRefusal> RoomBillStore::remove(qint64 billId)
{
    const QDate day = Clock::workstation().date();
    // Read before the locks: no save writes it.
    const BillPostingContext context{LoadPostingSetupForUser(m_db, gLoginId), day};
    Transaction transaction(m_db);
    m_db.lockTables(kBillLocks);
    const FoundRow bill =
        m_db.first(s("SELECT Bdate FROM HotelBILL WHERE hotelBill_ID = ? AND activate_delete = 0"), {billId});
    if (!bill)
        return BillStoreRefusal{billNotFoundNotice(), s("bill")};
    if (auto refusal = dayWindowRefusal(m_db, bill->date(s("Bdate"))))
        return *refusal;
    const QString documentId = QString::number(billId);
    LedgerPoster(m_db).removeVouchers(
        {{kBillVoucherKind, documentId}, {kSeparateBillVoucherKind, documentId}});
    if (auto refusal = ReleaseFinalReceipts(m_db, billId, context))
        return refusal;
    m_db.exec(
        s("UPDATE HotelBILL SET activate_delete = ?, %1 WHERE hotelBill_ID = ?").arg(RowVersion::bump()),
        {true, billId});
    for (const char* table : {"receipt_payment", "KOT", "Misc_exp", "RESERVATION_CHECKIN_WALKIN"})
        m_db.exec(s("UPDATE %1 SET hotelbillno = NULL WHERE hotelbillno = ?").arg(s(table)), {billId});
    transaction.commit();
    return std::nullopt;
}
