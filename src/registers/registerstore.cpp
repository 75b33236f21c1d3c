/*
 * Reads the voucher, stay and call registers from the database into plain row records, filtered
 * and sorted for listing. Each read() grows its SQL conditions and its parameter list side by
 * side, so the order of the parameters must follow the order of the question marks in the final
 * text. Vouchers are filtered in SQL, with a second query for their payment modes. Stays are first
 * selected broadly, then narrowed in memory once the nights stored by their bills and the chains
 * of room changes are known. Calls are filtered by callListed() after reading, because that test
 * needs the joined charge and bill.
 */
#include "registerstore.h"

#include "billing/billbuilder.h"
#include "ledger/paymodecode.h"
#include "shell/commandhandover.h"
#include "stays/idlist.h"

#include "common/database.h"
#include "common/values.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <map>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Returns one question mark per value and appends the values to params in the same order: two
// values give "?, ?". It must therefore be called at the moment when params holds exactly the
// values of the question marks that come earlier in the statement.
QString marks(const QStringList& values, SqlParams& params)
{
    QStringList m;
    for (const QString& v : values) {
        m << s("?");
        params.push_back(v);
    }
    return m.join(s(", "));
}

// Missing moments sort first, as the registers always listed them.
bool earlier(const QDateTime& a, const QDateTime& b)
{
    if (a.isValid() != b.isValid())
        return !a.isValid();
    return a < b;
}

// The whole trimmed text must be a number that fits 64 bits. " 12 " gives 12, while "12A", an
// empty text or an overflowing number gives nothing.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = asciiTrim(text).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Keeps a missing number apart from 0: NULL becomes an invalid QVariant, which the grid shows as
// blank.
QVariant nullable(const Row& row, const char* column)
{
    return row.isNull(s(column)) ? QVariant() : QVariant(row.integer(s(column)));
}

QString guestName(const Row& row)
{
    return row.text(s("firstname")) + s(" ") + row.text(s("lastname"));
}

// What a segment gives its chain's nights, and the segment a room change continued.
struct SegmentNights
{
    // The id of the segment before this one; 0 marks the first segment of a chain and ends the
    // walk back.
    qint64 previous = 0;
    bool fromPlannedDay = false;
    QDateTime plannedIn;
    QDateTime realIn;
};

// Needs the four columns under these exact names, so both the stay query and the query in
// chainNights() must select them. A NULL or negative predecessor must not lead anywhere, hence the
// floor of 0.
SegmentNights segmentNights(const Row& row)
{
    return {std::max<qint64>(row.integer(s("change_room_reser_id_PAR")), 0),
            row.flag(s("charge_frm_day_reserv")), row.dateTime(s("reservation_CHECKIN")),
            row.dateTime(s("reservation_realCHECKIN"))};
}

