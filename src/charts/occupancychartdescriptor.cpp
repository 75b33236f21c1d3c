/*
 * Builds the four descriptors that turn one window class into the occupancy charts and the daily
 * status view. Each accessor fills a function-local static on its first call and hands out the
 * same object by reference afterwards, so a window may keep the reference for its whole life. Two
 * of them start as a copy of another descriptor and override some fields, so a change to the base
 * reaches the copies wherever they do not set the field again.
 */
#include "occupancychartdescriptor.h"

namespace {

using S = OccupancyState;

const QString kWideHeadings =
    QStringLiteral("<R.No|>GR.No|<Guest Name|<City/Company|>Rent|>Discount|>Ser.Charges|"
                   "^CI Date|^CI Time|<Occupants|^Nationality||||Food Plan|");
// One share for each of the sixteen headings above. The zeros at columns 11 to 13 and 15 fall on
// the separate male, female and child counts and on the stay id that chartCells puts there, which
// have no heading either.
const std::vector<int> kWideShares = {7, 15, 30, 30, 15, 15, 15, 20, 15, 20, 20, 0, 0, 0, 10, 0};

} // namespace

const OccupancyChartDescriptor& occupancyChartDescriptor()
{
    static const OccupancyChartDescriptor d{
        .window = QStringLiteral("frm_teno_Occupancy_Chart"),
        .caption = QStringLiteral("rpt_Occupancy_report"),
        .readsStatusChartDate = true,
        .viewRightGuardsDateMoves = true,
        .occupied =
            GridFormat(QStringLiteral("^R.No|^GR.No|^Guest Name|^City/Company|^Rent|^Discount|^Ser.Charges|"
                                      "^CI Date|^CI Time|^Occupants|national|m|f|c|^Food Plan|^"),
                       {30, 0, 150}, 200),
        .policy = {.venueStaysOpenVenues = false, .readsAllBills = false},
        .legend = {{S::CheckIn, QStringLiteral("Check-In")},
                   {S::CheckOut, QStringLiteral("Check-Out")},
                   {S::Free, QStringLiteral("Free")},
                   {S::Reserve, QStringLiteral("Reserve")},
                   {S::NotInUse, QStringLiteral("Not In Use")},
                   {S::WalkIn, QStringLiteral("Walk-In")}},
    };
    return d;
}

const OccupancyChartDescriptor& occupancyChartDfDescriptor()
{
    // The legend, the room action policy, the kind and the print stay as the chart has them; only
    // what is set below differs.
    static const OccupancyChartDescriptor d = [] {
        OccupancyChartDescriptor c = occupancyChartDescriptor();
        c.window = QStringLiteral("frm_vuk_OccupancyChartDF");
        c.caption = QStringLiteral("Occupancy Chart Different Format");
        c.showsCountersAndSideLists = false;
        c.readsStatusChartDate = false;
        c.viewRightGuardsDateMoves = false;
        c.occupied = GridFormat(kWideHeadings, kWideShares, 197);
        return c;
    }();
    return d;
}

const OccupancyChartDescriptor& occupantsChartDescriptor()
{
    // Copies the copy: the wide grid, the hidden side lists and the unguarded date moves come from
    // the different format, and kind and print are switched to the occupants' list.
    static const OccupancyChartDescriptor d = [] {
        OccupancyChartDescriptor c = occupancyChartDfDescriptor();
        c.window = QStringLiteral("frm_vuk_OccupancyChartonlyoccupant");
        c.caption = QStringLiteral("Occupancy Chart Only Occupant");
        c.kind = OccupancyChartDescriptor::Kind::Occupants;
        c.print = OccupancyChartDescriptor::Print::Occupants;
        return c;
    }();
    return d;
}

const OccupancyChartDescriptor& dailyStatusDescriptor()
{
    static const OccupancyChartDescriptor d{
        .window = QStringLiteral("frm_vuk_Dailydisplay_reserv_status"),
        .caption = QStringLiteral("Daily Display Reservation Status"),
        .kind = OccupancyChartDescriptor::Kind::Daily,
        .showsCountersAndSideLists = false,
        .promptsOverdueStays = true,
        .occupied =
            GridFormat(QStringLiteral("<R.No|<GR.No|<Guest Name|<City/Company|>Rent|>Discount|>Ser.Charges|"
                                      "<CI Date|<CI Time|<Occupants|^Food Plan|^|||"),
                       {7, 12, 35, 30, 15, 15, 15, 20, 15, 20}, 200),
        .snapshot = {.withVenues = true, .leaveOutWaiting = true},
        .policy = {},
        .legend = {{S::Reserve, QStringLiteral("Reserve")},
                   {S::WalkIn, QStringLiteral("Walk-In")},
                   {S::NotInUse, QStringLiteral("Not In Use")},
                   {S::CheckIn, QStringLiteral("OCCUPIED")},
                   {S::CheckOut, QStringLiteral("Check-Out")},
                   {S::Free, QStringLiteral("Free")}},
        .print = OccupancyChartDescriptor::Print::DailyStatus,
    };
    return d;
}
