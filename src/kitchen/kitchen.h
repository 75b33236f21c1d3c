#pragma once

// The ticket log, consumption and recipe tables; the ticket and its lines are declared with the
// stay tables, which read them.
void registerKitchenSchema();
// The ticket windows and their pickers.
void registerKitchenWindows();
