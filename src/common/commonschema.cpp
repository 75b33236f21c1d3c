#include "database.h"
#include "schema.h"

void registerCommonSchema()
{
    SchemaCatalogue& catalogue = SchemaCatalogue::global();

    // The database server's machine name; blank means the workstation's clock is the program's time.
    catalogue.add(TableDef(QStringLiteral("MASTER_SETTINGS"))
                      .text(QStringLiteral("servername"), 100)
                      .seed([](Database& db) {
                          db.exec(QStringLiteral("INSERT INTO MASTER_SETTINGS (servername) VALUES (?)"),
                                  {QStringLiteral("")});
                      }));

    // The one-row edit flag that a save of the users' day windows sets while it runs.
    catalogue.add(TableDef(QStringLiteral("transact_m"))
                      .integer(QStringLiteral("ID"))
                      .flag(QStringLiteral("add_d"))
                      .primaryKey({QStringLiteral("ID")}));
}
