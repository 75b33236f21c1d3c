#pragma once

#include "common/handover.h"

#include <QtGlobal>

// The bill windows' pickers: the caller hands the bill kind (billroomtype; -1 none) and reads back
// the picked bill's id (0: none).
inline int gBillRoomType = -1;
inline qint64 gPickedBillId = 0;

inline void clearBillHandOver()
{
    gBillRoomType = -1;
    gPickedBillId = 0;
}
inline const bool kBillHandOverClears = HandOver::onClear(clearBillHandOver);
