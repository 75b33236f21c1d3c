/*
 * Works out which stays stand in which room on a day or at a moment, and in what state. An SQL
 * filter first fetches a broad set of candidate stays, placed then decides exactly for each one,
 * and stateAt reads the state from a rule table. OccupancySnapshot::build joins these to rooms,
 * tariffs and advances. Stays are written over one another in query order, so the sort decides
 * which of them a room ends up showing. The filter's text and parameters travel together through
 * several queries, and parameters must stay in the order of their question marks.
 */
#include "occupancysnapshot.h"

#include "stays/roomholder.h"
#include "stays/staykind.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cstdlib>

namespace {

const QString& s(const char* text)
{
    return literalName(text);
}

// Uses the aliases s, c and p, so it works only together with kStayJoins. occupiedStay and
// placeChartStay read these columns by name; a column dropped here is missing there.
const QString kStayColumns = s(
    "s.reservation_ID, s.room_number_ID, s.reservation_CHECKIN, s.reservation_CHKOUT, "
    "s.reservation_realCHECKIN, s.reservation_realCHECKOUT, s.tag_reserv_chkin_walkin, "
    "s.reservation_rateROOM, "
    "s.grno, s.reservation_PI_frstname, s.reservation_PI_lastname, s.reservation_ADULTS, "
    "s.reservation_NIGHTS, "
    "s.reservation_CHILDS, s.reservation_PI_street, s.reservation_PI_city, s.reservation_PI_state, "
    "s.reservation_PI_country, s.GUEST_NUM, s.reservation_PI_phone1, s.reservation_PI_phone2, "
    "s.change_room_reser_id, s.change_room_reser_id_PAR, s.reservation_nationality, c.CG_FNAME, p.PlanCode");
// Left joins, so a stay without a company or a food plan still comes back, with those columns
// null.
const QString kStayJoins = s(" FROM RESERVATION_CHECKIN_WALKIN s LEFT JOIN Company_guest c ON c.CGuest_num = "
                             "s.CGuest_num LEFT JOIN PlanMaster p ON p.Planid = s.planid");
// A room's stays without a real check-out come last on both dialects, then by key for ties. The
// stays are sought through their moments and sorted afterwards: sorted by a bare room id, the planner
// would rather walk the whole table in room order ("+ 0" keeps it off that index).
const QString kStayOrder =
    s(" ORDER BY s.room_number_ID + 0, CASE WHEN s.reservation_realCHECKOUT IS NULL THEN 1 "
      "ELSE 0 END, s.reservation_realCHECKOUT DESC, s.reservation_ID");

// A chain longer than this is taken as broken (its links run in a circle).
constexpr int kLongestChain = 1000;

// The stays whose days in the room can hold the day: planned or checked in by its end and not
// planned to leave before it. The exact rule follows in code.
struct StayFilter
{
    // A condition on the alias s, without WHERE, so it can be set into longer queries. params
    // holds one value for each question mark, in the order of the text.
    QString sql;
    SqlParams params;
};

StayFilter dayFilter(const QDate& day, bool leaveOutWaiting)
{
    StayFilter f;
    // Found through the planned check-out: the stays leaving on or after a recent day are few, the
    // arrivals before it are the whole history, so the check-in is kept off its index. A stay
    // without a planned check-out stands on its check-in day alone. A guest in the room on the day
    // is found through the real check-out, whatever the planned one says (a guest in house past it).
    f.sql =
        s("s.activate_delete = 0 AND ((s.reservation_CHKOUT >= ? AND (COALESCE(s.reservation_CHECKIN, "
          "s.reservation_CHECKIN) < ? OR s.reservation_realCHECKIN < ?)) OR (s.reservation_CHKOUT IS NULL "
          "AND s.reservation_CHECKIN >= ? AND (s.reservation_CHECKIN < ? OR s.reservation_realCHECKIN < "
          "?)) OR (s.reservation_realCHECKOUT IS NULL AND s.reservation_realCHECKIN < ?) OR "
          "(s.reservation_realCHECKOUT >= ? AND s.reservation_realCHECKIN < ?))");
    // The day runs from its midnight up to, but not including, the next one. For 5 March a planned
    // check-out at 5 March 11:00 passes ">= start", while a check-in at 6 March 00:00 fails "<
    // end".
    const QDateTime start(day, QTime(0, 0));
    const QDateTime end(day.addDays(1), QTime(0, 0));
    // Nine values for the nine question marks above, in their order; a change to the condition has
    // to be made here as well.
    f.params = {start, end, end, start, end, end, end, start, end};
    if (leaveOutWaiting) {
        // Joined at the end, so that its value can simply be added last.
        f.sql += s(" AND s.tag_reserv_chkin_walkin <> ?");
        f.params.push_back(stayTag(StayKind::Waiting));
    }
    return f;
}

// Takes no day: a real check-in without a real check-out is enough. Only rooms with
// room_number_ConferenceRoom = 0 and the counted stay kinds pass.
StayFilter inHouseFilter()
{
    StayFilter f;
    f.sql =
        s("s.activate_delete = 0 AND s.reservation_realCHECKIN IS NOT NULL AND s.reservation_realCHECKOUT IS "
          "NULL AND s.room_number_ID IN (SELECT room_number_ID FROM room_number WHERE "
          "room_number_ConferenceRoom = 0)") +
        countedKindsCondition(s("s.tag_reserv_chkin_walkin"));
    // Supplies the values for the condition countedKindsCondition added to the text; they are this
    // filter's only parameters.
    bindCountedKinds(f.params);
    return f;
}

// The second list goes behind the first, so its question marks must come later in the SQL text as
// well.
SqlParams joined(SqlParams a, const SqlParams& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The real check-in of each filtered stay's first segment, for the stays that continue another.
QHash<qint64, QDateTime> chainCheckIns(Database& db, const StayFilter& f)
{
    // Starts at the predecessor of each filtered stay and steps back until a stay has none. If
    // stay 30 continues 20 and 20 continues 10, the walk holds (30, 20) and (30, 10); only 10 has
    // no predecessor, so 30 gets the real check-in of 10. A circle never reaches such a stay, and
    // the depth limit ends it with no entry for its start.
    const QString sql =
        s("WITH RECURSIVE walk (start_id, at_id, depth) AS (SELECT s.reservation_ID, "
          "s.change_room_reser_id_PAR, 1 "
          "FROM RESERVATION_CHECKIN_WALKIN s WHERE s.change_room_reser_id_PAR > 0 AND ") +
        f.sql +
        s(" UNION ALL SELECT w.start_id, p.change_room_reser_id_PAR, w.depth + 1 FROM walk w JOIN "
          "RESERVATION_CHECKIN_WALKIN p ON p.reservation_ID = w.at_id WHERE p.change_room_reser_id_PAR > 0 "
          "AND "
          "w.depth < ?) SELECT w.start_id, f.reservation_realCHECKIN FROM walk w JOIN "
          "RESERVATION_CHECKIN_WALKIN f "
          "ON f.reservation_ID = w.at_id WHERE f.activate_delete = 0 AND (f.change_room_reser_id_PAR IS NULL "
          "OR "
          "f.change_room_reser_id_PAR <= 0)");
    QHash<qint64, QDateTime> firsts;
    // The depth limit is bound after the filter's values because its question mark stands behind
    // the filter in the text.
    for (const Row& row : db.select(sql, joined(f.params, {kLongestChain})))
        firsts.insert(row.integer(s("start_id")), row.dateTime(s("reservation_realCHECKIN")));
    return firsts;
}

// A null count stays blank instead of being turned into a number.
QString countText(const Row& row, const char* column)
{
    return row.isNull(s(column)) ? QString() : numberText(row.real(s(column)));
}

// The separator is put in even when one part is empty, so a missing last name leaves the first
// name with a trailing space.
QString joinTwo(const Row& row, const char* a, const char* b, const QString& between)
{
    return row.text(s(a)) + between + row.text(s(b));
}

// Turns a stay's row into a line of the occupied list. The room number is handed in, as the row
// carries only the room's id.
OccupiedStay occupiedStay(const Row& row, const QString& roomNumber, const QHash<qint64, QDateTime>& firsts)
{
    OccupiedStay o;
    o.stayId = row.integer(s("reservation_ID"));
    o.roomId = row.integer(s("room_number_ID"));
    o.roomNumber = roomNumber;
    o.grNo = row.text(s("grno"));
    o.guestName = joinTwo(row, "reservation_PI_frstname", "reservation_PI_lastname", s(" "));
    o.cityCompany = joinTwo(row, "reservation_PI_street", "reservation_PI_city", s(" "));
    o.rent = row.money(s("reservation_rateROOM"));
    o.checkIn = row.dateTime(s("reservation_realCHECKIN"));
    // A stay that continues another after a room change shows when the guest first arrived, not
    // when this segment began. If the chain gave no usable date, the segment's own check-in stays.
    if (row.integer(s("change_room_reser_id_PAR")) > 0) {
        const auto first = firsts.constFind(o.stayId);
        if (first != firsts.constEnd() && first->isValid())
            o.checkIn = *first;
    }
    o.males = countText(row, "reservation_ADULTS");
    // The female count is read from the column named reservation_NIGHTS; occupants() prints it
    // after "F".
    o.females = countText(row, "reservation_NIGHTS");
    o.children = countText(row, "reservation_CHILDS");
    o.nationality = row.text(s("reservation_nationality"));
    o.planCode = row.text(s("PlanCode"));
    return o;
}

} // namespace

// Ends before any WHERE, so the caller adds its own condition on the alias s. The rows suit
// placeChartStay.
QString chartStaySelect()
{
    return s("SELECT ") + kStayColumns + kStayJoins;
}

// The filter must be a condition on the alias s, with its own parameters. The result is keyed by
// stay id, and a stay without vouchers has no entry. Receipts of 500 and 200 with a payment of 150
// give 550.
QHash<qint64, Money> chartAdvances(Database& db, const QString& stayFilter, const SqlParams& params)
{
    // Live vouchers only: receipts less payments, summed in money. Read from the stays on, so both
    // planners seek the stays first and their vouchers and lines through their indexes: asked as "the
    // vouchers whose stay is among these", or left to choose the order, one or the other would rather
    // walk every voucher or line. A cross join keeps the order written on one, the other reorders.
    QHash<qint64, Money> advances;
    const QString received = QString(QChar(161));
    const QString paid = QString(QChar(160));
    for (const Row& row : db.select(s("SELECT v.reservation_ID, v.recpt_pay_char, d.amount_p FROM "
                                      "RESERVATION_CHECKIN_WALKIN s CROSS JOIN "
                                      "receipt_payment v CROSS JOIN receipt_payment_details d WHERE "
                                      "v.reservation_ID = s.reservation_ID "
                                      "AND d.recpt_pay_id = v.recpt_pay_id AND v.Activate_delete = 0 AND ") +
                                        stayFilter,
                                    params)) {
        const QString kind = row.text(s("recpt_pay_char"));
        // Indexing creates the entry at its default amount, so a stay whose vouchers are of
        // neither kind still gets one.
        Money& sum = advances[row.integer(s("reservation_ID"))];
        if (kind == received)
            sum += row.money(s("amount_p"));
        else if (kind == paid)
            sum -= row.money(s("amount_p"));
    }
    return advances;
}

// Writes the stay's part of a room record and leaves the room's own fields alone: serial number,
// room number, type and tariff rents. Since the same fields are assigned on each call, a later
// stay in the room replaces the earlier one without mixing the two.
void placeChartStay(ChartRoomRecord& r, const Row& row, const Money& advance)
{
    r.roomRent = row.money(s("reservation_rateROOM"));
    r.guestNum = row.text(s("GUEST_NUM"));
    r.guestName = joinTwo(row, "reservation_PI_frstname", "reservation_PI_lastname", s(" "));
    r.guestPhones = joinTwo(row, "reservation_PI_phone1", "reservation_PI_phone2", s("  "));
    r.guestStreet = row.text(s("reservation_PI_street"));
    r.guestCity = row.text(s("reservation_PI_city"));
    r.guestState = row.text(s("reservation_PI_state"));
    r.guestCountry = row.text(s("reservation_PI_country"));
    r.companyName = row.text(s("CG_FNAME"));
    r.stayId = row.integer(s("reservation_ID"));
    r.stayTag = row.text(s("tag_reserv_chkin_walkin"));
    r.guestNationality = row.text(s("reservation_nationality"));
    r.prevStayId = row.integer(s("change_room_reser_id_PAR"));
    r.nextStayId = row.integer(s("change_room_reser_id"));
    r.advanceAmount = advance;
}

namespace {

// An invalid time is handed back unchanged, as there is no hour or minute to take from it.
QDateTime toMinute(const QDateTime& t)
{
    return t.isValid() ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())) : t;
}

