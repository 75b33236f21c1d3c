#pragma once

#include "common/handover.h"

#include <QString>

// The ticket the KOT search hands back, and the ticket a status window hands to the KOT window,
// which loads it at opening; "" when none.
inline QString gPickedKotId;
inline QString gStatusKotId;

inline void clearKotHandOver()
{
    gPickedKotId.clear();
    gStatusKotId.clear();
}
inline const bool kKotHandOverClears = HandOver::onClear(clearKotHandOver);
