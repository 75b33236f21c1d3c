/*
 * Defines the fixed settings of the four status grid windows and works out their column widths.
 * Each descriptor is built on first use, kept for the program's life and handed out by const
 * reference, so callers share one instance. The three stay grids start from a common helper, and
 * the tariff grid is written out by itself.
 */
#include "statusgriddescriptor.h"

#include <algorithm>

namespace {

using Kind = StatusGridConfig::Kind;

// The four windows differ in their policy by this one flag alone.
RoomActionPolicy policy(bool rebuilds)
{
    return {.venueStaysOpenVenues = true,
            .checksEntryRights = true,
            .gatesBillViewer = true,
            .walkInKeyBeforeBillStatus = true,
            .readsAllBills = true,
            .rebuildsAfterClosing = rebuilds};
}

StatusGridDescriptor slotGrid(const char* window, Kind kind, int before, int after, const char* interval,
                              bool displayPeriod)
{
    return {.window = QString::fromLatin1(window),
            .caption = QStringLiteral("Display Reservation Status"),
            .kind = kind,
            .daysBefore = before,
            .daysAfter = after,
            .interval = QString::fromLatin1(interval),
            .displayPeriodTicked = displayPeriod,
            .mergeTicked = true,
            .restoresPosition = true,
            .policy = policy(false)};
}

} // namespace

int StatusGridDescriptor::columnTwips(int gridTwips, int days, int slotsPerDay) const
{
    switch (kind) {
    case Kind::Day:
        return 1100;
    case Kind::Tariff:
        return 1000;
    case Kind::Slot:
        // Five days at most share the width, so longer periods keep the five-day column. With
        // 10200 twips, 3 days and 4 slots, 10000 / 12 gives 833. The inner max keeps zero days
        // from dividing by zero, the outer one keeps a narrow grid's columns at 1 or more.
        return std::max(1, (gridTwips - 200) / (std::max(1, std::min(days, 5)) * slotsPerDay));
    case Kind::FourSlot:
        // The divisor is fixed, so the number of days doesn't change the width.
        return std::max(1, (gridTwips - 200) / 20);
    }
    return 1100;
}

const StatusGridDescriptor& dayStatusGridDescriptor()
{
    static const StatusGridDescriptor d = [] {
        // Starts from the shared settings, then replaces the policy the helper set, so the rebuild
        // flag is on in both the descriptor and its policy.
        StatusGridDescriptor d = slotGrid("frm_vuk_display_reserv_status", Kind::Day, 3, 8, "", false);
        d.rebuildsAfterWindow = true;
        d.policy = policy(true);
        return d;
    }();
    return d;
}

const StatusGridDescriptor& slotStatusGridDescriptor()
{
    static const StatusGridDescriptor d =
        slotGrid("frm_vuk_display_reserv_status_timebased", Kind::Slot, 1, 1, "6", true);
    return d;
}

const StatusGridDescriptor& fourSlotStatusGridDescriptor()
{
    static const StatusGridDescriptor d =
        slotGrid("frm_vuk_display_reserv_status_timebasedo", Kind::FourSlot, 2, 3, "4", true);
    return d;
}

const StatusGridDescriptor& tariffStatusGridDescriptor()
{
    static const StatusGridDescriptor d = {.window = QStringLiteral("frm_vuk_display_tarrif_status"),
                                           .caption = QStringLiteral("Display Tarrif Status"),
                                           .kind = Kind::Tariff,
                                           .daysBefore = 0,
                                           .daysAfter = 8,
                                           .stayGrid = false,
                                           .policy = policy(false)};
    return d;
}
