/*
 * Works out from a saved stay which room's extension to switch and adds the command as a row in
 * commandfile. The path runs from stay to room, to extension, to the room's occupancy, and ends
 * quietly where a link is absent. It reads through the caller's open transaction, so the stay has
 * to be saved before this is called.
 */
#include "exchangequeue.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/values.h"

QString ExtensionCommandText(const QString& extension, bool occupied)
{
    // Extension 204 gives "F3*12041" with a guest in the room and "F3*12040" without.
    return QStringLiteral("F3*1") + numberText(leadingNumber(extension)) +
           (occupied ? QStringLiteral("1") : QStringLiteral("0"));
}

void QueueExtensionCommands(Database& db, qint64 stayId)
{
    if (!db.inTransaction())
        throw DbError(QStringLiteral("exchange commands are queued inside the stay's saving transaction"),
                      QStringLiteral("INSERT INTO commandfile"), QString());
    const auto stay = db.first(QStringLiteral("SELECT room_number_ID FROM RESERVATION_CHECKIN_WALKIN "
                                              "WHERE activate_delete = 0 AND reservation_ID = ?"),
                               {stayId});
    if (!stay)
        return;
    const qint64 roomId = stay->integer(QStringLiteral("room_number_ID"));
    if (roomId <= 0)
        return;
    const auto room = db.first(
        QStringLiteral("SELECT room_number_dataextn FROM room_number WHERE room_number_ID = ?"), {roomId});
    if (!room)
        return;
    const QString extension = room->text(QStringLiteral("room_number_dataextn"));
    // Asks about the room, not the saved stay: after one stay checks out, another live stay may
    // still occupy the room and keep the extension on.
    const bool occupied =
        db.first(QStringLiteral(
                     "SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE activate_delete = 0 "
                     "AND room_number_ID = ? AND reservation_realCHECKIN IS NOT NULL "
                     "AND reservation_realCHECKOUT IS NULL LIMIT 1"),
                 {roomId})
            .has_value();
    if (occupied && leadingNumber(extension) <= 0)
        return;
    const QTime now = Clock::now().time();
    // The row carries only a time of day, cut to the minute, on a fixed date: 14:35:50 is stored
    // as 1900-01-01 14:35:00.
    db.exec(QStringLiteral("INSERT INTO commandfile (commandtext, exectime, execstatus) VALUES (?, ?, ?)"),
            {ExtensionCommandText(extension, occupied),
             QDateTime(QDate(1900, 1, 1), QTime(now.hour(), now.minute())), 0});
}
