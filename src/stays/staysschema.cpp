#include "stays.h"

#include "staychangelog.h"
#include "staymoments.h"

#include "cashier/cashier.h"
#include "shell/rights.h"

#include "common/database.h"
#include "common/schema.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// Several columns of one kind at once.
TableDef& columns(TableDef& table, ColumnType type, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        switch (type) {
        case ColumnType::Integer:
            table.integer(s(name));
            break;
        case ColumnType::Real:
            table.real(s(name));
            break;
        case ColumnType::Money:
            table.money(s(name));
            break;
        case ColumnType::Flag:
            table.flag(s(name));
            break;
        case ColumnType::DateTime:
            table.dateTime(s(name));
            break;
        default:
            table.text(s(name));
            break;
        }
    }
    return table;
}

// One row per stay segment of a guest room and per venue booking.
TableDef stayTable()
{
    TableDef t(s("RESERVATION_CHECKIN_WALKIN"));
    t.identity(s("reservation_ID"));
    t.integer(s("id")).dateTime(s("date_of_add")).integer(s("id1")).dateTime(s("date_of_mod")).versioned();
    t.integer(s("reservation_NUMBER"));
    // Planned days (venues keep their times), real moments, the day of booking.
    columns(t, ColumnType::DateTime,
            {"reservation_DATEofRESERV", "reservation_CHECKIN", "reservation_realCHECKIN",
             "reservation_realCHECKOUT"});
    t.money(s("reservation_xtrabed_amt"));
    t.real(s("act_service_charges"));
    t.text(s("grno"), 50);
    t.real(s("Discount"));
    t.integer(s("discountperamt"));
    t.integer(s("LTXtraIncl"));
    t.real(s("reservation_NIGHTS"));
    t.dateTime(s("reservation_CHKOUT"));
    columns(t, ColumnType::Real, {"reservation_ROOMS", "reservation_ADULTS", "reservation_CHILDS"});
    // One character by code; never trimmed (character 160 is a kind).
    t.text(s("tag_reserv_chkin_walkin"), 1);
    t.integer(s("room_number_ID"));
    columns(t, ColumnType::Integer,
            {"Discount_code_id", "room_change_id", "rate_code_id", "group_code_id", "RM_TYPE_ID",
             "reservation_OI_holdtype", "TRAVEL_AGENT_ID", "market_code_id", "airport_id"});
    t.money(s("reservation_rateROOM"));
    t.integer(s("CGuest_num"));
    t.flag(s("CompanyStatus"));
    // The foreign guest's registration block.
    columns(t, ColumnType::Text,
            {"reservation_rel_with_lodg", "reservation_nationality", "reservation_age", "reservation_pra",
             "reservation_dt_ap_arriv", "reservation_from_lodg_arrv", "reservation_reas_visit",
             "reservation_prob_dur_stay_in", "reservation_nat_accom", "reservation_next_proc",
             "reservation_passport", "reservation_addr_ind", "reservation_emp_ind", "reservation_no_dt_cert",
             "reservation_remark"});
    t.flag(s("reservation_discount_TYPE"));
    t.real(s("reservation_weekday"));
    t.flag(s("reservation_weekday_overriderates"));
    columns(t, ColumnType::Real, {"reservation_weekend", "reservation_deposits"});
    columns(t, ColumnType::Flag, {"reservation_taxINCIDENTIALS", "charge_frm_day_reserv"});
    t.text(s("reservation_ASSIGNED"));
    t.integer(s("GUEST_NUM"));
    // The stay's own copy of the guest's particulars.
    columns(t, ColumnType::Text,
            {"reservation_PI_title", "reservation_PI_frstname", "reservation_PI_lastname",
             "reservation_PI_street", "reservation_PI_city", "reservation_PI_state", "reservation_PI_country",
             "reservation_PI_zip", "reservation_PI_phone1", "reservation_PI_phone2",
             "reservation_PI_reference"});
    // The card's last four digits only.
    t.text(s("reservation_OI_number"), 4);
    t.dateTime(s("reservation_OI_expDATE"));
    columns(t, ColumnType::Text,
            {"reservation_OI_nameONcard", "reservation_OI_DIRECT_BILL", "reservation_OI_DIRECT_Company",
             "reservation_OI_madeBY", "reservation_OI_emil_addr", "reservation_OI_lettersent"});
    t.flag(s("reservation_OI_sentINbatch"));
    t.text(s("reservation_OI_language"));
    t.dateTime(s("reservation_CF_arrivalTIME"));
    t.text(s("reservation_CF_arrivalFLIGHT"));
    t.dateTime(s("reservation_CF_departureTIME"));
    columns(t, ColumnType::Text,
            {"reservation_CF_departureFLIGHT", "reservation_CF_SCUBAlesson", "reservation_guestNOTES",
             "reservation_housekeeping"});
    t.money(s("reservation_deposit_AMOUNT"));
    t.text(s("reservation_deposit_voucher"));
    t.integer(s("planid"));
    // Written by other windows: bills, deletes, room changes, check-in and check-out, venues.
    t.integer(s("hotelbillno"));
    t.flag(s("activate_delete")).defaultsTo(0);
    t.flag(s("change_room"));
    columns(t, ColumnType::Integer, {"change_room_reser_id", "change_room_reser_id_PAR"});
    t.integer(s("id2")).dateTime(s("date_of_add2")).integer(s("id3")).dateTime(s("date_of_add3"));
    t.integer(s("Comp_NUM"));
    t.flag(s("Amtconsolidated"));

    t.index({s("room_number_ID"), s("activate_delete")});
    t.index({s("tag_reserv_chkin_walkin"), s("activate_delete")});
    t.index({s("tag_reserv_chkin_walkin"), s("reservation_NUMBER")});
    t.index({s("reservation_PI_frstname")});
    t.index({s("grno")});
    t.index({s("reservation_CHECKIN")});
    t.index({s("change_room_reser_id")});
    t.index({s("change_room_reser_id_PAR")});
    t.index({s("GUEST_NUM")});
    t.index({s("CGuest_num")});
    t.index({s("Comp_NUM")});
    // The charts find the stays of a day by their planned and real stamps.
    t.index({s("room_number_ID"), s("reservation_CHECKIN")});
    t.index({s("reservation_CHKOUT"), s("reservation_CHECKIN")});
    t.index({s("reservation_realCHECKIN")});
    t.index({s("hotelbillno")});
    // The voucher stay picker lists the stays not checked out.
    t.index({s("reservation_realCHECKOUT")});
    // The in-house bill lists a group's rooms in house.
    t.index({s("group_code_id"), s("activate_delete")});
    // The availability checks find a room's stays not checked out or checked out from a day on, and a
    // venue's bookings ending from a moment on: never the room's whole history.
    t.index({s("room_number_ID"), s("reservation_realCHECKOUT")}).builtInStep(32);
    t.index({s("room_number_ID"), s("reservation_CHKOUT")}).builtInStep(32);
    // The grids find the stays of a period by the moment each leaves, and the few whose check-out
    // lies before their check-in (painted forward from the check-in) through an index of their own.
    t.index(s("ix_stay_leaving"), {u'(' + effectiveCheckOut() + u')'}).builtInStep(32);
    t.index(s("ix_stay_backwards"), {u'(' + effectiveCheckIn() + u')'},
            effectiveCheckOut() + s(" < ") + effectiveCheckIn())
        .builtInStep(32);
    return t;
}

