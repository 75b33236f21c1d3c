#pragma once

// Registers the ledger area's windows: the ledger-account picker frm_teno_Account (modal).
void registerLedgerWindows();
