#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class Database;
class ScratchStore;

// One stay segment of the room status report.
struct RoomStatusStay
{
    qint64 stayId = 0;
    std::optional<qint64> roomId;
    QString room;
    QString kindTag;
    bool moved = false; // a room change continued it
    QString firstName;
    QString lastName;
    QString street;
    QString city;
    QString state;
    QString phone1;
    QString phone2;
    QDateTime booked;
    QDateTime plannedIn;
    QDateTime plannedOut;
    QDateTime realIn;
    QDateTime realOut;
};

// The status text of a segment by its kind and real moments; none where no rule gives one.
std::optional<QString> roomStatusText(const RoomStatusStay& stay);
// Whether the segment is written for the day: its planned or real span holds the day's midnight, the
// real one from the day of a real check-in earlier than the planned one; a checked-in segment without
// a real check-out stays until the later of its planned check-out and today.
bool roomStatusCovers(const RoomStatusStay& stay, const QDate& day, const QDate& today);

namespace RoomStatusReport {
struct Room
{
    qint64 id = 0;
    QString number;
};
// Every room and venue by its number.
std::vector<Room> rooms(Database& db);
// The live segments that may cover any day of the period, in one statement; no rooms: every room.
std::vector<RoomStatusStay> read(Database& db, const QDate& from, const QDate& to,
                                 const std::vector<qint64>& rooms);
// Empties the scratch tables and writes one temp row per day from From to To (backwards when To is earlier)
// and under it the segments of that day, by room (room-less first).
void write(ScratchStore& scratch, const std::vector<RoomStatusStay>& stays, const QDate& from,
           const QDate& to, const QDate& today);
} // namespace RoomStatusReport
