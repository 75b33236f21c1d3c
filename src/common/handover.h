#pragma once

#include <QChar>
#include <QString>

// Values a command hands to the window it opens: the caller sets them, shows the window, and reads
// back what the window left there after it closes. Windows of every area read them.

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
