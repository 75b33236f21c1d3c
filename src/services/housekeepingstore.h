#pragma once

#include "common/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

// One job line of the mass entry: a code, its time of day, and whether the user removed it.
struct JobLine
{
    QString code;
    QString description;
    QTime time;
    bool removed = false;
};

// The lines other than `except` holding the same code at the same hour and minute; removed lines
// count, since restoring one would schedule the job twice.
std::vector<int> duplicateLines(const std::vector<JobLine>& lines, const QString& code, const QTime& time,
                                int except);

struct RoomChoice
{
    qint64 id = 0;
    QString number;
};

// One scheduled job as the room display shows it.
struct ScheduledJob
{
    qint64 key = 0;
    qint64 roomId = 0;
    qint64 codeId = 0;
    QDate day;
    QTime time;
    QString description;
};

// The cell line of a job: "D(4) : 02:00:00 PM".
QString jobCellLine(const ScheduledJob& job);
// The display's day columns: |to - from| + 1 days running from `from` towards `to`.
std::vector<QDate> displayDays(const QDate& from, const QDate& to);

// The housekeeping schedule: rooms, job codes and the jobs of rooms by day.
class HousekeepingStore
{
public:
    explicit HousekeepingStore(Database& db) : m_db(db) {}

    std::vector<RoomChoice> rooms();
    // Every job code, in key order.
    QStringList jobCodes();
    std::optional<QString> descriptionOf(const QString& code);

    // One transaction: for each room, each day from..to and each unremoved line whose code
    // exists, one job, keys rising in that order; with `replace` the room's jobs of each day go
    // first. Returns the refusal naming a room that no longer exists (nothing is written then).
    std::optional<QString> schedule(const std::vector<RoomChoice>& rooms, const QDate& from, const QDate& to,
                                    const std::vector<JobLine>& lines, bool replace);

    // Jobs whose code exists, of the days from..to, by time then key.
    std::vector<ScheduledJob> jobsBetween(const QDate& from, const QDate& to);

private:
    Database& m_db;
};

// The key of a new scheduled job, drawn inside the saving transaction under the table's lock.
qint64 NextHouseJobAllotId(Database& db);
