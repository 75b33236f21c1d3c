/*
 * Produces the data of the room status report in two passes. A single query fetches the segments
 * that could touch the period, using bounds wider than the final rule, and the writer then tests
 * each segment against each day and stores the hits in the scratch tables. A temp row stands for a
 * day and the temp1 rows carrying its tid are the segments of that day. Coverage and status text
 * are decided separately, so a segment without a status is still written.
 */
#include "roomstatusreport.h"

#include "stays/roomholder.h"
#include "stays/staykind.h"

#include "printing/scratchstore.h"

#include "common/database.h"
#include "common/values.h"

#include <algorithm>
#include <cstdlib>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QDateTime midnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

bool spans(const QDateTime& in, const QDateTime& out, const QDateTime& at)
{
    // Both ends count, and a missing end means no span. In 1 May 14:00 and out 3 May 11:00 hold
    // the midnights of 2 and 3 May, but not that of 1 May.
    return in.isValid() && out.isValid() && in <= at && out >= at;
}

QVariant stamp(const QDateTime& t)
{
    // An invalid moment becomes a null variant, so the column is left without a date.
    return t.isValid() ? QVariant(t) : QVariant();
}

} // namespace

std::optional<QString> roomStatusText(const RoomStatusStay& stay)
{
    // A room change outranks everything below, even an unknown kind or missing moments.
    if (stay.moved)
        return s("SHIFTED");
    const bool in = stay.realIn.isValid();
    const bool out = stay.realOut.isValid();
    // With this case gone, a missing check-in below can only mean a segment not yet begun.
    if (!in && out)
        return std::nullopt;
    const std::optional<StayKind> kind = stayKindOfTag(stay.kindTag);
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case StayKind::Reservation:
    case StayKind::Conference:
    case StayKind::Banquet:
    case StayKind::Lawn:
    case StayKind::Hall:
        return !in ? s("RESERVED") : out ? s("CHECKED-OUT") : s("CHECKED-IN");
    case StayKind::WalkIn:
        // Same three steps as above, but walk-ins have their own lower-case wording for the last
        // two.
        return !in ? s("RESERVED") : out ? s("check out") : s("check in");
    case StayKind::NotInUse:
        return s("NOT IN USE");
    default:
        return std::nullopt;
    }
}

bool roomStatusCovers(const RoomStatusStay& stay, const QDate& day, const QDate& today)
{
    const QDateTime at = midnight(day);
    // Either span is enough, so a segment is listed on its planned days even if the guest came
    // late or left early.
    if (spans(stay.plannedIn, stay.plannedOut, at))
        return true;
    QDateTime realOut = stay.realOut;
    // With a planned check-out of 5 May 12:00 and today 8 May, the end becomes 8 May 00:00 and 8
    // May is still covered; with a planned 10 May 12:00 it stays there. Without a planned
    // check-out, today is the end.
    if (stay.realIn.isValid() && !realOut.isValid()) // still in house
        realOut = std::max(stay.plannedOut.isValid() ? stay.plannedOut : midnight(today), midnight(today));
    // In the room from the day of a real check-in earlier than the planned one.
    const QDate firstDay = FirstDayInRoom(stay.plannedIn.date(), stay.realIn.date());
    // Only an early arrival is moved back to midnight. Planned for 5 May and arrived 3 May 15:00,
    // with 3 May as the first day, the span starts 3 May 00:00; left at 15:00 it would miss that
    // day's midnight. A missing check-in stays invalid and fails the test below.
    const QDateTime realIn =
        stay.realIn.isValid() && firstDay < stay.plannedIn.date() ? midnight(firstDay) : stay.realIn;
    return spans(realIn, realOut, at);
}