// A stored stamp as a day and a minute of it, read without the time-zone work a QDateTime does:
// a refresh reads thousands of them.
struct Stamp
{
    QDate day;
    int minute = 0;

    bool valid() const { return day.isValid(); }
    // Minutes on one continuous scale, so stamps of different days compare as plain numbers: the
    // same time a day later is 1440 higher. An empty stamp has no meaningful key, so ask valid()
    // first.
    qint64 key() const { return day.toJulianDay() * 1440 + minute; }

    static Stamp of(const QDateTime& t)
    {
        return t.isValid() ? Stamp{t.date(), t.time().hour() * 60 + t.time().minute()} : Stamp{};
    }
};

// Takes whichever form the database driver delivers: null gives an empty stamp, a date-time is cut
// to the minute, and text is read by position. What fits none of these goes to the dialect's own
// reader.
Stamp stampOf(const Row& row, const QString& column)
{
    const QVariant v = row.value(column);
    if (v.isNull() || !v.isValid())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return Stamp::of(v.toDateTime());
    if (v.metaType().id() == QMetaType::QString) {
        // The stored text "yyyy-MM-dd HH:mm:ss" (or the day alone).
        const QString text = v.toString();
        // Checks the length and both dashes before reading digits at fixed places, so other text
        // falls through to the reader at the end.
        if (text.size() >= 10 && text[4] == u'-' && text[7] == u'-') {
            const QDate day(DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2));
            // Text shorter than sixteen characters has no full time and counts as midnight. With
            // 14:37:20 behind the day, the hour is 14 and the minute 37, stored as 877.
            const int hour = text.size() >= 16 ? DigitsAt(text, 11, 2) : 0;
            const int minute = text.size() >= 16 ? DigitsAt(text, 14, 2) : 0;
            // An impossible day or a negative hour or minute is not accepted here; the dialect's
            // reader gets the value instead.
            if (day.isValid() && hour >= 0 && minute >= 0)
                return {day, hour * 60 + minute};
        }
    }
    return Stamp::of(Dialect::readDateTime(v));
}

