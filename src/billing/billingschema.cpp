#include "billing.h"

#include "codes/codes.h"
#include "common/database.h"
#include "common/schema.h"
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
}
