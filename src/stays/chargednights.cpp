/*
 * Turns a stay's arrival and departure into its first and last charged night. NightsCharged takes
 * one from ArrivalNight and the other from DepartureNight, and an unreadable grace text falls back
 * to the default only for arrivals.
 */
#include "chargednights.h"

#include "common/hotelday.h"
#include "common/session.h"
#include "common/values.h"

#include <algorithm>

GraceSettings GraceSettings::current()
{
    return {gArrivalGraceTime, gDepartureGraceTime, gArrivalGraceOn == 1};
}

namespace {

QTime graceTime(const QString& text)
{
    return QTime::fromString(asciiTrim(text), QStringLiteral("HH:mm:ss"));
}

} // namespace

QTime GraceSettings::arrivalTime() const
{
    const QTime time = graceTime(arrivalGrace);
    return time.isValid() ? time : defaultArrivalGrace();
}

QDateTime ArrivalNightStart(const QDate& night, const GraceSettings& grace)
{
    // A grace time past noon changes nothing: from noon a moment is its own day's anyway.
    return QDateTime(night, std::min(grace.arrivalTime(), HotelDay::noon()));
}

QDate ArrivalNight(const QDateTime& arrival, const GraceSettings& grace)
{
    const QDate date = arrival.date();
    // With a grace of 06:00, arriving at 05:59 on the 10th gives the 9th, at 06:00 the 10th.
    return arrival >= ArrivalNightStart(date, grace) ? date : date.addDays(-1);
}

QDate DepartureNight(const QDateTime& departure, const GraceSettings& grace)
{
    const QTime out = departure.time();
    const QTime departureGrace = graceTime(grace.departureGrace);
    // Both ends count, so a grace time before noon never matches.
    const bool inGrace = departureGrace.isValid() && out >= HotelDay::noon() && out <= departureGrace;
    return inGrace ? departure.date().addDays(-1) : HotelDay::of(departure);
}

ChargedNights NightsCharged(const StayNights& stay, const GraceSettings& grace)
{
    ChargedNights nights;
    nights.first = stay.arrival.isValid() ? ArrivalNight(stay.arrival, grace) : stay.plannedFirst;
    // The planned day can only move the first night earlier, never later.
    if (stay.fromPlannedDay && stay.plannedFirst.isValid() &&
        (!nights.first.isValid() || stay.plannedFirst < nights.first))
        nights.first = stay.plannedFirst;
    if (!stay.departure || !stay.departure->isValid() || !nights.first.isValid())
        return nights;
    // In at 08:00 and out at 10:00 the same day, the departure's night precedes the arrival's; max
    // still charges one.
    nights.last = std::max(nights.first, DepartureNight(*stay.departure, grace));
    return nights;
}
