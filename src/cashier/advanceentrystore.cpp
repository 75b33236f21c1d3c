/*
 * Keeps the advance entries: it defines their table and log, and saves, loads, marks deleted and
 * lists them. A save runs in one transaction under a table lock, claims the version that load
 * handed out or draws new numbers, writes the entry and adds a copy to the log. The statements and
 * entryValues share one column order, so a new column has to be added to them and to the table
 * definition together. Both lists use one joined query and one row layout.
 */
#include "advanceentrystore.h"

#include "voucherrows.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/field.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/paymodecode.h"
#include "masters/namedrecords.h"

namespace {

// These ten columns stand in the order in which entryValues returns its values. Both inserts
// repeat them in that order after their own leading columns, so a change here must be made in all
// four places.
const QString kValues = QStringLiteral(
    "ADVdate = ?, ADVtime = ?, GUEST_NUM = ?, Amount = ?, ADV_recd_by = ?, ADV_reason = ?, mode_of_pay = ?, "
    "instrument_no = ?, issuing_authority = ?, reservation_ID = ?");
// Four leading values, the ten of entryValues and the version fill the fifteen marks.
// activate_delete is not named, so a new entry takes the column's default of 0.
const QString kInsert = QStringLiteral(
    "INSERT INTO Advance_entry (ADV_entry_id, ADV_id, id, date_of_add, ADVdate, ADVtime, GUEST_NUM, Amount, "
    "ADV_recd_by, ADV_reason, mode_of_pay, instrument_no, issuing_authority, reservation_ID, row_version) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLog = QStringLiteral("INSERT INTO Advance_entry_log (ADV_entry_log_id, ADV_entry_id, "
                                          "ADV_id, id, date_of_add, ADVdate, ADVtime, "
                                          "GUEST_NUM, Amount, ADV_recd_by, ADV_reason, mode_of_pay, "
                                          "instrument_no, issuing_authority, reservation_ID) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kStored = QStringLiteral("SELECT * FROM Advance_entry WHERE ADV_entry_id = ?");
// The inner joins leave out an entry without a stay and one whose stay has no room. Deleted
// entries are not filtered here; a caller that wants them gone says so in the WHERE it appends
// after the closing blank.
const QString kListed = QStringLiteral(
    "SELECT r.room_number_number, a.ADVdate, a.ADVtime, a.Amount, a.ADV_id, a.ADV_entry_id, "
    "s.reservation_PI_title, s.reservation_PI_frstname, s.reservation_PI_lastname, "
    "s.reservation_realCHECKIN, "
    "s.reservation_realCHECKOUT FROM room_number r INNER JOIN RESERVATION_CHECKIN_WALKIN s ON "
    "r.room_number_ID = s.room_number_ID INNER JOIN Advance_entry a ON s.reservation_ID = a.reservation_ID ");

// An id of zero or below means nothing was chosen and is stored as null, not as a key that points
// to no row.
SqlValue keyOrNull(qint64 key)
{
    return key > 0 ? SqlValue(key) : SqlNull;
}

SqlParams entryValues(const AdvanceEntry& e)
{
    // The entry and its log take their values from here, so a card's number passes through
    // cardLastFour before it reaches either table.
    const QString instrument =
        PayModeIsCard(e.payModeCode) ? cardLastFour(e.instrumentNo) : asciiTrim(e.instrumentNo);
    return {e.date,
            e.time,
            keyOrNull(e.guestNum),
            e.amount.roundedTo2(),
            asciiTrim(e.receivedBy),
            asciiTrim(e.reason),
            e.payModeCode,
            instrument,
            asciiTrim(e.issuingAuthority),
            keyOrNull(e.stayId)};
}

// The head is taken by value, so the caller's list stays as it was. Chained calls put the values
// together in the order of the statement's marks.
SqlParams joined(SqlParams head, const SqlParams& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

void registerAdvanceEntryTables()
{
    // Shared by both tables, so the log can hold whatever an entry holds.
    auto entryColumns = [](TableDef& t) -> TableDef& {
        return t.dateTime(QStringLiteral("ADVdate"))
            .dateTime(QStringLiteral("ADVtime"))
            .integer(QStringLiteral("GUEST_NUM"))
            .money(QStringLiteral("Amount"))
            .text(QStringLiteral("ADV_recd_by"), 100)
            .text(QStringLiteral("ADV_reason"), 255)
            .integer(QStringLiteral("mode_of_pay"))
            .text(QStringLiteral("instrument_no"), 50)
            .text(QStringLiteral("issuing_authority"), 255)
            .integer(QStringLiteral("reservation_ID"));
    };
    TableDef entry(QStringLiteral("Advance_entry"));
    // id and date_of_add are written when the entry is made, id1 and date_of_mod when it is saved
    // again. The version column is what save claims.
    entry.integer(QStringLiteral("ADV_entry_id"))
        .integer(QStringLiteral("ADV_id"))
        .integer(QStringLiteral("id"))
        .dateTime(QStringLiteral("date_of_add"))
        .integer(QStringLiteral("id1"))
        .dateTime(QStringLiteral("date_of_mod"))
        .versioned();
    // The default of 0 matters: the insert leaves activate_delete out, while inPeriod and remove
    // compare it with false, which a null would not match.
    entryColumns(entry)
        .flag(QStringLiteral("activate_delete"))
        .defaultsTo(0)
        .primaryKey({QStringLiteral("ADV_entry_id")})
        .index({QStringLiteral("ADVdate")})
        .index({QStringLiteral("reservation_ID")})
        .index({QStringLiteral("ADV_id")}) // the largest number, drawn by every new entry
        .builtInStep(38);
    // The log has its own key and an index on the entry's id, since one entry gains a log row with
    // each save. It carries neither a version nor a deleted flag.
    TableDef log(QStringLiteral("Advance_entry_log"));
    log.integer(QStringLiteral("ADV_entry_log_id"))
        .integer(QStringLiteral("ADV_entry_id"))
        .integer(QStringLiteral("ADV_id"))
        .integer(QStringLiteral("id"))
        .dateTime(QStringLiteral("date_of_add"));
    entryColumns(log)
        .primaryKey({QStringLiteral("ADV_entry_log_id")})
        .index({QStringLiteral("ADV_entry_id")});
    SchemaCatalogue::global().add(std::move(entry));
    SchemaCatalogue::global().add(std::move(log));
}

AdvanceSaveResult AdvanceEntryStore::save(const AdvanceEntry& entry)
{
    AdvanceSaveResult result;
    // Money received ahead is never nothing.
    if (entry.amount.roundedTo2().isZero()) {
        // Tested on the rounded amount, the one that is stored: 0.004 becomes 0.00 and is refused,
        // 0.01 passes. This comes before the transaction, so a refusal here takes no lock.
        result.refusal = QStringLiteral("Amount should not be blank or zero");
        return result;
    }
    Transaction tx(m_db);
    // Locked before the version is claimed and the numbers are drawn, and inside the transaction,
    // so that two desks saving at once do not draw the same ADV_id.
    m_db.lockTable(QStringLiteral("Advance_entry"));
    if (const auto gone = NamedRecords().guest(entry.guestNum, entry.guestShown).missing(m_db)) {
        result.refusal = gone;
        return result;
    }
    const SqlValue user = keyOrNull(gLoginId);
    const QDateTime now = Clock::now();
    qint64 logNumber = 0;
    if (entry.id > 0) {
        // remove sets the flag without touching the version itself, so a deletion is looked for
        // apart from the claim. An entry that was already deleted when loaded may be saved again
        // and stays deleted, as the update leaves the flag alone.
        const auto stored = m_db.first(kStored, {entry.id});
        // Deleted by another desk since it was loaded counts as a change.
        const bool deletedSince = stored && stored->flag(QStringLiteral("activate_delete")) && !entry.deleted;
        // The claim comes last, so it is not tried for a missing or deleted row. If the entry was
        // loaded at version 3 and another desk has saved it since, the claim on 3 fails and
        // nothing is written.
        if (!stored || deletedSince ||
            !RowVersion::claim(m_db, QStringLiteral("Advance_entry"), QStringLiteral("ADV_entry_id"),
                               entry.id, entry.loadedVersion)) {
            result.refusal = QStringLiteral("Cant Modify Record, Someone has changes record");
            return result;
        }
        result.id = entry.id;
        // The number comes from the stored row, so a different one in the passed entry has no
        // effect.
        result.number = stored->integer(QStringLiteral("ADV_id"));
        // A re-save logs the entry's id as its number, as the log has always read.
        logNumber = entry.id;
        m_db.exec(QStringLiteral("UPDATE Advance_entry SET id1 = ?, date_of_mod = ?, ") + kValues +
                      QStringLiteral(" WHERE ADV_entry_id = ?"),
                  joined(joined({user, now}, entryValues(entry)), {entry.id}));
    } else {
        result.id = NextTableId(m_db, QStringLiteral("Advance_entry"), QStringLiteral("ADV_entry_id"));
        result.number = NextTableId(m_db, QStringLiteral("Advance_entry"), QStringLiteral("ADV_id"));
        // An entry with id 12 and number 9 logs 9 here, and 12 when it is saved again.
        logNumber = result.number;
        // The first version goes last, to meet row_version at the end of the insert's columns.
        m_db.exec(kInsert, joined(joined({result.id, result.number, user, now}, entryValues(entry)),
                                  {RowVersion::initial(m_db, QStringLiteral("Advance_entry"))}));
    }
    const qint64 logId =
        NextTableId(m_db, QStringLiteral("Advance_entry_log"), QStringLiteral("ADV_entry_log_id"));
    // Written before the commit, so an entry and its log row are stored together or not at all.
    m_db.exec(kInsertLog, joined({logId, result.id, logNumber, user, now}, entryValues(entry)));
    tx.commit();
    return result;
}

// Deleted entries are returned too, marked as such; nullopt means that no row has this id.
std::optional<AdvanceEntry> AdvanceEntryStore::load(qint64 id)
{
    const auto row = m_db.first(kStored, {id});
    if (!row)
        return std::nullopt;
    AdvanceEntry e;
    e.id = id;
    e.number = row->integer(QStringLiteral("ADV_id"));
    e.date = row->date(QStringLiteral("ADVdate"));
    e.time = row->time(QStringLiteral("ADVtime"));
    e.guestNum = row->integer(QStringLiteral("GUEST_NUM"));
    e.stayId = row->integer(QStringLiteral("reservation_ID"));
    e.amount = row->money(QStringLiteral("Amount"));
    e.receivedBy = row->text(QStringLiteral("ADV_recd_by"));
    e.reason = row->text(QStringLiteral("ADV_reason"));
    e.payModeCode = int(row->integer(QStringLiteral("mode_of_pay")));
    e.instrumentNo = row->text(QStringLiteral("instrument_no"));
    e.issuingAuthority = row->text(QStringLiteral("issuing_authority"));
    // The entry must come back to save with this version unchanged, or the claim is refused.
    e.loadedVersion = RowVersion::of(*row);
    e.deleted = row->flag(QStringLiteral("activate_delete"));
    return e;
}

// The row is marked and kept, so its number still counts when the next one is drawn. No log row is
// written.
bool AdvanceEntryStore::remove(qint64 id)
{
    Transaction tx(m_db);
    // Because rows already deleted are excluded, the count tells whether this call did it: a
    // second call for the same id, or an unknown id, returns false.
    const int changed = m_db.exec(
        QStringLiteral(
            "UPDATE Advance_entry SET activate_delete = ? WHERE ADV_entry_id = ? AND activate_delete = ?"),
        {true, id, false});
    tx.commit();
    return changed > 0;
}

namespace {

// A moment that is not set, such as the check-out of a guest still staying, gives an empty cell.
QString stampOrBlank(const Row& row, const QString& column)
{
    const QDateTime at = row.dateTime(column);
    return at.isValid() ? displayStamp(at) : QString();
}

// The key is ADV_entry_id, the id that load and remove take, while the number shown is ADV_id.
// Without the stay, its three cells are left empty but kept, so the later cells hold their places.
PickRow listedRow(const Row& row, bool withStay)
{
    const QString name = row.text(QStringLiteral("reservation_PI_title")) + u' ' +
                         row.text(QStringLiteral("reservation_PI_frstname")) + u' ' +
                         row.text(QStringLiteral("reservation_PI_lastname"));
    const QTime time = row.time(QStringLiteral("ADVtime"));
    return {row.integer(QStringLiteral("ADV_entry_id")),
            {row.text(QStringLiteral("room_number_number")), withStay ? name : QString(),
             withStay ? stampOrBlank(row, QStringLiteral("reservation_realCHECKIN")) : QString(),
             withStay ? stampOrBlank(row, QStringLiteral("reservation_realCHECKOUT")) : QString(),
             row.text(QStringLiteral("ADV_id")), displayDate(row.date(QStringLiteral("ADVdate"))),
             time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : QString(),
             row.money(QStringLiteral("Amount")).toString00()}};
}

} // namespace

std::vector<PickRow> AdvanceEntryStore::inPeriod(const QDate& from, const QDate& to)
{
    std::vector<PickRow> rows;
    // The upper bound is the start of the day after the last one and is itself excluded. From 1 to
    // 3 March takes in everything before 4 March 00:00, so an entry stored with a time on the 3rd
    // is found. A period that ends before it starts gives no rows.
    for (const Row& row : m_db.select(
             kListed + QStringLiteral("WHERE a.activate_delete = ? AND a.ADVdate >= ? AND a.ADVdate < ? "
                                      "ORDER BY a.ADVdate, a.ADVtime, a.ADV_entry_id"),
             {false, QDateTime(from, QTime(0, 0)), QDateTime(to.addDays(1), QTime(0, 0))}))
        rows.push_back(listedRow(row, true));
    return rows;
}

// Unlike inPeriod this lists deleted entries as well, and leaves the guest and stay cells empty.
std::vector<PickRow> AdvanceEntryStore::byNumber(const QString& number)
{
    bool whole = false;
    const qint64 value = asciiTrim(number).toLongLong(&whole);
    // Text that is not a whole number, such as "12a" or an empty field, gives an empty list
    // without asking the database.
    if (!whole)
        return {};
    std::vector<PickRow> rows;
    for (const Row& row :
         m_db.select(kListed + QStringLiteral("WHERE a.ADV_id = ? ORDER BY a.ADV_entry_id"), {value}))
        rows.push_back(listedRow(row, false));
    return rows;
}