TableDef todoTable()
{
    TableDef t(s("RESERVATION_TODO_EVENTS"));
    columns(t, ColumnType::Text,
            {"RESERVATION_TODOEVNTS_TYPE", "RESERVATION_TODOEVNTS_priority", "RESERVATION_TODOEVNTS_subject",
             "RESERVATION_TODOEVNTS_dueAPPTdate", "RESERVATION_TODOEVNTS_name",
             "RESERVATION_TODOEVNTS_dueAPPTtime", "RESERVATION_TODOEVNTS_desc"});
    // "True" or "False" as text, as the grid shows it.
    t.text(s("RESERVATION_TODOEVNTS_todoGevnt"), 5);
    columns(t, ColumnType::Real,
            {"RESERVATION_TODOEVNTS_INFO_adults", "RESERVATION_TODOEVNTS_INFO_childs",
             "RESERVATION_TODOEVNTS_INFO_infants"});
    t.integer(s("RESERVATION_TODOEVNTS_SERIAL_RECORDS"));
    t.integer(s("reservation_ID"));
    t.index({s("reservation_ID"), s("RESERVATION_TODOEVNTS_SERIAL_RECORDS")});
    return t;
}

// Both ChannelId columns hold ChannelMaster ids; the bills map them to their bill heads when reading.
TableDef freeLimitTable()
{
    return TableDef(s("ReservationFreeLimit"))
        .integer(s("Reser_free_Food_limitID"))
        .integer(s("reservation_ID"))
        .integer(s("ChannelId"))
        .money(s("FreeAmt"))
        .primaryKey({s("Reser_free_Food_limitID")})
        .index({s("reservation_ID")})
        .index({s("ChannelId")});
}

