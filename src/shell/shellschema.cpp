#include "shellschema.h"

#include "rights.h"

#include "common/schema.h"

void registerShellSchema()
{
    registerRightsSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();

    // User accounts. The password column holds an Argon2id hash string, never the password itself;
    // login ids compare without regard to letter case, so two accounts never share one.
    catalogue.add(TableDef(QStringLiteral("login"))
                      .integer(QStringLiteral("log_id"))
                      .text(QStringLiteral("loginID"), 20)
                      .text(QStringLiteral("name"), 30)
                      .text(QStringLiteral("password"), 255)
                      .text(QStringLiteral("level"), 20)
                      .primaryKey({QStringLiteral("log_id")})
                      .unique({QStringLiteral("loginID")}));

    // The hotel's own record: the columns the main window reads for ticket and report headers.
    catalogue.add(TableDef(QStringLiteral("company_details"))
                      .text(QStringLiteral("comp_id"), 20)
                      .text(QStringLiteral("comp_name"), 35)
                      .text(QStringLiteral("c_prtname"), 255)
                      .text(QStringLiteral("addr1"), 254)
                      .text(QStringLiteral("addr2"), 254)
                      .text(QStringLiteral("addr3"), 254)
                      .text(QStringLiteral("pin_code"), 10)
                      .text(QStringLiteral("phone"))
                      .text(QStringLiteral("fax"), 25)
                      .text(QStringLiteral("email"))
                      .text(QStringLiteral("pan_no"), 50)
                      .dateTime(QStringLiteral("pan_date"))
                      .text(QStringLiteral("st_no"), 50)
                      .dateTime(QStringLiteral("s_tax_date"))
                      .text(QStringLiteral("cst_no"), 50)
                      .dateTime(QStringLiteral("cs_tax_date"))
                      .text(QStringLiteral("tin_no"), 50)
                      .dateTime(QStringLiteral("tin_date"))
                      .primaryKey({QStringLiteral("comp_id")}));
}
