/*
 * Turns venue configurations into the descriptors from which the stay windows are set up, and
 * registers a booking window for each configuration along with the venue bill windows. A
 * descriptor is made the first time its venue kind is asked for and kept in a function-local map,
 * so later callers get the same object.
 */
#include "venuebooking.h"
#include "venuepanel.h"
#include "venues.h"

#include "venuebillkind.h"
#include "venuelayout.h"

#include "stays/stayfields.h"

#include <map>

namespace {

// What the venue members' by-number loader leaves as it is: the booking day, the real times, the
// guest and company, rates, discount and flags, the plan and the lodger's register.
QStringList fetchSkippedColumns()
{
    QStringList skipped{QStringLiteral("reservation_DATEofRESERV"),
                        QStringLiteral("reservation_realCHECKIN"),
                        QStringLiteral("reservation_realCHECKOUT"),
                        QStringLiteral("CGuest_num"),
                        QStringLiteral("CompanyStatus"),
                        QStringLiteral("act_service_charges"),
                        QStringLiteral("grno"),
                        QStringLiteral("Discount"),
                        QStringLiteral("discountperamt"),
                        QStringLiteral("LTXtraIncl"),
                        QStringLiteral("Amtconsolidated"),
                        QStringLiteral("charge_frm_day_reserv"),
                        QStringLiteral("GUEST_NUM"),
                        QStringLiteral("planid"),
                        QStringLiteral("reservation_rateROOM"),
                        QStringLiteral("reservation_xtrabed_amt")};
    // The foreign guest columns come from the shared field table, so a field added to that group
    // is skipped here without touching the list above.
    for (const Field& f : stayFields())
        if (f.group == StayGroup::ForeignGuest)
            skipped << f.column;
    return skipped;
}

// Puts the venue's captions, rights label and tag beside the settings common to the venue windows.
// The profile decides which controls are absent, and for a Hall it also makes the reservation
// number read-only. The memberPanel factory holds venue by reference and runs when a window is
// built, so the configuration must outlive the descriptor.
StayWindowDescriptor makeDescriptor(const VenueConfig& venue)
{
    return StayWindowDescriptor{
        .window = venue.bookingWindow,
        .caption = venue.bookingCaption,
        .rightsLabel = venue.bookingRightsLabel,
        .tag = venue.tag,
        .firstNameCaptionPrefix = venue.firstNameCaptionPrefix,
        // The charts hand a venue booking its day and venue, never a departure.
        .usesChartCheckOutDate = false,
        .typedSearchKinds = {stayTag(venue.tag)},
        // Receipts less payments, as the reservation's and the walk-in's captions show them.
        .load = {.advance = StayAdvanceCaption::Net},
        .logWriter = StayLogWriter::Venue,
        .checks = venueChecks(),
        .roomVenueKind = static_cast<int>(venue.kind),
        .dayWindowPrefix = venue.dayWindowPrefix,
        .billWindow = venue.billWindow,
        .advanceNarration = venue.advanceNarration,
        .tabCaptions = venueBookingTabs(),
        .memberPanel = [&venue](QWidget* window) { return std::make_unique<VenuePanel>(window, venue); },
        .absentControls = venueHiddenControls(venue.profile),
        .toDoLayout = &venueEventsLayout(),
        .plannedMoments = true,
        .registrationTab = venue.registrationTab,
        .readOnlyControls = venue.profile == VenueProfile::Hall
                                ? QStringList{QStringLiteral("txtReservationNumber")}
                                : QStringList{},
        .fetchSkippedColumns = fetchSkippedColumns(),
        .fetchShowsRoomType = true,
    };
}

} // namespace

const StayWindowDescriptor& venueBookingDescriptor(const VenueConfig& venue)
{
    // The map hands out references to its entries, and std::map keeps them valid when other kinds
    // are added. The key is the kind alone: a second configuration of the same kind would get the
    // descriptor made from the first.
    static std::map<VenueKind, StayWindowDescriptor> descriptors;
    auto it = descriptors.find(venue.kind);
    if (it == descriptors.end())
        it = descriptors.emplace(venue.kind, makeDescriptor(venue)).first;
    return it->second;
}

void registerVenuesWindows()
{
    for (const VenueConfig& venue : venueConfigs())
        addStayWindow(venueBookingDescriptor(venue));
    registerVenueBillWindows();
}
