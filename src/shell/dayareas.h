#pragma once

#include <QString>

#include <array>

// The areas of dated entries whose dates a user's day window limits, in the order of the
// additional-rights window; each has seven columns in login_perm_Hotel_extra named with its prefix.
enum class DayArea
{
    Kot,
    Misc,
    Advance,
    CheckIn,
    CheckOut,
    Reservation,
    HotelBill
};

struct DayAreaInfo
{
    DayArea area;
    const char* prefix;       // column prefix and control-name suffix
    const char* frame;        // caption of the area's frame
    const char* allowCaption; // caption of its "Allow" check box
    bool integerBoxes;        // the day-count boxes take whole numbers only
};

inline constexpr std::array<DayAreaInfo, 7> kDayAreas = {{
    {DayArea::Kot, "KOT", "For KOT Manipulations", "Allow KOT Manipulation", true},
    {DayArea::Misc, "MISC", "For MISC Manipulations", "Allow MISC Manipulation", true},
    {DayArea::Advance, "ADV", "For Receipt/Payment Manipulations", "Allow Recpt/Pay Manipulation", true},
    {DayArea::CheckIn, "CHKIN", "For Check-In Manipulations", "Allow Check-In Manipulation", true},
    {DayArea::CheckOut, "CHKOUT", "For Check-Out Manipulations", "Allow Check-Out Manipulation", true},
    {DayArea::Reservation, "RESERV", "For Reservation Manipulations", "Allow Reservation Manipulation", true},
    {DayArea::HotelBill, "HotelBill", "For HotelBill Manipulations", "Allow HotelBill Manipulation", false},
}};

const DayAreaInfo& dayAreaInfo(DayArea area);

// The seven columns of an area.
struct DayAreaColumns
{
    QString allow;         // AllowPmod_day: the user may create or change entries of the area
    QString allDays;       // Pmod_all_days: any date
    QString limitedDays;   // Pmod_day: the "Limited Days" option (the entry windows never read it)
    QString laterDays;     // Pno_of_days: bound on days after today
    QString previousDays;  // Pno_of_daysL: bound on days before today
    QString boundPrevious; // Pmod_dayprev
    QString boundLater;    // Pmod_daylater
};

DayAreaColumns dayAreaColumns(const DayAreaInfo& info);