// What the bill of each segment's chain charges its nights by, as the bill builder reads the chain: the
// first segment's "Charge From Day of reservation" and the earliest planned and real check-in of the
// segments from it. The segments a room change continued are read a set at a time, one step back each.
std::map<qint64, StayNights> chainNights(Database& db, std::map<qint64, SegmentNights> known,
                                         const std::vector<qint64>& stays)
{
    // The first segment not read yet of each walk back, repeated until every walk has reached its
    // chain's first segment; a walk that meets a segment twice stops there.
    const auto walk = [&](qint64 stay, const std::function<void(qint64, const SegmentNights&)>& visit) {
        // Remembers the ids met on this walk, so that segments pointing at each other in a circle
        // end it instead of looping for ever.
        QSet<qint64> seen;
        for (qint64 at = stay; at > 0 && !seen.contains(at);) {
            seen.insert(at);
            const auto it = known.find(at);
            if (it == known.end())
                return at;
            visit(at, it->second);
            at = it->second.previous;
        }
        return qint64(0);
    };
    // Each round reads the next unread segment of all the chains together. For a chain 30, 20, 10
    // with only 30 known, the first round reads 20, the second reads 10, and the third finds
    // nothing missing and stops. Every id asked for gets an entry in known, found or not; without
    // that an id with no row would be asked for again endlessly. Deleted segments are read too, as
    // the query does not test the flag.
    for (;;) {
        QSet<qint64> missing;
        for (qint64 stay : stays)
            if (const qint64 id = walk(stay, [](qint64, const SegmentNights&) {}))
                missing.insert(id);
        if (missing.isEmpty())
            break;
        const QList<qint64> ids(missing.begin(), missing.end());
        ForIdChunks(ids, [&](const QString& marks, const SqlParams& values) {
            for (const Row& row :
                 db.select(s("SELECT reservation_ID, change_room_reser_id_PAR, charge_frm_day_reserv, "
                             "reservation_CHECKIN, reservation_realCHECKIN FROM RESERVATION_CHECKIN_WALKIN "
                             "WHERE reservation_ID IN (%1)")
                               .arg(marks),
                           values))
                known[row.integer(s("reservation_ID"))] = segmentNights(row);
        });
        for (qint64 id : ids)
            known.try_emplace(id); // no such stay: the walk ends before it
    }
    std::map<qint64, StayNights> out;
    for (qint64 stay : stays) {
        StayNights nights;
        QDateTime plannedIn, realIn;
        // Points into known, which no longer changes here. The walk runs backwards, so the last
        // segment visited is the one kept as first.
        const SegmentNights* first = nullptr;
        walk(stay, [&](qint64, const SegmentNights& g) {
            if (g.plannedIn.isValid() && (!plannedIn.isValid() || g.plannedIn < plannedIn))
                plannedIn = g.plannedIn;
            if (g.realIn.isValid() && (!realIn.isValid() || g.realIn < realIn))
                realIn = g.realIn;
            first = &g;
        });
        if (first) {
            // The flag comes from the first segment alone, while the dates are the earliest over
            // the chain. The arrival is left empty unless the first segment itself has a real
            // check-in, even when a later one has.
            nights.fromPlannedDay = first->fromPlannedDay;
            nights.plannedFirst = plannedIn.date();
            nights.arrival = first->realIn.isValid() ? realIn : QDateTime();
        }
        out[stay] = nights;
    }
    return out;
}

// The nights a bill charged as it stored them: the days its lines charge a room on, whatever the
// hotel's settings are now.
struct StoredNights
{
    QDate first;
    qint64 count = 0;
};

// Of the live bills among those, each read through its lines' index; a bill that stored no such line is
// left out.
std::map<qint64, StoredNights> storedNights(Database& db, const QList<qint64>& bills)
{
    // A set per bill, because several lines can charge the same day: lines on the 3rd, the 3rd and
    // the 4th make two nights, not three.
    std::map<qint64, QSet<QDate>> days;
    ForIdChunks(DistinctIds(bills), [&](const QString& marks, const SqlParams& values) {
        for (const Row& row :
             db.select(keyedRows(s("nd"), s("hotelbilldetail"), s("hotelBill_ID"), marks) +
                           s("SELECT nd.hotelBill_ID, nd.date_ofdet FROM nd INNER JOIN HotelBILL b ON "
                             "b.hotelBill_ID = nd.hotelBill_ID WHERE b.activate_delete = 0 AND "
                             "nd.room_number_ID > 0"),
                       values))
            if (const QDate day = row.date(s("date_ofdet")); day.isValid())
                days[row.integer(s("hotelBill_ID"))].insert(day);
    });
    std::map<qint64, StoredNights> out;
    // A bill enters days only together with a valid date, so its set is not empty here and the
    // smallest element can be dereferenced. The sets are unordered, hence the search for the first
    // night.
    for (const auto& [bill, nights] : days)
        out[bill] = {*std::min_element(nights.begin(), nights.end()), qint64(nights.size())};
    return out;
}

} // namespace

QStringList paymentModeTexts()
{
    QStringList texts;
    for (const PayMode& m : kPayModes)
        texts << QString::fromLatin1(m.name);
    return texts;
}

// Whole numbers come first, by value, and other texts after them, by plain comparison: "9", "10",
// "10A". Texts of equal value such as "7" and "07" are equal to this order, so callers use a
// stable sort to keep their sequence fixed.
bool genericTextLess(const QString& a, const QString& b)
{
    const std::optional<qint64> x = wholeNumber(a);
    const std::optional<qint64> y = wholeNumber(b);
    if (x && y)
        return *x < *y;
    if (x.has_value() != y.has_value())
        return x.has_value();
    return a < b;
}

