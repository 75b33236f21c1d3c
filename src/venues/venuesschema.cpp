#include "venues.h"

#include "venueconfig.h"

#include "cashier/bookingreceipts.h"
#include "common/inuselinks.h"
#include "common/schema.h"

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// The planned service (menu) and equipment lines of a venue booking; serials keep the gaps of
// removed lines, so no key of their own.
TableDef lineTable(const char* table, const char* prefix, bool withFood)
{
    const QString p = s(prefix);
    TableDef t(s(table));
    t.integer(s("reservation_ID")).integer(p + s("_SNO")).dateTime(p + s("_DATE"));
    if (withFood)
        t.integer(s("FOOD_ID"));
    t.text(p + s("_DESC"), 255)
        .real(p + s("_QTY"))
        .money(p + s("_RATE"))
        .money(p + s("_AMT"))
        .text(p + s("_DETAILS"), 255)
        .integer(p + s("_PAX"))
        .index({s("reservation_ID"), p + s("_SNO")});
    return t;
}

} // namespace

void registerVenuesSchema()
{
    // A venue booking's advance is posted under the venue's words, also where its own window is not open.
    for (const VenueConfig& venue : venueConfigs())
        RegisterBookingNarration(stayTag(venue.tag), venue.advanceNarration);
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(lineTable("RESERVATION_SERVICES", "RESERVATION_Services", true));
    catalogue.add(lineTable("RESERVATION_EQUIPMENT", "RESERVATION_EQUIPMENT", false));
    InUseLinks::global().add({.table = s("RESERVATION_SERVICES"),
                              .column = s("FOOD_ID"),
                              .masterTable = s("menu"),
                              .masterColumn = s("food_ID")});
    // A service line by its booking.
    InUseLinks::global().name(
        s("RESERVATION_SERVICES"),
        InUseNames::document(s("reservation_ID"), s("RESERVATION_CHECKIN_WALKIN"), s("reservation_ID")));
}
