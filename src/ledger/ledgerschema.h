#pragma once

// The ledger voucher tables, the numbering set-up, the chart of accounts and the accounting-side
// tables that the numbering and accounting helpers read; seeds a new database with three voucher
// types and a small chart of accounts.
void registerLedgerSchema();
