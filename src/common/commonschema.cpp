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

    // Stay and bill settings; one row.
    catalogue.add(TableDef(QStringLiteral("RESERBILLSETTINGS"))
                      .integer(QStringLiteral("settid"))
                      .dateTime(QStringLiteral("fromdate"))
                      .dateTime(QStringLiteral("todate"))
                      .flag(QStringLiteral("checkinwobill"))
                      .dateTime(QStringLiteral("FHleaverage"))
                      .dateTime(QStringLiteral("SHLeaverage"))
                      .flag(QStringLiteral("FHleaverageA"))
                      .flag(QStringLiteral("SHLeaverageA"))
                      .flag(QStringLiteral("shiftroomverif"))
                      .primaryKey({QStringLiteral("settid")})
                      .seed([](Database& db) {
                          db.exec(QStringLiteral("INSERT INTO RESERBILLSETTINGS (settid, checkinwobill, "
                                                 "FHleaverageA, SHLeaverageA, shiftroomverif) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {1, 0, 0, 0, 0});
                      }));

    // Scheduled housekeeping jobs, one row per room, day and job.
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
