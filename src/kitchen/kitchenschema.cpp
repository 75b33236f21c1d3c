/*
 * Declares the kitchen's own tables, seeds the ticket's posting keys and tells the in-use registry
 * which columns point at master records. The table functions only build definitions;
 * registerKitchenSchema puts them into the global catalogue, then adds the links and the wording
 * that names a row which uses a master. The seeding function travels with the KOT_log definition
 * and fills in only what it does not find.
 */
#include "kitchen.h"
#include "storeentry.h"

#include "common/database.h"
#include "common/inuselinks.h"
#include "common/nextid.h"
#include "common/schema.h"
#include "stays/stays.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// One posting key with the account and group it falls back on. The account's name goes into both
// PARNAM and MAILNAM of its ledger row; groupName is used only when the group itself has to be
// added.
struct SeedAccount
{
    const char* key;
    const char* account;
    const char* name;
    const char* group;
    const char* groupName;
};

// The ticket's posting keys with accounts of their own, until the hotel points them elsewhere. The
// codes are words: the accounting helpers code the ledgers they make "#" and a number.
const SeedAccount kPostingKeys[] = {
    {"KOT", "KOTSALES", "Kitchen Sales", "S01", "Sales Accounts"},
    {"RoomServiceKOT", "KOTGUESTS", "Room Service Guests", "D31", "Sundry Debtors"},
    {"DISCKOT", "KOTDISC", "Kitchen Discount", "E01", "Indirect Expenses"},
    {"SERVTAXKOT", "KOTSERVICE", "Kitchen Service Charges", "T01", "Duties and Taxes"},
    {"VATKOT", "KOTVAT", "Kitchen VAT", "T01", "Duties and Taxes"},
    {"COMPKOT", "KOTCOMP", "Kitchen Complimentary", "E01", "Indirect Expenses"},
};

} // namespace

// Written where missing, so a hotel's own set-up stays; a key the hotel has keeps its account, and no
// account is added for it.
void SeedKotPostingKeys(Database& db)
{
    // With none of these rows present, the six keys lead to six accounts but only four groups:
    // DISCKOT adds E01 and COMPKOT then finds it, and SERVTAXKOT adds T01 for VATKOT in the same
    // way. The look-ups must therefore stay inside the loop, where they see the rows written by
    // earlier turns.
    for (const SeedAccount& a : kPostingKeys) {
        if (db.first(s("SELECT typeofentry FROM STDSETTINGFORLEDGER WHERE typeofentry = ?"), {s(a.key)}))
            continue;
        const QString group = s(a.group);
        if (!db.first(s("SELECT GCODE FROM ACGROUP WHERE GCODE = ?"), {group}))
            db.exec(s("INSERT INTO ACGROUP (GCODE, PARNAM) VALUES (?, ?)"), {group, s(a.groupName)});
        const QString account = s(a.account);
        // The table name needs its quotes in SQL because ORDER is a reserved word; NextTableId
        // below is given the bare name.
        if (!db.first(s("SELECT ORDNO FROM \"order\" WHERE ORDNO = ?"), {account})) {
            const qint64 id = NextTableId(db, s("order"), s("ORDID"));
            db.exec(s("INSERT INTO \"order\" (ORDID, ORDNO, GCODE, PARNAM, MAILNAM) VALUES (?, ?, ?, ?, ?)"),
                    {id, account, group, s(a.name), s(a.name)});
        }
        // Written last, because this row is what the check at the top of the loop looks for. If a
        // run stops before it, the next run takes the key up again and reuses the group and
        // account already there.
        db.exec(s("INSERT INTO STDSETTINGFORLEDGER (typeofentry, ordno, GCODE) VALUES (?, ?, ?)"),
                {s(a.key), account, group});
    }
}

