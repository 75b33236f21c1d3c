/*
 * Enters the tables behind the code, outlet, item and store masters in the global schema
 * catalogue, then tells the global in-use links which columns point at which master. Tables are
 * derived from the form objects that the windows edit with, so a field added to a form reaches its
 * table from here. The fixed outlets are attached as a seed function to their table's entry and
 * are not inserted during registration.
 */
#include "codes.h"

#include "codetables.h"
#include "outletforms.h"
#include "storeforms.h"

#include "common/inuselinks.h"
#include "common/recordstore.h"
#include "common/schema.h"
#include "ledger/ledgerschema.h"
#include "shell/rights.h"

namespace {

// The outlets whose ids the ticket, bill and stay windows give a fixed meaning.
void seedFixedChannels(Database& db)
{
    // Ids are written out because other windows rely on their values, so a seeded id must not be
    // renumbered; 4 has no row here.
    struct Seed
    {
        int id;
        const char* code;
        const char* name;
        int kotMis;
    };
    const Seed seeds[] = {{1, "EB", "Extra Bed", 0},          {2, "LAU", "Laundary", 0},
                          {3, "TEL", "Telephone Charges", 0}, {5, "RS", "Room Service", 1},
                          {6, "MB", "Mini Bar", 1},           {7, "KIT", "Kitchen", 1}};
    for (const Seed& s : seeds)
        db.exec(QStringLiteral("INSERT INTO ChannelMaster (Channelid, ChannelCode, ChannelName, KotMis) "
                               "VALUES (?, ?, ?, ?)"),
                {s.id, QString::fromLatin1(s.code), QString::fromLatin1(s.name), s.kotMis});
}

} // namespace

void registerCodesSchema()
{
    registerRightsSchema();
    registerLedgerSchema(); // the outlets' account lists
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    // Each member's table follows from its form, so the boxes and the columns cannot drift apart.
    for (const CodeTableDescriptor& d : codeTables())
        catalogue.add(RecordStore::tableOf(d));
    catalogue.add(RecordStore::tableOf(channelMasterForm()).seed(seedFixedChannels));
    // The pickers list an outlet's items by it.
    catalogue.add(RecordStore::tableOf(menuMasterForm()).index({QStringLiteral("channelid")}));
    catalogue.add(RecordStore::tableOf(miscHeadMasterForm()).index({QStringLiteral("channelid")}));

    // The accessors return references to long-lived forms, so the list can hold their addresses
    // without copying a form.
    for (const RecordForm* form : {&outletMasterForm(), &vendorMasterForm(), &employeeMasterForm(),
                                   &rawMaterialForm(), &wasteMasterForm()})
        catalogue.add(RecordStore::tableOf(*form));

    InUseLinks& links = InUseLinks::global();
    // A waste entry refers to a raw material by id, which makes that material count as in use.
    links.add({.table = QStringLiteral("Waste"),
               .column = QStringLiteral("Raw_material_ID"),
               .masterTable = QStringLiteral("Raw_Material_kitchen"),
               .masterColumn = QStringLiteral("Raw_material_ID")});
    // Three tables refer to an outlet through a column of the same name, so one link shape serves
    // them all.
    for (const char* table : {"menu", "Misc_items", "outletmaster"})
        links.add({.table = QString::fromLatin1(table),
                   .column = QStringLiteral("channelid"),
                   .masterTable = QStringLiteral("ChannelMaster"),
                   .masterColumn = QStringLiteral("Channelid")});
    // Each as its master shows it: its caption, code and name.
    for (const RecordForm* form : {&menuMasterForm(), &miscHeadMasterForm(), &outletMasterForm()})
        links.name(form->table, InUseNames::columns(form->caption + QLatin1Char(':'),
                                                    {form->fields[0].column, form->fields[1].column}));
    links.name(QStringLiteral("Waste"),
               InUseNames::numbered(QStringLiteral("Waste Master: entry"), QStringLiteral("waste_id"),
                                    QStringLiteral("Wdate")));
}
