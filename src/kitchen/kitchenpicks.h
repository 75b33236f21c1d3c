#pragma once

#include "common/handover.h"

#include <QChar>
#include <QString>

// The recipe search hands back the picked item's key and code ("" when none).
inline QString gPickedBomId;
inline QString gPickedBomFoodCode;
// The store entry a picker or a register hands to the store window, which loads it at opening
// ("" when none), and the kind (character 160 or 161) the store search lists.
inline QString gPickedStoreEntryId;
inline QChar gStoreSearchKind;

inline void clearKitchenPicks()
{
    gPickedBomId.clear();
    gPickedBomFoodCode.clear();
    gPickedStoreEntryId.clear();
    gStoreSearchKind = QChar();
}
inline const bool kKitchenPicksClear = HandOver::onClear(clearKitchenPicks);
