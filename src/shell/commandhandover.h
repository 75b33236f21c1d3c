#pragma once

#include "common/handover.h"

#include <QChar>
#include <QString>

// Values the main window's commands hand to the window they open (the menu and toolbar set them in
// ShellCommand::run, the outlet picker leaves its pick in the channel values). Windows of the areas
// above the shell read them.

// Kind characters handed over below.
namespace StoreEntryKind {
inline constexpr QChar Purchase{char16_t(160)};
inline constexpr QChar Return{char16_t(161)};
} // namespace StoreEntryKind

namespace VoucherKind {
inline constexpr QChar PaidOut{char16_t(160)};
inline constexpr QChar Received{char16_t(161)};
} // namespace VoucherKind

namespace VoucherParty {
inline constexpr QChar Guest{char16_t(160)};
inline constexpr QChar Vendor{char16_t(161)};
} // namespace VoucherParty

// Default period of the periodic report windows: "0" today, "1" this month, "2" this year.
inline QString gReportPeriod;

// Whether the store window and the purchase register work on purchases or on returns.
inline QChar gStoreEntryKind;

// The working outlet (ChannelMaster) chosen in the outlet picker; 0 and empty when none was chosen.
inline qint64 gActiveChannelId = 0;
inline QString gActiveChannelCode;
inline QString gActiveChannelName;
// -1 while the outlet picker is to list only the outlets of gChannelKotMis (1 kitchen, 0 misc).
inline int gChannelFilterOn = 0;
inline int gChannelKotMis = 0;

// The stay whose bill the room bill window opens; 0 opens it without a stay.
inline qint64 gBillStayId = 0;

// The menu item picked in the food search of the recipe command, as the picker shows it.
inline QString gPickedFoodCode;
inline qint64 gPickedFoodId = 0;
inline QString gPickedFoodName;
inline QString gPickedFoodPrice;
inline QString gPickedFoodTax;

// The voucher windows work as receipt or payment (gVoucherKind) for guests or vendors.
inline QChar gVoucherKind;
inline QChar gVoucherSearchParty;

inline void clearActiveChannel()
{
    gActiveChannelId = 0;
    gActiveChannelCode.clear();
    gActiveChannelName.clear();
}

inline void clearPickedFood()
{
    gPickedFoodCode.clear();
    gPickedFoodId = 0;
    gPickedFoodName.clear();
    gPickedFoodPrice.clear();
    gPickedFoodTax.clear();
}

inline void clearCommandHandOver()
{
    gReportPeriod.clear();
    gStoreEntryKind = QChar();
    clearActiveChannel();
    gChannelFilterOn = 0;
    gChannelKotMis = 0;
    gBillStayId = 0;
    clearPickedFood();
    gVoucherKind = QChar();
    gVoucherSearchParty = QChar();
}
inline const bool kCommandHandOverClears = HandOver::onClear(clearCommandHandOver);
