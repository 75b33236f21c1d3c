/*
 * Saves a stay window's entry, new or changed, with everything that hangs on it, in one
 * transaction. SaveStay locks the stay table, settles rights, tag and number, repeats the window's
 * checks, writes the stay row and then the rows that need its id: side tables, member rows, change
 * log, receipts and exchange commands. A refusal at any step returns before the commit. The
 * smaller functions are the pieces of that path, and the lookups at the end answer whether a
 * number or id is taken and read a login's settings.
 */
#include "staysave.h"

#include "availability.h"
#include "exchangequeue.h"
#include "staychain.h"
#include "stayfields.h"
#include "staynumbers.h"
#include "staystore.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"
#include "masters/namedrecords.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"

namespace {

using Icon = UiService::Icon;

const QString kStayTable = QStringLiteral("RESERVATION_CHECKIN_WALKIN");
StaySaveRefusal refusal(const char* text, const char* title, Icon icon, const char* focus)
{
    return {QString::fromLatin1(text), QString::fromLatin1(title), icon, QString::fromLatin1(focus)};
}

// The value as the stay table's column holds it: whole numbers for integer columns.
SqlValue asColumnType(const TableDef* table, const QString& column, const SqlValue& value)
{
    const ColumnDef* def = table ? table->column(column) : nullptr;
    const QVariant& raw = value.variant();
    if (!def || def->type != ColumnType::Integer || raw.isNull() || !raw.isValid())
        return value;
    return raw.typeId() == QMetaType::QString ? qint64(leadingNumber(raw.toString()))
                                              : qint64(raw.toDouble());
}

struct StoredStay
{
    QString tag;
    qint64 number = 0;
    qint64 billNo = 0;
    bool live = false;
};

// Finds deleted rows as well and reports them through live, which lets the caller tell a deleted
// stay from one that is absent.
std::optional<StoredStay> storedStay(Database& db, qint64 id)
{
    const auto row =
        db.first(QStringLiteral("SELECT tag_reserv_chkin_walkin, reservation_NUMBER, hotelbillno, "
                                "activate_delete FROM RESERVATION_CHECKIN_WALKIN WHERE "
                                "reservation_ID = ?"),
                 {id});
    if (!row)
        return std::nullopt;
    StoredStay stay;
    stay.tag = row->text(QStringLiteral("tag_reserv_chkin_walkin"));
    stay.number = row->integer(QStringLiteral("reservation_NUMBER"));
    stay.billNo = row->integer(QStringLiteral("hotelbillno"));
    stay.live = !row->flag(QStringLiteral("activate_delete"));
    return stay;
}

} // namespace

// Runs the ordinary entry checks first and then asks whether the records the entry names still
// exist. It reads the live tables, so its answer holds only as long as the caller keeps them from
// changing; SaveStay calls it under its lock for that reason.
std::optional<StaySaveRefusal> CheckStayEntryHeld(Database& db, StayEntry& entry)
{
    if (auto refused = CheckStayEntry(db, entry))
        return refused;
    // The room, guest and outlets (free limits, separate bills) the entry names; a box not above 0
    // names none.
    const auto key = [&](const char* column) {
        return qint64(leadingNumber(entry.values.value(QString::fromLatin1(column)).toString()));
    };
    NamedRecords named;
    const auto shown = [&](const char* column) {
        return asciiTrim(entry.values.value(QString::fromLatin1(column)).toString());
    };
    // The guest as the window shows it: the first and last name boxes.
    const QString guest =
        asciiTrim(shown("reservation_PI_frstname") + QLatin1Char(' ') + shown("reservation_PI_lastname"));
    named.room(key("room_number_ID"), entry.roomShown).guest(key("GUEST_NUM"), guest);
    const auto outletShown = [&](qint64 id) {
        // An outlet without a remembered caption is still checked by its id; only its shown name
        // is empty.
        const auto it = entry.outletsShown.find(id);
        return it == entry.outletsShown.end() ? QString() : it->second;
    };
    for (const StayFreeLimit& line : entry.freeLimits)
        named.outlet(line.channelId, outletShown(line.channelId));
    for (const QVariant& outlet : entry.separateBill)
        named.outlet(outlet.toLongLong(), outletShown(outlet.toLongLong()));
    if (const auto gone = named.missing(db))
        return StaySaveRefusal{*gone, QString(), Icon::Information, QString()};
    return std::nullopt;
}

