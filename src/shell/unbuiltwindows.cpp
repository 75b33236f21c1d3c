#include "shellwindows.h"

#include "windowcatalogue.h"

namespace {

constexpr auto kModal = WindowOpenMode::Modal;
constexpr auto kInPlace = WindowOpenMode::MdiChild;

struct Row
{
    const char* name;
    WindowOpenMode mode;
    const char* rightsLabel;
};

// The windows of the areas not built yet, under the area that will own each: the menus, the toolbar
// and the permissions list name them already. Until its area is built a window opens nothing; the
// area then catalogues it itself and its row leaves this table.
const Row kRows[] = {
    // masters: Room types, rooms, rates and tariffs, guest and company profiles, outlets, items, employees,
    // vendors, waste and raw materials.
    {"frm_teno_CompanyGuestMaster", kModal, "Company Guest Master"},
    {"frm_teno_ChannelMaster", kModal, ""},
    {"frm_teno_ChannelMasterSearch", kModal, ""},
    {"frm_teno_GuestMaster", kModal, "Guest Master"},
    {"frm_teno_GuestMaster_new", kModal, "Guest Master From Inside the Other Form"},
    {"frm_teno_RoomTypeMaster", kModal, "Room Type"},
    {"frm_teno_RoomNumberMaster", kModal, "Room Number"},
    {"frm_teno_RoomTariffMaster", kModal, "Room Tarrif Entry from Room Master"},
    {"frm_teno_EmployeeMaster", kModal, "Employee Master"},
    {"frm_teno_OutletMaster", kModal, ""},
    {"frm_teno_MiscHeadMaster", kModal, "Misc Header Master"},
    {"frm_teno_MenuMaster", kModal, "Menu Master"},
    {"frm_teno_VendorMaster", kModal, "Vendor Master"},
    {"frm_teno_WasteMaster", kModal, ""},
    {"frm_teno_RawMaterialKitchenMaster", kModal, "Raw Material Kitchen Master"},
    // stays: Reservations, waiting list, walk-in, check-in and check-out.
    {"frm_vuk_walkin", kModal, "Walk In"},
    // kitchen: Kitchen order tickets, recipes and the store.
    // The store window in return mode is asked for rights under a key of its own.
    {"frm_teno_StoreReceiptret", kModal, "Store Return"},
    // charges: Misc charges and telephone calls.
    // cashier: Advances, receipts, payments and petty expenses.
    // billing: Room, in-house and group bills.
    // reports: Status grids, charts, analyses, registers and report lists.
    {"frmConsolodateReport", kInPlace, "Bill Wise Consolidate Report"},
    {"frm_Teno_AvgRentAnalysis", kInPlace, "Average Rent Analysis"},
    {"frm_Teno_OccupancyFrequency", kInPlace, "Occupancy Frequency"},
    {"frm_teno_Mis", kInPlace, "MIS Report"},
};

} // namespace

void registerUnbuiltWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    for (const Row& row : kRows) {
        const QString name = QString::fromLatin1(row.name);
        if (!catalogue.find(name)) // a built window keeps its own row
            catalogue.add(
                {.name = name, .mode = row.mode, .rightsLabel = QString::fromLatin1(row.rightsLabel)});
    }
}
