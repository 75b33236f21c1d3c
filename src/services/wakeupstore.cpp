/*
 * Reads and writes the wake-up calls of the guests in house. inHouse() gives the lines a desk
 * edits, each remembering the call it was read with, and save() writes the changed ones only if
 * those calls still stand. Between the two a guest may have changed rooms, which gives the stay a
 * new segment, so save() first follows the moves to the present one. carry() copies the calls
 * along when such a move is made. callsAt() serves the alarm, which asks for the calls of given
 * minutes.
 */
#include "wakeupstore.h"

#include "stays/idlist.h"

#include "common/values.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

// One row per stay: the left join keeps stays without a call, and MIN picks a single call where a
// stay has several. A stay without a room is left out by the inner join. The text ends in a space
// so that an ORDER BY can follow.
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

// Times are compared by the minute, so 06:30:45 becomes 06:30:00. An invalid time, which stands
// for no call, is passed on as it is.
QTime toMinute(const QTime& time)
{
    return time.isValid() ? QTime(time.hour(), time.minute()) : time;
}

QString shown(const QTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("hh:mm AP"));
}

// A chain of moves longer than this is taken as broken (its links run in a circle).
constexpr int kLongestChain = 1000;

// Where a guest is now: the live segment the stay's moves lead to.
struct Present
{
    qint64 stayId = 0;
    QString room;
    bool inHouse = false;
};

// The present segment of each stay, walked through the moves a round of reads at a time, each by
// key.
QHash<qint64, Present> presentSegments(Database& db, const QList<qint64>& stays)
{
    QHash<qint64, QList<qint64>> origins; // segment -> the stays whose walk stands on it
    // Say stay 10 moved to 14 and 14 to 20. The first round reads 10 and hands it on to 14, the
    // second hands it on to 20, and the third finds no further move, so stay 10 gets segment 20.
    for (qint64 id : stays)
        origins[id] << id;
    // A stay whose row is not found, or whose walk is cut off at kLongestChain rounds, gets no
    // entry. save() treats that as a guest who has left.
    QHash<qint64, Present> present;
    QList<qint64> frontier = DistinctIds(stays);
    for (int round = 0; !frontier.isEmpty() && round < kLongestChain; ++round) {
        QHash<qint64, QList<qint64>> next;
        ForIdChunks(frontier, [&](const QString& marks, const SqlParams& values) {
            for (const Row& row : db.select(
                     QStringLiteral("SELECT r.reservation_ID, r.change_room_reser_id, r.activate_delete, "
                                    "r.reservation_realCHECKIN, r.reservation_realCHECKOUT, "
                                    "n.room_number_number, (SELECT x.activate_delete FROM "
                                    "RESERVATION_CHECKIN_WALKIN x WHERE x.reservation_ID = "
                                    "r.change_room_reser_id) AS next_deleted "
                                    "FROM RESERVATION_CHECKIN_WALKIN r LEFT JOIN room_number n ON "
                                    "n.room_number_ID = r.room_number_ID WHERE r.reservation_ID IN (%1)")
                         .arg(marks),
                     values)) {
                const qint64 id = row.integer(QStringLiteral("reservation_ID"));
                // Taken out, not just read, so that a segment reached again in a later round
                // starts with only the stays that came to it then.
                const QList<qint64> from = origins.take(id);
                const qint64 moved = row.integer(QStringLiteral("change_room_reser_id"));
                const bool live = row.integer(QStringLiteral("activate_delete")) == 0;
                // A move is followed only from a live segment to another one that exists and is
                // not deleted; next_deleted is null when the target row is missing. Otherwise the
                // walk ends on this segment, even if it is itself deleted, and inHouse below is
                // then false.
                if (live && moved > 0 && moved != id && !row.isNull(QStringLiteral("next_deleted")) &&
                    row.integer(QStringLiteral("next_deleted")) == 0) {
                    // Chains that meet in one segment pool their stays here, so the segment is
                    // read once for all of them.
                    next[moved] << from;
                    continue;
                }
                const Present p{id, row.text(QStringLiteral("room_number_number")),
                                live && !row.isNull(QStringLiteral("reservation_realCHECKIN")) &&
                                    row.isNull(QStringLiteral("reservation_realCHECKOUT"))};
                for (qint64 origin : from)
                    present.insert(origin, p);
            }
        });
        frontier.clear();
        for (auto it = next.constBegin(); it != next.constEnd(); ++it) {
            origins[it.key()] << it.value();
            frontier << it.key();
        }
    }
    return present;
}

