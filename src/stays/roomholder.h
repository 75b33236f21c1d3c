#pragma once

#include "chargednights.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Row;

// The first day a segment stands in its room: its planned check-in's, or its real check-in's where
// that is earlier (a guest moved in today from "Reserve From" tomorrow sleeps here tonight).
QDate FirstDayInRoom(const QDate& plannedIn, const QDate& realIn);

// One stay segment as "who holds this room" reads it. A room is held by the guest in it, never by what
// a bill charges: a booking not yet in holds its planned nights, a guest in house the planned nights
// and, once past the planned check-out, tonight as well, and a guest gone the nights slept. A night is
// the one whose evening begins on its date: a stay that left on a day holds none of that day's night.
// Availability, the room change, the charts and the status grids ask it rather than dates of their own.
// The first night the bills charge is money and is asked apart.
struct RoomHolder
{
    QDateTime plannedIn;
    QDateTime plannedOut;
    QDateTime realIn;
    QDateTime realOut;
    bool fromPlannedDay = false; // "Charge From Day of reservation"
    bool venueBooking = false;   // charged from its check-in's day
    bool movedIn = false;        // opened by a room change: its nights begin at its "Reserve From"
    QDate nextFrom;              // closed by a room change: the next segment's "Reserve From"
    bool movedOn = false;        // closed by a room change: the guest is in the next room from its minute

    // The stay table's columns a holder is read from (the table named as itself, not aliased), with
    // the next segment's "Reserve From" as next_from.
    static QString columns();
    static RoomHolder of(const Row& row);

    // The first night the bills charge to the segment: a segment a room change opened from its
    // "Reserve From", a venue booking from its check-in's day, a stay's first segment by the stay's
    // own rule.
    QDate firstNight(const GraceSettings& grace = GraceSettings::current()) const;
    // Whether the segment holds the night at the moment `now`, as nightsHeld tells.
    bool holdsNight(const QDate& night, const QDateTime& now) const;
    // In the room at the minute: from the real check-in's minute to the real check-out's, both
    // included; onwards while in house. A segment moved on has left at the change's minute, which its
    // next segment holds. A booking not yet in is in no room.
    bool inRoomAt(const QDateTime& minute) const;
    // The nights the segment holds its room at the moment `now`, both included: a booking not yet in
    // its planned ones (from the planned check-in's day to the day before the planned check-out, one at
    // the least; none without a planned check-out); a guest in house from the real check-in's day (a
    // morning arrival from that day's night, a guest moved here from the move's) through the planned
    // ones and, from noon of the planned check-out's day (or with none planned), through the hotel day
    // of `now`; a guest gone from the real check-in's day to the day before the real check-out's,
    // whatever a room change's "Reserve From" or a late departure's charge say. None (last before
    // first) for a stay gone the day it came.
    ChargedNights nightsHeld(const QDateTime& now) const;
    // The noon that ends the nights held, for a stay in house or not yet in: the room is free for an
    // arrival from then on. Invalid where no night is held.
    QDateTime heldUntil(const QDateTime& now) const;
    // A night begun before the moment's calendar day was spent in this room and keeps it (a move at
    // 11:59 leaves last night where it was slept): the first day a move at the moment may be from,
    // once the segment has charged such a night; none before.
    QDate firstDayToMoveFrom(const QDateTime& moment,
                             const GraceSettings& grace = GraceSettings::current()) const;
};
