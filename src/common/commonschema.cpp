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

    // Scheduled housekeeping jobs, one row per room, day and job. Declared here with the common key
    // helper that draws its key (NextHouseJobAllotId) until the housekeeping area exists; both move
    // there with it.
    catalogue.add(TableDef(QStringLiteral("housekeep_jobs_defined"))
                      .integer(QStringLiteral("housekeep_job_allot_id"))
                      .integer(QStringLiteral("room_number_ID"))
                      .integer(QStringLiteral("HouseKeepingJob_code_id"))
                      .dateTime(QStringLiteral("date_of_job"))
                      .dateTime(QStringLiteral("time_of_job"))
                      .primaryKey({QStringLiteral("housekeep_job_allot_id")})
                      .index({QStringLiteral("room_number_ID"), QStringLiteral("date_of_job")}));

    // The one-row edit flag that a save of the users' day windows sets while it runs.
    catalogue.add(TableDef(QStringLiteral("transact_m"))
                      .integer(QStringLiteral("ID"))
                      .flag(QStringLiteral("add_d"))
                      .primaryKey({QStringLiteral("ID")}));
}
