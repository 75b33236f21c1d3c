/*
 * Reads stays and their side lists from the database and turns rows into plain records; nothing
 * here writes. A load fetches the stay row with its room number first, then the to-do lines, and
 * takes the free limits and separately billed outlets from terms(), so a window and a comparison
 * of terms see the same lists in the same order. The smaller reads each run one query. Where a
 * single row is asked for, a missing row gives nullopt rather than an empty record.
 */
#include "staystore.h"

#include "common/rowversion.h"
#include "stayfields.h"

#include "codes/outletstore.h"

namespace {

// The order here is a contract: load() fills the cells of each to-do line by it and
// stayToDoColumns() hands out the same order, so a cell's index names its column. Moving an entry
// moves both together, but not callers that use fixed positions.
const char* const kToDoColumns[] = {
    "RESERVATION_TODOEVNTS_TYPE",         "RESERVATION_TODOEVNTS_priority",
    "RESERVATION_TODOEVNTS_subject",      "RESERVATION_TODOEVNTS_dueAPPTdate",
    "RESERVATION_TODOEVNTS_name",         "RESERVATION_TODOEVNTS_dueAPPTtime",
    "RESERVATION_TODOEVNTS_desc",         "RESERVATION_TODOEVNTS_todoGevnt",
    "RESERVATION_TODOEVNTS_INFO_adults",  "RESERVATION_TODOEVNTS_INFO_childs",
    "RESERVATION_TODOEVNTS_INFO_infants", "RESERVATION_TODOEVNTS_SERIAL_RECORDS"};

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// The stay row with its room's number, as StayImageOfRow reads it.
const QString kStayWithRoom =
    s("SELECT s.*, r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s LEFT JOIN room_number r ON "
      "r.room_number_ID = s.room_number_ID WHERE s.reservation_ID = ?");

} // namespace

const QStringList& stayToDoColumns()
{
    static const QStringList columns = [] {
        QStringList c;
        for (const char* column : kToDoColumns)
            c << QString::fromLatin1(column);
        return c;
    }();
    return columns;
}

