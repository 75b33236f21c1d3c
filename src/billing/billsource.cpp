/*
 * Reads from the database what a bill is worked out from: the stays of a chain, their tickets and
 * misc bills, the head settings, free limits, rate periods and room tariffs. Each reader builds
 * its statement as text, binds the values in the order their marks stand in it, and turns the rows
 * into plain structs; nothing is kept between calls. Tickets and misc bills share one reader, as
 * do the two selections of stays and the two kinds of head rows. The day lookups work on the lists
 * already read and depend on the order the queries gave them.
 */
#include "billsource.h"

#include "common/database.h"
#include "common/hotelday.h"
#include "common/rowversion.h"
#include "common/values.h"
#include "kitchen/kotarithmetic.h"
#include "stays/idlist.h"

#include <algorithm>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// A stamp is compared to the second.
QTime toSecond(const QTime& time)
{
    // 14:05:09.730 becomes 14:05:09. An invalid time is handed back as it is, since it has no
    // hour, minute or second to rebuild it from.
    return time.isValid() ? QTime(time.hour(), time.minute(), time.second()) : time;
}

} // namespace

Money SegmentDayRent(const BillSegment& segment, Money rate)
{
    // Both rates are rounded before they are used, and the bed count is made whole before it
    // multiplies, so no fraction of a bed is charged. A rate of 1000.00 with 2 beds at 250.00
    // gives 1500.00.
    return rate.roundedTo2() + segment.bedRate.roundedTo2().times(double(toWholeHalfEven(segment.beds)));
}

const RatePeriod* PeriodOfDay(const std::vector<RatePeriod>& periods, const QDate& day)
{
    // Both ends belong to the period. The pointer returned points into the caller's vector, so it
    // holds only while that vector lives and is not changed.
    for (const RatePeriod& p : periods)
        if (p.from <= day && p.to >= day)
            return &p;
    return nullptr;
}

const RoomTariff* TariffOfDay(const std::vector<RoomTariff>& tariffs, qint64 roomId, const QDate& day)
{
    // The list may mix the tariffs of several rooms, so the room is tested along with the day. The
    // result points into the caller's vector, or is null when the room has no tariff that day.
    for (const RoomTariff& t : tariffs)
        if (t.roomId == roomId && t.from <= day && t.to >= day)
            return &t;
    return nullptr;
}

QString inList(const QList<qint64>& ids, SqlParams& params)
{
    // The ids are added to params here, so a value whose mark comes later in the statement has to
    // be pushed after this call.
    return s(" IN (%1)").arg(keyMarks(DistinctIds(ids), params));
}

