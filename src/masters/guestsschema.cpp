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
    // By its code and name, as the guest master shows it.
    InUseLinks::global().name(kGuestTable, [](Database&, const Row& row, const InUseLinks&) {
        const QString name = QStringList{InUseNames::shown(row, QStringLiteral("G_FNAME")),
                                         InUseNames::shown(row, QStringLiteral("G_LNAME"))}
                                 .join(QLatin1Char(' '))
                                 .trimmed();
        return QStringLiteral("Guest Master: %1 (%2)")
            .arg(InUseNames::shown(row, QStringLiteral("GUEST_CODE")), name);
    });
}
