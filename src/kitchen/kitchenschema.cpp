#include "kitchen.h"

#include "common/inuselinks.h"
#include "common/schema.h"
#include "stays/stays.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// An audit copy of a ticket's header at each save.
TableDef kotLogTable()
{
    TableDef t(s("KOT_log"));
    t.integer(s("KOT_logID")).integer(s("Kot_no")).integer(s("id")).dateTime(s("date_of_add"));
    t.dateTime(s("Kdate")).dateTime(s("Ktime")).dateTime(s("Kdatetime"));
    t.money(s("Amount")).money(s("taxed_Amount")).real(s("Disc_per")).money(s("Disc_amt"));
    t.money(s("NetTotal")).money(s("vatamount"));
    t.flag(s("complementary_item")).defaultsTo(0).flag(s("seperate_bill")).defaultsTo(0);
    return t.primaryKey({s("KOT_logID")});
}

TableDef kotLinesLogTable()
{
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
    t.integer(s("id")).dateTime(s("date_of_add")).integer(s("id1")).dateTime(s("date_of_mod"));
    return t.primaryKey({s("receipe_id")}).index({s("Food_Id")});
}

TableDef recipeLinesTable()
{
    TableDef t(s("Receipe_BOM_detail"));
    t.integer(s("receipe_id")).integer(s("Raw_material_ID")).real(s("quantity")).real(s("sub_amount"));
    t.integer(s("serialrecord"));
    return t.index({s("receipe_id")}).index({s("Raw_material_ID")});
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
    InUseLinks::global().add({.table = s("KOTConsumption_detail"),
                              .column = s("Raw_material_ID"),
                              .masterTable = s("Raw_Material_kitchen"),
                              .masterColumn = s("Raw_material_ID")});
}
