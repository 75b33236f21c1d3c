#include "services.h"

#include "directory.h"
#include "housekeepingcodes.h"
#include "messagekinds.h"
#include "wakeupstore.h"

#include "common/inuselinks.h"
#include "common/recordstore.h"
#include "common/schema.h"
#include "masters/guests.h"
#include "masters/masters.h"
#include "shell/shellschema.h"
#include "stays/idlist.h"
#include "stays/segmentcarry.h"
#include "stays/stays.h"

#include <QSet>

namespace {

QString s(const char* name)
{
    return QString::fromLatin1(name);
}

// Two desks could each give a guest a first call: the list showed the lowest row while every row
// rang. The lowest stays, as the clerk saw it.
void keepOneCallPerStay(Database& db)
{
    QSet<qint64> seen;
    QList<qint64> extra;
    for (const Row& row : db.select(s("SELECT wakeupid, reservation_ID FROM wakeup ORDER BY reservation_ID, "
                                      "wakeupid"))) {
        const qint64 stay = row.integer(s("reservation_ID"));
        if (seen.contains(stay))
            extra << row.integer(s("wakeupid"));
        else
            seen.insert(stay);
    }
    ForIdChunks(extra, [&](const QString& marks, const SqlParams& values) {
        db.exec(s("DELETE FROM wakeup WHERE wakeupid IN (%1)").arg(marks), values);
    });
}

} // namespace

void registerServicesSchema()
{
    registerShellSchema(); // the logins messages go to
    registerGuestsSchema();
    registerMastersSchema();
    registerStaysSchema();
    SchemaCatalogue& catalogue = SchemaCatalogue::global();

    catalogue.add(RecordStore::tableOf(houseKeepingJobCodes()));
    // One row per room, day and job; the day at midnight, the time on 1 January 1900.
    catalogue.add(TableDef(s("housekeep_jobs_defined"))
                      .integer(s("housekeep_job_allot_id"))
                      .integer(s("room_number_ID"))
                      .integer(s("HouseKeepingJob_code_id"))
                      .dateTime(s("date_of_job"))
                      .dateTime(s("time_of_job"))
                      .primaryKey({s("housekeep_job_allot_id")})
                      .index({s("room_number_ID"), s("date_of_job")})
                      .index({s("HouseKeepingJob_code_id")}));
    // A scheduled job keeps its code and its room.
    InUseLinks& links = InUseLinks::global();
    links.add({.table = s("housekeep_jobs_defined"),
               .column = s("HouseKeepingJob_code_id"),
               .masterTable = s("HouseKeepingJob"),
               .masterColumn = s("HouseKeepingJob_code_id")});
    links.add({.table = s("housekeep_jobs_defined"),
               .column = s("room_number_ID"),
               .masterTable = s("room_number"),
               .masterColumn = s("room_number_ID")});
    // A job by its day and, unless the room is what a delete asks about, its room.
    links.name(s("housekeep_jobs_defined"), [](Database& db, const Row& row, const InUseLinks&) {
        QString name = s("Housekeeping job of ") + InUseNames::day(row, s("date_of_job"));
        const QString room = InUseNames::lookup(db, s("room_number"), s("room_number_ID"),
                                                row.value(s("room_number_ID")), s("room_number_number"));
        return room.isEmpty() ? name : name + s(", room ") + room;
    });

    // Wake-up calls: the time of day on 1 January 1900.
    catalogue.add(TableDef(s("wakeup"))
                      .identity(s("wakeupid"))
                      .integer(s("reservation_ID"))
                      .dateTime(s("wakeuptime"))
                      .dateTime(s("wakeupdate"))
                      .flag(s("wakeupact"))
                      .defaultsTo(0)
                      .index({s("reservation_ID")}));
    links.add({.table = s("wakeup"),
               .column = s("reservation_ID"),
               .masterTable = s("RESERVATION_CHECKIN_WALKIN"),
               .masterColumn = s("reservation_ID")});
    links.name(s("wakeup"), [](Database& db, const Row& row, const InUseLinks& names) {
        return s("Wake Up Call of ") + names
                                           .nameOf(db, s("RESERVATION_CHECKIN_WALKIN"), s("reservation_ID"),
                                                   row.value(s("reservation_ID")))
                                           .value_or(s("a stay that is gone"));
    });
    // A guest's wake-up call goes with the guest into a new room.
    catalogue.step(57, s("keep one wake-up call per stay"), keepOneCallPerStay);
    SegmentCarry::add(s("wakeup"),
                      [](Database& db, qint64 from, qint64 to) { WakeUpStore(db).carry(from, to); });

    catalogue.add(RecordStore::tableOf(directoryForm()).index({s("G_FNAME")}));

    // Messages, one row per receiver; the date at midnight, the time on 1 January 1900. Unread
    // until the receiver ticks the row.
    for (const MessageKind* kind : {&staffMessages(), &guestMessages()})
        catalogue.add(TableDef(kind->table)
                          .identity(kind->keyColumn)
                          .text(kind->forColumn, 255)
                          .text(kind->fromColumn, 30)
                          .integer(s("idsender"))
                          .integer(s("idreceiver"))
                          .dateTime(s("date1"))
                          .dateTime(s("Time1"))
                          .text(s("message"), 64000)
                          .integer(s("status"))
                          .text(s("status_caption"), 30)
                          .flag(s("Isread"))
                          .defaultsTo(0)
                          .integer(s("reply_ag"))
                          .index({s("idreceiver"), s("Isread")}));
}
