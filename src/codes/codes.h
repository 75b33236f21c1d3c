#pragma once

// The code tables (after the rights table they are judged by).
void registerCodesSchema();
// Every code master and search dialog, by window name, into the window catalogue.
void registerCodesWindows();
