#include "venues.h"

void registerVenuesWindows() {}