namespace StayStore {

std::optional<StayRecord> load(Database& db, qint64 id, bool includeDeleted)
{
    // The live condition is appended to the shared query, which works only while kStayWithRoom
    // ends inside its WHERE clause.
    const auto row =
        db.first(kStayWithRoom + (includeDeleted ? QString() : s(" AND s.activate_delete = 0")), {id});
    if (!row)
        return std::nullopt;
    StayRecord stay;
    stay.id = row->integer(s("reservation_ID"));
    stay.number = row->integer(s("reservation_NUMBER"));
    stay.tag = row->text(s("tag_reserv_chkin_walkin"));
    stay.version = RowVersion::of(*row);
    stay.billNo = row->integer(s("hotelbillno"));
    stay.values = loadedValues(stayFields(), *row);
    // Version, values and image are taken from this one row, so they describe the same state of
    // the stay.
    stay.image = StayImageOfRow(*row);
    // The planned period as stored: a venue booking's holds its times of day.
    for (const QString& column : {s("reservation_CHECKIN"), s("reservation_CHKOUT")})
        stay.values[column] = row->dateTime(column);

    for (const Row& line : db.select(s("SELECT * FROM RESERVATION_TODO_EVENTS WHERE reservation_ID = ? "
                                       "ORDER BY RESERVATION_TODOEVNTS_SERIAL_RECORDS"),
                                     {id})) {
        QStringList cells;
        for (const char* column : kToDoColumns)
            cells << line.text(s(column));
        stay.toDo.push_back(cells);
    }
    // Not const, so that the outlet ids can be moved out below once the limits have been copied
    // line by line with their codes.
    StayTerms stored = terms(db, id);
    for (const auto& [outlet, amount] : stored.freeLimits) {
        const auto names = OutletStore::channelNameAndCode(db, outlet);
        stay.freeLimits.push_back({outlet, names ? names->second : QString(), amount});
    }
    stay.separateBill = std::move(stored.separateBill);
    return stay;
}

StayTerms terms(Database& db, qint64 stayId)
{
    // Both lists are read in key order because StayTerms compares its vectors element by element:
    // the same lines in another order would count as different terms.
    StayTerms out;
    for (const Row& line :
         db.select(s("SELECT ChannelId, FreeAmt FROM ReservationFreeLimit WHERE reservation_ID = ? "
                     "ORDER BY Reser_free_Food_limitID"),
                   {stayId}))
        out.freeLimits.emplace_back(line.integer(s("ChannelId")), line.money(s("FreeAmt")));
    for (const Row& line : db.select(s("SELECT ChannelId FROM RESERVATION_OUTLETBILL WHERE reservation_ID = "
                                       "? ORDER BY reserv_sep_id"),
                                     {stayId}))
        if (!line.isNull(s("ChannelId")))
            out.separateBill.push_back(line.integer(s("ChannelId")));
    return out;
}

std::optional<StayImage> image(Database& db, qint64 id)
{
    const auto row = db.first(kStayWithRoom, {id});
    return row ? std::optional(StayImageOfRow(*row)) : std::nullopt;
}

std::optional<qint64> idByNumber(Database& db, qint64 number)
{
    // Several rows may carry one number; ordering by id makes the answer the lowest id instead of
    // whichever row the database returns first.
    const auto row =
        db.first(s("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_NUMBER = ? "
                   "ORDER BY reservation_ID"),
                 {number});
    return row ? std::optional(row->integer(s("reservation_ID"))) : std::nullopt;
}

// Adds up the detail lines, not the vouchers. With receipts of 500 and 200 and a payment of 100,
// net gives 600 and the plain sum gives 800; without lines the total stays at its initial value.
Money advance(Database& db, qint64 stayId, bool net)
{
    Money total;
    for (const Row& line : db.select(
             s("SELECT r.recpt_pay_char, d.amount_p FROM receipt_payment r INNER JOIN "
               "receipt_payment_details d ON r.recpt_pay_id = d.recpt_pay_id WHERE r.Activate_delete = 0 "
               "AND r.ADVFinal = 0 AND r.reservation_ID = ? ORDER BY r.recpt_pay_id, d.sno"),
             {stayId})) {
        const Money amount = line.money(s("amount_p"));
        // Money paid out (character 160) is taken off what was received.
        total =
            net && line.text(s("recpt_pay_char")) == QString(QChar(160)) ? total - amount : total + amount;
    }
    return total;
}

std::optional<ChainLinks> links(Database& db, qint64 stayId)
{
    const auto row = db.first(s("SELECT change_room_reser_id, change_room_reser_id_PAR, "
                                "reservation_realCHECKIN, reservation_realCHECKOUT FROM "
                                "RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                              {stayId});
    if (!row)
        return std::nullopt;
    ChainLinks chain;
    // A null link stays nullopt, so a segment at either end of its chain is told apart from one
    // that names a neighbour.
    if (!row->isNull(s("change_room_reser_id")))
        chain.next = row->integer(s("change_room_reser_id"));
    if (!row->isNull(s("change_room_reser_id_PAR")))
        chain.previous = row->integer(s("change_room_reser_id_PAR"));
    chain.realCheckIn = row->dateTime(s("reservation_realCHECKIN"));
    chain.realCheckOut = row->dateTime(s("reservation_realCHECKOUT"));
    return chain;
}

std::optional<QString> liveSegmentRoom(Database& db, qint64 stayId)
{
    // The left join keeps a segment that has no room, which is how an empty text and nullopt come
    // to mean different things.
    const auto row = db.first(s("SELECT r.room_number_number FROM RESERVATION_CHECKIN_WALKIN s LEFT JOIN "
                                "room_number r ON s.room_number_ID = r.room_number_ID "
                                "WHERE s.reservation_ID = ? AND s.activate_delete = 0"),
                              {stayId});
    if (!row)
        return std::nullopt;
    return row->text(s("room_number_number"));
}

} // namespace StayStore