// The state table: the first row that fits gives the state.
enum class Stamped
{
    Empty,
    Set
};
enum class Condition
{
    None,
    InHouseAtMoment, // real check-in not after the moment, real check-out not before it
};
// A rule fits when the stay's kind is listed and both real stamps are present or absent as stated;
// its condition is looked at after that.
struct StateRule
{
    std::vector<StayKind> kinds;
    Stamped realIn;
    Stamped realOut;
    Condition condition;
    OccupancyState state;
};

// Before a real check-in the kind decides the state. Once one is stamped, the counted kinds are
// treated alike and the check-out decides: set means CheckOut, but only around the moment, and
// empty means CheckIn. A real check-out without a real check-in fits no rule.
const std::vector<StateRule>& stateRules()
{
    using K = StayKind;
    const std::vector<K> all(kCountedStayKinds.begin(), kCountedStayKinds.end());
    static const std::vector<StateRule> rules = {
        {{K::Reservation, K::Conference, K::Banquet, K::Lawn, K::Hall},
         Stamped::Empty,
         Stamped::Empty,
         Condition::None,
         OccupancyState::Reserve},
        {{K::WalkIn}, Stamped::Empty, Stamped::Empty, Condition::None, OccupancyState::WalkIn},
        {{K::NotInUse}, Stamped::Empty, Stamped::Empty, Condition::None, OccupancyState::NotInUse},
        {all, Stamped::Set, Stamped::Set, Condition::InHouseAtMoment, OccupancyState::CheckOut},
        {all, Stamped::Set, Stamped::Empty, Condition::None, OccupancyState::CheckIn},
    };
    return rules;
}

} // namespace

