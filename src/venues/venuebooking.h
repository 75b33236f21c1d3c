#pragma once

#include "venueconfig.h"

#include "stays/staywindowdescriptor.h"

// The stay window member that books a venue of the row's kind.
const StayWindowDescriptor& venueBookingDescriptor(const VenueConfig& venue);
