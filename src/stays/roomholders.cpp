#include "roomholders.h"

#include "staykind.h"

#include "common/database.h"

namespace {

QDateTime toMinute(const QDateTime& at)
{
    return at.isValid() ? QDateTime(at.date(), QTime(at.time().hour(), at.time().minute())) : at;
}

} // namespace

RoomHolders RoomHolders::load(Database& db, const QDateTime& from, const QDateTime& to)
{
    SqlParams params;
    bindCountedKinds(params);
    QString sql = QStringLiteral("SELECT reservation_ID, GUEST_NUM, room_number_ID, reservation_realCHECKIN, "
                                 "reservation_realCHECKOUT, hotelbillno FROM RESERVATION_CHECKIN_WALKIN "
                                 "WHERE activate_delete = 0 AND reservation_realCHECKIN IS NOT NULL") +
                  countedKindsCondition();
    // Bounded by whole minutes: a stay that left within the first minute still held the room then.
    if (to.isValid()) {
        sql += QStringLiteral(" AND reservation_realCHECKIN < ?");
        params.push_back(toMinute(to).addSecs(60));
    }
    if (from.isValid()) {
        sql += QStringLiteral(" AND (reservation_realCHECKOUT IS NULL OR reservation_realCHECKOUT >= ?)");
        params.push_back(toMinute(from));
    }
    RoomHolders holders;
    for (const Row& row : db.select(sql + QStringLiteral(" ORDER BY reservation_ID"), params))
        holders.m_byRoom.insert(row.integer(QStringLiteral("room_number_ID")),
                                {row.integer(QStringLiteral("reservation_ID")),
                                 row.integer(QStringLiteral("GUEST_NUM")),
                                 row.integer(QStringLiteral("hotelbillno")) > 0,
                                 row.dateTime(QStringLiteral("reservation_realCHECKIN")),
                                 row.dateTime(QStringLiteral("reservation_realCHECKOUT"))});
    return holders;
}

std::optional<RoomHolders::Holder> RoomHolders::at(qint64 roomId, const QDateTime& moment) const
{
    if (!moment.isValid())
        return std::nullopt;
    const QDateTime minute = toMinute(moment);
    std::optional<Holder> found;
    for (auto it = m_byRoom.constFind(roomId); it != m_byRoom.constEnd() && it.key() == roomId; ++it) {
        const Holder& stay = *it;
        if (toMinute(stay.in) > minute || (stay.out.isValid() && toMinute(stay.out) < minute))
            continue;
        if (!found || stay.in > found->in)
            found = stay;
    }
    return found;
}
