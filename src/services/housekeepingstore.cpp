/*
 * Reads and writes the housekeeping schedule and holds the small helpers that compare job lines
 * and lay out the display. Writing goes through schedule, which checks the rooms, turns codes into
 * ids and then inserts one row per room, day and job inside a single transaction. jobsBetween
 * reads those rows back joined with their descriptions. Both sides share dayValue, so a day is
 * stored and searched in the same form.
 */
#include "housekeepingstore.h"

#include "common/nextid.h"
#include "common/values.h"
#include "masters/namedrecords.h"

#include <QLocale>

#include <map>

namespace {

// The date part given to every stored time of day. As it is the same for all rows, sorting on
// time_of_job compares the clock time alone.
const QDate kTimeDay(1900, 1, 1);

// Days are stored as midnight. The DELETE in schedule matches on equality and jobsBetween on an
// inclusive upper bound, so a value with another time part would be missed by the one and could be
// missed by the other.
QDateTime dayValue(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// Rebuilds the time from hour, minute and second, which drops any milliseconds.
QDateTime timeValue(const QTime& time)
{
    return QDateTime(kTimeDay, QTime(time.hour(), time.minute(), time.second()));
}

} // namespace

// Seconds are ignored: 14:00:05 and 14:00:50 with the same code are duplicates, 14:00:50 and
// 14:01:00 are not. Passing -1 as `except` leaves no line out, which is what a new line needs.
std::vector<int> duplicateLines(const std::vector<JobLine>& lines, const QString& code, const QTime& time,
                                int except)
{
    std::vector<int> found;
    for (int i = 0; i < int(lines.size()); ++i) {
        const JobLine& line = lines[size_t(i)];
        if (i != except && line.code == code && line.time.hour() == time.hour() &&
            line.time.minute() == time.minute())
            found.push_back(i);
    }
    return found;
}

QString jobCellLine(const ScheduledJob& job)
{
    // The C locale keeps the AM/PM text the same whatever the system language.
    return job.description + QStringLiteral("(") + QString::number(job.codeId) + QStringLiteral(") : ") +
           QLocale::c().toString(job.time, QStringLiteral("hh:mm:ss AP"));
}

// Works in both directions: from 3 March to 1 March the span is -2 and the step -1, giving 3, 2
// and 1 March. Equal dates give one day, so for valid dates the result is never empty.
std::vector<QDate> displayDays(const QDate& from, const QDate& to)
{
    const qint64 span = from.daysTo(to);
    const int step = span < 0 ? -1 : 1;
    std::vector<QDate> days;
    for (qint64 i = 0; i <= (span < 0 ? -span : span); ++i)
        days.push_back(from.addDays(i * step));
    return days;
}

std::vector<RoomChoice> HousekeepingStore::rooms()
{
    std::vector<RoomChoice> result;
    for (const Row& row : m_db.select(QStringLiteral(
             "SELECT room_number_ID, room_number_number FROM room_number ORDER BY room_number_ID")))
        result.push_back(
            {row.integer(QStringLiteral("room_number_ID")), row.text(QStringLiteral("room_number_number"))});
    return result;
}

QStringList HousekeepingStore::jobCodes()
{
    QStringList codes;
    for (const Row& row : m_db.select(QStringLiteral(
             "SELECT HouseKeepingJob_code FROM HouseKeepingJob ORDER BY HouseKeepingJob_code_id")))
        codes << row.text(QStringLiteral("HouseKeepingJob_code"));
    return codes;
}

// The code is trimmed before the comparison, so blanks typed around it don't matter. No value
// means the code is unknown, which differs from a known code with an empty description.
std::optional<QString> HousekeepingStore::descriptionOf(const QString& code)
{
    const auto row = m_db.first(
        QStringLiteral(
            "SELECT HouseKeepingJob_code_desc FROM HouseKeepingJob WHERE HouseKeepingJob_code = ?"),
        {asciiTrim(code)});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("HouseKeepingJob_code_desc"));
}