// Works on a filled row, not on the database, and needs charged, chargeMode and billId set
// beforehand. Unbilled leaves out calls without a charge, while Unaccounted takes them in.
bool callListed(CallQuery::Calls calls, const CallRegisterRow& call)
{
    switch (calls) {
    case CallQuery::Calls::All:
        return true;
    case CallQuery::Calls::Unbilled:
        return call.charged && call.billId == 0;
    case CallQuery::Calls::Unaccounted:
        return !call.charged || call.chargeMode == 3;
    }
    return false;
}

namespace VoucherRegister {

// Lists live vouchers of one kind that belong to a stay. The inner join on the detail lines means
// that a voucher without lines is not listed.
std::vector<VoucherRegisterRow> read(Database& db, const VoucherQuery& q)
{
    SqlParams params{QString(q.kind)};
    QString where =
        s(" WHERE rp.activate_delete = 0 AND rp.recpt_pay_char = ? AND rp.reservation_ID IS NOT NULL");
    // The last day is included by testing for less than the midnight after it: the 1st to the 3rd
    // reads from the 1st at 00:00 up to, but not including, the 4th at 00:00. A voucher stamped
    // late on the 3rd is thus kept.
    if (q.days) {
        where += s(" AND rp.Rdate >= ? AND rp.Rdate < ?");
        params.push_back(QDateTime(q.days->first, QTime(0, 0)));
        params.push_back(QDateTime(q.days->second.addDays(1), QTime(0, 0)));
    }
    switch (q.type) {
    case VoucherQuery::Type::Advance:
        where += s(" AND rp.AdvFinal = 0 AND rp.Agnsupp = 0");
        break;
    case VoucherQuery::Type::Separate:
        where += s(" AND rp.AdvFinal = 1 AND rp.Agnsupp = 1");
        break;
    case VoucherQuery::Type::Final:
        where += s(" AND rp.AdvFinal = 1 AND rp.Agnsupp = 0");
        break;
    case VoucherQuery::Type::All:
        break;
    }
    // Copied before the mode filter adds its values, because the second query below uses where
    // without that filter and must get exactly as many parameters as it has question marks.
    const SqlParams headerParams = params;
    QString lineWhere = where;
    if (q.modes)
        lineWhere += s(" AND d.mode_of_pay IN (%1)").arg(marks(*q.modes, params));

    // The same list serves as the selection and as the grouping, so a column added here is grouped
    // as well and the statement stays valid.
    const QString columns =
        s("rp.recpt_pay_id, rp.reservation_ID, rp.receipt_No, rp.Rdate, reservc.reservation_PI_frstname, "
          "reservc.reservation_PI_lastname, reservc.grno, room_number.room_number_number, HotelBILL.Bill_No, "
          "HotelBILL.Bdate, HotelBILL.hotelBill_ID");
    // The stay is joined whatever its delete flag: a voucher keeps its guest.
    const QString from =
        s(" FROM receipt_payment rp INNER JOIN receipt_payment_details d ON d.recpt_pay_id = rp.recpt_pay_id "
          "LEFT OUTER JOIN RESERVATION_CHECKIN_WALKIN reservc ON reservc.reservation_ID = rp.reservation_ID "
          "LEFT OUTER JOIN room_number ON room_number.room_number_ID = reservc.room_number_ID "
          "LEFT OUTER JOIN HotelBILL ON HotelBILL.hotelBill_ID = rp.hotelbillno");
    // The mode filter applies before the sum, so the amount covers the chosen modes alone. A
    // voucher of 100 in one mode and 50 in another, filtered by the first, is listed with 100,
    // though both modes are named in its row.
    const QString sql = s("SELECT %1, SUM(d.amount_p) AS sumamt").arg(columns) + from + lineWhere +
                        s(" GROUP BY %1 ORDER BY rp.Rdate, rp.recpt_pay_id").arg(columns);
    std::vector<VoucherRegisterRow> rows;
    std::map<qint64, size_t> byId;
    for (const Row& row : db.select(sql, params)) {
        VoucherRegisterRow r;
        r.id = row.integer(s("recpt_pay_id"));
        r.stayId = row.integer(s("reservation_ID"));
        r.number = nullable(row, "receipt_No");
        r.date = row.dateTime(s("Rdate"));
        r.amount = row.money(s("sumamt"));
        r.guest = row.text(s("reservation_PI_frstname")) + s(" ") + row.text(s("reservation_PI_lastname"));
        r.grNo = row.text(s("grno"));
        r.room = row.text(s("room_number_number"));
        r.billNo = nullable(row, "Bill_No");
        r.billDate = row.dateTime(s("Bdate"));
        r.billId = row.integer(s("hotelBill_ID"));
        // Stores the position in rows rather than a pointer, since rows may move its elements as
        // it grows.
        byId[r.id] = rows.size();
        rows.push_back(r);
    }
    if (rows.empty())
        return rows;
    // Every mode of the listed vouchers, whatever the mode filter.
    const QString modes =
        s("SELECT DISTINCT d.recpt_pay_id, d.mode_of_pay FROM receipt_payment rp INNER JOIN "
          "receipt_payment_details d ON d.recpt_pay_id = rp.recpt_pay_id") +
        where + s(" AND d.mode_of_pay IS NOT NULL ORDER BY d.recpt_pay_id, d.mode_of_pay");
    // This query can return vouchers that the mode filter kept out of the list; they are not in
    // byId and are passed over.
    for (const Row& row : db.select(modes, headerParams)) {
        const auto it = byId.find(row.integer(s("recpt_pay_id")));
        if (it != byId.end())
            rows[it->second].modes << row.text(s("mode_of_pay"));
    }
    return rows;
}

// An unknown voucher gives an empty text. A deleted one still gives its kind, as the flag is not
// tested.
QString kindOf(Database& db, qint64 voucherId)
{
    const std::optional<Row> row =
        db.first(s("SELECT recpt_pay_char FROM receipt_payment WHERE recpt_pay_id = ?"), {voucherId});
    return row ? row->text(s("recpt_pay_char")) : QString();
}

} // namespace VoucherRegister

