#include "availability.h"

#include "roomholder.h"
#include "staychain.h"
#include "staykind.h"
#include "staymoments.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/session.h"

#include <algorithm>

namespace {

const QString kStays = QStringLiteral("RESERVATION_CHECKIN_WALKIN");

QDateTime dayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// The excluded stay with every segment of its room-change chain: a guest's own segments never clash
// with each other (a move back to the first room, a check-out after moves).
QList<qint64> ownSegments(Database& db, qint64 stayId)
{
    if (stayId <= 0)
        return {};
    QList<qint64> ids{stayId};
    for (qint64 id : ChainOfStay(db, stayId).ids)
        if (!ids.contains(id))
            ids << id;
    return ids;
}

// Which kinds a read keeps.
enum class Kinds
{
    Counted,
    CountedReadBack, // the caller reads the tag back and keeps the counted kinds itself
    NotWaiting,
};

// Live stays of the kinds, with the room filter and the exclusion.
struct Candidates
{
    QString where;
    SqlParams params;

    Candidates(qint64 roomId, qint64 excludedStayId, Kinds kinds = Kinds::Counted)
        : Candidates(roomId, QList<qint64>{excludedStayId}, kinds)
    {
    }

    Candidates(qint64 roomId, const QList<qint64>& excluded, Kinds kinds)
    {
        where = QStringLiteral(" WHERE activate_delete = 0");
        if (kinds == Kinds::Counted) {
            where += countedKindsCondition();
            bindCountedKinds(params);
        } else if (kinds == Kinds::NotWaiting) {
            where += QStringLiteral(" AND tag_reserv_chkin_walkin <> ?");
            params.push_back(stayTag(StayKind::Waiting));
        }
        if (roomId > 0) {
            where += QStringLiteral(" AND room_number_ID = ?");
            params.push_back(roomId);
        }
        QStringList marks;
        for (qint64 id : excluded) {
            if (id <= 0)
                continue;
            marks << QStringLiteral("?");
            params.push_back(id);
        }
        if (!marks.isEmpty())
            where += QStringLiteral(" AND reservation_ID NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }

    Candidates& also(const QString& condition, std::initializer_list<SqlValue> values)
    {
        where += QStringLiteral(" AND ") + condition;
        params.insert(params.end(), values);
        return *this;
    }
};

// A stored moment by its wall clock, to the second, compared as the database compares the stored
// values: without a time zone.
struct Moment
{
    qint64 seconds = 0;
    bool set = false;

    static Moment of(const QDate& day, const QTime& time)
    {
        return day.isValid() ? Moment{day.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000, true}
                             : Moment{};
    }
    static Moment of(const QDateTime& t) { return t.isValid() ? of(t.date(), t.time()) : Moment{}; }
    static Moment read(const Row& row, const QString& column)
    {
        const Dialect::WallClock wall = Dialect::readWallClock(row.value(column));
        return of(wall.date, wall.time);
    }

    QDate day() const { return set ? QDate::fromJulianDay(seconds / 86400) : QDate(); }
    // Noon of the moment's day, where a planned day starts and ends.
    Moment atNoon() const { return set ? Moment{seconds - seconds % 86400 + 12 * 3600, true} : Moment{}; }
    bool operator<(const Moment& other) const { return seconds < other.seconds; }
    bool operator<=(const Moment& other) const { return seconds <= other.seconds; }
    bool operator>=(const Moment& other) const { return seconds >= other.seconds; }
};

// A moment clashes with a stay [start, end] when it falls inside it, or when the stay begins at or
// after the moment and ends no later than the limit.
bool clashes(const Moment& start, const Moment& end, const Moment& moment, const Moment& limit)
{
    if (!start.set || !end.set)
        return false;
    return (start <= moment && moment <= end) || (moment <= start && end <= limit);
}

RoomDateStay firstStay(Database& db, const QString& where, const SqlParams& params)
{
    const auto row = db.first(QStringLiteral("SELECT reservation_ID, tag_reserv_chkin_walkin FROM ") +
                                  kStays + where + QStringLiteral(" ORDER BY reservation_ID LIMIT 1"),
                              params);
    if (!row)
        return {};
    return {row->integer(QStringLiteral("reservation_ID")),
            row->text(QStringLiteral("tag_reserv_chkin_walkin"))};
}

// One of the conditions of which any will do, with its values.
struct Arm
{
    QString condition;
    SqlParams values;
    bool ofTheRoom = true; // false: of every room, the caller picks the room's rows
};

// Adds an OR of the conditions to candidates read without a room, the room named in each so that each
// is sought through its own (room, moment) index (named once outside, it would have the planner walk
// the room's whole history instead).
void alsoAnyOf(Candidates& c, qint64 roomId, const std::vector<Arm>& arms)
{
    QStringList conditions;
    for (const Arm& arm : arms) {
        QString condition = arm.condition;
        if (roomId > 0 && arm.ofTheRoom) {
            condition = QStringLiteral("room_number_ID = ? AND ") + condition;
            c.params.push_back(roomId);
        }
        conditions << QStringLiteral("(") + condition + QStringLiteral(")");
        c.params.insert(c.params.end(), arm.values.begin(), arm.values.end());
    }
    c.where += QStringLiteral(" AND (") + conditions.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// The stays that can still clash with a booking from the day on, by dates or at a moment: the ones
// not checked out, those checked out or planned to leave from the day on (a segment a move closed holds
// its nights to its next segment's "Reserve From"), and the few of any room that leave before they
// arrive. Sought through the room's own index when a room is given; never the room's whole history.
void stillBooked(Candidates& c, qint64 roomId, const QDate& from)
{
    const QDateTime start = dayStart(from);
    // The check-out range is closed above by a moment no stay reaches: a server plans an open range
    // of unknown start as a third of the room's history, and would plan the statement again on every
    // call rather than keep one plan for the connection's life.
    static const QDateTime kNever(QDate(9999, 12, 31), QTime(23, 59, 59));
    alsoAnyOf(
        c, roomId,
        {{QStringLiteral("reservation_realCHECKOUT IS NULL"), {}},
         {QStringLiteral("reservation_realCHECKOUT >= ? AND reservation_realCHECKOUT <= ?"), {start, kNever}},
         {QStringLiteral("reservation_CHKOUT >= ? AND reservation_CHKOUT <= ?"), {start, kNever}},
         {effectiveCheckOut() + QStringLiteral(" < ") + effectiveCheckIn() + QStringLiteral(" AND ") +
              effectiveCheckIn() + QStringLiteral(" >= ?"),
          {start},
          false}});
}

} // namespace

// One stay as the checks read it: the nights it holds and, for a guest who came, the real period.
struct RoomBookings::Stay
{
    qint64 room = 0;
    bool arrived = false;
    Moment from;        // arrived: the real check-in; else noon of the planned check-in's day
    Moment to;          // gone: the real check-out; else the noon that ends the nights held
    ChargedNights held; // RoomHolder::nightsHeld

    Stay(const Row& row, const QDateTime& now) : room(row.integer(QStringLiteral("room_number_ID")))
    {
        const RoomHolder holder = RoomHolder::of(row);
        arrived = holder.realIn.isValid();
        held = holder.nightsHeld(now);
        const Moment realOut = Moment::read(row, QStringLiteral("reservation_realCHECKOUT"));
        from = arrived ? Moment::read(row, QStringLiteral("reservation_realCHECKIN"))
                       : Moment::read(row, QStringLiteral("reservation_CHECKIN")).atNoon();
        to = realOut.set ? realOut : Moment::of(holder.heldUntil(now));
    }

    bool holdsANight(const QDate& first, const QDate& last) const
    {
        return held.first.isValid() && held.last.isValid() && held.first <= held.last && first <= last &&
               held.first <= last && held.last >= first;
    }

    // Dates only: a night of the period from the check-in's day to the day before the check-out's (one
    // at the least) is held, so a change-over on the day is no clash.
    bool blocksDates(const QDate& checkOut, const QDate& checkIn) const
    {
        return holdsANight(checkIn, std::max(checkIn, checkOut.addDays(-1)));
    }

    // A guest who came, by the real period (in house: to the noon that ends the nights it holds): in
    // the room at the moment, or come at or after it and gone by 11:59:59 of the check-out date.
    bool guestAtMoment(const QDate& checkOut, const Moment& moment) const
    {
        return arrived && clashes(from, to, moment, Moment::of(checkOut, QTime(11, 59, 59)));
    }

    // A guest arriving at the moment: the guests who came as above; a booking not yet in holds the room
    // from noon of its first day to just before noon after its last night, and its nights, met by those
    // from the moment's day to the day before the check-out.
    bool blocksArrival(const QDate& checkOut, const Moment& moment) const
    {
        if (arrived)
            return guestAtMoment(checkOut, moment);
        if (from.set && to.set && from <= moment && moment < to)
            return true;
        return holdsANight(moment.day(), checkOut.addDays(-1));
    }
};

namespace {

// Whether a stay read back with its tag is of a counted kind, as the kinds' IN list would say: kept in
// code, since that list costs SQLite a temporary table on every run.
bool countedTag(const Row& row)
{
    const std::optional<StayKind> kind = stayKindOfTag(row.text(QStringLiteral("tag_reserv_chkin_walkin")));
    return kind && isCountedKind(*kind);
}

} // namespace

RoomBookings::RoomBookings(Database& db, const QDate& from, qint64 roomId, qint64 excludedStayId,
                           bool preFilter)
{
    // The pre-filter names the room in each of its arms.
    Candidates c(preFilter ? 0 : roomId, ownSegments(db, excludedStayId), Kinds::CountedReadBack);
    if (preFilter)
        stillBooked(c, roomId, from);
    const QDateTime now = Clock::now();
    for (const Row& row : db.select(QStringLiteral("SELECT room_number_ID, ") + RoomHolder::columns() +
                                        QStringLiteral(" FROM ") + kStays + c.where,
                                    c.params))
        if (countedTag(row))
            m_stays.emplace_back(row, now);
    std::stable_sort(m_stays.begin(), m_stays.end(),
                     [](const Stay& a, const Stay& b) { return a.room < b.room; });
}

RoomBookings::~RoomBookings() = default;

std::pair<const RoomBookings::Stay*, const RoomBookings::Stay*> RoomBookings::staysOf(qint64 roomId) const
{
    const Stay* first = m_stays.data();
    const Stay* last = first + m_stays.size();
    if (roomId <= 0)
        return {first, last};
    const auto byRoom = [](const Stay& stay, qint64 room) { return stay.room < room; };
    const Stay* from = std::lower_bound(first, last, roomId, byRoom);
    const Stay* to = from;
    while (to != last && to->room == roomId)
        ++to;
    return {from, to};
}

bool RoomBookings::freeForDates(qint64 roomId, const QDate& checkOut, const QDate& checkIn) const
{
    const auto [first, last] = staysOf(roomId);
    return std::none_of(first, last, [&](const Stay& stay) { return stay.blocksDates(checkOut, checkIn); });
}

bool RoomBookings::freeAtTime(qint64 roomId, const QDate& checkOut, const QDateTime& moment) const
{
    const auto [first, last] = staysOf(roomId);
    const Moment at = Moment::of(moment);
    return std::none_of(first, last, [&](const Stay& stay) { return stay.blocksArrival(checkOut, at); });
}

bool RoomBookings::freeOfGuestsAtTime(qint64 roomId, const QDate& checkOut, const QDateTime& moment) const
{
    const auto [first, last] = staysOf(roomId);
    const Moment at = Moment::of(moment);
    return std::none_of(first, last, [&](const Stay& stay) { return stay.guestAtMoment(checkOut, at); });
}

bool IsRoomFreeForDates(Database& db, const QDate& checkOut, const QDate& checkIn, qint64 roomId,
                        qint64 excludedStayId)
{
    return RoomBookings(db, std::min(checkIn, checkOut), roomId, excludedStayId)
        .freeForDates(roomId, checkOut, checkIn);
}

namespace availability_detail {

bool roomFreeAtTime(Database& db, const QDate& checkOut, const QDateTime& moment, qint64 roomId,
                    qint64 excludedStayId, bool preFilter)
{
    return RoomBookings(db, moment.date(), roomId, excludedStayId, preFilter)
        .freeAtTime(roomId, checkOut, moment);
}

bool venueFreeAtTime(Database& db, const QDateTime& endMoment, const QDateTime& moment, qint64 roomId,
                     qint64 excludedStayId, bool preFilter)
{
    // Every clash ends or begins at or after the moment.
    Candidates c(preFilter ? 0 : roomId, excludedStayId, Kinds::CountedReadBack);
    if (preFilter)
        alsoAnyOf(c, roomId,
                  {{QStringLiteral("reservation_CHKOUT >= ?"), {moment}},
                   {QStringLiteral("reservation_CHECKIN >= ?"), {moment}}});
    const Moment at = Moment::of(moment);
    const Moment limit = Moment::of(endMoment);
    for (const Row& row : db.select(
             QStringLiteral("SELECT tag_reserv_chkin_walkin, reservation_CHECKIN, reservation_CHKOUT FROM ") +
                 kStays + c.where,
             c.params)) {
        if (countedTag(row) && clashes(Moment::read(row, QStringLiteral("reservation_CHECKIN")),
                                       Moment::read(row, QStringLiteral("reservation_CHKOUT")), at, limit))
            return false;
    }
    return true;
}

} // namespace availability_detail

bool IsRoomFreeAtTime(Database& db, const QDate& checkOut, const QDateTime& moment, qint64 roomId,
                      qint64 excludedStayId)
{
    return availability_detail::roomFreeAtTime(db, checkOut, moment, roomId, excludedStayId, true);
}

bool IsRoomFreeOfGuestsAtTime(Database& db, const QDate& checkOut, const QDateTime& moment, qint64 roomId,
                              qint64 excludedStayId)
{
    return RoomBookings(db, moment.date(), roomId, excludedStayId)
        .freeOfGuestsAtTime(roomId, checkOut, moment);
}

bool IsVenueFreeAtTime(Database& db, const QDateTime& endMoment, const QDateTime& moment, qint64 roomId,
                       qint64 excludedStayId)
{
    return availability_detail::venueFreeAtTime(db, endMoment, moment, roomId, excludedStayId, true);
}

bool IsRoomVacant(Database& db, qint64 roomId, qint64 excludedStayId)
{
    Candidates inHouse(roomId, excludedStayId, Kinds::NotWaiting);
    inHouse.also(QStringLiteral("reservation_realCHECKIN IS NOT NULL AND reservation_realCHECKOUT IS NULL"),
                 {});
    if (db.first(QStringLiteral("SELECT reservation_ID FROM ") + kStays + inHouse.where +
                     QStringLiteral(" LIMIT 1"),
                 inHouse.params))
        return false;
    if (gCheckInWithoutBill != 1)
        return true;
    // The last segment of each checked-in stay must carry a live bill; a deleted bill bills nothing.
    Candidates unbilled(roomId, excludedStayId, Kinds::NotWaiting);
    unbilled.also(
        QStringLiteral("reservation_realCHECKIN IS NOT NULL"
                       " AND (change_room_reser_id IS NULL OR change_room_reser_id <= 0)"
                       " AND NOT EXISTS (SELECT 1 FROM HotelBILL WHERE HotelBILL.reservation_ID ="
                       " RESERVATION_CHECKIN_WALKIN.reservation_ID AND HotelBILL.activate_delete = 0)"),
        {});
    return !db.first(QStringLiteral("SELECT reservation_ID FROM ") + kStays + unbilled.where +
                         QStringLiteral(" LIMIT 1"),
                     unbilled.params);
}

bool IsWithinStay(Database& db, qint64 stayId, const QDate& date, const QTime& time)
{
    const auto row =
        db.first(QStringLiteral("SELECT reservation_realCHECKIN, reservation_realCHECKOUT FROM ") + kStays +
                     QStringLiteral(" WHERE reservation_ID = ? AND activate_delete = 0"
                                    " AND tag_reserv_chkin_walkin <> ?"),
                 {stayId, stayTag(StayKind::Waiting)});
    if (!row)
        return false;
    const QDateTime realIn = row->dateTime(QStringLiteral("reservation_realCHECKIN"));
    const QDateTime realOut = row->dateTime(QStringLiteral("reservation_realCHECKOUT"));
    if (!realIn.isValid())
        return false;
    const QDateTime moment(date, QTime(time.hour(), time.minute(), time.second()));
    return realIn <= moment && (!realOut.isValid() || moment <= realOut);
}

RoomDateStay StayOnRoomDate(Database& db, qint64 roomId, const QDate& date)
{
    return firstStay(
        db,
        QStringLiteral(" WHERE activate_delete = 0 AND room_number_ID = ? AND reservation_CHECKIN < ?"
                       " AND (reservation_CHKOUT >= ? OR reservation_CHKOUT IS NULL)"
                       " AND reservation_realCHECKOUT IS NULL"),
        {roomId, dayStart(date.addDays(1)), dayStart(date)});
}

RoomDateStay AnyStayOnRoomDate(Database& db, qint64 roomId, const QDate& date)
{
    return firstStay(
        db,
        QStringLiteral(" WHERE activate_delete = 0 AND room_number_ID = ? AND reservation_CHECKIN < ?"
                       " AND (reservation_CHKOUT >= ? OR reservation_CHKOUT IS NULL)"),
        {roomId, dayStart(date.addDays(1)), dayStart(date)});
}

qint64 StayOfKindOnRoomDate(Database& db, qint64 roomId, const QDate& date, const QString& tag)
{
    return firstStay(db,
                     QStringLiteral(" WHERE room_number_ID = ? AND tag_reserv_chkin_walkin = ?"
                                    " AND reservation_CHECKIN < ? AND reservation_CHKOUT >= ?"),
                     {roomId, tag, dayStart(date.addDays(1)), dayStart(date)})
        .stayId;
}
