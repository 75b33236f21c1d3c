#include "billing.h"
#include "billvouchers.h"
#include "roombillstore.h"

#include "codes/codes.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/schema.h"
#include "kitchen/kitchen.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "stays/stays.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// Rate periods of the bills; none is seeded, so every rate is 0 until one is entered.
TableDef ratePeriodTable()
{
    return TableDef(s("std_sett_fr_HB"))
        .identity(s("std_set_hb_id"))
        .dateTime(s("period_from"))
        .dateTime(s("period_to"))
        .real(s("servicetax"))
        .real(s("Discount"))
        .real(s("Luxurytax"))
        .real(s("S_charges"))
        .real(s("salestax"))
        .money(s("LTLimit"))
        .index({s("period_from")});
}

// Column k over all rows lists the misc outlets (outlet ids) that feed bill head k.
TableDef headSettingTable()
{
    return TableDef(s("Setting_hotel_bill_head"))
        .identity(s("set_head_bill_id"))
        .integer(s("set_head_bill_1"))
        .integer(s("set_head_bill_2"))
        .integer(s("set_head_bill_3"))
        .integer(s("set_head_bill_4"))
        .seed([](Database& db) {
            // Telephone, laundry and extra bed by their fixed outlets; misc charges by none.
            db.exec(
                s("INSERT INTO Setting_hotel_bill_head (set_head_bill_1, set_head_bill_2, set_head_bill_3, "
                  "set_head_bill_4) VALUES (?, ?, ?, ?)"),
                {3, 2, SqlNull, 1});
        });
}

// The day-line columns a bill line and its log copy share, from roomno on.
TableDef& billLineColumns(TableDef& t)
{
    t.text(s("roomno"), 50).integer(s("room_number_ID")).dateTime(s("date_ofdet"));
    for (const char* prefix : {"", "comp_", "sep_"}) {
        for (const char* amount : {"roomserv_kitch_amt", "roomrent_amt", "tele_call_amt", "laundary_amt",
                                   "misc_charges_amt", "total_amt_amt", "xtra_bed", "minibar"})
            t.money(s(prefix) + s(amount));
        t.text(s(prefix) + s("misc_ids")).text(s(prefix) + s("kot_ids"));
    }
    t.money(s("servtax")).money(s("salestax")).money(s("luxurytax"));
    t.integer(s("males")).integer(s("females")).integer(s("child"));
    // The rate the line's luxury tax was worked out at (Null: not kept): a rate that included the tax
    // is rebuilt from the line's rent at it, whatever the period's rate is now.
    return t.real(s("luxurytaxrate"));
}

TableDef billLinesTable()
{
    TableDef t(s("hotelbilldetail"));
    t.integer(s("Hotelbilldet_id")).integer(s("hotelBill_ID"));
    billLineColumns(t).primaryKey({s("Hotelbilldet_id")}).index({s("hotelBill_ID")}).index({s("date_ofdet")});
    return t;
}

TableDef billLogTable()
{
    TableDef t(s("HotelBILL_log"));
    t.integer(s("hotelBill_ID_log")).integer(s("hotelBill_ID"));
    // Every number a bill bore counts in the bill number draw.
    hotelBillColumns(t)
        .primaryKey({s("hotelBill_ID_log")})
        .index({s("hotelBill_ID")})
        .index({s("Bill_No")})
        .builtInStep(45);
    return t;
}

TableDef billLinesLogTable()
{
    TableDef t(s("hotelbilldetail_log"));
    t.integer(s("Hotelbilldet_id_log")).integer(s("hotelBill_ID_log"));
    billLineColumns(t).primaryKey({s("Hotelbilldet_id_log")}).index({s("hotelBill_ID_log")});
    return t;
}

TableDef billLinksTable(const char* table, const char* key, const char* bill)
{
    return TableDef(s(table)).identity(s(key)).integer(s(bill)).integer(s("recpt_pay_id")).index({s(bill)});
}

// A posting key of the bill on an account of its own (HB- and the key) under the bill group.
void keyOnOwnAccount(Database& db, const QString& key, const QString& name)
{
    const QString account = s("HB-") + key;
    if (!db.first(s("SELECT ORDNO FROM \"order\" WHERE ORDNO = ?"), {account}))
        db.exec(s("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM, MAILNAM) VALUES (?, ?, ?, ?, ?)"),
                {NextTableId(db, s("order"), s("ORDID")), account, s("H01"), name, name});
    db.exec(s("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno, GCODE) VALUES (?, ?, ?)"),
            {key, account, s("H01")});
}

bool keyExists(Database& db, const QString& key)
{
    return db.first(s("SELECT typeofentry FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"), {key})
        .has_value();
}