TableDef outletBillTable()
{
    return TableDef(s("RESERVATION_OUTLETBILL"))
        .integer(s("reserv_sep_id"))
        .integer(s("reservation_ID"))
        .integer(s("ChannelId"))
        .primaryKey({s("reserv_sep_id")})
        .index({s("reservation_ID")})
        .index({s("ChannelId")});
}

// Lists no window writes; the stay windows offer their rows.
void addLookupTables(SchemaCatalogue& catalogue)
{
    catalogue.add(TableDef(s("PlanMaster"))
                      .integer(s("Planid"))
                      .text(s("PlanCode"), 50)
                      .text(s("PlanName"), 100)
                      .text(s("PlanDesc"))
                      .primaryKey({s("Planid")}));
    const std::pair<const char*, const char*> lists[] = {{"mastercity", "CityName"},
                                                         {"masterCountry", "CountryName"},
                                                         {"Masternationality", "nationality"},
                                                         {"MasterState", "StateName"},
                                                         {"MasterTitle", "TitleName"}};
    for (const auto& [table, column] : lists)
        catalogue.add(TableDef(s(table)).text(s(column), 100).index({s(column)}));
}

// Commands for the telephone exchange's own program, which takes them from here.
TableDef commandTable()
{
    return TableDef(s("commandfile"))
        .text(s("commandtext"), 50)
        .dateTime(s("exectime"))
        .flag(s("execstatus"))
        .defaultsTo(0);
}

// The neighbours' tables with the columns the stay helpers read; their own areas add the rest.
// Kitchen tickets and misc bills carry the same charge columns under slightly different names.
TableDef chargeTable(const char* table, const char* key, const char* outlet, const char* complimentary)
{
    return TableDef(s(table))
        .integer(s(key))
        .integer(s("reservation_ID"))
        .integer(s(outlet))
        .dateTime(s("Kdate"))
        .dateTime(s("Ktime"))
        .dateTime(s("Kdatetime"))
        .money(s("Disc_amt"))
        .flag(s(complimentary))
        .defaultsTo(0)
        .flag(s("seperate_bill"))
        .defaultsTo(0)
        .flag(s("activate_delete"))
        .defaultsTo(0)
        .integer(s("hotelbillno"))
        .primaryKey({s(key)})
        .index({s("reservation_ID")})
        .index({s(outlet)})
        .index({s("hotelbillno")})
        .index({s("activate_delete"), s("Kdatetime")}); // the live ones in time order
}

