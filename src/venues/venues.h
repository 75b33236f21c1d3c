#pragma once

// The venue side tables (booking services and equipment).
void registerVenuesSchema();
// The venue booking windows.
void registerVenuesWindows();