// A segment's call as it stands: its lowest row, as the list shows it.
struct Call
{
    qint64 id = 0;
    QTime time;
    QDateTime date;
};

// Rows come by ascending id and the first one of a stay is kept, so of rows 12 and 17 the call is
// 12. Ordering within a chunk is enough, because the ids are made distinct first and a stay thus
// falls into one chunk.
QHash<qint64, Call> callsOf(Database& db, const QList<qint64>& stays)
{
    QHash<qint64, Call> calls;
    ForIdChunks(DistinctIds(stays), [&](const QString& marks, const SqlParams& values) {
        for (const Row& row : db.select(QStringLiteral("SELECT reservation_ID, wakeupid, wakeuptime, "
                                                       "wakeupdate FROM wakeup WHERE reservation_ID IN "
                                                       "(%1) ORDER BY wakeupid")
                                            .arg(marks),
                                        values)) {
            const qint64 stay = row.integer(QStringLiteral("reservation_ID"));
            if (calls.contains(stay))
                continue;
            calls.insert(stay, {row.integer(QStringLiteral("wakeupid")),
                                toMinute(row.isNull(QStringLiteral("wakeuptime"))
                                             ? QTime()
                                             : row.time(QStringLiteral("wakeuptime"))),
                                row.dateTime(QStringLiteral("wakeupdate"))});
        }
    });
    return calls;
}

// What another desk did to the call the line was read with, in words; empty when it stands as read.
// A call a move carried to a new segment is another row of the same call.
QString changedElsewhere(const WakeUpLine& line, const Call& call, bool sameSegment)
{
    const bool hadCall = line.wakeupId > 0;
    const bool hasCall = call.id > 0;
    // Within one segment the row id counts as well as the time, because save() replaces rows: if
    // another desk saved 06:30 over 06:30, row 12 may have become row 15, and the line is out of
    // date. After a move the id always differs, as carry() inserts new rows, so only the presence
    // of a call and its time are compared.
    if (hadCall == hasCall && call.time == line.readTime && (!sameSegment || call.id == line.wakeupId))
        return {};
    const QString what =
        !hasCall ? QStringLiteral("%1's call at %2 was cancelled at another desk")
                       .arg(line.guest, shown(line.readTime))
        : hadCall
            ? QStringLiteral("%1's call was changed to %2 at another desk").arg(line.guest, shown(call.time))
            : QStringLiteral("%1's call was set to %2 at another desk").arg(line.guest, shown(call.time));
    return what + QStringLiteral(" since the list was read: nothing was saved.");
}

} // namespace

// A removed line matters only if a stored call is there to cancel. Otherwise the line needs a
// valid time that is new or differs from the one read: 06:30 read and 06:45 now is a change. An
// emptied time alone is none; cancelling takes `removed`.
bool WakeUpLine::changed() const
{
    if (removed)
        return wakeupId > 0;
    return time.isValid() && (wakeupId <= 0 || time != readTime);
}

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
        line.time = toMinute(line.time);
        // Copied after the cut to the minute, because save() compares it with a stored time cut
        // the same way. With the seconds left in, a call stored at 06:30:20 would look changed by
        // another desk.
        line.readTime = line.time;
        lines.push_back(line);
    }
    return lines;
}

