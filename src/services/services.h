#pragma once

// The guest services' tables (housekeeping, wake-up calls, the directory and the messages) and the
// in-use links they hold on the masters and stays.
void registerServicesSchema();
// The guest services' windows, by window name, into the window catalogue.
void registerServicesWindows();
