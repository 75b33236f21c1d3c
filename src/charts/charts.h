#pragma once

// The charts, the MIS and the registers read the stays, rooms, tariffs, companies, vouchers, tickets
// and misc bills; they keep no tables of their own.
void registerChartsSchema();
// The occupancy charts and status grids, by window name, into the window catalogue.
void registerChartsWindows();
