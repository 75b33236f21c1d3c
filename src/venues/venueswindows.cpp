#include "venuebooking.h"
#include "venuepanel.h"
#include "venues.h"

#include "venuebillkind.h"

#include <map>

namespace {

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
        .logWriter = StayLogWriter::Venue,
        .checks = venueChecks(),
        .roomVenueKind = static_cast<int>(venue.kind),
        .dayWindowPrefix = venue.dayWindowPrefix,
        .billWindow = venue.billWindow,
        .advanceNarration = venue.advanceNarration,
        .tabCaptions = venueBookingTabs(),
        .memberPanel = [&venue](QWidget* window) { return std::make_unique<VenuePanel>(window, venue); },
    };
}

} // namespace

const StayWindowDescriptor& venueBookingDescriptor(const VenueConfig& venue)
{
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