// The lines of a ticket or misc bill, with the amounts the bills sum.
TableDef chargeLinesTable(const char* table, const char* key, std::initializer_list<const char*> amounts)
{
    TableDef t(s(table));
    t.integer(s(key));
    for (const char* amount : amounts)
        t.money(s(amount));
    return t.index({s(key)});
}

// A kitchen order ticket: the charge columns, its numbers, totals, mode of bill and audit.
TableDef kotTable()
{
    TableDef t = chargeTable("KOT", "KOT_id", "ChannelID", "complementary_item");
    t.integer(s("Kot_No")).versioned();
    t.money(s("Amount")).money(s("taxed_Amount")).money(s("vatamount")).money(s("NetTotal"));
    t.real(s("Disc_per"));
    t.text(s("RemarksDesc")).text(s("KOTBOOKno"), 50);
    t.integer(s("mod_of_bill")).text(s("mod_of_bill_desc"), 50);
    t.integer(s("GUEST_NUM")).text(s("OrdNo"), 50).text(s("CCNO"), 30);
    t.integer(s("id")).dateTime(s("date_of_add")).integer(s("id1")).dateTime(s("date_of_mod"));
    return t
        .index({s("ChannelID"), s("Kot_No")})
        // The room-service tickets number over every outlet: the largest is read from here.
        .index({s("Kot_No")})
        .builtInStep(37)
        .index({s("ChannelID"), s("activate_delete"), s("KOTBOOKno")})
        .index({s("ChannelID"), s("Kdate")})
        .index({s("Kdate")})
        .index({s("activate_delete"), s("Kdate")});
}

// A ticket's lines, keyed by the database; the discounted columns are what the bills read.
TableDef kotLinesTable()
{
    TableDef t(s("KOT_details"));
    t.identity(s("KOT_ID_det")).integer(s("KOT_ID")).real(s("sno")).integer(s("Food_Id"));
    addKotLineAmounts(t);
    return t.index({s("KOT_ID")}).index({s("Food_Id")});
}

// A misc bill of one misc outlet; ChannelId holds the ChannelMaster id (the bills map it to a head).
TableDef miscBillTable()
{
    TableDef t = chargeTable("Misc_exp", "Misc_exp_ID", "ChannelId", "complement_item");
    t.integer(s("Misc_exp_No")).versioned();
    t.integer(s("id")).dateTime(s("date_of_add")).integer(s("id1")).dateTime(s("date_of_mod"));
    t.integer(s("GUEST_NUM"));
    columns(t, ColumnType::Money, {"Amount", "taxed_Amount", "NetTotal"});
    t.real(s("Disc_per"));
    t.text(s("miscbookno"), 50);
    t.integer(s("mod_of_bill"));
    t.text(s("mod_of_bill_desc"), 50);
    t.text(s("OrdNo"), 50);
    // The card's last four digits only.
    t.text(s("CCNO"), 4);
    return t.index({s("ChannelId"), s("Kdate")})
        .index({s("Misc_exp_No")}) // the largest number, drawn under the save's lock
        .builtInStep(37)
        .index({s("activate_delete"), s("miscbookno")})
        .index({s("Kdate")});
}

TableDef miscLinesTable()
{
    TableDef t = chargeLinesTable("Misc_exp_details", "Misc_exp_ID", {"Amount"});
    t.real(s("sno")).integer(s("Misc_items_Id")).text(s("description"), 1000);
    columns(t, ColumnType::Money, {"Price"});
    t.real(s("Quantity")).real(s("Discount"));
    return columns(t, ColumnType::Money, {"PriceDisc", "AmountDisc"});
}

