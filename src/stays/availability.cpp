#include "availability.h"

#include "staykind.h"

#include "common/database.h"
#include "common/hotelday.h"
#include "common/session.h"

namespace {

const QString kStays = QStringLiteral("RESERVATION_CHECKIN_WALKIN");

QDateTime dayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// Live stays of counted kinds, with the room filter and the exclusion.
struct Candidates
{
    QString where;
    SqlParams params;

    Candidates(qint64 roomId, qint64 excludedStayId, bool countedOnly = true)
    {
        where = QStringLiteral(" WHERE activate_delete = 0");
        if (countedOnly) {
            where += countedKindsCondition();
            bindCountedKinds(params);
        } else {
            where += QStringLiteral(" AND tag_reserv_chkin_walkin <> ?");
            params.push_back(stayTag(StayKind::Waiting));
        }
        if (roomId > 0) {
            where += QStringLiteral(" AND room_number_ID = ?");
            params.push_back(roomId);
        }
        if (excludedStayId > 0) {
            where += QStringLiteral(" AND reservation_ID <> ?");
            params.push_back(excludedStayId);
        }
    }

    Candidates& also(const QString& condition, std::initializer_list<SqlValue> values)
    {
        where += QStringLiteral(" AND ") + condition;
        params.insert(params.end(), values);
        return *this;
    }
};

// A moment clashes with a stay [start, end] when it falls inside it, or when the stay begins at or
// after the moment and ends no later than the limit.
bool clashes(const QDateTime& start, const QDateTime& end, const QDateTime& moment, const QDateTime& limit)
{
    if (!start.isValid() || !end.isValid())
        return false;
    return (start <= moment && moment <= end) || (moment <= start && end <= limit);
}

QDateTime atNoon(const QDateTime& day)
{
    return day.isValid() ? HotelDay::start(day.date()) : QDateTime();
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

} // namespace

bool IsRoomFreeForDates(Database& db, const QDate& checkOut, const QDate& checkIn, qint64 roomId,
                        qint64 excludedStayId)
{
    // Dates only: a planned day covers a date when it starts before the next day's midnight.
    const QDateTime outStart = dayStart(checkOut);
    const QDateTime outEnd = dayStart(checkOut.addDays(1));
    const QDateTime inStart = dayStart(checkIn);
    const QDateTime inEnd = dayStart(checkIn.addDays(1));
    Candidates c(roomId, excludedStayId);
    c.also(QStringLiteral("reservation_realCHECKOUT IS NULL"), {});
    c.also(QStringLiteral("((reservation_CHECKIN < ? AND reservation_CHKOUT >= ?)"
                          " OR (reservation_CHECKIN < ? AND reservation_CHKOUT >= ?)"
                          " OR (reservation_CHKOUT < ? AND reservation_CHECKIN >= ?))"),
           {outEnd, outStart, inEnd, inStart, outEnd, inStart});
    return !db.first(QStringLiteral("SELECT reservation_ID FROM ") + kStays + c.where +
                         QStringLiteral(" LIMIT 1"),
                     c.params);
}

namespace availability_detail {

bool roomFreeAtTime(Database& db, const QDate& checkOut, const QDateTime& moment, qint64 roomId,
                    qint64 excludedStayId, bool preFilter)
{
    Candidates c(roomId, excludedStayId);
    if (preFilter) {
        // Every clash ends or begins at or after the moment. A planned day at noon does so exactly
        // when the day is on or after `from`.
        const QDateTime from =
            dayStart(moment.time() <= HotelDay::noon() ? moment.date() : moment.date().addDays(1));
        c.also(QStringLiteral("((reservation_realCHECKOUT IS NOT NULL AND reservation_realCHECKOUT >= ?)"
                              " OR (reservation_realCHECKOUT IS NULL AND reservation_CHKOUT >= ?)"
                              " OR (reservation_realCHECKIN IS NOT NULL AND reservation_realCHECKIN >= ?)"
                              " OR (reservation_realCHECKIN IS NULL AND reservation_CHECKIN >= ?))"),
               {moment, from, moment, from});
    }
    const QDateTime limit(checkOut, QTime(11, 59, 59));
    Statement query(db, QStringLiteral("SELECT reservation_realCHECKIN, reservation_realCHECKOUT, "
                                       "reservation_CHECKIN, reservation_CHKOUT FROM ") +
                            kStays + c.where);
    query.run(c.params);
    while (query.next()) {
        const Row row = query.row();
        const QDateTime realIn = row.dateTime(QStringLiteral("reservation_realCHECKIN"));
        const QDateTime realOut = row.dateTime(QStringLiteral("reservation_realCHECKOUT"));
        const QDateTime start =
            realIn.isValid() ? realIn : atNoon(row.dateTime(QStringLiteral("reservation_CHECKIN")));
        const QDateTime end =
            realOut.isValid() ? realOut : atNoon(row.dateTime(QStringLiteral("reservation_CHKOUT")));
        if (clashes(start, end, moment, limit))
            return false;
    }
    return true;
}

bool venueFreeAtTime(Database& db, const QDateTime& endMoment, const QDateTime& moment, qint64 roomId,
                     qint64 excludedStayId, bool preFilter)
{
    Candidates c(roomId, excludedStayId);
    if (preFilter)
        c.also(QStringLiteral("(reservation_CHKOUT >= ? OR reservation_CHECKIN >= ?)"), {moment, moment});
    Statement query(db, QStringLiteral("SELECT reservation_CHECKIN, reservation_CHKOUT FROM ") + kStays +
                            c.where);
    query.run(c.params);
    while (query.next()) {
        const Row row = query.row();
        if (clashes(row.dateTime(QStringLiteral("reservation_CHECKIN")),
                    row.dateTime(QStringLiteral("reservation_CHKOUT")), moment, endMoment))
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

bool IsVenueFreeAtTime(Database& db, const QDateTime& endMoment, const QDateTime& moment, qint64 roomId,
                       qint64 excludedStayId)
{
    return availability_detail::venueFreeAtTime(db, endMoment, moment, roomId, excludedStayId, true);
}

bool IsRoomVacant(Database& db, qint64 roomId, qint64 excludedStayId)
{
    Candidates inHouse(roomId, excludedStayId, false);
    inHouse.also(QStringLiteral("reservation_realCHECKIN IS NOT NULL AND reservation_realCHECKOUT IS NULL"),
                 {});
    if (db.first(QStringLiteral("SELECT reservation_ID FROM ") + kStays + inHouse.where +
                     QStringLiteral(" LIMIT 1"),
                 inHouse.params))
        return false;
    if (gCheckInWithoutBill != 1)
        return true;
    // The last segment of each checked-in stay must carry a live bill; a deleted bill bills nothing.
    Candidates unbilled(roomId, excludedStayId, false);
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
