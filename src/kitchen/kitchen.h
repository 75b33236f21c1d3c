#pragma once

class Database;

// The ticket log, consumption and recipe tables; the ticket and its lines are declared with the
// stay tables, which read them.
void registerKitchenSchema();
// The tickets' posting keys, each with an account of its own, written only where missing.
void SeedKotPostingKeys(Database& db);
// The ticket windows and their pickers.
void registerKitchenWindows();
