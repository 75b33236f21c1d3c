#include "venues.h"

#include "venuebillkind.h"

void registerVenuesWindows()
{
    registerVenueBillWindows();
}
