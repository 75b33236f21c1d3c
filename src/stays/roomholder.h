#pragma once

#include "chargednights.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Row;

// The first day a segment stands in its room: its planned check-in's, or its real check-in's where
// that is earlier (a guest moved in today from "Reserve From" tomorrow sleeps here tonight).
QDate FirstDayInRoom(const QDate& plannedIn, const QDate& realIn);

// One stay segment as "who holds this room" reads it: beside a booking's planned days, the first
// night its bills charge, and once it has gone the nights it held. Availability and the room change
// ask it, and the charts and status reports FirstDayInRoom, rather than dates of their own.
struct RoomHolder
{
    QDateTime plannedIn;
    QDateTime realIn;
    QDateTime realOut;
    bool fromPlannedDay = false; // "Charge From Day of reservation"
    bool venueBooking = false;   // charged from its check-in's day
    bool movedIn = false;        // opened by a room change: its nights begin at its "Reserve From"
    QDate nextFrom;              // closed by a room change: the next segment's "Reserve From"

    // The stay table's columns a holder is read from (the table named as itself, not aliased), with
    // the next segment's "Reserve From" as next_from.
    static QString columns();
    static RoomHolder of(const Row& row);

    // The first night the bills charge to the segment: a segment a room change opened from its
    // "Reserve From", a venue booking from its check-in's day, a stay's first segment by the stay's
    // own rule.
    QDate firstNight(const GraceSettings& grace = GraceSettings::current()) const;
    // The nights a segment that has left held: from its first night to the day before the next
    // segment's "Reserve From", else to its departure's night (a stay unmoved one at the least).
    // None (last before first) where the next segment took them all.
    ChargedNights nightsHeld(const GraceSettings& grace = GraceSettings::current()) const;
    // A night begun before the moment's calendar day was spent in this room and keeps it (a move at
    // 11:59 leaves last night where it was slept): the first day a move at the moment may be from,
    // once the segment has charged such a night; none before.
    QDate firstDayToMoveFrom(const QDateTime& moment,
                             const GraceSettings& grace = GraceSettings::current()) const;
};
