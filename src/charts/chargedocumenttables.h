#pragma once

#include <QtGlobal>

// The two charge document tables the registers read: the same columns under their own names. Which
// one holds an outlet's sales is OutletKeepsTickets (billing/billcolumns.h).
struct ChargeDocumentTable
{
    const char* kind;
    const char* table;
    const char* key;
    const char* number;
    const char* book;
    const char* outlet;
    const char* complimentary;
    const char* lines;
    const char* itemTable;
    const char* itemKey;
    const char* itemName;
    const char* lineOrder;
    const char* lineExtras; // the lines' description and tax columns, where the table has them
    bool tickets;
};

inline constexpr ChargeDocumentTable kTicketTable{
    "KOT",
    "KOT",
    "KOT_id",
    "Kot_No",
    "KOTBOOKno",
    "ChannelID",
    "complementary_item",
    "KOT_details",
    "menu",
    "Food_Id",
    "Food_Name",
    "KOT_details.sno, KOT_details.KOT_ID_det",
    "KOT_details.tax_rate AS taxrate, KOT_details.tax_Amt AS taxamt",
    true};

inline constexpr ChargeDocumentTable kMiscBillTable{"Misc",
                                                    "Misc_exp",
                                                    "Misc_exp_ID",
                                                    "Misc_exp_No",
                                                    "miscbookno",
                                                    "ChannelId",
                                                    "complement_item",
                                                    "Misc_exp_details",
                                                    "Misc_items",
                                                    "Misc_items_Id",
                                                    "Misc_items_Name",
                                                    "Misc_exp_details.sno",
                                                    "Misc_exp_details.description AS description",
                                                    false};
