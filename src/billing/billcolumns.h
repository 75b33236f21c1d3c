#pragma once

#include <QtGlobal>

#include <optional>

// The charge heads by which the bills read free limits, separately billed outlets and the head
// settings: 1 telephone, 2 laundry, 3 misc charges, 4 extra bed, 5 room service.
enum class BillHead
{
    Telephone = 1,
    Laundry = 2,
    MiscCharges = 3,
    ExtraBed = 4,
    RoomService = 5
};

// The misc heads in bill order; room service is fed by tickets, not misc bills.
inline constexpr BillHead kMiscHeads[] = {BillHead::Telephone, BillHead::Laundry, BillHead::MiscCharges,
                                          BillHead::ExtraBed};
inline constexpr BillHead kAllHeads[] = {BillHead::Telephone, BillHead::Laundry, BillHead::MiscCharges,
                                         BillHead::ExtraBed, BillHead::RoomService};

// Whether an outlet sells by tickets (KOT) rather than misc bills: room service, the mini bar, the
// kitchen and every other kitchen outlet a hotel adds; the telephone, laundry and extra bed outlets
// and every other outlet by misc bills. kotOutlet is the outlet's KotMis (nothing when the outlet is
// unknown). The bill and every list of charges read an outlet's documents by this one rule, so what a
// bill charges is what the lists show.
bool OutletKeepsTickets(qint64 outletId, std::optional<bool> kotOutlet);

// The stay windows store outlet ids (ChannelMaster.Channelid) in ReservationFreeLimit and
// RESERVATION_OUTLETBILL; the bills read them through this one map. kotOutlet as above. Every
// ticket outlet but the mini bar is billed under room service, every misc outlet without a fixed head
// under misc charges; the mini bar has no head.
std::optional<BillHead> BillHeadOfOutlet(qint64 outletId, std::optional<bool> kotOutlet);

// The room bill's 80-column day grid, for the grid model, the save, the print and the tests.
// Charged head k (1 telephone .. 4 extra bed) sits at 6 + k, its complimentary twin at 31 + k and
// its separate twin at 53 + k.
namespace BillColumns {

inline constexpr int Count = 80;

inline constexpr int Date = 0;
inline constexpr int RoomNo = 1;
inline constexpr int RoomService = 2;
inline constexpr int MiniBar = 3;
inline constexpr int RoomRent = 6;
inline constexpr int ServiceCharge = 11;
inline constexpr int LuxuryTax = 12;
inline constexpr int SalesTax = 22;
inline constexpr int Total = 23;
inline constexpr int Males = 24;
inline constexpr int Females = 25;
inline constexpr int Children = 26;

inline constexpr int CompRoomService = 27;
inline constexpr int CompMiniBar = 28;
inline constexpr int CompRoomRent = 31;
inline constexpr int CompServiceCharge = 36;
inline constexpr int CompLuxuryTax = 37;
inline constexpr int CompSalesTax = 44;
inline constexpr int CompTotal = 45;

inline constexpr int SepRoomService = 46;
inline constexpr int SepMiniBar = 47;
inline constexpr int SepRoomRent = 53;
inline constexpr int SepServiceCharge = 58;
inline constexpr int SepLuxuryTax = 59;
inline constexpr int SepSalesTax = 69;
inline constexpr int SepTotal = 70;

// From the right end of the grid.
inline constexpr int CompKotIds = Count - 9;
inline constexpr int CompMiscIds = Count - 8;
inline constexpr int SepKotIds = Count - 7;
inline constexpr int SepMiscIds = Count - 6;
inline constexpr int RoomId = Count - 5;
inline constexpr int StayId = Count - 4;
inline constexpr int KotIds = Count - 3;
inline constexpr int MiscIds = Count - 2;
inline constexpr int RemovedMark = Count - 1;

constexpr int charged(BillHead head)
{
    return head == BillHead::RoomService ? RoomService : 6 + int(head);
}
constexpr int complimentary(BillHead head)
{
    return head == BillHead::RoomService ? CompRoomService : CompRoomRent + int(head);
}
constexpr int separate(BillHead head)
{
    return head == BillHead::RoomService ? SepRoomService : SepRoomRent + int(head);
}

} // namespace BillColumns

// Where a grid keeps the separate set from the rent on: the room bill at 53 (heads 54-57), the
// in-house and consolidated bills three columns to the left. Everything else is common.
struct BillGridLayout
{
    int sepRoomRent = BillColumns::SepRoomRent; // head k at sepRoomRent + k
    int sepServiceCharge = BillColumns::SepServiceCharge;
    int sepLuxuryTax = BillColumns::SepLuxuryTax;
    int sepSalesTax = BillColumns::SepSalesTax;
    int sepTotal = BillColumns::SepTotal;
};

inline constexpr BillGridLayout kRoomBillGrid{};
inline constexpr BillGridLayout kInHouseBillGrid{50, 55, 56, 66, 67};