namespace StayRegister {

// Works in stages: a broad selection in SQL, the exact test on the first charged night, the
// addition of linked receipts to the advance, the filter by payment mode, and last the sort. The
// from and where texts and params are used again in the later subqueries, so they must not change
// after the main query.
std::vector<StayRegisterRow> read(Database& db, const StayQuery& q)
{
    SqlParams params;
    QString where = s(" WHERE reschk.activate_delete = 0");
    // Both NULL and 0 mean that no later segment follows, so both are accepted.
    if (q.lastSegmentsOnly)
        where += s(" AND (reschk.change_room_reser_id IS NULL OR reschk.change_room_reser_id = 0)");
    if (q.days) {
        // Every stay that may be listed on those days, told apart once the bills and chains are read: one
        // whose bill (its own, else its chain's) charges a room on one of them; or, by the rule the bill
        // would date it by, a segment that came in from the first day's first moment of arrival, whose own
        // arrival is billed from those days, is charged from a planned day among them, or continues another.
        where +=
            s(" AND (COALESCE(HotelBILL.hotelBill_ID, reschk.hotelbillno) IN (SELECT nd.hotelBill_ID FROM "
              "hotelbilldetail nd WHERE nd.room_number_ID > 0 AND nd.date_ofdet >= ? AND nd.date_ofdet < "
              "?) OR (reschk.reservation_realCHECKIN >= ? AND (reschk.reservation_realCHECKIN < ? OR "
              "reschk.change_room_reser_id_PAR > 0 OR (reschk.charge_frm_day_reserv = ? AND "
              "reschk.reservation_CHECKIN >= ? AND reschk.reservation_CHECKIN < ?))))");
        // Seven values for seven question marks, in this order: the days a bill charges, the
        // bounds of the real arrival, the flag for charging from the planned day, and the bounds
        // of the planned arrival. Upper bounds are exclusive.
        params.push_back(QDateTime(q.days->first, QTime(0, 0)));
        params.push_back(QDateTime(q.days->second.addDays(1), QTime(0, 0)));
        params.push_back(ArrivalNightStart(q.days->first));
        params.push_back(ArrivalNightStart(q.days->second.addDays(1)));
        params.push_back(true);
        params.push_back(QDateTime(q.days->first, QTime(0, 0)));
        params.push_back(QDateTime(q.days->second.addDays(1), QTime(0, 0)));
    }
    // Kept apart from the joins to the next segment because the subqueries below reuse it with
    // where; a condition added to where may therefore name just the tables joined here.
    const QString from =
        s(" FROM RESERVATION_CHECKIN_WALKIN reschk LEFT OUTER JOIN HotelBILL ON HotelBILL.reservation_ID = "
          "reschk.reservation_ID AND HotelBILL.activate_delete = 0 LEFT OUTER JOIN room_number ON "
          "room_number.room_number_ID = reschk.room_number_ID");
    const QString sql =
        s("SELECT reschk.reservation_ID, reschk.grno, reschk.reservation_PI_frstname AS firstname, "
          "reschk.reservation_PI_lastname AS lastname, reschk.reservation_age, "
          "reschk.reservation_nationality, "
          "reschk.reservation_PI_city, reschk.reservation_rateROOM, reschk.reservation_realCHECKIN, "
          "reschk.reservation_realCHECKOUT, reschk.reservation_CHECKIN, reschk.reservation_CHKOUT, "
          "reschk.reservation_NIGHTS, reschk.reservation_ADULTS, reschk.reservation_CHILDS, "
          "reschk.change_room_reser_id, reschk.change_room_reser_id_PAR, reschk.charge_frm_day_reserv, "
          "reschk.hotelbillno, "
          "room_number.room_number_number, HotelBILL.hotelBill_ID, "
          "HotelBILL.Bill_No, HotelBILL.Bdate, HotelBILL.Btime, HotelBILL.totalroomrent, "
          "HotelBILL.luxurytaxamt, HotelBILL.discountrate, HotelBILL.discountamt, HotelBILL.advancerecd, "
          "nxt.reservation_ID AS nextid, "
          "nxtroom.room_number_number AS nextroom") +
        from +
        s(" LEFT OUTER JOIN RESERVATION_CHECKIN_WALKIN nxt ON nxt.reservation_ID = "
          "reschk.change_room_reser_id "
          "AND nxt.activate_delete = 0 LEFT OUTER JOIN room_number nxtroom ON nxtroom.room_number_ID = "
          "nxt.room_number_ID") +
        where;

    // Carries what sorting and dating need beside the row itself; these extra values are dropped
    // when the rows are returned.
    struct Keyed
    {
        StayRegisterRow row;
        QDateTime plannedIn;
        QDateTime plannedOut;
        qint64 datingBill = 0; // the segment's own bill, else its chain's
    };
    std::vector<Keyed> keyed;
    std::map<qint64, SegmentNights> segments;
    for (const Row& row : db.select(sql, params)) {
        StayRegisterRow r;
        r.stayId = row.integer(s("reservation_ID"));
        r.grNo = row.text(s("grno"));
        r.firstName = row.text(s("firstname"));
        r.lastName = row.text(s("lastname"));
        r.age = row.text(s("reservation_age"));
        r.nationality = row.text(s("reservation_nationality"));
        r.city = row.text(s("reservation_PI_city"));
        r.room = row.text(s("room_number_number"));
        r.rent = row.money(s("reservation_rateROOM"));
        r.realIn = row.dateTime(s("reservation_realCHECKIN"));
        r.realOut = row.dateTime(s("reservation_realCHECKOUT"));
        r.persons = row.real(s("reservation_NIGHTS")) + row.real(s("reservation_ADULTS")) +
                    row.real(s("reservation_CHILDS"));
        r.nextStayId = std::max<qint64>(row.integer(s("change_room_reser_id")), 0);
        // Three outcomes: no live next segment leaves shiftedTo unset, a live one without a room
        // gives "0", and otherwise it is the number of the new room.
        if (!row.isNull(s("nextid")))
            r.shiftedTo = row.isNull(s("nextroom")) ? s("0") : row.text(s("nextroom"));
        // The bill number decides, not the bill id. A bill row without a number still sets billId,
        // which is why the later steps test billed as well before using billId.
        r.billed = !row.isNull(s("Bill_No"));
        r.billId = row.integer(s("hotelBill_ID"));
        r.billNo = nullable(row, "Bill_No");
        r.billDate = row.dateTime(s("Bdate"));
        r.billTime = row.dateTime(s("Btime"));
        r.totalRent = row.money(s("totalroomrent"));
        r.luxuryTax = row.money(s("luxurytaxamt"));
        r.discountRate = row.real(s("discountrate"));
        r.discount = row.money(s("discountamt"));
        r.advance = row.money(s("advancerecd"));
        // Hands the segments already read to chainNights(), which then queries just the earlier
        // ones it does not know.
        segments[r.stayId] = segmentNights(row);
        // A stay without a numbered bill of its own falls back to the bill its segment names, with
        // 0 for none. That bill serves to date the stay and does not make it billed.
        keyed.push_back({r, row.dateTime(s("reservation_CHECKIN")), row.dateTime(s("reservation_CHKOUT")),
                         r.billed ? r.billId : std::max<qint64>(row.integer(s("hotelbillno")), 0)});
    }

    // The nights each bill charged as it stored them; a stay whose bill stored none is dated by the rule
    // its bill would date it by, over its chain.
    std::vector<qint64> stays;
    // Zero ids are left out, so a lookup of datingBill 0 in the result finds nothing and the stay
    // is dated by its chain.
    QList<qint64> bills;
    for (const Keyed& k : keyed) {
        stays.push_back(k.row.stayId);
        if (k.datingBill > 0)
            bills << k.datingBill;
    }
    const std::map<qint64, StoredNights> billed = storedNights(db, bills);
    const std::map<qint64, StayNights> nights = chainNights(db, std::move(segments), stays);
    // Read once, so all stays of one listing are dated under the same settings.
    const GraceSettings grace = GraceSettings::current();
    std::vector<Keyed> listed;
    for (Keyed& k : keyed) {
        const auto stored = billed.find(k.datingBill);
        if (q.days) {
            // The first night alone decides, which is narrower than the SQL above. For the 5th to
            // the 7th, a bill charging the 4th to the 6th is selected by the query but dropped
            // here, because its first night is the 4th. That way a stay is listed under the day it
            // begins and not again in the next period.
            const QDate first = stored != billed.end() ? stored->second.first
                                                       : NightsCharged(nights.at(k.row.stayId), grace).first;
            if (!first.isValid() || first < q.days->first || first > q.days->second)
                continue;
        }
        // Looks up the stay's own bill, not datingBill: an earlier segment dated by its chain's
        // bill must not show that bill's nights as its own. Without stored nights billedNights
        // stays unset.
        if (const auto own = billed.find(k.row.billId); k.row.billed && own != billed.end())
            k.row.billedNights = own->second.count;
        listed.push_back(std::move(k));
    }
    keyed = std::move(listed);
    {
        // What a bill deducts beside its advances: the final receipts taken before it, which it links; its
        // own finals are not. Received less paid out, in one statement.
        SqlParams linkParams{true, false};
        // The two flags come first because their question marks stand before the subquery, whose
        // own parameters follow. The subquery covers all stays the main query selected, including
        // those dropped since; their bills are simply not looked up.
        linkParams.insert(linkParams.end(), params.begin(), params.end());
        const QString linked =
            s("SELECT l.hotelBill_ID, rp.recpt_pay_char, SUM(d.amount_p) AS sumamt FROM hotelBillrecpt l "
              "INNER JOIN receipt_payment rp ON rp.recpt_pay_id = l.recpt_pay_id INNER JOIN "
              "receipt_payment_details d ON d.recpt_pay_id = rp.recpt_pay_id WHERE rp.activate_delete = 0 "
              "AND "
              "rp.ADVFinal = ? AND rp.Agnsupp = ? AND (rp.hotelBill_ID IS NULL OR rp.hotelBill_ID <> "
              "l.hotelBill_ID) AND l.hotelBill_ID IN (SELECT HotelBILL.hotelBill_ID") +
            from + where + s(") GROUP BY l.hotelBill_ID, rp.recpt_pay_char");
        std::map<qint64, Money> before;
        for (const Row& row : db.select(linked, linkParams)) {
            const Money sum = row.money(s("sumamt"));
            // Grouping by kind can give two rows for a bill, so they are added up: 500 received
            // and 200 paid out leave 300 to add to the advance.
            before[row.integer(s("hotelBill_ID"))] +=
                row.value(s("recpt_pay_char")).toString() == QString(VoucherKind::PaidOut) ? -sum : sum;
        }
        for (Keyed& k : keyed)
            if (const auto it = before.find(k.row.billId); k.row.billed && it != before.end())
                k.row.advance += it->second;
    }

    if (q.modes) {
        // The bills whose live vouchers have lines in the chosen modes summing above 0, in one statement.
        SqlParams sumParams;
        // The modes go into a fresh list ahead of the shared parameters, since their question
        // marks come first in this statement.
        const QString list = marks(*q.modes, sumParams);
        sumParams.insert(sumParams.end(), params.begin(), params.end());
        const QString sums =
            s("SELECT rp.hotelbillno, SUM(d.amount_p) AS sumamt FROM receipt_payment rp INNER JOIN "
              "receipt_payment_details d ON d.recpt_pay_id = rp.recpt_pay_id WHERE rp.activate_delete = 0 "
              "AND "
              "d.mode_of_pay IN (%1) AND rp.hotelbillno IN (SELECT HotelBILL.hotelBill_ID")
                .arg(list) +
            from + where + s(") GROUP BY rp.hotelbillno");
        std::map<qint64, Money> paid;
        for (const Row& row : db.select(sums, sumParams))
            paid[row.integer(s("hotelbillno"))] = row.money(s("sumamt"));
        // With a mode filter the unbilled stays go too, as do bills with no matching voucher or
        // with a sum of zero or less.
        std::erase_if(keyed, [&](const Keyed& k) {
            const auto it = paid.find(k.row.billId);
            return !k.row.billed || it == paid.end() || !(it->second > Money());
        });
    }

    // Real arrival, planned arrival, real departure and planned departure are compared in turn,
    // and the stay id settles what is left, so the order does not depend on how the database
    // returned the rows. Each step calls earlier() on differing moments only.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.row.realIn != b.row.realIn)
            return earlier(a.row.realIn, b.row.realIn);
        if (a.plannedIn != b.plannedIn)
            return earlier(a.plannedIn, b.plannedIn);
        if (a.row.realOut != b.row.realOut)
            return earlier(a.row.realOut, b.row.realOut);
        if (a.plannedOut != b.plannedOut)
            return earlier(a.plannedOut, b.plannedOut);
        return a.row.stayId < b.row.stayId;
    });
    std::vector<StayRegisterRow> rows;
    for (Keyed& k : keyed)
        rows.push_back(std::move(k.row));
    return rows;
}

} // namespace StayRegister

