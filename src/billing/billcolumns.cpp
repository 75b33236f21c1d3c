#include "billcolumns.h"

std::optional<BillHead> BillHeadOfOutlet(qint64 outletId, std::optional<bool> kotOutlet)
{
    switch (outletId) {
    case 3:
        return BillHead::Telephone;
    case 2:
        return BillHead::Laundry;
    case 1:
        return BillHead::ExtraBed;
    case 5:
    case 7:
        return BillHead::RoomService;
    case 6:
        return std::nullopt;
    default:
        // Every other outlet a hotel adds is billed as its kind's own fixed outlets are.
        if (!kotOutlet)
            return std::nullopt;
        return *kotOutlet ? BillHead::RoomService : BillHead::MiscCharges;
    }
}
