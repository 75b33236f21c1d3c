#pragma once

#include <QDate>
#include <QDateTime>

// The nights a stay segment holds its room, by where its guest is, never by what its bills charge: a
// night is held by the guest in the room that evening. A booking not yet in holds its planned nights
// (one at the least); a guest in or gone holds from the day of the real check-in (a guest moved here,
// from the move's moment), to the night before the real check-out, so a guest who left on a day holds
// none of that day's night, and a guest in house holds the planned nights and, once past the planned
// check-out, tonight as well. The charts, the status grids and the occupancy views place guests by it.
struct RoomNights
{
    QDate first;
    QDate last; // before first: none

    static RoomNights of(const QDateTime& plannedIn, const QDateTime& plannedOut, const QDateTime& realIn,
                         const QDateTime& realOut, const QDateTime& now);

    bool holds(const QDate& night) const
    {
        return first.isValid() && last.isValid() && night >= first && night <= last;
    }

    // In the room at the minute: from the real check-in's minute to the real check-out's, both
    // included; onwards while in house. A segment a room change closed has left at the change's
    // minute, which its next segment holds. A booking not yet in is in no room.
    static bool inRoomAt(const QDateTime& realIn, const QDateTime& realOut, const QDateTime& minute,
                         bool movedOn = false);
};
