#pragma once

#include "common/uiservice.h"
#include "shell/dayareas.h"

#include <QDateTime>
#include <QString>

#include <vector>

class Database;

// Why a stay window's save or delete stopped: the message, and the control the user is sent to.
struct StaySaveRefusal
{
    QString text;  // empty: the save ends without a message
    QString title; // empty: none
    UiService::Icon icon = UiService::Icon::Information;
    QString focus; // objectName; empty: the focus stays
    // Refused as changed at another desk: the window may show the stay as it now stands.
    bool offersStayAsItStands = false;

    bool operator==(const StaySaveRefusal&) const = default;
};

// The tests a stay window's save can run before it writes. Each test knows when it has nothing to
// look at (a moment test without its picker, the shift guard with the setting off) and then passes.
enum class StayCheckTest
{
    Billed,                 // the loaded stay is billed
    DayWindows,             // the user's day window for each picker that holds a date
    CheckInDayWindow,       // the user's day window of the real check-in alone, when it holds a date
    CheckOutDayWindow,      // the same for the real check-out
    Guest,                  // no guest chosen
    Persons,                // male, female and children add up to 0 or less
    Nationality,            // blank nationality
    Age,                    // age reads as 0
    PlannedPeriod,          // planned departure on an earlier day than the arrival
    CheckOutWithoutCheckIn, // a real check-out without a real check-in
    RealPeriod,             // the real check-out not at least a second after the check-in
    Room,                   // no room chosen
    RoomVacant,             // in house: another guest still occupies the room
    // The room taken at the real check-in, or at the real check-out, moment: up to the planned
    // departure, or (the "TillRealCheckOut" forms) up to the real check-out when there is one.
    FreeAtCheckIn,
    FreeAtCheckOut,
    FreeAtCheckInTillRealCheckOut,
    FreeAtCheckOutTillRealCheckOut,
    ShiftedCheckOut, // a segment moved on may not change its real check-out (to the minute)
    ShiftedCheckIn,  // a segment moved in may not change its real check-in
    GrNumberMissing, // the GR number is not a number above 0; else it is rewritten as its number
    GrNumberTaken,   // another live stay outside the stay's own chain holds the GR number
    FreeForDates,    // the room booked on one of the planned days
    VenueFree,       // the venue booked at the planned end or start moment
    NoStay,          // no stay loaded, for the members that only update one
    ModifyRight,     // the user may not modify the member's records
};

// Which entries a check applies to. A confirmed entry is any but a new one saved onto the waiting
// list; an arrived one has a real check-in.
enum class StayCheckWhen
{
    Always,
    Confirmed,
    ConfirmedArrived,
};

// One link of a member's check chain: the test and what a failure shows.
struct StayCheck
{
    StayCheckTest test;
    StaySaveRefusal refusal;
    StayCheckWhen when = StayCheckWhen::Always;
};

// A member's checks in their order; the first that fails wins.
using StayCheckChain = std::vector<StayCheck>;

const StayCheckChain& reservationChecks();
const StayCheckChain& waitingChecks();
const StayCheckChain& walkInChecks();
// A venue booking's: no lodger details or GR number; its own day windows and planned moments.
const StayCheckChain& venueChecks();
// A room taken out of use: the period, the room and its availability only; its real moments are
// tested up to its real end when it has one.
const StayCheckChain& notInUseChecks();
// The check-in and check-out windows': an arrival or a departure recorded on a loaded stay.
const StayCheckChain& checkInChecks();
const StayCheckChain& checkOutChecks();

// The messages every member shares, for the chains of the other members.
namespace StayMessages {
inline const QString Billed = QStringLiteral("Cannot modify Entry, Bill Created");
inline const QString Period = QStringLiteral("Period is not proper, select proper period");
inline const QString Booked = QStringLiteral("This Room is already booked in this period/Date.");
inline const QString Occupied = QStringLiteral("Room is already Occupied/not Billed, cant Checkin new Guest");
inline const QString Shifted =
    QStringLiteral("This Room is shifted, Changing of data may effect the billing process.");
inline const QString Changed = QStringLiteral("Cant Modify Record, Someone has changes record");
} // namespace StayMessages

// A stay whose bill is saved is still until the bill is deleted: what every writer of a stay (its
// windows, the check-in and check-out, the room change) tells the clerk.
StaySaveRefusal BilledStayRefusal();

// A save or delete refused by the user's day windows.
StaySaveRefusal DayWindowStayRefusal();

// The day windows a member's stays are judged by: the planned arrival by its area (a venue booking's by
// the venue rule under its prefix), the real check-in and check-out by theirs.
struct StayDayWindows
{
    DayArea plannedArrivalArea = DayArea::Reservation;
    QString venuePrefix; // the venue bookings' rule over these columns; empty: the room rule
};

// The moments the day windows judge; an invalid one is not judged.
struct StayDayMoments
{
    QDateTime plannedArrival;
    QDateTime realCheckIn;
    QDateTime realCheckOut;
};

// The stored stay's moments, read by its key; none for 0 or a stay not on file.
StayDayMoments StoredStayDayMoments(Database& db, qint64 stayId);

// Whether the logged-in user's day windows refuse the moments: a change is judged on those it is given
// and on the stay's stored ones, so no stay is moved out of a day outside the window nor into one; a
// delete is judged on the stored ones alone.
bool StayDayWindowsRefuse(Database& db, const StayDayWindows& windows, const StayDayMoments& given,
                          const StayDayMoments& stored);
