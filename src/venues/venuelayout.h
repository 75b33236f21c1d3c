#pragma once

#include "venueconfig.h"

#include "stays/todogridlayout.h"

#include <QStringList>

// The events grid of every venue booking window: start and end moments, persons and amount.
const ToDoGridLayout& venueEventsLayout();

// The booking controls a venue profile holds and saves but never shows.
QStringList venueHiddenControls(VenueProfile profile);