// The bill's own posting keys, each on an account of its own under one income group, where the hotel
// has not set them already. The keys of the charges come later, once their debtors are seeded.
void seedBillPostingKeys(Database& db)
{
    if (!db.first(s("SELECT GCODE FROM ACGROUP WHERE GCODE = ?"), {s("H01")}))
        db.exec(
            s("INSERT INTO ACGROUP (GCODE, PARNAM, PAYCR, PAYDR, RECDR, RECCR, SALDR, SALCR, PURCR, PURDR, "
              "CON) VALUES (?, ?, 'N', 'N', 'N', 'N', 'Y', 'Y', 'N', 'N', 'N')"),
            {s("H01"), s("Hotel Bill Accounts")});
    const std::pair<const char*, const char*> keys[] = {
        {"EXCESSSHORTHOTEL", "Bill Excess or Short"},
        {"DISCHOTEL", "Bill Discount"},
        {"ROUNDHOTEL", "Bill Round Off"},
        {"RMRNTHOTEL", "Room Rent"},
        {"SERVCHARGHOTEL", "Service Charge"},
        {"LUXTAXTHOTEL", "Luxury Tax"},
        {"SALESTAXHOTEL", "Sales Tax on Bills"},
    };
    for (const auto& [key, name] : keys)
        if (!keyExists(db, s(key)))
            keyOnOwnAccount(db, s(key), s(name));
}

// The keys of the charges a bill takes over from tickets and misc bills point at the accounts those
// documents debit for a guest in house, so that a billed charge moves from that debtor to the guest
// and is income once, on the document. Only where missing: a hotel's own rows stay as they are.
void seedBillChargeKeys(Database& db)
{
    struct ChargeKey
    {
        BillHead head;
        const char* debtorKey;
        const char* name; // of an account of its own, where the debtor's key is missing
    };
    const ChargeKey keys[] = {{BillHead::RoomService, "RoomServiceKOT", "Room Service"},
                              {BillHead::Telephone, "RoomServiceMISCtelephone", "Telephone"},
                              {BillHead::Laundry, "RoomServiceMISClaundry", "Laundry"},
                              {BillHead::MiscCharges, "RoomServiceMISC", "Misc Charges"},
                              {BillHead::ExtraBed, "RoomServiceMISCxtarbed", "Extra Bed"}};
    for (const ChargeKey& k : keys) {
        const QString key = s(BillChargeKey(k.head));
        if (keyExists(db, key))
            continue;
        const auto debtor = db.first(s("SELECT ordno, GCODE FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"),
                                     {s(k.debtorKey)});
        if (debtor && !debtor->text(s("ordno")).isEmpty())
            db.exec(s("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno, GCODE) VALUES (?, ?, ?)"),
                    {key, debtor->text(s("ordno")), debtor->value(s("GCODE"))});
        else
            keyOnOwnAccount(db, key, s(k.name));
    }
}

// A bill saved before bills kept their stays' versions is taken as its stays stand at the upgrade.
void keepBillStayVersions(Database& db)
{
    for (const Row& r :
         db.select(s("SELECT hotelBill_ID, reservation_ID, reservation_ID_all FROM HotelBILL "
                     "WHERE activate_delete = 0 AND stay_versions IS NULL ORDER BY hotelBill_ID"))) {
        const QList<qint64> stays =
            BillStays(r.text(s("reservation_ID_all")), r.integer(s("reservation_ID")));
        db.exec(s("UPDATE HotelBILL SET stay_versions = ? WHERE hotelBill_ID = ?"),
                {StayVersionsText(StayVersionsOf(db, stays)), r.integer(s("hotelBill_ID"))});
    }
}

// The accounts the outlet debtors' figures are parted with: a ticket's complimentary share, and what a
// bill charges beyond what its charges put on a debtor. Only where missing.
void seedComplimentaryKeys(Database& db)
{
    SeedKotPostingKeys(db);
    if (!keyExists(db, s(kChargeAdjustmentKey)))
        keyOnOwnAccount(db, s(kChargeAdjustmentKey), s("Bill Charge Adjustments"));
}

} // namespace

void registerBillingSchema()
{
    registerCodesSchema();
    registerGuestsSchema();
    registerMastersSchema();
    registerStaysSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(ratePeriodTable());
    catalogue.add(headSettingTable());
    catalogue.add(billLinesTable());
    catalogue.add(billLinksTable("hotelBillrecpt", "Hotel_rec_id", "hotelBill_ID"));
    catalogue.add(billLogTable());
    catalogue.add(billLinesLogTable());
    catalogue.add(billLinksTable("hotelBillrecpt_log", "Hotel_rec_idlog", "hotelBill_ID_log"));
    catalogue.step(29, s("seed the room bill's posting keys"), seedBillPostingKeys);
    catalogue.step(35, s("point the room bill's charge keys at the charges' debtors"), seedBillChargeKeys);
    catalogue.step(39, s("seed the keys that keep the outlet debtors closed"), seedComplimentaryKeys);
    catalogue.step(40, s("keep with each bill the versions of its stays"), keepBillStayVersions);
    // Older lines keep no rate (Null): the rate update works them out from their own tax.
    catalogue.step(41, s("keep with each bill line the luxury rate it was taxed at"), {});
}
