#pragma once

// The MIS and the analyses, by window name, into the window catalogue. What they read is registered
// by registerChartsSchema() (charts/charts.h).
void registerMisWindows();
