#pragma once

// The receipt and payment vouchers (receipt_payment with its lines and the log copies of both) and
// the in-use links of their rows.
void registerCashierSchema();

// The receipt dialog's row in the window catalogue.
void registerCashierWindows();
