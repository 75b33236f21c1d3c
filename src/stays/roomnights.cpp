/*
 * Turns a segment's planned and real moments into an inclusive range of nights, and tells by the
 * minute whether its guest is in the room.
 */
#include "roomnights.h"

#include <algorithm>

namespace {

// The minute as stored, compared without the time-zone work a QDateTime does: the charts ask of
// thousands of stays.
qint64 minuteOf(const QDateTime& at)
{
    return at.date().toJulianDay() * 1440 + at.time().hour() * 60 + at.time().minute();
}

} // namespace

RoomNights RoomNights::of(const QDateTime& plannedIn, const QDateTime& plannedOut, const QDateTime& realIn,
                          const QDateTime& realOut, const QDateTime& now)
{
    RoomNights nights;
    if (!realIn.isValid()) {
        if (!plannedIn.isValid())
            return nights;
        nights.first = plannedIn.date();
        nights.last =
            plannedOut.isValid() ? std::max(nights.first, plannedOut.date().addDays(-1)) : nights.first;
        return nights;
    }
    nights.first = realIn.date();
    if (realOut.isValid()) {
        // In on the 5th and out the same day gives the 4th, before first, so holds() finds no
        // night.
        nights.last = realOut.date().addDays(-1);
        return nights;
    }
    nights.last = plannedOut.isValid() ? plannedOut.date().addDays(-1) : nights.first.addDays(-1);
    // With check-out planned for the 8th at 12:00, last is still the 7th at 12:00 and becomes the
    // 8th at 12:01.
    if (now.isValid() && (!plannedOut.isValid() || minuteOf(now) > minuteOf(plannedOut)))
        nights.last = std::max(nights.last, now.date());
    return nights;
}

bool RoomNights::inRoomAt(const QDateTime& realIn, const QDateTime& realOut, const QDateTime& minute,
                          bool movedOn)
{
    if (!realIn.isValid() || !minute.isValid())
        return false;
    const qint64 at = minuteOf(minute);
    if (minuteOf(realIn) > at)
        return false;
    // At 14:05 a guest moved on at 14:05 is out, one who departed then still in.
    return !realOut.isValid() || (movedOn ? minuteOf(realOut) > at : minuteOf(realOut) >= at);
}
