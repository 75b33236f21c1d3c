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

// The outlet, item, employee, vendor, raw material and waste masters and their pickers. The
// outlet picker itself hands its pick to the shell's working outlet (gActiveChannel...); the
// channel master reads its own copy.
inline QString gPickedChannelId;
inline QString gPickedOutletId;
// The outlet whose items the menu and misc item searches list while they are shown; "" lists all.
inline QString gKotSearchChannelId;
inline QString gMiscSearchChannelId;
inline QString gPickedMenuId;
// The misc item search hands back the item with its code, name, price and tax.
inline QString gPickedItemId;
inline QString gPickedItemCode;
inline QString gPickedItemName;
inline QString gPickedItemPrice;
inline QString gPickedItemTax;
inline QString gPickedEmployeeId;
// The vendor search hands back the vendor's code and name with its key, also to the voucher windows.
inline QString gPickedVendorId;
inline QString gPickedVendorCode;
inline QString gPickedVendorName;
inline QString gPickedRawMaterialId;
inline QString gPickedWasteId;

inline void clearOutletHandOffs()
{
    for (QString* value : {&gPickedChannelId, &gPickedOutletId, &gKotSearchChannelId, &gMiscSearchChannelId,
                           &gPickedMenuId, &gPickedItemId, &gPickedItemCode, &gPickedItemName,
                           &gPickedItemPrice, &gPickedItemTax, &gPickedEmployeeId, &gPickedVendorId,
                           &gPickedVendorCode, &gPickedVendorName, &gPickedRawMaterialId, &gPickedWasteId})
        value->clear();
}
inline const bool kOutletHandOffsClears = HandOver::onClear(clearOutletHandOffs);
