#pragma once

// The charts and status views read the stays, rooms, tariffs, companies, vouchers, tickets and misc
// bills; they keep no tables of their own.
void registerReportsSchema();
// The charts and status views, by window name, into the window catalogue.
void registerReportsWindows();
