/*
 * Decides whether a stay segment may be deleted, and carries the deletion out as updates that
 * leave the row in its table. StayDeleteRefusal only reads and hands back the first refusal it
 * meets; DeleteStay asks it again once its tables are locked and writes only when nothing is
 * refused. Segments joined by a room change form a chain linked both ways, change_room_reser_id
 * pointing to the next row and change_room_reser_id_PAR to the previous one, so the neighbours are
 * joined to each other before the row is flagged.
 */
#include "staydelete.h"

#include "common/database.h"
#include "common/money.h"
#include "shell/commandhandover.h"

namespace {

using Icon = UiService::Icon;

// True as soon as one row comes back. The SQL itself has to leave out deleted rows and take the
// stay id as its single parameter.
bool hasLiveRow(Database& db, const QString& sql, qint64 stayId)
{
    return db.first(sql, {stayId}).has_value();
}

StaySaveRefusal plain(const QString& text)
{
    return {text, QString(), Icon::None, QString()};
}

// What the stay's live receipts and payments stand at: received less paid back.
Money moneyStanding(Database& db, qint64 stayId)
{
    Money standing;
    for (const Row& r :
         db.select(QStringLiteral("SELECT recpt_pay_char, total_amt FROM receipt_payment WHERE "
                                  "reservation_ID = ? AND Activate_delete = 0"),
                   {stayId})) {
        // Each amount is rounded before it is added, so a fraction below a hundredth cannot keep
        // the sum from zero. Only the PaidOut letter subtracts: 500.00 received and 500.00 paid
        // out stand at zero, while 200.00 paid out leaves 300.00 and the delete is refused.
        const Money amount = r.money(QStringLiteral("total_amt")).roundedTo2();
        standing +=
            r.text(QStringLiteral("recpt_pay_char")) == QString(VoucherKind::PaidOut) ? -amount : amount;
    }
    return standing;
}

// Null, zero and negative ids all mean that there is no neighbour.
bool present(const Row& row, const QString& column)
{
    return !row.isNull(column) && row.integer(column) > 0;
}

} // namespace

std::optional<StaySaveRefusal> StayDeleteRefusal(Database& db, qint64 stayId, bool billed,
                                                 const StayDeleteTexts& texts,
                                                 const std::optional<StayDayWindows>& dayWindows)
{
    const bool guarded = texts.guardsCharges;
    if (guarded &&
        hasLiveRow(db,
                   QStringLiteral("SELECT KOT_id FROM KOT WHERE activate_delete = 0 AND reservation_ID = ?"),
                   stayId))
        return plain(texts.kot);
    if (guarded &&
        hasLiveRow(db,
                   QStringLiteral(
                       "SELECT Misc_exp_ID FROM Misc_exp WHERE activate_delete = 0 AND reservation_ID = ?"),
                   stayId))
        return plain(texts.misc);
    // Money paid back in full leaves nothing to refuse for: its vouchers stay in their days.
    if (guarded)
        if (const Money standing = moneyStanding(db, stayId); !standing.isZero())
            return plain(texts.receipt +
                         QStringLiteral(": its money stands at %1").arg(standing.toString00()));
    const auto row = db.first(
        QStringLiteral("SELECT hotelbillno FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
        {stayId});
    if (!row)
        return StaySaveRefusal{texts.missing, QStringLiteral("Error"), Icon::Information,
                               QStringLiteral("txtReservationNumber")};
    if (guarded && (billed || row->integer(QStringLiteral("hotelbillno")) > 0))
        return StaySaveRefusal{texts.billed, QString(), Icon::Information, QString()};
    if (dayWindows && StayDayWindowsRefuse(db, *dayWindows, {}, StoredStayDayMoments(db, stayId)))
        return DayWindowStayRefusal();
    return std::nullopt;
}

std::optional<StaySaveRefusal> DeleteStay(Database& db, qint64 stayId, bool billed,
                                          const StayDeleteTexts& texts,
                                          const std::optional<StayDayWindows>& dayWindows)
{
    Transaction tx(db);
    // The charge tables too, before the guards read them: a ticket, misc bill or receipt saved
    // meanwhile is either seen by the guards or, saved after the delete, refused by its own save.
    QStringList locks{QStringLiteral("RESERVATION_CHECKIN_WALKIN")};
    if (texts.guardsCharges)
        locks << QStringLiteral("KOT") << QStringLiteral("Misc_exp") << QStringLiteral("receipt_payment");
    db.lockTables(locks);
    if (auto refused = StayDeleteRefusal(db, stayId, billed, texts, dayWindows))
        return refused;
    // The row is certain to exist here, since a missing one was refused just above under the same
    // lock; that is why it is dereferenced unchecked.
    const auto row = db.first(QStringLiteral("SELECT change_room_reser_id, change_room_reser_id_PAR FROM "
                                             "RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                              {stayId});
    const QString nextColumn = QStringLiteral("change_room_reser_id");
    const QString previousColumn = QStringLiteral("change_room_reser_id_PAR");
    const bool hasNext = present(*row, nextColumn);
    const bool hasPrevious = present(*row, previousColumn);
    // An absent neighbour is written as Null, not 0. With segments 7, 8 and 9, deleting 8 sets the
    // previous of 9 to 7 and the next of 7 to 9; deleting 7 instead sets the previous of 8 to
    // Null.
    const SqlValue next = hasNext ? SqlValue(row->integer(nextColumn)) : SqlNull;
    const SqlValue previous = hasPrevious ? SqlValue(row->integer(previousColumn)) : SqlNull;
    if (hasNext)
        db.exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id_PAR = ? WHERE "
                               "reservation_ID = ?"),
                {previous, next});
    if (hasPrevious)
        db.exec(
            QStringLiteral(
                "UPDATE RESERVATION_CHECKIN_WALKIN SET change_room_reser_id = ? WHERE reservation_ID = ?"),
            {next, previous});
    // The flagged row keeps its own two links; only the neighbours' pointers were changed.
    db.exec(
        QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET activate_delete = 1 WHERE reservation_ID = ?"),
        {stayId});
    tx.commit();
    return std::nullopt;
}
