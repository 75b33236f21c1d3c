#include "roomholder.h"

#include "staykind.h"

#include "common/database.h"
#include "common/hotelday.h"

#include <algorithm>

QDate FirstDayInRoom(const QDate& plannedIn, const QDate& realIn)
{
    if (!realIn.isValid())
        return plannedIn;
    return plannedIn.isValid() ? std::min(plannedIn, realIn) : realIn;
}

QString RoomHolder::columns()
{
    // Through the next segment's key; a deleted next segment takes no night.
    return QStringLiteral(
        "reservation_CHECKIN, reservation_CHKOUT, reservation_realCHECKIN, reservation_realCHECKOUT, "
        "charge_frm_day_reserv, tag_reserv_chkin_walkin, change_room_reser_id_PAR, (SELECT "
        "n.reservation_CHECKIN FROM RESERVATION_CHECKIN_WALKIN n WHERE n.reservation_ID = "
        "RESERVATION_CHECKIN_WALKIN.change_room_reser_id AND n.activate_delete = 0) AS next_from");
}

RoomHolder RoomHolder::of(const Row& row)
{
    RoomHolder h;
    h.plannedIn = row.dateTime(QStringLiteral("reservation_CHECKIN"));
    h.plannedOut = row.dateTime(QStringLiteral("reservation_CHKOUT"));
    h.realIn = row.dateTime(QStringLiteral("reservation_realCHECKIN"));
    h.realOut = row.dateTime(QStringLiteral("reservation_realCHECKOUT"));
    h.fromPlannedDay = row.flag(QStringLiteral("charge_frm_day_reserv"));
    const auto kind = stayKindOfTag(row.text(QStringLiteral("tag_reserv_chkin_walkin")));
    h.venueBooking = kind == StayKind::Conference || kind == StayKind::Banquet || kind == StayKind::Lawn ||
                     kind == StayKind::Hall;
    h.movedIn = row.integer(QStringLiteral("change_room_reser_id_PAR")) > 0;
    h.nextFrom = row.date(QStringLiteral("next_from"));
    return h;
}

QDate RoomHolder::firstNight(const GraceSettings& grace) const
{
    if (movedIn)
        return plannedIn.isValid() ? plannedIn.date() : realIn.date();
    if (venueBooking)
        return realIn.isValid() ? realIn.date() : plannedIn.date();
    return NightsCharged({fromPlannedDay, plannedIn.date(), realIn, std::nullopt}, grace).first;
}

ChargedNights RoomHolder::nightsHeld(const QDateTime& now) const
{
    if (!realIn.isValid()) {
        if (!plannedIn.isValid() || !plannedOut.isValid())
            return {};
        const QDate first = plannedIn.date();
        return {first, std::max(first, plannedOut.date().addDays(-1))};
    }
    if (realOut.isValid()) {
        // Stored gone before it came: the night it came on, as far as it can be read.
        if (realOut < realIn)
            return {realIn.date(), realIn.date()};
        return {realIn.date(), realOut.date().addDays(-1)};
    }
    // The nights before the guest came were slept by whoever was in the room then.
    const QDate first = realIn.date();
    QDate last = plannedOut.isValid() ? std::max(first, plannedOut.date().addDays(-1)) : first;
    // Past the planned departure the guest still in the room holds tonight. By the moment's fields, as
    // from noon of the planned day: the charts ask it of thousands of stays.
    if (now.isValid()) {
        const QDate today = HotelDay::of(now.date(), now.time());
        if (!plannedOut.isValid() || today >= plannedOut.date())
            last = std::max(last, today);
    }
    return {first, last};
}

bool RoomHolder::holdsNight(const QDate& night, const QDateTime& now) const
{
    const ChargedNights nights = nightsHeld(now);
    return night.isValid() && nights.first.isValid() && nights.last.isValid() && night >= nights.first &&
           night <= nights.last;
}

namespace {

// The minute as stored, compared without the time-zone work a QDateTime does.
qint64 minuteOf(const QDateTime& at)
{
    return at.date().toJulianDay() * 1440 + at.time().hour() * 60 + at.time().minute();
}

} // namespace

bool RoomHolder::inRoomAt(const QDateTime& minute) const
{
    if (!realIn.isValid() || !minute.isValid())
        return false;
    const qint64 at = minuteOf(minute);
    if (minuteOf(realIn) > at)
        return false;
    return !realOut.isValid() || (movedOn ? minuteOf(realOut) > at : minuteOf(realOut) >= at);
}

QDateTime RoomHolder::heldUntil(const QDateTime& now) const
{
    if (realOut.isValid())
        return {};
    const ChargedNights nights = nightsHeld(now);
    if (!nights.first.isValid() || !nights.last.isValid() || nights.last < nights.first)
        return {};
    return HotelDay::start(nights.last.addDays(1));
}

QDate RoomHolder::firstDayToMoveFrom(const QDateTime& moment, const GraceSettings& grace) const
{
    if (!moment.isValid())
        return {};
    const QDate today = moment.date();
    const QDate first = firstNight(grace);
    return first.isValid() && first < today ? today : QDate();
}
