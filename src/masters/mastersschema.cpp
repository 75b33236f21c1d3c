/*
 * Declares the tables of the room, tariff and rate masters, fills the room categories, and records
 * which tables refer to which. Most tables are derived from the same form definitions the windows
 * use, with indexes or a column added here. The links then say which rows are in use, and the name
 * entries say how a row that uses another is worded to the user.
 */
#include "masters.h"

#include "rates.h"
#include "roomforms.h"
#include "tariffs.h"
#include "venuekind.h"

#include "codes/codes.h"
#include "common/inuselinks.h"
#include "common/recordstore.h"
#include "common/schema.h"

namespace {

void seedRoomCategories(Database& db)
{
    // The enum's integer is stored as the key, so changing an enumerator's value would part it
    // from the rows already seeded.
    const std::pair<VenueKind, const char*> categories[] = {{VenueKind::GuestRoom, "Guest Room"},
                                                            {VenueKind::ConferenceRoom, "Conference Room"},
                                                            {VenueKind::Banquet, "Banquet"},
                                                            {VenueKind::Lawn, "Lawn"},
                                                            {VenueKind::Hall, "Hall"}};
    for (const auto& [kind, name] : categories)
        db.exec(QStringLiteral("INSERT INTO RoomCategory (roomcatid, roomcattype) VALUES (?, ?)"),
                {int(kind), QString::fromLatin1(name)});
}

} // namespace

void registerMastersSchema()
{
    // The codes' tables are registered first, ahead of the tables added here.
    registerCodesSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(TableDef(QStringLiteral("RoomCategory"))
                      .integer(QStringLiteral("roomcatid"))
                      .text(QStringLiteral("roomcattype"), 50)
                      .primaryKey({QStringLiteral("roomcatid")})
                      .seed(seedRoomCategories));
    // Room_group_mast_ID is added by hand, on top of the columns taken from the form.
    catalogue.add(RecordStore::tableOf(roomTypeForm()).integer(QStringLiteral("Room_group_mast_ID")));
    // The call posting finds a call's room by its extension.
    catalogue.add(RecordStore::tableOf(roomNumberForm()).index({QStringLiteral("room_number_dataextn")}));
    // The grids and charts find the tariffs of a period by their last day: the ones still running.
    catalogue.add(RecordStore::tableOf(roomTariffForm())
                      .index({QStringLiteral("room_number_ID"), QStringLiteral("frm_date")})
                      .index({QStringLiteral("to_date"), QStringLiteral("frm_date")})
                      .builtInStep(33));
    // The step has no statements of its own. Its number has to stay equal to the one given to
    // builtInStep above, which ties the table's definition to it.
    catalogue.step(33, QStringLiteral("index the tariffs by their last day"), {});
    catalogue.add(ratePlanTable());
    catalogue.add(rateMasterTable());

    // Each link runs from the using column to the master's key: a room number keeps its room type,
    // and a tariff keeps its room.
    InUseLinks& links = InUseLinks::global();
    links.add({.table = QStringLiteral("room_number"),
               .column = QStringLiteral("RM_TYPE_ID"),
               .masterTable = QStringLiteral("ROOM_TYPE"),
               .masterColumn = QStringLiteral("RM_TYPE_ID")});
    links.add({.table = QStringLiteral("ROOM_TARRIF"),
               .column = QStringLiteral("room_number_ID"),
               .masterTable = QStringLiteral("room_number"),
               .masterColumn = QStringLiteral("room_number_ID")});
    links.name(QStringLiteral("room_number"), InUseNames::columns(QStringLiteral("Room Number Master:"),
                                                                  {QStringLiteral("room_number_number")}));
    // A tariff by its code and period; the room it was given for is the one a delete asks about.
    links.name(QStringLiteral("ROOM_TARRIF"), [](Database&, const Row& row, const InUseLinks&) {
        const auto day = [&](const char* column) {
            return InUseNames::day(row, QString::fromLatin1(column));
        };
        // The three-argument arg() fills all places in one pass, so a "%2" inside a tariff code is
        // not replaced by a date.
        return QStringLiteral("Room Tariff Master: %1, %2 to %3")
            .arg(InUseNames::shown(row, QStringLiteral("Room_tarrif_CODE")), day("frm_date"), day("to_date"));
    });
}
