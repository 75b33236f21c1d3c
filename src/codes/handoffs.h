#pragma once

#include "common/handover.h"

#include <QString>

// The keys the code search dialogs hand back to their masters: the master empties its value, shows
// the dialog modally and loads the key the value holds afterwards. Plain module-level values so
// that any caller (the booking windows' "Add Group..." among them) can open a master.
inline QString gPickedAirportId;
inline QString gPickedDiscountId;
inline QString gPickedMarketCodeId;
inline QString gPickedRateCodeId;
inline QString gPickedRateTypeId;
inline QString gPickedRoomChangeId;
inline QString gPickedHoldTypeId;
inline QString gPickedTravelAgentId;
inline QString gPickedGroupCodeId;
inline QString gPickedRoomGroupId;
inline QString gPickedGuestTypeId;
inline QString gPickedDepartmentId;
inline QString gPickedTableId;
inline QString gPickedWaiterId;
inline QString gPickedExpenseHeadId;

inline void clearCodeHandOffs()
{
    for (QString* value :
         {&gPickedAirportId, &gPickedDiscountId, &gPickedMarketCodeId, &gPickedRateCodeId, &gPickedRateTypeId,
          &gPickedRoomChangeId, &gPickedHoldTypeId, &gPickedTravelAgentId, &gPickedGroupCodeId,
          &gPickedRoomGroupId, &gPickedGuestTypeId, &gPickedDepartmentId, &gPickedTableId, &gPickedWaiterId,
          &gPickedExpenseHeadId})
        value->clear();
}
inline const bool kCodeHandOffsClears = HandOver::onClear(clearCodeHandOffs);
