/*
 * Builds the permissions window's list by walking a fixed table of rights keys and looking each
 * one up in the window catalogue. The table sets the order, and the catalogue decides which lines
 * appear and supplies the label unless the line brings its own. Several lines may carry one key,
 * so a key does not identify a line. SecurityWindow::AddForms takes the result and keeps the keys
 * parallel to the rows it shows.
 */
#include "rightscatalogue.h"

#include "shell/windowcatalogue.h"

namespace {

// An entry written with one string fills the key and leaves sharedLabel at its default, as
// {"frm_wakeUp"} does.
struct Line
{
    // Has to match a key of the window catalogue: an unmatched one drops its line from the list
    // without a message.
    const char* key;
    const char* sharedLabel = nullptr; // a further label for the key; nullptr: the window's own label
};

// The permissions list in its order. Most lines are a window under its own rights label; a few
// further labels share the key of another line, so their rights are one row.
const Line kLines[] = {
    {"frm_dask_company"},
    {"frm_teno_group_code"},
    {"frm_teno_CompanyGuestMaster"},
    {"frm_teno_GuestTypeMaster"},
    {"frm_teno_GuestMaster"},
    {"frm_teno_RoomTypeMaster"},
    {"frm_teno_RoomNumberMaster"},
    {"frm_vuk_notINuse"},
    {"frm_vuk_Conference"},
    {"frm_mobelz_billConference"},
    {"frm_vuk_Banquet"},
    {"frm_mobelz_billbanquet"},
    {"frm_vuk_Lawn"},
    {"frm_mobelz_bilLawn"},
    {"frm_vuk_Hall"},
    {"frm_mobelz_billHall"},
    {"frm_mobelz_bill"},
    {"mobela_frm_bill_DF"},
    {"frm_vuk_new_grp_billing"},
    {"frm_vuk_consolidate_grp_billing"},
    {"frm_teno_MiscHeadMaster"},
    {"frm_teno_MisExp"},
    {"frm_teno_waiter_master"},
    {"frm_teno_RawMaterialKitchenMaster"},
    {"frm_teno_ReceiptBOM"},
    {"frm_teno_MenuMaster"},
    {"frm_teno_KOT"},
    {"frm_teno_VendorMaster"},
    {"frm_teno_StoreReceipt"},
    {"frm_teno_StoreReceiptret"},
    {"frm_mobela_HOTELBILLS_list"},
    {"frm_mobel_Hotel_bill_report"},
    {"frm_mobela_PRvouc_list"},
    {"frm_mobela_reciept_payment"},
    {"frm_mobela_instrument_details"},
    {"frm_mobel_Consumption"},
    {"frm_mobela_Misc_list"},
    {"frm_mobel_misc_room_reserchkin"},
    {"frm_mobela_kot_list"},
    {"frm_mobela_kot_waiter_reserchkin"},
    {"frm_mobela_phonecall_list"},
    {"frm_mobla_roomnumber"},
    {"frm_nolvia_checkin"},
    {"frm_mobela_listofmenu"},
    {"frm_mobela_groupcode"},
    {"frm_mobela_listof_miscitem"},
    {"chartform"},
    {"frm_vuk_status_Purchase"},
    {"frm_vuk_status_Purchase", "Inventory Returned"},
    {"frm_vuk_Dailydisplay_reserv_status"},
    {"frm_vuk_display_tarrif_status"},
    {"frm_vuk_display_reserv_status"},
    {"frm_vuk_status_MISCKOT"},
    {"frm_vuk_status_MISCKOTdetailed"},
    {"frm_vuk_status_MISCKOTItemWise"},
    {"frm_vuk_status_Register"},
    {"frm_vuk_status_Advance"},
    {"frm_vuk_status_Payments"},
    {"frmConsolodateReport"},
    {"frm_vuk_status_Form2"},
    {"frm_vuk_status_SalesTax"},
    {"frm_vuk_OccupancyChartonlyoccupant"},
    {"frm_vuk_OccupancyChartDF"},
    {"frm_vuk_status_MISCKOTCOB"},
    {"frm_vuk_status_MISCKOTCOBDetailed"},
    {"frm_vuk_status_MISCKOTChannelWise"},
    {"frm_vuk_status_MISCKOTChannelWiseConsolidat"},
    {"frm_vuk_status_MISCKOTTimeWise"},
    {"frm_vuk_status_MISCKOTCatWise"},
    {"frm_vuk_status_telephone"},
    {"frmGuestInformation"},
    {"frmGuestDirectory"},
    {"frm_Teno_AvgRentAnalysis"},
    {"frm_Teno_OccupancyFrequency"},
    {"frm_teno_Mis"},
    {"frm_wakeUp"},
    {"frm_MsgForU"},
    {"frm_NewMsg"},
    {"frm_mobela_guest_MsgForU"},
    {"frm_mobela_guest_newMessage"},
    {"frm_vuk_walkin"},
    {"frm_vuk_display_reserv_status", "Availability"},
    {"frm_vuk_reserv"},
    {"frm_teno_Occupancy_Chart"},
    {"frm_teno_payment"},
    {"frm_vuk_chkin"},
    {"frm_vuk_chkOUT"},
    {"frm_teno_GuestMaster_new"},
    {"frm_teno_RoomTariffMaster"},
    {"frm_vuk_status_MISCKOTdetailedDISP"},
    {"frm_vuk_walkin", "Walk In by Selection"},
    {"frm_vuk_walkin", "Walk In by Availaibility"},
    {"frm_vuk_walkin", "Walk In by type"},
    {"frm_vuk_reserv", "Reservation by Selection"},
    {"frm_vuk_reserv", "Reservation by Availaibility"},
    {"frm_vuk_reserv", "Reservation by type"},
    {"frm_vuk_display_reserv_status_timebased"},
    {"frm_vuk_OnlyNonChecRESERVATION"},
    {"frm_vuk_WAITING"},
    {"frm_teno_ExpenseHeadMaster"},
    {"frm_teno_EmployeeMaster"},
    {"frm_vuk_change_room"},
    {"frm_nolva_telephone_data_imp"},
};

} // namespace

// Four lines carry frm_vuk_walkin, one under the window's own label and three under labels such as
// "Walk In by type". All four are returned when that window is catalogued and none when it is not.
// The list is built anew on each call.
std::vector<RightsCatalogueLine> rightsCatalogue()
{
    const WindowCatalogue& windows = WindowCatalogue::instance();
    std::vector<RightsCatalogueLine> lines;
    for (const Line& line : kLines) {
        const QString key = QString::fromLatin1(line.key);
        // Lines with a label of their own are looked up too, so an extra label does not outlive
        // its window.
        const CataloguedWindow* window = windows.find(key);
        if (!window)
            continue; // its area is not linked into this program
        // The key goes out as the table has it, whichever label is shown; lines that share a key
        // therefore read and write the same row.
        lines.push_back(
            {line.sharedLabel ? QString::fromLatin1(line.sharedLabel) : window->rightsLabel, key});
    }
    return lines;
}
