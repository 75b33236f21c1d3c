#include "wakeupstore.h"

#include "common/values.h"

#include <algorithm>

namespace {

const QString kInHouse = QStringLiteral(
    "SELECT r.reservation_ID, r.reservation_PI_frstname, r.reservation_PI_lastname, n.room_number_number, "
    "w.wakeupid, w.wakeuptime, w.wakeupdate "
    "FROM RESERVATION_CHECKIN_WALKIN r "
    "INNER JOIN room_number n ON n.room_number_ID = r.room_number_ID "
    "LEFT JOIN wakeup w ON w.wakeupid = (SELECT MIN(x.wakeupid) FROM wakeup x "
    "WHERE x.reservation_ID = r.reservation_ID) "
    "WHERE r.reservation_realCHECKIN IS NOT NULL AND r.reservation_realCHECKOUT IS NULL "
    "AND r.activate_delete = 0 ");

// The time of day on the day times are stored on, to the minute.
QDateTime storedTime(const QTime& time)
{
    return QDateTime(QDate(1900, 1, 1), QTime(time.hour(), time.minute()));
}

} // namespace

std::vector<WakeUpLine> WakeUpStore::inHouse()
{
    std::vector<WakeUpLine> lines;
    for (const Row& row :
         m_db.select(kInHouse + QStringLiteral("ORDER BY n.room_number_number, r.reservation_ID"))) {
        WakeUpLine line;
        line.room = row.text(QStringLiteral("room_number_number"));
        line.guest = row.text(QStringLiteral("reservation_PI_frstname")) + QStringLiteral(" ") +
                     row.text(QStringLiteral("reservation_PI_lastname"));
        line.stayId = row.integer(QStringLiteral("reservation_ID"));
        line.wakeupId = row.integer(QStringLiteral("wakeupid"));
        if (!row.isNull(QStringLiteral("wakeupdate")))
            line.date = row.date(QStringLiteral("wakeupdate"));
        if (!row.isNull(QStringLiteral("wakeuptime")))
            line.time = row.time(QStringLiteral("wakeuptime"));
        lines.push_back(line);
    }
    return lines;
}

void WakeUpStore::save(const std::vector<WakeUpLine>& lines)
{
    Transaction transaction(m_db);
    for (const WakeUpLine& line : lines) {
        if (line.removed) {
            if (line.wakeupId > 0)
                m_db.exec(QStringLiteral("DELETE FROM wakeup WHERE wakeupid = ?"), {line.wakeupId});
            continue;
        }
        if (!line.time.isValid())
            continue;
        if (line.wakeupId > 0)
            m_db.exec(QStringLiteral("UPDATE wakeup SET wakeuptime = ?, wakeupact = ?, reservation_ID = ? "
                                     "WHERE wakeupid = ?"),
                      {storedTime(line.time), false, line.stayId, line.wakeupId});
        else
            m_db.insertReturningKey(
                QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupact) "
                               "VALUES (?, ?, ?)"),
                {line.stayId, storedTime(line.time), false}, QStringLiteral("wakeupid"));
    }
    transaction.commit();
}

std::vector<WakeUpCall> WakeUpStore::callsAt(const std::vector<QTime>& minutes)
{
    std::vector<WakeUpCall> calls;
    if (minutes.empty())
        return calls;
    // The in-house calls are few: read them once and match the minutes here, with no time
    // functions in the SQL.
    const auto rows = m_db.select(
        QStringLiteral("SELECT r.reservation_ID, r.reservation_PI_frstname, r.reservation_PI_lastname, "
                       "n.room_number_number, w.wakeuptime "
                       "FROM wakeup w "
                       "INNER JOIN RESERVATION_CHECKIN_WALKIN r ON r.reservation_ID = w.reservation_ID "
                       "INNER JOIN room_number n ON n.room_number_ID = r.room_number_ID "
                       "WHERE r.reservation_realCHECKIN IS NOT NULL AND r.reservation_realCHECKOUT IS NULL "
                       "AND r.activate_delete = 0 AND w.wakeuptime IS NOT NULL "
                       "ORDER BY w.wakeuptime, n.room_number_number, w.wakeupid"));
    for (const Row& row : rows) {
        const QTime time = row.time(QStringLiteral("wakeuptime"));
        const bool due = std::any_of(minutes.begin(), minutes.end(), [&](const QTime& m) {
            return m.hour() == time.hour() && m.minute() == time.minute();
        });
        if (due)
            calls.push_back({row.integer(QStringLiteral("reservation_ID")),
                             row.text(QStringLiteral("room_number_number")),
                             row.text(QStringLiteral("reservation_PI_frstname")) + QStringLiteral(" ") +
                                 row.text(QStringLiteral("reservation_PI_lastname")),
                             QTime(time.hour(), time.minute())});
    }
    return calls;
}

void WakeUpStore::carry(qint64 fromStay, qint64 toStay)
{
    m_db.exec(
        QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupdate, wakeupact) "
                       "SELECT ?, wakeuptime, wakeupdate, wakeupact FROM wakeup WHERE reservation_ID = ? "
                       "ORDER BY wakeupid"),
        {toStay, fromStay});
}