TableDef billTable()
{
    TableDef t(s("HotelBILL"));
    t.integer(s("hotelBill_ID")).versioned();
    hotelBillColumns(t)
        .text(s("reservation_ID_all"))
        // The versions its last save left its stays at ("id:version, ..."), for the ledger audit.
        .text(s("stay_versions"))
        .flag(s("billtochk"))
        .defaultsTo(0)
        .integer(s("billroomtype"))
        .defaultsTo(0)
        .flag(s("activate_delete"))
        .defaultsTo(0)
        .primaryKey({s("hotelBill_ID")})
        .index({s("reservation_ID")})
        .index({s("reservation_ID"), s("activate_delete")})
        .index({s("activate_delete"), s("Bill_No")})
        .index({s("Bill_No")}) // the largest number and a typed one, under the save's lock
        .builtInStep(45)
        .index({s("billroomtype"), s("Bdate")})
        .index({s("Bdate")})
        .index({s("activate_delete"), s("Bdate")});
    return t;
}

} // namespace

TableDef& hotelBillColumns(TableDef& t)
{
    t.integer(s("Bill_No")).dateTime(s("Bdate")).dateTime(s("Btime")).integer(s("reservation_ID"));
    for (const char* name : {"Name_billto", "addr1_billto", "addr2_billto", "addr3_billto", "Name_guest",
                             "addr1_guest", "addr2_guest", "addr3_guest", "roomNo"})
        t.text(s(name), 255);
    t.dateTime(s("checkintime_date")).dateTime(s("checkouttime_date"));
    t.real(s("schargerate")).money(s("schargeamt")).money(s("totalamt"));
    t.real(s("luxurytaxrate")).money(s("luxurytaxamt"));
    t.real(s("salestaxrate")).money(s("salestaxamt"));
    t.money(s("grandtotalamt")).real(s("discountrate")).money(s("roomserviceamt")).money(s("discountamt"));
    t.money(s("advancerecd")).money(s("netpayable")).money(s("roundoff"));
    t.text(s("description_b"), 255).text(s("Advance_ids"));
    t.integer(s("id")).dateTime(s("date_of_add")).integer(s("id1")).dateTime(s("date_of_mod"));
    t.text(s("grno"), 50);
    for (const char* name : {"totalroomrent", "totalkitchen", "totaltelephone", "totalextrabed",
                             "totallaundary", "totalMiscCharges", "totalminibar"})
        t.money(s(name));
    return t;
}

void addKotLineAmounts(TableDef& t)
{
    t.money(s("Price")).real(s("Quantity")).real(s("tax_rate")).money(s("tax_Amt")).money(s("Amount"));
    t.real(s("Discount")).money(s("PriceDisc")).money(s("tax_AmtDisc")).money(s("AmountDisc"));
    t.money(s("vatpercent")).money(s("vatamount"));
    t.flag(s("comp_itm")).defaultsTo(0);
}

void registerStaysSchema()
{
    registerCashierSchema();
    registerRightsSchema(); // saves and the overdue update ask the stay windows' rights
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(stayTable());
    catalogue.add(stayChangeLogTable(stayTable()));
    catalogue.add(todoTable());
    catalogue.add(freeLimitTable());
    catalogue.add(outletBillTable());
    addLookupTables(catalogue);
    catalogue.add(commandTable());
    catalogue.add(kotTable());
    catalogue.add(miscBillTable());
    catalogue.add(kotLinesTable());
    catalogue.add(miscLinesTable());
    catalogue.add(billTable());
    registerStaysLinks();
    // The version column comes with its default when the installer adds it; rows an older program
    // left without a value start at 0 too. Every versioned table of the program, whichever area.
    catalogue.step(31, s("start the records' versions"), [](Database& db) {
        for (const TableDef& table : SchemaCatalogue::global().tables())
            if (table.column(s("row_version")))
                db.exec(s("UPDATE %1 SET row_version = 0 WHERE row_version IS NULL")
                            .arg(Dialect::identifier(table.name())));
    });
    catalogue.step(32, s("index the stays by room and moment and by their effective stamps"), {});
    catalogue.step(37, s("index the tickets and misc bills by their numbers"), {});
    catalogue.step(45, s("index the bills and their log copies by their numbers"), {});
    catalogue.step(56, s("keep in the stays' change log the moment a room change names"), {});
}
