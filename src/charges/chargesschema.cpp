/*
 * Describes the tables that hold the logged copies of misc bills, the telephone calls and the
 * dialling tariff, and puts them into the global schema catalogue together with two data steps.
 * Small functions each build one TableDef and return it by value; registerChargesSchema gathers
 * them after the schemas of codes, guests, masters and stays are registered. The seeding step
 * works on ledger accounts first and posting keys second, because a key copies its group from the
 * account it names.
 */
#include "charges.h"
#include "miscbillstore.h"

#include "codes/codes.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/schema.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "stays/stays.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// A save writes one copy of the bill at every save; nothing updates a copy.
TableDef miscLogTable()
{
    TableDef t(s("Misc_exp_log"));
    t.integer(s("Misc_exp_logID")).integer(s("Misc_exp_ID")).integer(s("Misc_exp_No"));
    t.integer(s("id")).dateTime(s("date_of_add"));
    t.dateTime(s("Kdate")).dateTime(s("Ktime")).dateTime(s("Kdatetime"));
    t.integer(s("GUEST_NUM")).integer(s("reservation_ID"));
    t.money(s("Amount")).real(s("Disc_per")).money(s("Disc_amt")).money(s("NetTotal"));
    t.flag(s("complement_item")).defaultsTo(0).flag(s("seperate_bill")).defaultsTo(0);
    t.integer(s("ChannelId")).integer(s("mod_of_bill")).text(s("mod_of_bill_desc"), 50);
    t.money(s("taxed_Amount"));
    // Misc_exp_logID is the copy's own key, while Misc_exp_ID comes back in each copy of the same
    // bill. So the first is the primary key and the second only an index.
    return t.primaryKey({s("Misc_exp_logID")}).index({s("Misc_exp_ID")});
}

// Lines of a logged copy hang on Misc_exp_logID, not on the bill's id: saveNew builds them with
// MiscRows::lines(logId, bill). Joining them by bill id would mix up the copies. The index is not
// unique, since one copy has many lines.
TableDef miscLogLinesTable()
{
    TableDef t(s("Misc_exp_details_log"));
    t.integer(s("Misc_exp_logID")).real(s("sno")).integer(s("Misc_items_Id")).text(s("description"), 1000);
    t.money(s("Price")).real(s("Quantity")).money(s("Amount")).real(s("Discount"));
    t.money(s("PriceDisc")).money(s("AmountDisc"));
    return t.index({s("Misc_exp_logID")});
}

// The exchange's call file as imported; every value but the key is the text cut from the line.
TableDef callImportTable()
{
    TableDef t(s("Telephone_data_imp"));
    t.integer(s("Telephone_record_id"));
    // Dates, times and the duration stay text here, 50 characters at most, so a value that does
    // not parse as a date or number can still be stored.
    for (const char* column : {"Date_of_call", "Ext1", "Ext2", "Outsideline", "Telephone_no",
                               "Time_of_call_start", "Time_of_call_end", "Time"})
        t.text(s(column), 50);
    return t.primaryKey({s("Telephone_record_id")});
}

// Written by the exchange's own program; the system only links each call to its misc bill.
TableDef phoneCallTable()
{
    TableDef t(s("PHONEdet"));
    t.integer(s("PHdetID")).integer(s("PHLOGID")).integer(s("SR"));
    for (const char* column : {"EXT1", "EXT2", "T", "PHNO"})
        t.text(s(column), 50);
    t.dateTime(s("PHDATE")).dateTime(s("PHTIME"));
    for (const char* column : {"PHDUR", "PHRATE", "PHUNITS", "PHAMT"})
        t.real(s(column));
    t.dateTime(s("PHDATETIME")).text(s("PHREM"), 255);
    t.integer(s("Misc_exp_ID")).integer(s("Misc_exp_ID_det"));
    // Besides its key, a call can be looked up quickly by the misc bill it is linked to, by its
    // date and by the EXT2 extension.
    return t.primaryKey({s("PHdetID")}).index({s("Misc_exp_ID")}).index({s("PHDATE")}).index({s("EXT2")});
}

