#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// The bill settings the builder reads: grace times and whether the rent follows them. A departure
// grace that is "" or not a time gives no departure grace; an arrival grace that is not set is
// 06:00 for a stay that has arrived, so that a morning arrival is billed from its own day and one
// before 06:00 from the night before.
struct GraceSettings
{
    QString arrivalGrace;
    QString departureGrace;
    bool rentByGrace = false;

    static GraceSettings current(); // gArrivalGraceTime, gDepartureGraceTime, gArrivalGraceOn
    static QTime defaultArrivalGrace() { return QTime(6, 0); }
    // The arrival grace time as the bills apply it: the default where none is set.
    QTime arrivalTime() const;
};

// The day a bill dates an arrival's first night: a morning arrival from the arrival grace time to noon
// is billed from its own day, any other from the hotel day it came in on. The registers list an
// arrival under the same day.
QDate ArrivalNight(const QDateTime& arrival, const GraceSettings& grace = GraceSettings::current());
// The first moment of arrival that is billed from the night: the arrivals from it up to the next
// night's first moment are that night's.
QDateTime ArrivalNightStart(const QDate& night, const GraceSettings& grace = GraceSettings::current());

// The last night a departure is charged: the hotel day it leaves on, or the night before for a departure
// from noon to the departure grace time.
QDate DepartureNight(const QDateTime& departure, const GraceSettings& grace = GraceSettings::current());

// What a stay's nights are charged by: its chain's "Charge From Day of reservation" (the first
// segment's), earliest planned arrival and earliest real check-in (invalid: not arrived yet), and the
// moment the bill runs to: the real check-out, or the in-house bill's check-out picker (none while the
// room bill runs on as far as a stay in house has gone).
struct StayNights
{
    bool fromPlannedDay = false;
    QDate plannedFirst;
    QDateTime arrival;
    std::optional<QDateTime> departure;
};

// The nights a bill charges a stay, both included; the last is invalid while it runs to no moment.
struct ChargedNights
{
    QDate first;
    QDate last;

    std::optional<qint64> count() const
    {
        return first.isValid() && last.isValid() ? std::optional(first.daysTo(last) + 1) : std::nullopt;
    }
};

// The one rule of the nights a stay is charged, for every bill and every register that states them:
// from the arrival's own night (a booking not yet arrived: its planned first day), with "Charge From
// Day of reservation" from the earlier of that and the planned first night, through the hotel day of
// the departure (of one from noon to the departure grace time, the night before), one at the least.
// So a morning arrival's night is folded into its own day only where no planned night covers it.
ChargedNights NightsCharged(const StayNights& stay, const GraceSettings& grace = GraceSettings::current());