namespace {

// An audit copy of a ticket's header at each save.
TableDef kotLogTable()
{
    TableDef t(s("KOT_log"));
    t.integer(s("KOT_logID")).integer(s("Kot_no")).integer(s("id")).dateTime(s("date_of_add"));
    t.dateTime(s("Kdate")).dateTime(s("Ktime")).dateTime(s("Kdatetime"));
    t.money(s("Amount")).money(s("taxed_Amount")).real(s("Disc_per")).money(s("Disc_amt"));
    t.money(s("NetTotal")).money(s("vatamount"));
    t.flag(s("complementary_item")).defaultsTo(0).flag(s("seperate_bill")).defaultsTo(0);
    // The posting keys are seeded through this definition, so taking the table out of the
    // catalogue would also drop that hook.
    return t.primaryKey({s("KOT_logID")}).seed(SeedKotPostingKeys);
}

TableDef kotLinesLogTable()
{
    // KOT_logID repeats on every line of one saved copy and ties it to its KOT_log header, so it
    // is indexed here instead of being the primary key.
    TableDef t(s("KOT_details_log"));
    t.integer(s("KOT_logID")).real(s("sno")).integer(s("Food_Id"));
    addKotLineAmounts(t);
    return t.index({s("KOT_logID")});
}

// The raw materials each saved line consumes through its item's recipe.
TableDef consumptionTable()
{
    TableDef t(s("KOTConsumption_detail"));
    t.integer(s("KOT_ID")).integer(s("KOT_ID_det")).integer(s("Food_ID")).integer(s("Raw_material_ID"));
    t.real(s("quantity")).real(s("CONSQuantity")).real(s("totalCONSQuantity")).real(s("sub_amount"));
    t.integer(s("serialrecord"));
    return t.index({s("KOT_ID")}).index({s("Raw_material_ID")});
}

TableDef recipeTable()
{
    TableDef t(s("Receipe_BOM"));
    t.integer(s("receipe_id")).integer(s("Food_Id"));
    t.integer(s("id")).dateTime(s("date_of_add")).integer(s("id1")).dateTime(s("date_of_mod")).versioned();
    return t.primaryKey({s("receipe_id")}).index({s("Food_Id")});
}

TableDef recipeLinesTable()
{
    TableDef t(s("Receipe_BOM_detail"));
    t.integer(s("receipe_id")).integer(s("Raw_material_ID")).real(s("quantity")).real(s("sub_amount"));
    t.integer(s("serialrecord"));
    return t.index({s("receipe_id")}).index({s("Raw_material_ID")});
}

// Store receipts and returns, told apart by char_iss_rec.
TableDef storeEntryTable()
{
    TableDef t(s("Store_Receipt"));
    t.integer(s("Receipt_Voucher_iD")).text(s("char_iss_rec"), 1).integer(s("Receipt_Entry_No"));
    t.text(s("Receipt_Voucher_No"), 50).dateTime(s("Pdate")).dateTime(s("Ptime")).integer(s("V_Id"));
    t.money(s("TotalAmount")).text(s("P_O_No"), 50).dateTime(s("P_O_Date"));
    t.integer(s("id")).dateTime(s("date_of_add")).integer(s("id1")).dateTime(s("date_of_mod")).versioned();
    // Two indexes start with char_iss_rec because receipts and returns share the table: a search
    // within one kind, by date or by entry number, can narrow to that kind first. The voucher
    // number has an index of its own, without the kind.
    return t.primaryKey({s("Receipt_Voucher_iD")})
        .index({s("char_iss_rec"), s("Pdate")})
        .index({s("char_iss_rec"), s("Receipt_Entry_No")})
        .index({s("Receipt_Voucher_No")});
}

TableDef storeLinesTable()
{
    TableDef t(s("Store_recpt_detail"));
    t.integer(s("Receipt_Voucher_iD")).integer(s("Raw_material_ID")).text(s("unit"), 50);
    t.real(s("quantity")).money(s("Price")).money(s("amount")).integer(s("serialrecord"));
    return t.index({s("Receipt_Voucher_iD")}).index({s("Raw_material_ID")});
}

} // namespace

void registerKitchenSchema()
{
    registerStaysSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(kotLogTable());
    catalogue.add(kotLinesLogTable());
    catalogue.add(consumptionTable());
    catalogue.add(recipeTable());
    catalogue.add(recipeLinesTable());
    catalogue.add(storeEntryTable());
    catalogue.add(storeLinesTable());
    // Each entry says that a column holds the key of a master record. A raw material is reached
    // from three tables: consumption, recipe lines and store lines. A new kitchen table that
    // stores a master's key needs an entry of its own here to be known to the registry.
    const InUseLink links[] = {
        {.table = s("KOTConsumption_detail"),
         .column = s("Raw_material_ID"),
         .masterTable = s("Raw_Material_kitchen"),
         .masterColumn = s("Raw_material_ID")},
        {.table = s("Receipe_BOM"),
         .column = s("Food_Id"),
         .masterTable = s("menu"),
         .masterColumn = s("food_ID")},
        {.table = s("Receipe_BOM_detail"),
         .column = s("Raw_material_ID"),
         .masterTable = s("Raw_Material_kitchen"),
         .masterColumn = s("Raw_material_ID")},
        {.table = s("Store_Receipt"),
         .column = s("V_Id"),
         .masterTable = s("Vendor"),
         .masterColumn = s("V_Id")},
        {.table = s("Store_recpt_detail"),
         .column = s("Raw_material_ID"),
         .masterTable = s("Raw_Material_kitchen"),
         .masterColumn = s("Raw_material_ID")},
    };
    for (const InUseLink& link : links)
        InUseLinks::global().add(link);
    InUseLinks& names = InUseLinks::global();
    // A consumption row means little by itself, so it is named through its ticket: its KOT_ID is
    // matched to KOT_id in KOT. The recipe and store lines below point to their headers in the
    // same way.
    names.name(s("KOTConsumption_detail"), InUseNames::document(s("KOT_ID"), s("KOT"), s("KOT_id")));
    // A recipe by the menu item it makes.
    names.name(s("Receipe_BOM"), [](Database& db, const Row& row, const InUseLinks& links) {
        // nameOf may find no name for the menu item; the text then reads "Recipe of an item that
        // is gone".
        return s("Recipe of ") + links.nameOf(db, s("menu"), s("food_ID"), row.value(s("Food_Id")))
                                     .value_or(s("an item that is gone"));
    });
    names.name(s("Receipe_BOM_detail"),
               InUseNames::document(s("receipe_id"), s("Receipe_BOM"), s("receipe_id")));
    names.name(s("Store_Receipt"), [](Database& db, const Row& row, const InUseLinks& links) {
        const QString kind = row.text(s("char_iss_rec"));
        // front() must not be called on an empty string, so a row without a kind passes a null
        // character instead.
        const StoreEntryKindInfo& info = storeEntryKind(kind.isEmpty() ? QChar() : kind.front());
        // The label depends on the row's kind, so the naming function is built for each row and
        // called at once with the same arguments, not registered ready-made like the others.
        return InUseNames::numbered(s("Store ") + info.numberLabel + QLatin1Char('.'),
                                    s("Receipt_Voucher_No"), s("Pdate"))(db, row, links);
    });
    names.name(s("Store_recpt_detail"),
               InUseNames::document(s("Receipt_Voucher_iD"), s("Store_Receipt"), s("Receipt_Voucher_iD")));
}
