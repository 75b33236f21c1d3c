#pragma once

// The bill set-up tables (rate periods and the misc outlets of each bill head), after the stay,
// master and outlet tables the bills read.
void registerBillingSchema();
// The bill windows and their pickers.
void registerBillingWindows();