// All changed lines are saved or none: each is checked before the first write, and the first that
// fails sets the refusal and ends the save. Notes on moved guests gathered before that line are
// still in the result, so the refusal has to be looked at first.
WakeUpSaveResult WakeUpStore::save(const std::vector<WakeUpLine>& lines)
{
    std::vector<const WakeUpLine*> changed;
    QList<qint64> stays;
    for (const WakeUpLine& line : lines)
        if (line.changed()) {
            // These pointers lead into the caller's vector, which must not change during the save.
            changed.push_back(&line);
            stays << line.stayId;
        }
    WakeUpSaveResult result;
    // With nothing changed, neither a transaction nor the table lock is taken.
    if (changed.empty())
        return result;

    Transaction transaction(m_db);
    // Under the lock a move's carry of the calls waits, so a guest's call is read and written whole.
    m_db.lockTable(QStringLiteral("wakeup"));
    const QHash<qint64, Present> present = presentSegments(m_db, stays);
    // The calls are looked up under the present segments, since that is where a move has carried
    // them.
    QList<qint64> segments;
    for (const Present& p : present)
        segments << p.stayId;
    const QHash<qint64, Call> calls = callsOf(m_db, segments);

    // A stay's call is written as a new row in place of every row it had: one call per stay, and a
    // row id that tells each desk the call is no longer the one it read.
    QList<qint64> cleared;
    QHash<qint64, SqlParams> written;
    for (const WakeUpLine* line : changed) {
        const auto found = present.constFind(line->stayId);
        if (found == present.constEnd() || !found->inHouse) {
            result.refusal = QStringLiteral("%1 has left room %2 since the list was read: nothing was saved.")
                                 .arg(line->guest, line->room);
            return result;
        }
        // A segment without a call yields a default Call with id 0, which changedElsewhere() reads
        // as no call.
        const Call call = calls.value(found->stayId);
        const QString other = changedElsewhere(*line, call, found->stayId == line->stayId);
        if (!other.isEmpty()) {
            result.refusal = other;
            return result;
        }
        // Room numbers are compared trimmed and without regard to case, so "12a" and "12A " are
        // the same room.
        if (asciiTrim(found->room).compare(asciiTrim(line->room), Qt::CaseInsensitive) != 0)
            result.moved << (line->removed
                                 ? QStringLiteral("%1 has moved to room %2: the call is cancelled there.")
                                 : QStringLiteral("%1 has moved to room %2: the call is set there."))
                                .arg(line->guest, found->room);
        // Every changed stay goes into `cleared`, but only those keeping a call go into `written`;
        // a cancelled call is deleted and not replaced. If two lines lead to the same segment, the
        // later one decides.
        cleared << found->stayId;
        written.remove(found->stayId);
        // The new row keeps the call's stored date, or null if it had none, and starts with
        // wakeupact false.
        if (!line->removed)
            written.insert(found->stayId, {found->stayId, storedTime(line->time),
                                           call.date.isValid() ? SqlValue(call.date) : SqlValue(), false});
    }
    // The delete must come before the insert: both go by the stay, so in the reverse order the new
    // rows would be deleted too.
    ForIdChunks(DistinctIds(cleared), [&](const QString& marks, const SqlParams& values) {
        m_db.exec(QStringLiteral("DELETE FROM wakeup WHERE reservation_ID IN (%1)").arg(marks), values);
    });
    std::vector<SqlParams> rows;
    // Made distinct again, so that a stay named by two lines still gets a single row.
    for (qint64 stay : DistinctIds(cleared))
        if (written.contains(stay))
            rows.push_back(written.value(stay));
    if (!rows.empty())
        m_db.insertRows(
            QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupdate, wakeupact)"), rows);
    transaction.commit();
    return result;
}

// Only hour and minute are matched. The call's date is not read, so a call that is left standing
// matches again at the same time on the next day.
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

// Copies the calls and leaves the old segment's rows in place. The copies get new ids from the
// identity column, and ordering by the old id is meant to keep the lowest row lowest. The target
// stay is bound first because its mark stands in the select list, ahead of the one in the WHERE. A
// stay without calls adds nothing.
void WakeUpStore::carry(qint64 fromStay, qint64 toStay)
{
    m_db.exec(
        QStringLiteral("INSERT INTO wakeup (reservation_ID, wakeuptime, wakeupdate, wakeupact) "
                       "SELECT ?, wakeuptime, wakeupdate, wakeupact FROM wakeup WHERE reservation_ID = ? "
                       "ORDER BY wakeupid"),
        {toStay, fromStay});
}