namespace {

int persons(const Row& row, const char* column)
{
    // The column is read as a real number and cut toward zero, so 2.9 would count as 2.
    return int(row.real(s(column)));
}

// Tickets and misc bills: the same columns under their own names; a ticket's complimentary lines
// summed beside it.
struct ChargeQuery
{
    // These names are pasted into the SQL text and not bound, so they have to be constants of this
    // code, never input.
    const char* table;
    const char* key;
    const char* complimentary;
    const char* outlet;
    bool freeLines; // the ticket's complimentary lines: their amount and VAT
};

std::vector<BillCharge> charges(Database& db, const ChargeQuery& q, const QList<qint64>& chain)
{
    // The chain's ids stand in the opening part of the statement, which the rest reads under the
    // name c, so they are bound before anything else.
    SqlParams params;
    QString sql = keyedRows(s("c"), s(q.table), s("reservation_ID"), keyMarks(DistinctIds(chain), params)) +
                  s("SELECT c.%1 AS chargeid, c.Kdate, c.Ktime, c.Kdatetime, c.seperate_bill, c.%2 AS comp, "
                    "c.%3 AS outlet, c.reservation_ID, c.Amount, c.Disc_amt, c.NetTotal")
                      .arg(s(q.key), s(q.complimentary), s(q.outlet));
    // Both joins are left joins: a ticket whose outlet is not on file, or which has no
    // complimentary lines, still comes back and is billed.
    if (q.freeLines) {
        // The outlet's kind gives the ticket its head.
        sql += s(", o.Channelid AS known, o.KotMis, SUM(d.Amount) AS freeamount, SUM(d.vatamount) AS freevat "
                 "FROM c LEFT JOIN ChannelMaster o ON o.Channelid = c.%2 LEFT JOIN KOT_details d "
                 "ON d.KOT_ID = c.%1 AND d.comp_itm = ?")
                   .arg(s(q.key), s(q.outlet));
        // The mark for comp_itm follows those of the chain, so its value is pushed after the ids.
        params.push_back(true);
    } else {
        sql += s(" FROM c");
    }
    sql += s(" WHERE c.activate_delete = 0");
    // The sums need one group per ticket. A plain column added to the ticket's SELECT has to be
    // added here as well, or standard SQL refuses the statement.
    if (q.freeLines)
        sql += s(" GROUP BY c.%1, c.Kdate, c.Ktime, c.Kdatetime, c.seperate_bill, c.%2, c.%3, "
                 "c.reservation_ID, c.Amount, c.Disc_amt, c.NetTotal, o.Channelid, o.KotMis")
                   .arg(s(q.key), s(q.complimentary), s(q.outlet));
    // A fixed order lets two reads of the same charges give the same list, which the image made of
    // them relies on.
    sql += s(" ORDER BY c.%1").arg(s(q.key));
    // Each name made once for the whole result: a row finds a column asked for by the same text
    // object again without hashing its name, and a long stay has thousands of charges.
    const QString id = s("chargeid"), kdate = s("Kdate"), ktime = s("Ktime"), stamp = s("Kdatetime");
    const QString separate = s("seperate_bill"), comp = s("comp"), outlet = s("outlet");
    const QString stay = s("reservation_ID"), amount = s("Amount"), discount = s("Disc_amt");
    const QString net = s("NetTotal"), freeAmount = s("freeamount"), freeVat = s("freevat");
    const QString known = s("known"), kotMis = s("KotMis");
    const std::vector<Row> rows = db.select(sql, params);
    std::vector<BillCharge> out;
    out.reserve(rows.size());
    for (const Row& row : rows) {
        BillCharge c;
        c.id = row.integer(id);
        // A charge with no time counts as made at midnight when its hotel day is worked out.
        const QTime time = row.isNull(ktime) ? QTime(0, 0) : row.time(ktime);
        const QDate date = row.date(kdate);
        // Without a date there is no hotel day to work out, and the field stays an invalid date.
        if (date.isValid())
            c.hotelDay = HotelDay::of(date, time);
        c.day = date;
        c.stamp = row.dateTime(stamp);
        c.separate = row.flag(separate);
        c.complimentary = row.flag(comp);
        c.net = row.money(net).roundedTo2();
        // The complimentary sums are columns of the ticket query only, so they are read only for
        // tickets; a misc bill is charged at its rounded net.
        c.amount = q.freeLines ? kotChargeableNet(c.net, row.money(amount), row.money(discount),
                                                  row.money(freeAmount), row.money(freeVat))
                               : c.net;
        c.outlet = row.integer(outlet);
        // An outlet missing from ChannelMaster is passed as no value, not as false, so it stays
        // distinct from an outlet whose KotMis is off.
        if (q.freeLines)
            c.head = BillHeadOfOutlet(c.outlet, row.isNull(known) ? std::nullopt
                                                                  : std::optional<bool>(row.flag(kotMis)));
        c.stayId = row.integer(stay);
        out.push_back(c);
    }
    return out;
}

std::vector<StayHeadRow> headRows(Database& db, const char* table, const char* amount, const char* order,
                                  const QList<qint64>& chain)
{
    // The table, the amount and the order column are pasted into the text; the amount may be a
    // constant instead of a column. The left join keeps rows whose outlet is not on file, and
    // those pass no KotMis value.
    SqlParams params;
    const QString sql =
        s("SELECT t.reservation_ID, t.ChannelId AS outlet, %1 AS amount, c.Channelid AS known, "
          "c.KotMis FROM %2 t LEFT JOIN ChannelMaster c ON c.Channelid = t.ChannelId "
          "WHERE t.reservation_ID")
            .arg(s(amount), s(table)) +
        inList(chain, params) + s(" ORDER BY t.%1").arg(s(order));
    std::vector<StayHeadRow> out;
    for (const Row& row : db.select(sql, params)) {
        const std::optional<bool> kot =
            row.isNull(s("known")) ? std::nullopt : std::optional<bool>(row.flag(s("KotMis")));
        out.push_back({row.integer(s("reservation_ID")), BillHeadOfOutlet(row.integer(s("outlet")), kot),
                       row.money(s("amount"))});
    }
    return out;
}

// The stays the condition selects, as a bill is worked out from them.
std::vector<BillSegment> segmentsWhere(Database& db, const QString& condition, const SqlParams& params)
{
    // The condition is pasted in after WHERE, and its marks have to match params in order. Deleted
    // stays are not filtered out here: they come back with live set to false, for the caller to
    // judge.
    const QString sql =
        s("SELECT r.reservation_ID, r.reservation_NUMBER, r.row_version, r.activate_delete, "
          "r.charge_frm_day_reserv, r.tag_reserv_chkin_walkin, "
          "r.reservation_CHECKIN, r.reservation_CHKOUT, r.reservation_realCHECKIN, "
          "r.reservation_realCHECKOUT, "
          "r.reservation_rateROOM, r.reservation_ROOMS, r.reservation_xtrabed_amt, r.reservation_ADULTS, "
          "r.reservation_NIGHTS, r.reservation_CHILDS, r.act_service_charges, r.LTXtraIncl, "
          "r.room_number_ID, r.Amtconsolidated, "
          "m.room_number_ID AS roomfound, m.room_number_number FROM RESERVATION_CHECKIN_WALKIN r "
          "LEFT JOIN room_number m ON m.room_number_ID = r.room_number_ID WHERE ") +
        condition + s(" ORDER BY r.reservation_ID");
    std::vector<BillSegment> out;
    for (const Row& row : db.select(sql, params)) {
        BillSegment g;
        g.id = row.integer(s("reservation_ID"));
        g.number = row.integer(s("reservation_NUMBER"));
        g.version = RowVersion::of(row);
        g.live = !row.flag(s("activate_delete"));
        g.chargeFromPlanned = row.flag(s("charge_frm_day_reserv"));
        g.consolidated = row.integer(s("Amtconsolidated")) == 1;
        g.kindTag = row.value(s("tag_reserv_chkin_walkin")).toString();
        g.plannedIn = row.dateTime(s("reservation_CHECKIN"));
        g.plannedOut = row.dateTime(s("reservation_CHKOUT"));
        g.realIn = row.dateTime(s("reservation_realCHECKIN"));
        g.realOut = row.dateTime(s("reservation_realCHECKOUT"));
        g.rate = row.money(s("reservation_rateROOM"));
        g.bedRate = row.money(s("reservation_xtrabed_amt"));
        // Some columns hold something other than their names say: the extra beds are read from
        // reservation_ROOMS, and the females below from reservation_NIGHTS.
        g.beds = row.real(s("reservation_ROOMS"));
        g.males = persons(row, "reservation_ADULTS");
        g.females = persons(row, "reservation_NIGHTS");
        g.children = persons(row, "reservation_CHILDS");
        g.servicePercent = row.real(s("act_service_charges"));
        g.rateIncludesTax = row.integer(s("LTXtraIncl")) != 0;
        g.roomId = row.integer(s("room_number_ID"));
        // This tests the id from the joined room row, not the stay's own, which can name a room
        // that no longer has a row.
        g.roomFound = !row.isNull(s("roomfound"));
        g.roomNo = row.text(s("room_number_number"));
        out.push_back(g);
    }
    return out;
}

} // namespace