namespace RoomStatusReport {

std::vector<Room> rooms(Database& db)
{
    std::vector<Room> list;
    // The id breaks ties between equal numbers, so the order is repeatable.
    for (const Row& row : db.select(s("SELECT room_number_ID, room_number_number FROM room_number ORDER BY "
                                      "room_number_number, room_number_ID")))
        list.push_back({row.integer(s("room_number_ID")), row.text(s("room_number_number"))});
    return list;
}

std::vector<RoomStatusStay> read(Database& db, const QDate& from, const QDate& to,
                                 const std::vector<qint64>& rooms)
{
    // The dates may come in either order; the query needs the earlier one as its lower bound.
    const QDate first = std::min(from, to);
    const QDate last = std::max(from, to);
    // Wide bounds in SQL; the day-by-day test is made in code.
    // A real check-in during the last day is in the room that day.
    SqlParams params{midnight(last), midnight(first), midnight(last.addDays(1)), midnight(first)};
    // The four date marks must keep the order of the parameters above. For 3 to 5 May, the planned
    // span must start by 5 May 00:00 and end no earlier than 3 May 00:00; the real one must start
    // before 6 May 00:00 and end no earlier than 3 May 00:00, or still be open.
    QString sql = s(
        "SELECT r.reservation_ID, r.room_number_ID, room_number.room_number_number, "
        "r.tag_reserv_chkin_walkin, "
        "r.change_room_reser_id, r.reservation_PI_frstname, r.reservation_PI_lastname, "
        "r.reservation_PI_street, "
        "r.reservation_PI_city, r.reservation_PI_state, r.reservation_PI_phone1, r.reservation_PI_phone2, "
        "r.reservation_DATEofRESERV, r.reservation_CHECKIN, r.reservation_CHKOUT, r.reservation_realCHECKIN, "
        "r.reservation_realCHECKOUT FROM RESERVATION_CHECKIN_WALKIN r LEFT OUTER JOIN room_number ON "
        "room_number.room_number_ID = r.room_number_ID WHERE r.activate_delete = 0 AND "
        "((r.reservation_CHECKIN "
        "<= ? AND r.reservation_CHKOUT >= ?) OR (r.reservation_realCHECKIN < ? AND "
        "(r.reservation_realCHECKOUT >= ? OR "
        "r.reservation_realCHECKOUT IS NULL)))");
    // One mark is added per id, and the ids follow the four dates in the parameter list. The
    // filter also drops segments without a room, since a null id matches no IN list.
    if (!rooms.empty()) {
        QStringList marks;
        for (qint64 id : rooms) {
            marks << s("?");
            params.push_back(id);
        }
        sql += s(" AND r.room_number_ID IN (%1)").arg(marks.join(s(", ")));
    }
    std::vector<RoomStatusStay> stays;
    for (const Row& row : db.select(sql, params)) {
        RoomStatusStay st;
        st.stayId = row.integer(s("reservation_ID"));
        // A null id leaves roomId empty, which sorts the segment first and later writes a null
        // room.
        if (!row.isNull(s("room_number_ID")))
            st.roomId = row.integer(s("room_number_ID"));
        st.room = row.text(s("room_number_number"));
        st.kindTag = row.text(s("tag_reserv_chkin_walkin"));
        st.moved = row.integer(s("change_room_reser_id")) > 0;
        st.firstName = row.text(s("reservation_PI_frstname"));
        st.lastName = row.text(s("reservation_PI_lastname"));
        st.street = row.text(s("reservation_PI_street"));
        st.city = row.text(s("reservation_PI_city"));
        st.state = row.text(s("reservation_PI_state"));
        st.phone1 = row.text(s("reservation_PI_phone1"));
        st.phone2 = row.text(s("reservation_PI_phone2"));
        st.booked = row.dateTime(s("reservation_DATEofRESERV"));
        st.plannedIn = row.dateTime(s("reservation_CHECKIN"));
        st.plannedOut = row.dateTime(s("reservation_CHKOUT"));
        st.realIn = row.dateTime(s("reservation_realCHECKIN"));
        st.realOut = row.dateTime(s("reservation_realCHECKOUT"));
        stays.push_back(st);
    }
    // Orders by room id, not by the displayed number, then by stay id.
    std::stable_sort(stays.begin(), stays.end(), [](const RoomStatusStay& a, const RoomStatusStay& b) {
        if (a.roomId.has_value() != b.roomId.has_value())
            return !a.roomId.has_value();
        // Past the first test both segments have a room or neither has, so unequal ids mean both
        // hold a value and can be dereferenced.
        if (a.roomId != b.roomId)
            return *a.roomId < *b.roomId;
        return a.stayId < b.stayId;
    });
    return stays;
}

void write(ScratchStore& scratch, const std::vector<RoomStatusStay>& stays, const QDate& from,
           const QDate& to, const QDate& today)
{
    scratch.clear();
    Database& db = scratch.database();
    // From 5 May to 3 May gives 2 days and step -1, so the loop writes 5, 4 and 3 May. Equal dates
    // give one pass.
    const qint64 days = std::abs(from.daysTo(to));
    const int step = to < from ? -1 : 1;
    for (qint64 i = 0; i <= days; ++i) {
        const QDate day = from.addDays(i * step);
        const qint64 tid = scratch.NextTempId();
        // Written before the segments are tested, so a day nobody covers still has its row.
        db.exec(s("INSERT INTO temp (tid, d1) VALUES (?, ?)"), {tid, midnight(day)});
        for (const RoomStatusStay& st : stays) {
            if (!roomStatusCovers(st, day, today))
                continue;
            // Street and city are joined even when empty; the state and its separator are added
            // only if it is not blank.
            QString address = st.street + s(" , ") + st.city;
            if (!asciiTrim(st.state).isEmpty())
                address += s(" , ") + st.state;
            const std::optional<QString> status = roomStatusText(st);
            // A segment gets one row for each day it covers. The status and the room are stored as
            // null when absent, not as empty text.
            db.exec(s("INSERT INTO temp1 (t1id, tid, f1, f2, f3, f4, f5, d1, d2, d3, d4, d5) VALUES (?, ?, "
                      "?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?)"),
                    {scratch.NextTemp1Id(), tid, status ? SqlValue(*status) : SqlNull,
                     st.roomId ? SqlValue(st.room) : SqlNull, st.firstName + s(" ") + st.lastName, address,
                     st.phone1 + s(" / ") + st.phone2, stamp(st.booked), stamp(st.plannedIn),
                     stamp(st.plannedOut), stamp(st.realIn), stamp(st.realOut)});
        }
    }
}

} // namespace RoomStatusReport