namespace {

// A stamp as the nights rule reads it: its fields only, no time-zone work.
QDateTime asDateTime(const Stamp& t)
{
    // Minute 877 becomes 14:37 again. UTC has no daylight-saving jumps, so each minute of a day
    // exists.
    return t.valid() ? QDateTime(t.day, QTime(t.minute / 60, t.minute % 60), Qt::UTC) : QDateTime();
}

// A stay is placed if it holds the day's night by RoomHolder's rule, or if the guest was really in
// the room. The second test is for the moment when one is given, otherwise for any part of the
// day.
bool placed(const Stamp& plannedIn, const Stamp& plannedOut, const Stamp& realIn, const Stamp& realOut,
            bool movedOn, const QDate& day, const Stamp& moment, const QDateTime& now)
{
    if (!day.isValid())
        return false;
    RoomHolder holder{asDateTime(plannedIn), asDateTime(plannedOut), asDateTime(realIn), asDateTime(realOut)};
    // Callers set this when change_room_reser_id is above zero, which means the stay went on in
    // another segment.
    holder.movedOn = movedOn;
    if (holder.holdsNight(day, now))
        return true;
    // In the room at the moment, or without one at some minute of the day; what is yet to come is
    // known only by the nights.
    const Stamp present = Stamp::of(now);
    // A moment still to come is refused here, even for a guest in house now; by then only the
    // night test above could have placed the stay.
    if (moment.valid())
        return moment.key() <= present.key() && holder.inRoomAt(asDateTime(moment));
    // For a guest in from the 3rd and out on the 5th, the 5th still counts, even if that night is
    // not held. For one still in house the range ends today: with today the 7th, the 8th is left
    // to the night test.
    return realIn.valid() && realIn.day <= day && (realOut.valid() ? realOut.day >= day : day <= present.day);
}

} // namespace

