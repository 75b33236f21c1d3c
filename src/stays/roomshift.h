#pragma once

#include "staykind.h"
#include "staysave.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// The segment a room change starts from, as the change window shows it.
struct ShiftedSegment
{
    qint64 id = 0;
    qint64 number = 0;
    QString roomNumber;
    qint64 roomId = 0;
    Money rate;
    Money extraBedRate;
    double extraBeds = 0;
    QString guestName; // title, first and last name, each after a blank but the first
    QString group;     // description, " ( " and code: no closing parenthesis
    QDate plannedCheckOut;
    qint64 version = 0; // what the shift checks (RowVersion)
    StayImage image;    // what a refused shift tells changed from
};

// The period the window offers: from the day of the change moment, the first night the guest begins
// in the new room (from tomorrow would bill tonight in the room the guest has left); to the planned
// check-out unless that lies before the start.
struct ShiftPeriod
{
    QDate from;
    QDate to;
};
ShiftPeriod DefaultShiftPeriod(const QDate& plannedCheckOut, const QDate& changeDay);

// What the change window hands to its checks and its save.
struct RoomShift
{
    qint64 stayId = 0;                // the shifted segment
    StayKind kind = StayKind::WalkIn; // the calling window's kind, for the new segment
    QDate from;                       // "Reserve From"
    QDate to;                         // "To"; invalid: the start
    QDateTime moment;                 // the change; invalid: none
    qint64 roomId = 0;                // the chosen room
    QString roomShown;                // its number as the window shows it
    QString rate;                     // the rate box as typed
    QString extraBedRate;             // "Rate X/B :" as typed
    QString extraBeds;                // "Extra Beds" as typed
    qint64 loadedVersion = -1;        // the segment's version when the window opened
    StayImage loaded;                 // the segment as the window read it
};

struct RoomShiftResult
{
    std::optional<StaySaveRefusal> refusal;
    qint64 segmentId = 0; // the segment that now holds the new room
    qint64 segmentNumber = 0;
    bool split = false;
};

namespace RoomShiftStore {
// The segment with its room (a segment whose room row is gone is not found) and its group.
std::optional<ShiftedSegment> segment(Database& db, qint64 stayId);
} // namespace RoomShiftStore

// The save's checks in their fixed order; the first that fails wins, the right last of all. For a
// guest in house the move is made for the moment it names: no moment after the present minute or
// before the guest came into the room (its check-in, or a move made in place), and "Reserve From" on
// the moment's day (before it only while the segment has charged no night before that day), each
// refusal naming what is allowed.
std::optional<StaySaveRefusal> CheckRoomShift(Database& db, const RoomShift& shift);

// One transaction: the segment's stamp, the checks again under the stay table's lock, then either
// the segment changed in place (the start on or before the first night the bills charge to it: its
// room, rate, extra-bed rate and extra beds as the window shows them) or the split: a new segment
// numbered within the caller's kind, the old one closed at the change's minute, the to-do lines, free
// allowances and separately billed outlets copied with what the areas above carry (SegmentCarry), both
// linked; one change-log row either way, keeping the change moment (RoomHolders reads the guest's
// room from it, in place too, never from the minute of the save). A refusal or a database error rolls it all
// back (the error is thrown after the rollback).
RoomShiftResult SaveRoomShift(Database& db, const RoomShift& shift);
