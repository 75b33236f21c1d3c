/*
 * Keeps two lists of menu item names: one switched by level alone, one whose items carry a rights
 * key. The first is handed out as it stands. The second is built on the first request by walking a
 * fixed order of names: the key comes from the exceptions or else from the item's row in the menu
 * tree, and a flag says whether the menus above follow the item. Both are shared by reference and
 * do not change after that.
 */
#include "menurights.h"

#include "shell/menutree.h"

#include <cstring>

namespace {

// An item may stand here, in kTableOrder or in both: mnuGuestType is in both, mnuFile here alone
// and mnuTravelAgents in kTableOrder alone. The compiler does not check the names against the
// menu, so a menu item that is renamed has to be renamed here as well.
const std::vector<const char*> kGeneral = {
    "mnuFile",
    "mnuPrintSetup",
    "mnuBackupFiles",
    "mnuRestoreFiles",
    "mnumaster",
    "mnuCompDet",
    "mnugrpcode",
    "mnuCompanyGuestMast",
    "mnuchannelmaster",
    "mnuGuest",
    "mnuGuestType",
    "mnuGuestMaster",
    "mnuRooms",
    "mnuRoomGroupMaster",
    "mnuRoomType",
    "mnuRoomChange",
    "mnuRoomNumber",
    "mnuhousekeepjobmast",
    "mnuhousekeepingroom",
    "mnuhousekeeping",
    "mnuRateMaster",
    "mnuRateCodeMaster",
    "mnuRateType",
    "mnuRoomTarrif",
    "mnuRoomMaster",
    "mnuRoomNotinuse",
    "mnuDeptMaster",
    "mnuEmployeeMaster",
    "mnuExpense",
    "mnuExpenseHead",
    "mnuExpEnt",
    "mnuOtherType",
    "mnuwalkin",
    "mnuwalkinselect",
    "mnuwalkinavail",
    "mnuwalkinRoomType",
    "mnuReservation",
    "mnuReservselect",
    "mnuReservavail",
    "mnuReservRoomType",
    "mnuOnlycheckin",
    "mnuonlycheckout",
    "mnuConference",
    "mnuConfBook",
    "mnuconfBilling",
    "mnuBanquet",
    "mnuBanquetBook",
    "mnuBanquetBilling",
    "mnuLawn",
    "mnuLawnBook",
    "mnuLawnBilling",
    "mnuHall",
    "mnuHallBook",
    "mnuHallBilling",
    "mnuWaiting",
    "mnuBilling",
    "mnuOth",
    "mnuDiscountSetup",
    "mnuHoldTypes",
    "mnuMarketCodeMaster",
    "mnuShareOptions",
    "mnuHotelBill1",
    "mnuHotelBill2",
    "mnugrpbilling",
    "mnunewGrpBilling",
    "mnuCSGrpBilling",
    "mnumiscitem",
    "mnumiscHeadmast",
    "mnuOutLetMaster",
    "mnuKitchen",
    "mnuRawMaterialKitchenMaster",
    "mnuReceiptBom",
    "mnuMenuMaster",
    "mnukot",
    "mnuStores",
    "mnuVendorMaster",
    "mnuStore",
    "mnuStoreReceiptMaster",
    "mnuStoreReturnMaster",
    "mnuRep",
    "mnuperdailyrep",
    "mnuHotelbilllist",
    "mnuhotelbillrep",
    "mnuhotelbillrep_daily",
    "mnuhotelbillrep_monthly",
    "mnuhotelbillrep_yearly",
    "mnuPaymentReceiptVouc",
    "mnuPaymentcollec",
    "mnuPaymentcollec_allPay",
    "mnuPaymentcollec_allPay_daily",
    "mnuPaymentcollec_allPay_month",
    "mnuPaymentcollec_allPay_yearly",
    "mnuPaymentcollec_instt",
    "mnuPaymentcollec_instt_daily",
    "mnuPaymentcollec_instt_month",
    "mnuPaymentcollec_instt_yearly",
    "MNUSTOCKREPORT",
    "mnuMISClist",
    "mnuperdailyrep_Misc",
    "mnuperdailyrep_misc_daily",
    "mnuperdailyrep_misc_monthly",
    "mnuperdailyrep_Misc_Annually",
    "mnuKOTlist",
    "mnuperdailyrep_KOT",
    "mnuperdailyrep_KOT_daily",
    "mnuperdailyrep_KOT_month",
    "mnuperdailyrep_KOT_annual",
    "mnutelecalldet",
    "mnuRepRmRtTyrep",
    "mnuRepBkRmRep",
    "mnuRepRmHisRep",
    "mnuRepGrpChkAmtPaidRep",
    "mnuRepGrpChkotherChargeRep",
    "mnuRepReservVoucRep",
    "mnumiscrep_airportlist",
    "mnumiscrep_lstdiscounts",
    "mnumiscrep_lstguestgrpcode",
    "mnumiscrep_holdtype",
    "mnumiscrep_lstmiscitems",
    "mnumiscrep_lstmarketcode",
    "mnuDisp",
    "mnuOtherUtilities",
    "mnuInventoryPurch",
    "mnuInventoryReturn",
    "mnuDailyReservationStatus",
    "mnuRoomTarr",
    "mnuRoomreserSTA",
    "mnuRoomreserSTATimeBase",
    "mnukotmiscstatusedit",
    "mnukotmiscstatus",
    "mnuDetKOTMISCstatus",
    "mnuItemWise",
    "mnuRegister",
    "mnuAdvanceRegister",
    "mnuPayments",
    "mnuBillWiseConsolRep",
    "mnuForm2",
    "mnuSalestaxRep",
    "mnuReservationChartonlyReservation",
    "mnuOccupancyChartonlyoccupant",
    "mnuOccupChartDiffFormat",
    "mnuKOTMiscCOBCons",
    "mnumiscKOTCOBDet",
    "mnuChannelWiseSalesReport",
    "mnuChannelwisesalesconsolidated",
    "mnuChannelwiseSaleRepTimeBased",
    "mnuCatWiseSaleRep",
    "mnuTeleSummary",
    "mnuGuestInformation",
    "mnuAverageRent",
    "mnuOccupancyFrequency",
    "mnuMis",
    "mnuMisc",
    "mnuWakeupcallremind",
    "mnuTelephoneDirectory",
    "mnumessage",
    "mnuGuestmsg",
    "mnuGuestMessage_read",
    // Utilities: the administrator's run; the telephone items go by the import window's right.
    "mnuUtil",
    "mnuCreateAutoVoucher",
};

// The rights items come out in exactly this order, one for each name, so moving a line changes
// when its right is asked. A name added here needs a row in the menu tree or an entry in
// kKeyExceptions, otherwise its key is empty. A name written twice would give two items.
const char* const kTableOrder[] = {
    "mnuConfBook",
    "mnuconfBilling",
    "mnuBanquetBook",
    "mnuBanquetBilling",
    "mnuLawnBook",
    "mnuLawnBilling",
    "mnuHallBook",
    "mnuHallBilling",
    "mnuHotelBill1",
    "mnuHotelBill2",
    "mnunewGrpBilling",
    "mnuCSGrpBilling",
    "mnuTravelAgents",
    "mnuCompDet",
    "mnugrpcode",
    "mnuCompanyGuestMast",
    "mnuGuestType",
    "mnuGuestMaster",
    "mnuRoomType",
    "mnuRoomNumber",
    "mnuRoomNotinuse",
    "mnumiscHeadmast",
    "mnuMiscEnt",
    "mnuchannelmaster",
    "mnuRoomreserSTATimeBase",
    "mnuReservationChartonlyReservation",
    "mnuDailyReservationStatus",
    "mnuRoomTarr",
    "mnuRoomreserSTA",
    "mnukotmiscstatus",
    "mnuDetKOTMISCstatus",
    "mnuItemWise",
    "mnuRegister",
    "mnuAdvanceRegister",
    "mnuPayments",
    "mnuBillWiseConsolRep",
    "mnuForm2",
    "mnuSalestaxRep",
    "mnuOccupChartDiffFormat",
    "mnuKOTMiscCOBCons",
    "mnumiscKOTCOBDet",
    "mnuChannelWiseSalesReport",
    "mnuChannelwisesalesconsolidated",
    "mnuChannelwiseSaleRepTimeBased",
    "mnuCatWiseSaleRep",
    "mnuGuestInformation",
    "mnuAverageRent",
    "mnuTeleSummary",
    "mnuOccupancyFrequency",
    "mnuMis",
    "mnuwaitermaster",
    "mnuMenuMaster",
    "mnukot",
    "mnuRawMaterialKitchenMaster",
    "mnuReceiptBom",
    "mnuVendorMaster",
    "mnuStoreReceiptMaster",
    "mnuStoreReturnMaster",
    "mnuHotelbilllist",
    "mnuhotelbillrep_daily",
    "mnuhotelbillrep_monthly",
    "mnuhotelbillrep_yearly",
    "mnuPaymentReceiptVouc",
    "mnuPaymentcollec_allPay_daily",
    "mnuPaymentcollec_allPay_month",
    "mnuPaymentcollec_allPay_yearly",
    "mnuPaymentcollec_instt_daily",
    "mnuPaymentcollec_instt_month",
    "mnuPaymentcollec_instt_yearly",
    "MNUSTOCKREPORT",
    "mnuMISClist",
    "mnuperdailyrep_misc_daily",
    "mnuperdailyrep_misc_monthly",
    "mnuperdailyrep_Misc_Annually",
    "mnuKOTlist",
    "mnuperdailyrep_KOT_daily",
    "mnuperdailyrep_KOT_month",
    "mnuperdailyrep_KOT_annual",
    "mnutelecalldaily",
    "mnutelecallmonthly",
    "mnutelecallAnnual",
    "mnuRepRmListChart",
    "mnuRepGuListRep",
    "mnuKitchrep_lstitmmenu",
    "mnumiscrep_lstguestgrpcode",
    "mnumiscrep_lstmiscitems",
    "mnuGuestMessage_read",
    "mnuGuestmessage_create",
    "mnuMessage_read",
    "mnumessage_create",
    "mnuTelephoneDirectory",
    "mnuWakeupcallremind",
    "mnuwalkinselect",
    "mnuwalkinavail",
    "mnuwalkinRoomType",
    "mnuReservselect",
    "mnuReservavail",
    "mnuReservRoomType",
    "mnuOnlycheckin",
    "mnuonlycheckout",
    "mnuWaiting",
    "mnuTelepDataimp",
    "mnuTelePost",
};

// Items asked under another key than the name of the window they open.
struct KeyException
{
    // Has to match the spelling in kTableOrder exactly, letter case included; otherwise the entry
    // is passed over and the menu row decides the key.
    const char* name;
    const char* key;
};
// Searched from the top, and the first entry with the name decides. mnuwalkinavail gets
// frm_vuk_walkin whatever window its menu row names, while mnuwalkinselect has no entry here and
// takes its key from the menu row.
const KeyException kKeyExceptions[] = {
    {"mnugrpcode", "frm_teno_Group_code"},
    {"mnuwalkinavail", "frm_vuk_walkin"}, // the wizards go by the walk-in's right
    {"mnuwalkinRoomType", "frm_vuk_walkin"},
    {"mnuReservavail", "frm_vuk_reserv"}, // and by the reservation's
    {"mnuReservRoomType", "frm_vuk_reserv"},
    {"mnuonlycheckout", "frm_vuk_chkout"},
    {"mnuStoreReturnMaster", "frm_teno_StoreReceiptret"}, // the store window in return mode
    {"mnuTelePost", "frm_nolva_telephone_data_imp"},      // posting goes with the import's right
};

// Items switched alone: the menus above them keep their state.
const char* const kWithoutParents[] = {"mnuTravelAgents", "mnuchannelmaster"};

bool same(const char* a, const char* b)
{
    // Compares the characters, not the pointers: equal literals in two source files need not share
    // an address. Neither argument may be null.
    return std::strcmp(a, b) == 0;
}

// Looks in two places, and their order matters: searched second, an exception would lose to a menu
// row of the same name, and mnuonlycheckout would no longer be asked under frm_vuk_chkout.
QString keyOf(const char* name)
{
    for (const KeyException& e : kKeyExceptions)
        if (same(e.name, name))
            return QString::fromLatin1(e.key);
    // The window the item opens; after the outlet picker or the food search, the window opened then.
    for (const MenuItemRow& row : menuTree())
        if (same(row.name, name))
            return QString::fromLatin1(row.command.window);
    // Neither list knows the name: the key is a null string, and buildRightsItems still keeps the
    // item.
    return {};
}

std::vector<MenuRights::RightsItem> buildRightsItems()
{
    std::vector<MenuRights::RightsItem> items;
    for (const char* name : kTableOrder) {
        // Stays true unless the name is in kWithoutParents. For mnuTravelAgents the first round
        // makes it false and the second cannot turn it back, because the old value is part of the
        // &&; mnuRoomType passes both rounds and stays true.
        bool parents = true;
        for (const char* alone : kWithoutParents)
            parents = parents && !same(alone, name);
        // Copies the pointer to the name, which stays valid because the names are string literals;
        // the key is a string of its own.
        items.push_back({name, keyOf(name), parents});
    }
    return items;
}

} // namespace

namespace MenuRights {

const std::vector<const char*>& generalItems()
{
    // The vector is filled during static initialisation, so it is meant for code that runs from
    // main on, not for a static initialiser in another source file.
    return kGeneral;
}

const std::vector<RightsItem>& rightsItems()
{
    // Built once, on the first call, and kept until the program ends. A change to the menu tree
    // after that call would not reach these keys.
    static const std::vector<RightsItem> items = buildRightsItems();
    return items;
}

} // namespace MenuRights
