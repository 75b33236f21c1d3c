/*
 * Saves a check-in or check-out on a stay that already exists. SaveStayMovement works in one
 * transaction: it locks the stay table, goes through the possible refusals in turn, updates the
 * stay's row, rewrites its side rows, logs the change, queues the exchange commands and commits
 * last. The small helpers turn the window's loosely typed values into numbers, texts or Null on
 * the way.
 */
#include "staycheckinout.h"

#include "exchangequeue.h"
#include "stayfields.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"
#include "shell/rights.h"

namespace {

using Icon = UiService::Icon;

QVariant v(const StayEntry& entry, const char* column)
{
    return entry.values.value(QString::fromLatin1(column));
}

// An empty text does not count as blank here; trimmedOrNull catches that case itself after
// trimming.
bool blank(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

double number(const QVariant& value)
{
    if (blank(value))
        return 0;
    return value.typeId() == QMetaType::QString ? leadingNumber(value.toString()) : value.toDouble();
}

SqlValue trimmedOrNull(const QVariant& value)
{
    const QString text = blank(value) ? QString() : asciiTrim(value.toString());
    return text.isEmpty() ? SqlNull : SqlValue(text);
}

} // namespace

// Any writer but CheckOut gets the check-in column, so the answer is meaningful for the two
// movement writers only.
QString movementColumn(StayLogWriter writer)
{
    return writer == StayLogWriter::CheckOut ? QStringLiteral("reservation_realCHECKOUT")
                                             : QStringLiteral("reservation_realCHECKIN");
}

StaySaveResult SaveStayMovement(Database& db, StayEntry entry)
{
    StaySaveResult result;
    const qint64 id = entry.stayId;
    // Without a stay id there is nothing to update, so the untouched result goes back before a
    // transaction is opened.
    if (id <= 0)
        return result;
    Transaction tx(db);
    // Taken before the first read, so the bill number, deletion mark and version checked below
    // still hold when the row is updated.
    db.lockTable(QStringLiteral("RESERVATION_CHECKIN_WALKIN"));
    if (IsModifyDenied(gLoginId, entry.window, id, gUserLevel)) {
        result.refusal = StaySaveRefusal{QStringLiteral("User don't have permission of modify records"),
                                         QStringLiteral("Error"), Icon::Information, QString()};
        return result;
    }
    const auto row = db.first(QStringLiteral("SELECT hotelbillno, activate_delete, reservation_NUMBER FROM "
                                             "RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
                              {id});
    // Billed since it was loaded (a bill printed from this very window, say); the bill's save moved the
    // stay's version on as well, but the bill is what the clerk is told of.
    if (row && !row->flag(QStringLiteral("activate_delete")) &&
        (entry.billed || row->integer(QStringLiteral("hotelbillno")) > 0)) {
        result.refusal = BilledStayRefusal();
        return result;
    }
    // The order of the tests matters: the version is claimed just for a stay that exists and is
    // not deleted, and a failed claim is answered with what changed since loading.
    if (!row || row->flag(QStringLiteral("activate_delete")) ||
        !RowVersion::claim(db, QStringLiteral("RESERVATION_CHECKIN_WALKIN"), QStringLiteral("reservation_ID"),
                           id, entry.loadedVersion)) {
        result.refusal = StayChangedRefusal(db, id, entry.loaded);
        return result;
    }
    // Under the lock: a room taken, a GR number given, or a record the stay names deleted at another
    // desk since the window's checks.
    if (auto refused = CheckStayEntryHeld(db, entry)) {
        result.refusal = refused;
        return result;
    }

    const bool departure = entry.logWriter == StayLogWriter::CheckOut;
    // Read once, so the movement's stamp and the change stamp of one save carry the same time.
    const QDateTime now = Clock::now();
    // An empty picker gives an invalid moment, stored as Null, so such a save takes a recorded
    // check-in or check-out back.
    const QDateTime moment = entry.values.value(movementColumn(entry.logWriter)).toDateTime();
    const QVariant company = v(entry, "Comp_NUM");
    const QVariant kind = v(entry, "discountperamt");
    // Matched to params by position, twelve each: a column added here needs its value at the same
    // place below, and the later appends must extend both lists.
    QStringList columns{departure ? QStringLiteral("id3") : QStringLiteral("id2"),
                        departure ? QStringLiteral("date_of_add3") : QStringLiteral("date_of_add2"),
                        // Also stamped as a change, for display; the version tells other windows.
                        QStringLiteral("id1"), QStringLiteral("date_of_mod"), movementColumn(entry.logWriter),
                        QStringLiteral("grno"), QStringLiteral("Discount"), QStringLiteral("LTXtraIncl"),
                        QStringLiteral("Comp_NUM"), QStringLiteral("CGuest_num"),
                        QStringLiteral("CompanyStatus"), QStringLiteral("act_service_charges")};
    SqlParams params{gLoginId,
                     now,
                     gLoginId,
                     now,
                     moment.isValid() ? SqlValue(moment) : SqlNull,
                     asciiTrim(blank(v(entry, "grno")) ? QString() : v(entry, "grno").toString()),
                     number(v(entry, "Discount")),
                     qint64(v(entry, "LTXtraIncl").toBool() ? 1 : 0),
                     number(company) > 0 ? SqlValue(qint64(number(company))) : SqlNull,
                     qint64(number(v(entry, "CGuest_num"))),
                     v(entry, "CompanyStatus").toBool(),
                     number(v(entry, "act_service_charges"))};
    // Neither option chosen leaves the stored kind.
    if (!blank(kind)) {
        columns << QStringLiteral("discountperamt");
        // Stored as 0 or 1, so a kind of 2 would be written as 1.
        params.push_back(qint64(number(kind) != 0 ? 1 : 0));
    }
    for (const Field& f : stayFields())
        if (f.group == StayGroup::ForeignGuest) {
            columns << f.column;
            params.push_back(trimmedOrNull(entry.values.value(f.column)));
        }
    UpdateStayRow(db, id, columns, params);

    // The old side rows go first, so that WriteStaySideRows can write the entry's set without
    // doubling lines already stored.
    for (const char* side : {"RESERVATION_TODO_EVENTS", "ReservationFreeLimit", "RESERVATION_OUTLETBILL"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE reservation_ID = ?").arg(QString::fromLatin1(side)),
                {id});
    WriteStaySideRows(db, entry, id);
    const qint64 stayNumber = row->integer(QStringLiteral("reservation_NUMBER"));
    WriteStayChangeLog(db, entry.logWriter, id, stayNumber, entry.logValues);
    // Queued before the commit, so an exception here undoes the stay's changes too.
    QueueExtensionCommands(db, id);
    tx.commit();
    // Filled in only after the commit, so a saved id tells the caller that the changes are stored.
    result.savedId = id;
    result.savedNumber = stayNumber;
    return result;
}
