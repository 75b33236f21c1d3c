#include "guestforms.h"
#include "guests.h"

#include "common/inuselinks.h"
#include "common/recordstore.h"
#include "common/schema.h"
#include "shell/rights.h"

void registerGuestsSchema()
{
    registerRightsSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();
    catalogue.add(RecordStore::tableOf(companyGuestForm()));
    // The names the search narrows by, and the firm a profile names; text compares without case.
    catalogue.add(RecordStore::tableOf(guestForm())
                      .text(QStringLiteral("G_ADDRESS2"))
                      .text(QStringLiteral("G_MIDIT"))
                      .index({QStringLiteral("G_FNAME")})
                      .index({QStringLiteral("G_LNAME")})
                      .index({QStringLiteral("CGuest_num")}));
    InUseLinks::global().add(
        {kGuestTable, QStringLiteral("CGuest_num"), kCompanyTable, QStringLiteral("CGuest_num")});
}
