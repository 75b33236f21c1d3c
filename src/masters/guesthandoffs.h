#pragma once

#include <QString>

// What the booking windows and the guest and company windows hand each other: the caller empties
// the picked value, shows the window modally and reads back what was left there.

// The guest search: a name prefix and its column ("G_FNAME" or "G_LNAME"), the caller's guest to
// mark, and the picked profile's GUEST_NUM (empty: none).
inline QString gGuestSearchText;
inline QString gGuestSearchColumn;
inline QString gGuestSearchHighlight;
inline QString gPickedGuestNum;

// The company picker: the chosen firm's key and name; -1 and empty for "Deselect Company".
inline QString gPickedCompanyId;
inline QString gPickedCompanyCode;

// The company profile window's own search.
inline QString gPickedCompanyGuestId;
