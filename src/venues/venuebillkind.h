#pragma once

#include "billing/billwindowkind.h"

struct VenueConfig;

// The bill window member of a venue, made from its VenueConfig row: the room bill's grid and
// pickers, calendar-day lines, the venue's list, boxes, report names and texts.
const BillWindowKind& venueBillWindowKind(const VenueConfig& venue);

// The four venue bill windows, catalogued by their rows.
void registerVenueBillWindows();