namespace CallRegister {

QStringList extensions(Database& db)
{
    QStringList list;
    for (const Row& row :
         db.select(s("SELECT DISTINCT EXT2 FROM PHONEdet WHERE EXT2 IS NOT NULL ORDER BY EXT2")))
        list << asciiTrim(row.text(s("EXT2")));
    // DISTINCT compares the stored texts, so "12" and "12 " may both arrive and become equal after
    // trimming. The first of them is kept, which preserves the order.
    list.removeDuplicates();
    return list;
}

// Reads the calls with their charge, stay and bill, then filters and sorts them in memory. With
// neither extensions nor days given there is no WHERE clause and all calls are read.
std::vector<CallRegisterRow> read(Database& db, const CallQuery& q)
{
    SqlParams params;
    QStringList conditions;
    if (q.extensions) {
        QStringList trimmed;
        for (const QString& e : *q.extensions)
            trimmed << asciiTrim(e);
        // Extensions come before days both in conditions and in params; swapping one without the
        // other would bind dates to extensions.
        conditions << s("PHONEdet.EXT2 IN (%1)").arg(marks(trimmed, params));
    }
    if (q.days) {
        conditions << s("PHONEdet.PHDATE >= ? AND PHONEdet.PHDATE < ?");
        params.push_back(QDateTime(q.days->first, QTime(0, 0)));
        params.push_back(QDateTime(q.days->second.addDays(1), QTime(0, 0)));
    }
    // A deleted charge charges nothing; neither the stay nor the bill is tested for deletion: whatever
    // bill a live charge names counts.
    const QString sql =
        s("SELECT PHONEdet.PHdetID, PHONEdet.EXT2, PHONEdet.PHNO, PHONEdet.PHDATE, PHONEdet.PHTIME, "
          "PHONEdet.PHDUR, PHONEdet.PHDATETIME, Misc_exp.Misc_exp_ID, Misc_exp.Amount, Misc_exp.mod_of_bill, "
          "Misc_exp.reservation_ID, room_number.room_number_number, r.reservation_PI_frstname AS firstname, "
          "r.reservation_PI_lastname AS lastname, HotelBILL.hotelBill_ID, HotelBILL.Bill_No, HotelBILL.Bdate "
          "FROM PHONEdet LEFT OUTER JOIN Misc_exp ON Misc_exp.Misc_exp_ID = PHONEdet.Misc_exp_ID AND "
          "Misc_exp.activate_delete = 0 "
          "LEFT OUTER JOIN RESERVATION_CHECKIN_WALKIN r ON r.reservation_ID = Misc_exp.reservation_ID "
          "LEFT OUTER JOIN room_number ON room_number.room_number_ID = r.room_number_ID "
          "LEFT OUTER JOIN HotelBILL ON HotelBILL.reservation_ID = r.reservation_ID AND "
          "HotelBILL.hotelBill_ID = Misc_exp.hotelbillno") +
        (conditions.isEmpty() ? QString() : s(" WHERE ") + conditions.join(s(" AND "))) +
        s(" ORDER BY PHONEdet.PHdetID");
    std::vector<CallRegisterRow> rows;
    for (const Row& row : db.select(sql, params)) {
        CallRegisterRow c;
        c.extension = row.text(s("EXT2"));
        c.number = row.text(s("PHNO"));
        c.date = row.dateTime(s("PHDATE"));
        c.time = row.dateTime(s("PHTIME"));
        c.duration = row.value(s("PHDUR"));
        c.stamp = row.dateTime(s("PHDATETIME"));
        // The delete flag of the charge is tested in the join, not in the WHERE clause, so a call
        // whose charge was deleted stays in the list as uncharged instead of vanishing.
        c.charged = !row.isNull(s("Misc_exp_ID"));
        if (c.charged) {
            c.chargeId = row.integer(s("Misc_exp_ID"));
            c.amount = row.money(s("Amount"));
            c.chargeMode = int(row.integer(s("mod_of_bill")));
            c.stayId = row.integer(s("reservation_ID"));
            // A stay is known through its room, as the call's charge names it.
            if (!row.isNull(s("room_number_number"))) {
                // Without a room the guest and bill fields stay empty and billId stays 0, so such
                // a charge counts as unbilled in callListed().
                c.room = row.text(s("room_number_number"));
                c.guest = guestName(row);
                c.billId = row.integer(s("hotelBill_ID"));
                c.billNo = nullable(row, "Bill_No");
                c.billDate = row.dateTime(s("Bdate"));
            }
        }
        // Must come after the fields above are filled, since the test reads the charge, its mode
        // and the bill id.
        if (callListed(q.calls, c))
            rows.push_back(c);
    }
    // The swapped arguments turn earlier() round, giving latest first. Calls of the same moment go
    // by extension, and those still equal keep the PHdetID order of the query, thanks to the
    // stable sort.
    std::stable_sort(rows.begin(), rows.end(), [](const CallRegisterRow& a, const CallRegisterRow& b) {
        if (a.stamp != b.stamp)
            return earlier(b.stamp, a.stamp); // latest first, missing last
        return genericTextLess(a.extension, b.extension);
    });
    return rows;
}

} // namespace CallRegister