// The same rule for callers that hold full date-times; they are cut to the minute first, so the
// answers agree with those of build. An invalid moment asks about the day as a whole.
bool placedOn(const QDateTime& plannedIn, const QDateTime& plannedOut, const QDateTime& realIn,
              const QDateTime& realOut, bool movedOn, const QDate& day, const QDateTime& moment,
              const QDateTime& now)
{
    return placed(Stamp::of(plannedIn), Stamp::of(plannedOut), Stamp::of(realIn), Stamp::of(realOut), movedOn,
                  day, Stamp::of(moment), now);
}

namespace {

// Gives no state for an unknown tag, for stamps that no rule fits, and for a check-out rule whose
// moment lies outside the stay. Callers must treat that as "not shown", not as Free.
std::optional<OccupancyState> stateAt(const QString& tag, const Stamp& in, const Stamp& out, const Stamp& at)
{
    const std::optional<StayKind> kind = stayKindOfTag(asciiTrim(tag));
    if (!kind)
        return std::nullopt;
    for (const StateRule& rule : stateRules()) {
        if (std::find(rule.kinds.begin(), rule.kinds.end(), *kind) == rule.kinds.end())
            continue;
        // Both stamps must match the rule, present or absent; a rule for empty stamps does not
        // accept a set one.
        if ((rule.realIn == Stamped::Set) != in.valid() || (rule.realOut == Stamped::Set) != out.valid())
            continue;
        switch (rule.condition) {
        case Condition::None:
            return rule.state;
        case Condition::InHouseAtMoment:
            // Both ends count. For a stay from 10:00 to 12:00, moments 10:00 and 12:00 give the
            // state and 12:01 gives none.
            if (in.key() <= at.key() && out.key() >= at.key())
                return rule.state;
            // The search ends here: the stay's stamps fitted this rule, and only the moment was
            // wrong.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

// The state rule for callers with date-times; seconds are dropped before comparing.
std::optional<OccupancyState> stayStateAt(const QString& tag, const QDateTime& realIn,
                                          const QDateTime& realOut, const QDateTime& moment)
{
    return stateAt(tag, Stamp::of(realIn), Stamp::of(realOut), Stamp::of(moment));
}

QString OccupiedStay::occupants() const
{
    // Two men, one woman and no children read "M 2 : F 1 : C 0"; a blank count leaves its letter
    // with nothing behind it.
    return QStringLiteral("M ") + males + QStringLiteral(" : F ") + females + QStringLiteral(" : C ") +
           children;
}

QStringList OccupiedStay::chartCells() const
{
    QStringList cells = dailyCells();
    // The daily row has fifteen cells with the stay id at index 14. Inserting there moves the id
    // to 15, so it stays last, where the window looks for it on a double click.
    cells.insert(14, planCode);
    return cells;
}

QStringList OccupiedStay::dailyCells() const
{
    const bool in = checkIn.isValid();
    // Cells 5 and 6 stay blank, and an invalid check-in leaves both its date and its time blank.
    // The stay id must remain the last cell, because occupiedDoubleClicked reads it from there.
    return {roomNumber,
            grNo,
            guestName,
            cityCompany,
            rent.toString00(),
            QString(),
            QString(),
            in ? formatC(checkIn, QStringLiteral("dd-MMM-yyyy")) : QString(),
            in ? formatC(checkIn, QStringLiteral("hh:mm")) : QString(),
            occupants(),
            nationality,
            males,
            females,
            children,
            QString::number(stayId)};
}

// Rooms less the counts of the other states: twenty rooms with five CheckIn and three Reserve
// leave twelve.
int OccupancySnapshot::freeCount() const
{
    int free = rooms();
    for (OccupancyState state : kOccupancyStates)
        if (state != OccupancyState::Free)
            free -= count(state);
    return free;
}

QStringList OccupancySnapshot::reservedCells(const ChartRoomRecord& r)
{
    // Fixes one decimal, so 1200 reads "1200.0"; the vacant list formats the same rents with
    // numberText.
    const auto oneDecimal = [](const Money& m) { return QString::number(m.toDouble(), 'f', 1); };
    return {r.roomNumber, oneDecimal(r.rentSingle), oneDecimal(r.rentDouble)};
}

QStringList OccupancySnapshot::vacantCells(const ChartRoomRecord& r)
{
    return {r.roomNumber, numberText(r.rentSingle.toDouble()), numberText(r.rentDouble.toDouble())};
}

// Loads the rooms first, as the later steps find their record by room id. Tariffs and stays are
// then written into those records, and the vacant list is drawn up last from what the stays left
// over.
OccupancySnapshot OccupancySnapshot::build(Database& db, const QDateTime& moment,
                                           const SnapshotConfig& config)
{
    OccupancySnapshot snap;
    snap.moment = toMinute(moment);
    const QDate day = snap.moment.date();
    const Stamp at = Stamp::of(snap.moment);

    // Maps a room id to its index in records. Tariffs and stays of rooms that were not loaded,
    // such as venues when the config leaves them out, find no entry and are skipped.
    QHash<qint64, int> recordOfRoom;
    const QString rooms =
        s("SELECT r.room_number_ID, r.room_number_number, r.room_number_ConferenceRoom, t.RM_TYPE_DESC FROM "
          "room_number r LEFT JOIN ROOM_TYPE t ON t.RM_TYPE_ID = r.RM_TYPE_ID ") +
        (config.withVenues
             ? s("ORDER BY r.room_number_ConferenceRoom, r.room_number_number, r.room_number_ID")
             : s("WHERE r.room_number_ConferenceRoom = 0 ORDER BY r.room_number_number, "
                 "r.room_number_ID"));
    for (const Row& row : db.select(rooms)) {
        ChartRoomRecord r;
        r.serialNo = qint64(snap.records.size()) + 1;
        r.roomId = row.integer(s("room_number_ID"));
        r.roomNumber = row.text(s("room_number_number"));
        r.roomTypeName = row.text(s("RM_TYPE_DESC"));
        if (config.withVenues)
            r.roomVenueKind = int(row.integer(s("room_number_ConferenceRoom")));
        recordOfRoom.insert(r.roomId, int(snap.records.size()));
        snap.records.push_back(r);
    }
    // A room is Free until a stay placed in it brings a state.
    snap.states.assign(snap.records.size(), OccupancyState::Free);
    if (!snap.records.empty()) {
        // The cursor starts on the last room in column 2, and each placed stay below moves it to
        // its own room and column 1. The window's currentTarget gives a date only for column 1.
        snap.currentRecord = snap.rooms() - 1;
        snap.currentColumn = 2;
    }

    // The first tariff by its first day holds, as for a stay.
    QSet<qint64> tariffed;
    for (const Row& row :
         db.select(s("SELECT room_number_ID, Room_tarrif_amt_1_adult_wd, Room_tarrif_amt_2_adult_wd "
                     "FROM ROOM_TARRIF WHERE frm_date <= ? AND to_date >= ? ORDER BY "
                     "room_number_ID + 0, frm_date, Room_tarrif_id"),
                   {day, day})) {
        const qint64 roomId = row.integer(s("room_number_ID"));
        const auto record = recordOfRoom.constFind(roomId);
        // Rows come by first day within a room and the first one wins. Of two tariffs that both
        // cover 12 March, the one from 1 March holds over the one from 10 March.
        if (record == recordOfRoom.constEnd() || tariffed.contains(roomId))
            continue;
        tariffed.insert(roomId);
        ChartRoomRecord& r = snap.records[size_t(*record)];
        r.rentSingle = row.money(s("Room_tarrif_amt_1_adult_wd")).roundedTo2();
        r.rentDouble = row.money(s("Room_tarrif_amt_2_adult_wd")).roundedTo2();
    }

    // The same filter serves the stays, their advances and their chains, so the three results are
    // about the same stays.
    const StayFilter filter = dayFilter(day, config.leaveOutWaiting);
    const std::vector<Row> stays = db.select(
        s("SELECT ") + kStayColumns + kStayJoins + s(" WHERE ") + filter.sql + kStayOrder, filter.params);

    const QHash<qint64, Money> advances = chartAdvances(db, filter.sql, filter.params);
    const QHash<qint64, QDateTime> firsts = chainCheckIns(db, filter);

    // Read once, so that the stays are judged against one and the same present even when the loop
    // crosses a minute.
    const QDateTime now = Clock::now();
    for (const Row& row : stays) {
        const auto found = recordOfRoom.constFind(row.integer(s("room_number_ID")));
        if (found == recordOfRoom.constEnd())
            continue;
        const Stamp realIn = stampOf(row, s("reservation_realCHECKIN"));
        const Stamp realOut = stampOf(row, s("reservation_realCHECKOUT"));
        // The SQL filter lets through more than belongs to the day; this is the exact test.
        if (!placed(stampOf(row, s("reservation_CHECKIN")), stampOf(row, s("reservation_CHKOUT")), realIn,
                    realOut, row.integer(s("change_room_reser_id")) > 0, day, at, now))
            continue;
        const int index = *found;
        ChartRoomRecord& r = snap.records[size_t(index)];
        // A room's later rows replace its earlier ones, and stays without a real check-out are
        // sorted last, so an open stay wins over one already left. A stay without vouchers gets
        // the default amount.
        placeChartStay(r, row, advances.value(row.integer(s("reservation_ID"))));
        snap.currentRecord = index;
        snap.currentColumn = 1;
        const std::optional<OccupancyState> state = stateAt(r.stayTag, realIn, realOut, at);
        // A placed stay without a state has filled the record and moved the cursor, but is neither
        // coloured, counted nor listed.
        if (!state)
            continue;
        snap.states[size_t(index)] = *state;
        // Counts are per stay while states holds one value per room. A guest checked out and a new
        // reservation in one room are counted under both, the room takes the Reserve colour, and
        // it appears in both lists.
        ++snap.counts[size_t(*state)];
        if (*state == OccupancyState::CheckIn || *state == OccupancyState::CheckOut)
            snap.occupied.push_back(occupiedStay(row, r.roomNumber, firsts));
        else
            snap.reserved.push_back(index);
    }

    // Rooms are matched by number, trimmed and in lower case, not by id. Two records that share a
    // number therefore count as one here: if either is listed, neither is vacant.
    QSet<QString> listed;
    for (const OccupiedStay& o : snap.occupied)
        listed.insert(asciiTrim(o.roomNumber).toLower());
    for (int index : snap.reserved)
        listed.insert(asciiTrim(snap.records[size_t(index)].roomNumber).toLower());
    // Vacant means on neither list, so a room whose placed stay gave no state is still included.
    for (int i = 0; i < snap.rooms(); ++i)
        if (!listed.contains(asciiTrim(snap.records[size_t(i)].roomNumber).toLower()))
            snap.vacant.push_back(i);
    return snap;
}

std::vector<PlacedSegment> segmentsPlacedOn(Database& db, const QDate& day, const QString& andCondition,
                                            const SqlParams& params,
                                            const QHash<qint64, QString>& roomNumbers,
                                            const QDateTime& moment)
{
    // Waiting stays are kept here; a caller who does not want them has to say so in andCondition,
    // written on the alias s.
    StayFilter filter = dayFilter(day, false);
    filter.sql += s(" AND ") + andCondition;
    // The caller's values follow the filter's, as its condition does in the text.
    filter.params = joined(filter.params, params);
    const std::vector<Row> stays = db.select(
        s("SELECT ") + kStayColumns + kStayJoins + s(" WHERE ") + filter.sql + kStayOrder, filter.params);
    const QHash<qint64, QDateTime> firsts = chainCheckIns(db, filter);
    std::vector<PlacedSegment> list;
    const QDateTime now = Clock::now();
    for (const Row& row : stays) {
        const QDate plannedOut = stampOf(row, s("reservation_CHKOUT")).day;
        // Without a valid moment placed goes by the whole day instead of one minute of it.
        if (!placed(stampOf(row, s("reservation_CHECKIN")), stampOf(row, s("reservation_CHKOUT")),
                    stampOf(row, s("reservation_realCHECKIN")), stampOf(row, s("reservation_realCHECKOUT")),
                    row.integer(s("change_room_reser_id")) > 0, day, Stamp::of(moment), now))
            continue;
        const auto room = roomNumbers.constFind(row.integer(s("room_number_ID")));
        PlacedSegment p;
        // A stay in a room the caller did not name is kept, with an empty number and this flag
        // false, whereas build drops such stays.
        p.roomListed = room != roomNumbers.constEnd();
        p.stay = occupiedStay(row, p.roomListed ? *room : QString(), firsts);
        p.tag = row.text(s("tag_reserv_chkin_walkin"));
        p.plannedOut = plannedOut;
        // These are the segment's own stamps. stay.checkIn may instead hold the check-in of the
        // chain's first segment.
        p.realIn = row.dateTime(s("reservation_realCHECKIN"));
        p.realOut = row.dateTime(s("reservation_realCHECKOUT"));
        list.push_back(p);
    }
    return list;
}

// Needs no placing test, because the filter alone says who is in house. Rows come in order of room
// id, not of room number, since kStayOrder sorts by the id.
std::vector<OccupiedStay> inHouseStays(Database& db)
{
    const StayFilter filter = inHouseFilter();
    QHash<qint64, QString> numbers;
    // The same room condition as in inHouseFilter, so the rooms of the fetched stays have their
    // numbers here.
    for (const Row& row : db.select(s("SELECT room_number_ID, room_number_number FROM room_number WHERE "
                                      "room_number_ConferenceRoom = 0")))
        numbers.insert(row.integer(s("room_number_ID")), row.text(s("room_number_number")));
    const std::vector<Row> stays = db.select(
        s("SELECT ") + kStayColumns + kStayJoins + s(" WHERE ") + filter.sql + kStayOrder, filter.params);
    const QHash<qint64, QDateTime> firsts = chainCheckIns(db, filter);
    std::vector<OccupiedStay> list;
    for (const Row& row : stays)
        list.push_back(occupiedStay(row, numbers.value(row.integer(s("room_number_ID"))), firsts));
    return list;
}

// Numbers of the guest rooms, occupied or not, in the database's order of the number column, with
// the id settling ties so the order is stable. The occupants' print takes its rooms from this
// list.
QStringList guestRoomNumbers(Database& db)
{
    QStringList numbers;
    for (const Row& row :
         db.select(s("SELECT room_number_number FROM room_number WHERE room_number_ConferenceRoom = "
                     "0 ORDER BY room_number_number, room_number_ID")))
        numbers << row.text(s("room_number_number"));
    return numbers;
}
