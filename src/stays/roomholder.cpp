#include "roomholder.h"

#include "staykind.h"

#include "common/database.h"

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

ChargedNights RoomHolder::nightsHeld(const GraceSettings& grace) const
{
    ChargedNights nights{firstNight(grace), QDate()};
    if (!nights.first.isValid())
        return nights;
    if (nextFrom.isValid())
        nights.last = nextFrom.addDays(-1);
    else if (realOut.isValid())
        nights.last = DepartureNight(realOut, grace);
    // A chain is billed one night at the least, on its first segment.
    if (!movedIn && !nextFrom.isValid() && nights.last.isValid())
        nights.last = std::max(nights.first, nights.last);
    return nights;
}

QDate RoomHolder::firstDayToMoveFrom(const QDateTime& moment, const GraceSettings& grace) const
{
    if (!moment.isValid())
        return {};
    const QDate today = moment.date();
    const QDate first = firstNight(grace);
    return first.isValid() && first < today ? today : QDate();
}