namespace BillSource {

std::vector<BillSegment> segments(Database& db, const QList<qint64>& chain)
{
    SqlParams params;
    // The stays come back by ascending id, not in the order of the chain, and an empty chain gives
    // none.
    const QString condition = s("r.reservation_ID") + inList(chain, params);
    return segmentsWhere(db, condition, params);
}

std::vector<BillSegment> segmentsOfBill(Database& db, qint64 billId)
{
    return segmentsWhere(db, s("r.hotelbillno = ?"), {billId});
}

std::vector<BillCharge> tickets(Database& db, const QList<qint64>& chain)
{
    return charges(db, {"KOT", "KOT_id", "complementary_item", "ChannelID", true}, chain);
}

std::vector<BillCharge> miscBills(Database& db, const QList<qint64>& chain)
{
    return charges(db, {"Misc_exp", "Misc_exp_ID", "complement_item", "ChannelId", false}, chain);
}

ChargesImage chargesImage(const std::vector<BillCharge>& tickets, const std::vector<BillCharge>& miscBills)
{
    ChargesImage image;
    image.reserve(tickets.size() + miscBills.size());
    // Tickets come first, then misc bills, each in the order given. The ticket flag keeps apart a
    // ticket and a misc bill that carry the same id in their own tables. The amount taken is the
    // one the bill charges, not the document's net.
    for (const auto& [ticket, list] : {std::pair{true, &tickets}, std::pair{false, &miscBills}})
        for (const BillCharge& c : *list)
            image.push_back({ticket, c.id, c.amount, c.hotelDay, c.stamp.date(), toSecond(c.stamp.time()),
                             c.separate, c.complimentary, c.outlet});
    return image;
}

ChargesImage chargesImage(Database& db, const QList<qint64>& chain)
{
    // These are two separate statements, so only the caller's locks or transaction can hold them
    // to the same moment.
    return chargesImage(tickets(db, chain), miscBills(db, chain));
}

std::array<QList<qint64>, 4> headOutlets(Database& db)
{
    std::array<QList<qint64>, 4> out;
    for (const Row& row :
         db.select(s("SELECT set_head_bill_1, set_head_bill_2, set_head_bill_3, set_head_bill_4 "
                     "FROM Setting_hotel_bill_head ORDER BY set_head_bill_id"))) {
        // Index 0 holds head 1, so column set_head_bill_3 fills index 2. An empty setting adds
        // nothing.
        for (int k = 0; k < 4; ++k) {
            const QString column = s("set_head_bill_%1").arg(k + 1);
            if (!row.isNull(column))
                out[size_t(k)] << row.integer(column);
        }
    }
    // The enum counts heads from 1 and the array from 0.
    const std::size_t misc = std::size_t(BillHead::MiscCharges) - 1;
    for (const Row& row : db.select(s("SELECT Channelid, KotMis FROM ChannelMaster ORDER BY Channelid"))) {
        const qint64 outlet = row.integer(s("Channelid"));
        // A ticket gets its head from its own outlet when it is read, so outlets that keep tickets
        // need no place in these lists.
        if (OutletKeepsTickets(outlet, row.flag(s("KotMis"))))
            continue;
        // This has to run after the settings are read, as it looks through all four lists. An
        // outlet listed under some head stays there and is not added to misc charges too.
        if (std::none_of(out.begin(), out.end(),
                         [outlet](const QList<qint64>& listed) { return listed.contains(outlet); }))
            out[misc] << outlet;
    }
    return out;
}

std::vector<StayHeadRow> freeLimits(Database& db, const QList<qint64>& chain)
{
    return headRows(db, "ReservationFreeLimit", "t.FreeAmt", "Reser_free_Food_limitID", chain);
}

std::vector<StayHeadRow> separateHeads(Database& db, const QList<qint64>& chain)
{
    // These rows carry no allowance, so a constant 0 fills the amount column that the shared
    // reader expects.
    return headRows(db, "RESERVATION_OUTLETBILL", "0", "reserv_sep_id", chain);
}

std::vector<RatePeriod> periods(Database& db, const QDate& first, const QDate& last)
{
    // Selects the periods that overlap the span: begun by the end of its last day and not over
    // before its first. For 1 to 5 March, a period from 5 March is read and one that ended on 28
    // February is not. The last day is bound at 23:59:59 so that a start stored with a time on
    // that day still counts. Where periods overlap, the order makes PeriodOfDay choose the
    // earliest start, then the lowest id.
    std::vector<RatePeriod> out;
    for (const Row& row :
         db.select(s("SELECT period_from, period_to, Luxurytax, LTLimit FROM std_sett_fr_HB "
                     "WHERE period_from <= ? AND period_to >= ? ORDER BY period_from, std_set_hb_id"),
                   {QDateTime(last, QTime(23, 59, 59)), first}))
        out.push_back({row.date(s("period_from")), row.date(s("period_to")), row.real(s("Luxurytax")),
                       row.money(s("LTLimit"))});
    return out;
}

std::vector<RoomTariff> tariffs(Database& db, const QList<qint64>& rooms, const QDate& first,
                                const QDate& last)
{
    SqlParams params;
    const QString sql = s("SELECT room_number_ID, frm_date, to_date, Room_tarrif_amt_1_adult_we, "
                          "Room_tarrif_amt_2_adult_we FROM ROOM_TARRIF WHERE room_number_ID") +
                        inList(rooms, params) +
                        s(" AND frm_date <= ? AND to_date >= ? ORDER BY frm_date, Room_tarrif_id");
    // The room ids were bound while the text was built, so the two dates follow them: the end of
    // the span first, then its beginning, as their marks stand.
    params.push_back(QDateTime(last, QTime(23, 59, 59)));
    params.push_back(first);
    std::vector<RoomTariff> out;
    for (const Row& row : db.select(sql, params))
        out.push_back({row.integer(s("room_number_ID")), row.date(s("frm_date")), row.date(s("to_date")),
                       row.real(s("Room_tarrif_amt_1_adult_we")), row.real(s("Room_tarrif_amt_2_adult_we"))});
    return out;
}

qint64 ticketNumber(Database& db, qint64 ticketId)
{
    // Deleted tickets are not filtered out, so a message can still name one that has been deleted
    // since.
    const auto row = db.first(s("SELECT Kot_No FROM KOT WHERE KOT_id = ?"), {ticketId});
    return row ? row->integer(s("Kot_No")) : 0;
}

qint64 miscBillNumber(Database& db, qint64 billId)
{
    const auto row = db.first(s("SELECT Misc_exp_No FROM Misc_exp WHERE Misc_exp_ID = ?"), {billId});
    return row ? row->integer(s("Misc_exp_No")) : 0;
}

} // namespace BillSource
