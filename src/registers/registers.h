#pragma once

// The status windows, registers, print dialogs and stock reports, by window name, into the window
// catalogue. What they read is registered by registerChartsSchema() (charts/charts.h).
void registerRegistersWindows();