std::optional<QString> HousekeepingStore::schedule(const std::vector<RoomChoice>& rooms, const QDate& from,
                                                   const QDate& to, const std::vector<JobLine>& lines,
                                                   bool replace)
{
    // Returns without a refusal and without writing, so the caller can't tell a reversed period
    // from success and has to check the dates beforehand.
    if (from.daysTo(to) < 0)
        return std::nullopt;
    Transaction transaction(m_db);
    // Every id resolved once: the rooms still there, each line's code.
    NamedRecords named;
    for (const RoomChoice& room : rooms)
        named.room(room.id, room.number);
    // Runs before the first write, and returning here leaves the transaction uncommitted.
    if (auto gone = named.missing(m_db))
        return gone;
    std::vector<std::pair<qint64, QTime>> jobs;
    // Remembers unknown codes as well, as an empty optional, so a code used on several lines is
    // queried once whether or not it exists.
    std::map<QString, std::optional<qint64>> codeIds;
    for (const JobLine& line : lines) {
        if (line.removed)
            continue;
        const QString code = asciiTrim(line.code);
        auto known = codeIds.find(code);
        if (known == codeIds.end()) {
            const auto row = m_db.first(
                QStringLiteral(
                    "SELECT HouseKeepingJob_code_id FROM HouseKeepingJob WHERE HouseKeepingJob_code = ?"),
                {code});
            known = codeIds
                        .emplace(code,
                                 row ? std::optional(row->integer(QStringLiteral("HouseKeepingJob_code_id")))
                                     : std::nullopt)
                        .first;
        }
        // Lines with an unknown code drop out here. The order of the others is kept and decides
        // the order of their keys.
        if (known->second)
            jobs.emplace_back(*known->second, line.time);
    }
    // Only the first key is drawn; the rest are counted up locally. With 101 as the first key, two
    // rooms, three days and two jobs use 101 to 112, the first room taking 101 to 106.
    qint64 key = NextHouseJobAllotId(m_db);
    Statement remove(m_db, QStringLiteral("DELETE FROM housekeep_jobs_defined WHERE room_number_ID = ? AND "
                                          "date_of_job = ?"));
    Statement insert(m_db,
                     QStringLiteral("INSERT INTO housekeep_jobs_defined (housekeep_job_allot_id, "
                                    "room_number_ID, HouseKeepingJob_code_id, date_of_job, time_of_job) "
                                    "VALUES (?, ?, ?, ?, ?)"));
    for (const RoomChoice& room : rooms) {
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            // Clears the day before its new jobs go in; after the inserts it would delete them
            // too. It runs even when no job is left to insert, so the day then ends up empty.
            if (replace)
                remove.run({room.id, dayValue(day)});
            for (const auto& [codeId, time] : jobs)
                insert.run({key++, room.id, codeId, dayValue(day), timeValue(time)});
        }
    }
    transaction.commit();
    return std::nullopt;
}

// Unlike displayDays, a reversed period gives nothing here, so the earlier day must be passed
// first. The inner join leaves out jobs whose code row has been deleted, and the key settles the
// order of jobs at the same time.
std::vector<ScheduledJob> HousekeepingStore::jobsBetween(const QDate& from, const QDate& to)
{
    std::vector<ScheduledJob> jobs;
    if (from.daysTo(to) < 0)
        return jobs;
    const auto rows = m_db.select(
        QStringLiteral("SELECT j.housekeep_job_allot_id, j.room_number_ID, j.HouseKeepingJob_code_id, "
                       "j.date_of_job, j.time_of_job, c.HouseKeepingJob_code_desc "
                       "FROM housekeep_jobs_defined j INNER JOIN HouseKeepingJob c "
                       "ON j.HouseKeepingJob_code_id = c.HouseKeepingJob_code_id "
                       "WHERE j.date_of_job >= ? AND j.date_of_job <= ? "
                       "ORDER BY j.time_of_job, j.housekeep_job_allot_id"),
        {dayValue(from), dayValue(to)});
    for (const Row& row : rows)
        jobs.push_back({row.integer(QStringLiteral("housekeep_job_allot_id")),
                        row.integer(QStringLiteral("room_number_ID")),
                        row.integer(QStringLiteral("HouseKeepingJob_code_id")),
                        row.date(QStringLiteral("date_of_job")), row.time(QStringLiteral("time_of_job")),
                        row.text(QStringLiteral("HouseKeepingJob_code_desc"))});
    return jobs;
}

qint64 NextHouseJobAllotId(Database& db)
{
    return NextTableId(db, QStringLiteral("housekeep_jobs_defined"),
                       QStringLiteral("housekeep_job_allot_id"));
}