// The values have to stand in the order of the columns, and at least one column is needed for a
// valid statement. Column names go into the SQL text itself, so they must be fixed names and not
// anything typed. The values are taken as a copy because the stay id is appended to them for the
// WHERE clause.
void UpdateStayRow(Database& db, qint64 stayId, const QStringList& columns, SqlParams values)
{
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    values.push_back(stayId);
    db.exec(QStringLiteral("UPDATE RESERVATION_CHECKIN_WALKIN SET %1 WHERE reservation_ID = ?")
                .arg(sets.join(QStringLiteral(", "))),
            values);
}

// Replaces both lists outright: outlets the entry held before are dropped, not merged with the
// terms.
void SetStayTerms(StayEntry& entry, const StayTerms& terms)
{
    entry.freeLimits.clear();
    for (const auto& [outlet, amount] : terms.freeLimits)
        entry.freeLimits.push_back({outlet, amount});
    entry.separateBill.assign(terms.separateBill.begin(), terms.separateBill.end());
}

// Only inserts, so for a stay that already has side rows the caller must delete them first, or
// they would be there twice. The id has to be that of a stored stay.
void WriteStaySideRows(Database& db, const StayEntry& entry, qint64 id)
{
    // The key is asked for anew on each line, after the line before it has been inserted, so that
    // the lines do not share one.
    for (const StayFreeLimit& line : entry.freeLimits)
        db.exec(QStringLiteral("INSERT INTO ReservationFreeLimit (Reser_free_Food_limitID, reservation_ID, "
                               "FreeAmt, ChannelId) VALUES (?, ?, ?, ?)"),
                {NextTableId(db, QStringLiteral("ReservationFreeLimit"),
                             QStringLiteral("Reser_free_Food_limitID")),
                 id, line.amount.roundedTo2(), line.channelId});
    // A Null outlet is kept as Null; converting it straight to a number would store 0 and name an
    // outlet of that id.
    for (const QVariant& outlet : entry.separateBill)
        db.exec(
            QStringLiteral("INSERT INTO RESERVATION_OUTLETBILL (reserv_sep_id, reservation_ID, ChannelId) "
                           "VALUES (?, ?, ?)"),
            {NextTableId(db, QStringLiteral("RESERVATION_OUTLETBILL"), QStringLiteral("reserv_sep_id")), id,
             outlet.isNull() ? SqlNull : SqlValue(outlet.toLongLong())});
    const QStringList& columns = stayToDoColumns();
    QStringList marks;
    // One mark more than the listed columns, for the reservation_ID that the statement adds at the
    // end.
    marks.fill(QStringLiteral("?"), columns.size() + 1);
    const QString insertToDo =
        QStringLiteral("INSERT INTO RESERVATION_TODO_EVENTS (%1, reservation_ID) VALUES (%2)")
            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const TableDef* toDoTable = SchemaCatalogue::global().find(QStringLiteral("RESERVATION_TODO_EVENTS"));
    for (const auto& [line, cells] : entry.toDo) {
        SqlParams params;
        // Stops one short, because the last listed column takes the line's own key, pushed after
        // the loop. With four columns, three cells are read, then the line and the stay id fill
        // the fourth and fifth marks.
        for (int c = 0; c + 1 < columns.size(); ++c) {
            // Cells are all text in the entry; those bound for a Real column are turned into
            // numbers, and the rest, or all of them if the table is not in the catalogue, go in as
            // text.
            const ColumnDef* def = toDoTable ? toDoTable->column(columns[c]) : nullptr;
            const QString cell = cells.value(c);
            params.push_back(def && def->type == ColumnType::Real ? SqlValue(leadingNumber(cell))
                                                                  : SqlValue(cell));
        }
        params.push_back(line);
        params.push_back(id);
        db.exec(insertToDo, params);
    }
}

