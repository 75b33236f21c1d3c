#include "roomholders.h"

#include "idlist.h"
#include "staykind.h"

#include "common/database.h"

#include <QHash>

#include <vector>

namespace {

QDateTime toMinute(const QDateTime& at)
{
    return at.isValid() ? QDateTime(at.date(), QTime(at.time().hour(), at.time().minute())) : at;
}

// A room the stay was saved in, from the minute of that save, or of the room change it logs.
struct Copy
{
    QDateTime at;
    qint64 room = 0;
};

// The stay under each room it stood in. The stay's row as it stands is its newest copy: it outranks
// the last logged one, so a writer that changes the room without a log row is still believed.
void place(QMultiHash<qint64, RoomHolders::Holder>& byRoom, const RoomHolders::Holder& stay,
           qint64 currentRoom, std::vector<Copy> copies)
{
    if (copies.empty())
        copies.push_back({stay.in, currentRoom});
    copies.back().room = currentRoom;
    // The room at check-in: the latest copy saved by then, or the first one.
    const QDateTime in = toMinute(stay.in);
    size_t next = 0;
    while (next + 1 < copies.size() && toMinute(copies[next + 1].at) <= in)
        ++next;
    RoomHolders::Holder held = stay;
    held.since = stay.in;
    qint64 room = copies[next].room;
    for (++next; next < copies.size(); ++next) {
        const QDateTime& saved = copies[next].at;
        if (stay.out.isValid() && toMinute(saved) > toMinute(stay.out))
            break;
        if (copies[next].room == room)
            continue;
        // A room left within the minute it was entered held nobody.
        held.until = saved;
        if (toMinute(saved) > toMinute(held.since))
            byRoom.insert(room, held);
        held.since = saved;
        held.until = {};
        room = copies[next].room;
    }
    byRoom.insert(room, held);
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
    const std::vector<Row> stays = db.select(sql + QStringLiteral(" ORDER BY reservation_ID"), params);

    // Their copies, by lists of their ids through the log's index on the stay: a join would have a
    // server read the whole log.
    QList<qint64> ids;
    for (const Row& row : stays)
        ids << row.integer(QStringLiteral("reservation_ID"));
    QHash<qint64, std::vector<Copy>> copies;
    ForIdChunks(ids, [&](const QString& marks, const SqlParams& values) {
        for (const Row& row :
             db.select(QStringLiteral(
                           "SELECT reservation_ID, room_number_ID, date_of_add3, room_change_moment FROM "
                           "Reserv_change_log WHERE reservation_ID IN (%1) AND room_number_ID IS NOT "
                           "NULL AND date_of_add3 IS NOT NULL ORDER BY reservation_ID, date_of_add3")
                           .arg(marks),
                       values)) {
            // A room change stands from the moment it names, which its save may follow by hours.
            const QDateTime named = row.dateTime(QStringLiteral("room_change_moment"));
            const Copy copy{named.isValid() ? named : row.dateTime(QStringLiteral("date_of_add3")),
                            row.integer(QStringLiteral("room_number_ID"))};
            // Copies saved before it but after the moment it names were overtaken by the change.
            std::vector<Copy>& saved = copies[row.integer(QStringLiteral("reservation_ID"))];
            while (!saved.empty() && toMinute(saved.back().at) >= toMinute(copy.at))
                saved.pop_back();
            saved.push_back(copy);
        }
    });

    RoomHolders holders;
    for (const Row& row : stays) {
        const qint64 id = row.integer(QStringLiteral("reservation_ID"));
        place(holders.m_byRoom,
              {id, row.integer(QStringLiteral("GUEST_NUM")), row.integer(QStringLiteral("hotelbillno")) > 0,
               row.dateTime(QStringLiteral("reservation_realCHECKIN")),
               row.dateTime(QStringLiteral("reservation_realCHECKOUT"))},
              row.integer(QStringLiteral("room_number_ID")), copies.take(id));
    }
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
        if (toMinute(stay.since) > minute || (stay.until.isValid() && toMinute(stay.until) <= minute) ||
            (stay.out.isValid() && toMinute(stay.out) < minute))
            continue;
        if (!found || stay.since > found->since)
            found = stay;
    }
    return found;
}
