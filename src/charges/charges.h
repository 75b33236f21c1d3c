#pragma once

// The misc charge bills and the telephone call records: their tables, and their windows.
void registerChargesSchema();
void registerChargesWindows();