// The entry is taken by value, so the caller's copy stays as it was. Callers should look at
// refusal first: savedNumber may already be filled in on a refused save, whereas savedId is set
// only after the commit.
StaySaveResult SaveStay(Database& db, StayEntry entry)
{
    Transaction tx(db);
    // Has to come before the number is drawn and the checks are repeated; otherwise two desks
    // could draw the same number or both find the same room free.
    db.lockTable(kStayTable);
    const TableDef* table = SchemaCatalogue::global().find(kStayTable);
    const QDateTime now = Clock::now();
    const QString ownTag = stayTag(entry.tag);
    StaySaveResult result;

    QStringList columns;
    SqlParams params;
    // Names and values grow together through this one helper, since the statements match them by
    // position alone.
    auto add = [&](const QString& column, const SqlValue& value) {
        columns << column;
        params.push_back(asColumnType(table, column, value));
    };

    qint64 id = entry.stayId;
    qint64 number = 0;
    // The waiting list applies to new entries only. For an update the tag starts as the window's
    // own and may be set back to the stored one below.
    QString tag = entry.waiting && !entry.isUpdate() ? stayTag(StayKind::Waiting) : ownTag;
    if (entry.isUpdate()) {
        if (IsModifyDenied(gLoginId, entry.window, id, gUserLevel)) {
            result.refusal =
                StaySaveRefusal{entry.modifyDenied, QStringLiteral("Error"), Icon::Information, QString()};
            return result;
        }
        const auto stored = storedStay(db, id);
        // Billed at another desk since it was loaded (the bill's save moves the stay's version on too:
        // the bill is what the clerk is told of).
        if (stored && stored->live && stored->billNo > 0) {
            result.refusal = BilledStayRefusal();
            return result;
        }
        // The tests stop at the first that fails, so the version is claimed only for a row that
        // exists and is not deleted.
        if (!stored || !stored->live ||
            !RowVersion::claim(db, kStayTable, QStringLiteral("reservation_ID"), id, entry.loadedVersion)) {
            result.refusal = StayChangedRefusal(db, id, entry.loaded);
            return result;
        }
        // A window changes the kind of a stay only where convertsFrom allows it. A waiting stay
        // saved from the reservation window becomes a reservation if Waiting is listed there, and
        // otherwise keeps its waiting tag.
        const auto storedKind = stayKindOfTag(stored->tag);
        if (stored->tag != ownTag && !(storedKind && entry.convertsFrom.contains(*storedKind)))
            tag = stored->tag;
        // The log takes the typed number; an emptied or mistyped box logs the stored one.
        bool whole = false;
        // Typing "15" over stay 12 logs 15, while "15a" logs 12. Either way the stay keeps number
        // 12, as an update does not write reservation_NUMBER, and the receipts go by the stored
        // number too.
        const qint64 typed = asciiTrim(entry.typedNumber).toLongLong(&whole);
        number = whole ? typed : stored->number;
        result.savedNumber = stored->number;
        // The side rows are not compared with the entry but deleted and written afresh by
        // WriteStaySideRows. An entry therefore has to carry all its lines, since one left out is
        // gone after the save.
        for (const char* side : {"RESERVATION_TODO_EVENTS", "ReservationFreeLimit", "RESERVATION_OUTLETBILL"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE reservation_ID = ?").arg(QString::fromLatin1(side)),
                    {id});
        add(QStringLiteral("id1"), gLoginId);
        add(QStringLiteral("date_of_mod"), now);
    } else {
        if (IsAddDenied(gLoginId, entry.window, 0, gUserLevel)) {
            result.refusal =
                refusal("User don't have permission of adding new records", "Error", Icon::Information, "");
            return result;
        }
        number = NextStayNumber(db, entry.tag);
        result.savedNumber = number;
        add(QStringLiteral("reservation_NUMBER"), number);
        add(QStringLiteral("id"), gLoginId);
        add(QStringLiteral("date_of_add"), now);
    }
    // Under the lock: what another desk booked or deleted since the window's checks.
    if (auto refused = CheckStayEntryHeld(db, entry)) {
        result.refusal = refused;
        return result;
    }

    for (const Field& f : stayFields()) {
        if (entry.leftOutColumns.contains(f.column))
            continue;
        // A column missing from the entry gives an invalid value here, and the field's own leftOut
        // decides whether it is written.
        const QVariant value = entry.values.value(f.column);
        // The order of the cases matters: the guest without a number and the planned moment are
        // taken out before stored() would convert them by kind.
        if (entry.noGuestIsNull && f.column == u"GUEST_NUM" && value.toDouble() <= 0)
            add(f.column, SqlNull);
        else if (f.kind == Field::Kind::Date && value.typeId() == QMetaType::QDateTime)
            add(f.column, SqlValue(value.toDateTime())); // a member's planned moment keeps its time
        else if (!f.leftOut(value))
            add(f.column, f.stored(value));
    }
    add(QStringLiteral("tag_reserv_chkin_walkin"), tag);
    if (entry.isUpdate()) {
        UpdateStayRow(db, id, columns, params);
    } else {
        QStringList marks;
        marks.fill(QStringLiteral("?"), columns.size());
        // A new stay has no id until this insert returns it, so everything that refers to the stay
        // has to follow.
        id = db.insertReturningKey(
            QStringLiteral("INSERT INTO RESERVATION_CHECKIN_WALKIN (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params, QStringLiteral("reservation_ID"));
    }
    WriteStaySideRows(db, entry, id);
    // Optional work of the window, done inside the same transaction so that its rows stand or fall
    // with the stay.
    if (entry.writeMemberRows)
        entry.writeMemberRows(db, id);
    if (entry.writesChangeLog)
        WriteStayChangeLog(db, entry.logWriter, id, number, entry.logValues);

    BookingPosting posting{.stayId = id,
                           .stayNumber = result.savedNumber,
                           .receipt = entry.receipt,
                           .typedNumber = entry.voucherNumber,
                           .setup = entry.setup,
                           .postingDay = entry.postingDay};
    // An empty text leaves the posting's own narration as it is instead of blanking it.
    if (!entry.advanceNarration.isEmpty())
        posting.narration = entry.advanceNarration;
    // A refused receipt refuses the whole save: the return below skips the commit, so no stay is
    // kept without the money entered with it.
    const BookingReceiptResult receipts = SaveBookingReceipts(db, posting);
    if (receipts.refusal) {
        const PostingNotice& notice = receipts.refusal->notice;
        result.refusal = StaySaveRefusal{notice.text, notice.title, Icon::Information, QString()};
        return result;
    }
    // Queued before the commit, so the commands and the stay they speak of become visible
    // together.
    if (entry.queuesExchangeCommands)
        QueueExtensionCommands(db, id);
    tx.commit();
    result.savedId = id;
    return result;
}

// Looks across all kinds of stay and counts deleted ones, so a number used only by a deleted
// walk-in is still in use. Blank text or "12a" is answered false without a query.
bool StayNumberInUse(Database& db, const QString& number)
{
    // The column holds whole numbers only.
    bool whole = false;
    const qint64 value = asciiTrim(number).toLongLong(&whole);
    return whole &&
           db.first(QStringLiteral(
                        "SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_NUMBER = ?"),
                    {value})
               .has_value();
}

// Deleted stays count as well, because their rows remain in the table.
bool StayIdInUse(Database& db, qint64 stayId)
{
    return db
        .first(
            QStringLiteral("SELECT reservation_ID FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_ID = ?"),
            {stayId})
        .has_value();
}

// Gives twelve texts in every case, all empty when the login is not found, so callers can index
// them without testing the size.
QStringList ReadPosSettings(Database& db, qint64 loginId)
{
    // The position here is the position in the result, slots 0 to 10, so a name may not be moved
    // or inserted without changing the readers.
    static const char* const kColumns[] = {"POSSunddet_id",
                                           "use_def_count",
                                           "POSCid",
                                           "use_def_accgrp",
                                           "perm_to_alt_rate",
                                           "perm_to_changedate",
                                           "perm_to_changeRPV",
                                           "perm_to_changeVchno",
                                           "perm_to_changeInvno",
                                           "invoice_amt_lmt",
                                           "req_admn_perm_inaccessamt"};
    QStringList settings;
    settings.fill(QString(), 12);
    const auto row = db.first(QStringLiteral("SELECT * FROM login WHERE log_id = ?"), {loginId});
    if (!row)
        return settings;
    for (int i = 0; i < 11; ++i) {
        const QString column = QString::fromLatin1(kColumns[i]);
        // A login table without one of these columns gives an empty text for it, and the other
        // slots keep their places.
        settings[i] = row->has(column) ? row->text(column) : QString();
    }
    // The last slot repeats the first setting, and stays empty when the column is absent or Null.
    if (row->has(QStringLiteral("POSSunddet_id")) && !row->isNull(QStringLiteral("POSSunddet_id")))
        settings[11] = row->text(QStringLiteral("POSSunddet_id"));
    return settings;
}
