#pragma once

#include <QString>

// The outlet picker that precedes every window working for one sales outlet.
inline constexpr const char* kOutletPicker = "frm_teno_ChannelMasterSearch";
// The kinds of outlet the picker lists (ChannelMaster.KotMis).
inline constexpr int kKitchenOutlets = 1;
inline constexpr int kMiscOutlets = 0;

// Empties the working outlet, shows the picker modally listing only outlets of the kind
// (kotMis 1 kitchen, 0 misc), and opens the window modally only when an outlet was picked.
// Returns whether an outlet was picked.
bool openForWorkingOutlet(int kotMis, const QString& window);
