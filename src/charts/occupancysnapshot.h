#pragma once

#include "chartroomrecord.h"
#include "occupancycolour.h"

#include "common/database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class Row;

// Which rooms a chart shows and which stays its query reads.
struct SnapshotConfig
{
    bool withVenues = false; // every room and venue by kind, then number; else guest rooms by number
    bool leaveOutWaiting =
        false; // the query leaves waiting entries out; else they are placed without a state
};

// A stay of the occupied lists, as the charts, the daily view and the management views show it.
struct OccupiedStay
{
    qint64 stayId = 0;
    qint64 roomId = 0;
    QString roomNumber;
    QString grNo;
    QString guestName;   // first name, a blank, last name
    QString cityCompany; // street, a blank, city
    Money rent;
    QDateTime checkIn; // real check-in of the chain's first segment, else its own
    QString males;     // empty when Null
    QString females;
    QString children;
    QString nationality;
    QString planCode;

    QString occupants() const; // "M 2 : F 1 : C 0"
    // The charts' sixteen columns: ..., nationality, males, females, children, food plan, stay id.
    QStringList chartCells() const;
    // The daily view's fifteen: ..., nationality, males, females, children, stay id.
    QStringList dailyCells() const;
};

// Whether a stay stands in its room on a day, by the stays' rule of who holds a room: its guest holds
// the day's night (RoomHolder; `now` tells how far a guest in house holds it), or was in the room at
// the moment shown, or, without a moment, at some minute of the day, up to now. `movedOn`: a room
// change closed the segment, so its guest was in the next room from the change's minute.
bool placedOn(const QDateTime& plannedIn, const QDateTime& plannedOut, const QDateTime& realIn,
              const QDateTime& realOut, bool movedOn, const QDate& day, const QDateTime& moment,
              const QDateTime& now);

// The state a placed stay gives its room at a moment, by its kind and real stamps; nothing for a
// stay that gives none (waiting, unknown kinds, a check-out without check-in, a departure before
// the moment). A guest in house placed on the day is in, whatever its planned check-out. Stamps and
// moment count to the minute.
std::optional<OccupancyState> stayStateAt(const QString& tag, const QDateTime& realIn,
                                          const QDateTime& realOut, const QDateTime& moment);

// The house at one moment: every room's record and state, the lists and the counts.
struct OccupancySnapshot
{
    QDateTime moment; // to the minute
    std::vector<ChartRoomRecord> records;
    std::vector<OccupancyState> states; // per record; the last stay with a state wins
    std::vector<OccupiedStay> occupied; // in stay order
    std::vector<int> reserved;          // record indexes, in stay order
    std::vector<int> vacant;            // record indexes, in room order
    std::array<int, 7> counts{};        // by OccupancyState; a room with two states counts twice

    // The work grid's current cell after the build: the room of the last placed stay on its date
    // column (1), or the last room on its id column (2), whose heading is empty; -1 without rooms.
    int currentRecord = -1;
    int currentColumn = 0;

    QDate date() const { return moment.date(); }
    int rooms() const { return int(records.size()); }
    int count(OccupancyState state) const { return counts[size_t(state)]; }
    // Rooms less every counted state: negative when rooms count twice.
    int freeCount() const;

    // The reserved list's row of a record: room, then the rents as "0.0".
    static QStringList reservedCells(const ChartRoomRecord& record);
    // The vacant list's row: room, then the rents as plain numbers.
    static QStringList vacantCells(const ChartRoomRecord& record);

    // A constant number of statements, whatever the rooms and stays.
    static OccupancySnapshot build(Database& db, const QDateTime& moment, const SnapshotConfig& config);
};

// The stay columns and joins the charts and grids read: "SELECT ... FROM ...", no condition.
QString chartStaySelect();
// The live advances, receipts less payments, of the stays a condition on "s" selects, by stay.
QHash<qint64, Money> chartAdvances(Database& db, const QString& stayFilter, const SqlParams& params);
// A stay row of chartStaySelect() on a record: rent, guest, company, kind, segments and advance.
void placeChartStay(ChartRoomRecord& record, const Row& row, const Money& advance);
// A live stay segment placed on a day, as the management views test it.
struct PlacedSegment
{
    OccupiedStay stay; // its room number from the caller's list, empty when the room is not there
    bool roomListed = false;
    QString tag;
    QDate plannedOut;
    QDateTime realIn;
    QDateTime realOut;
};

// The live segments placed on the day (at the moment, where one is given) that meet the extra
// condition (over the alias s, its values bound), in the charts' stay order, each with its chain's
// first check-in. Two statements, whatever the stays.
std::vector<PlacedSegment> segmentsPlacedOn(Database& db, const QDate& day, const QString& andCondition,
                                            const SqlParams& params,
                                            const QHash<qint64, QString>& roomNumbers,
                                            const QDateTime& moment = {});

// Every guest in house now in a guest room, of a counted kind, whatever the planned dates.
std::vector<OccupiedStay> inHouseStays(Database& db);
// The guest rooms' numbers, by number (the prints' lines).
QStringList guestRoomNumbers(Database& db);
