#pragma once

// Module-level values one window hands to another: the caller sets them, shows the other window and
// reads back what it left there. Each header that declares such values registers here, once, how they
// are emptied, so that a value one caller left set never reaches the next (tests empty them all
// before every case).
namespace HandOver {

// Registers how to empty one group of values. Returns true, to be kept in an inline constant beside
// the values so that the registration runs wherever the header is used.
bool onClear(void (*clear)());
// Empties every registered group.
void clearAll();

} // namespace HandOver
