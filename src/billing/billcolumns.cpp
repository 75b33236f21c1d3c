#include "billcolumns.h"

#include "kitchen/kotticket.h"

namespace {

// The outlets whose ids the ticket, bill and stay windows give a fixed meaning, whatever their KotMis.
constexpr qint64 kExtraBedOutlet = 1;
constexpr qint64 kLaundryOutlet = 2;
constexpr qint64 kTelephoneOutlet = 3;

} // namespace

bool OutletKeepsTickets(qint64 outletId, std::optional<bool> kotOutlet)
{
    switch (outletId) {
    case kExtraBedOutlet:
    case kLaundryOutlet:
    case kTelephoneOutlet:
        return false;
    case kRoomServiceOutlet:
    case kMiniBarOutlet:
    case kKitchenOutlet:
        return true;
    default:
        return kotOutlet.value_or(false);
    }
}

std::optional<BillHead> BillHeadOfOutlet(qint64 outletId, std::optional<bool> kotOutlet)
{
    if (OutletKeepsTickets(outletId, kotOutlet)) {
        if (outletId == kMiniBarOutlet)
            return std::nullopt;
        return BillHead::RoomService;
    }
    switch (outletId) {
    case kTelephoneOutlet:
        return BillHead::Telephone;
    case kLaundryOutlet:
        return BillHead::Laundry;
    case kExtraBedOutlet:
        return BillHead::ExtraBed;
    default:
        // Every other misc outlet a hotel adds; an outlet the outlet master lacks has no head.
        if (!kotOutlet)
            return std::nullopt;
        return BillHead::MiscCharges;
    }
}