// Set-up data of the dialling codes; no window writes it.
TableDef tariffTable()
{
    TableDef t(s("STDISDtarrifList"));
    t.text(s("CODE"), 50)
        .text(s("STATION"), 100)
        .text(s("COUNTRY"), 100)
        .text(s("ISD"), 50)
        .text(s("EUROPE"), 50);
    for (const char* column : {"RATE1", "RATE2", "RATE3", "RATE4", "RATE5"})
        t.real(s(column));
    // CODE is a plain index and not a primary key, so the table itself does not stop two rows from
    // having the same code.
    return t.index({s("CODE")});
}

// The posting keys of the misc bills with neutral accounts, so that a new installation posts; each
// account and key is added only where missing.
void seedMiscPostingKeys(Database& db)
{
    struct Account
    {
        const char* code;
        const char* name;
        const char* group;
    };
    // The last value is the account group. Only GUESTLEDGER has one here; the empty group of the
    // other three is passed on to the keys that point at them.
    const Account accounts[] = {{"MISCSALES", "Misc Sales", ""},
                                {"MISCDISC", "Misc Discount", ""},
                                {"MISCTAX", "Misc Tax", ""},
                                {"GUESTLEDGER", "Guest Ledger", "D31"}};
    for (const Account& a : accounts) {
        // The test is on the code alone: an account that already has it keeps its own name and
        // group. This also makes the step harmless to repeat.
        if (db.first(s("SELECT ORDNO FROM \"order\" WHERE ORDNO = ?"), {s(a.code)}))
            continue;
        // Drawn inside the loop, after the previous account was inserted, so that each new account
        // gets its own ORDID.
        const qint64 id = NextTableId(db, s("order"), s("ORDID"));
        db.exec(s("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM, MAILNAM) VALUES (?, ?, ?, ?, ?)"),
                {id, s(a.code), s(a.group), s(a.name), s(a.name)});
    }
    // Several keys share one account: the keys 1 to 4 all lead to MISCSALES, and the five
    // room-service keys to GUESTLEDGER.
    const std::pair<const char*, const char*> keys[] = {{"1", "MISCSALES"},
                                                        {"2", "MISCSALES"},
                                                        {"3", "MISCSALES"},
                                                        {"4", "MISCSALES"},
                                                        {"DISCMISC", "MISCDISC"},
                                                        {"SERVTAXMISC", "MISCTAX"},
                                                        {"RoomServiceMISCxtarbed", "GUESTLEDGER"},
                                                        {"RoomServiceMISClaundry", "GUESTLEDGER"},
                                                        {"RoomServiceMISCtelephone", "GUESTLEDGER"},
                                                        {"RoomServiceMISCothercharges", "GUESTLEDGER"},
                                                        {"RoomServiceMISC", "GUESTLEDGER"}};
    for (const auto& [key, account] : keys) {
        if (db.first(s("SELECT typeofentry FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"), {s(key)}))
            continue;
        // The group is read back from the stored account rather than taken from the list above,
        // since an existing account may have another one. On a new installation RoomServiceMISC
        // gets D31 this way; where GUESTLEDGER already stood under a different group, the key
        // follows that group.
        const auto group = db.first(s("SELECT GCODE FROM \"order\" WHERE ORDNO = ?"), {s(account)});
        db.exec(s("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno, GCODE) VALUES (?, ?, ?)"),
                {s(key), s(account), group ? group->text(s("GCODE")) : QString()});
    }
}

} // namespace

void registerChargesSchema()
{
    // Registered from here, so a caller that asks for the charges schema alone also gets the
    // schemas it leans on.
    registerCodesSchema();
    registerGuestsSchema();
    registerMastersSchema();
    registerStaysSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(miscLogTable());
    catalogue.add(miscLogLinesTable());
    catalogue.add(callImportTable());
    catalogue.add(phoneCallTable());
    catalogue.add(tariffTable());
    // The functions are handed over, not called: no database is touched while the catalogue is
    // being filled.
    catalogue.step(30, s("seed the misc bills' posting keys"), seedMiscPostingKeys);
    catalogue.step(51, s("free the recorded calls of deleted misc bills"), FreeCallsOfDeletedCharges);
}
