#include "advanceentrystore.h"

#include "voucherrows.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/field.h"
#include "common/nextid.h"
#include "common/schema.h"
#include "common/session.h"
#include "common/values.h"
#include "ledger/paymodecode.h"

namespace {

const QString kValues = QStringLiteral(
    "ADVdate = ?, ADVtime = ?, GUEST_NUM = ?, Amount = ?, ADV_recd_by = ?, ADV_reason = ?, mode_of_pay = ?, "
    "instrument_no = ?, issuing_authority = ?, reservation_ID = ?");
const QString kInsert = QStringLiteral(
    "INSERT INTO Advance_entry (ADV_entry_id, ADV_id, id, date_of_add, ADVdate, ADVtime, GUEST_NUM, Amount, "
    "ADV_recd_by, ADV_reason, mode_of_pay, instrument_no, issuing_authority, reservation_ID) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInsertLog = QStringLiteral("INSERT INTO Advance_entry_log (ADV_entry_log_id, ADV_entry_id, "
                                          "ADV_id, id, date_of_add, ADVdate, ADVtime, "
                                          "GUEST_NUM, Amount, ADV_recd_by, ADV_reason, mode_of_pay, "
                                          "instrument_no, issuing_authority, reservation_ID) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kStored =
    QStringLiteral("SELECT * FROM Advance_entry WHERE ADV_entry_id = ? AND activate_delete = ?");

SqlValue keyOrNull(qint64 key)
{
    return key > 0 ? SqlValue(key) : SqlNull;
}

SqlParams entryValues(const AdvanceEntry& e)
{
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

SqlParams joined(SqlParams head, const SqlParams& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

void registerAdvanceEntryTables()
{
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
    entry.integer(QStringLiteral("ADV_entry_id"))
        .integer(QStringLiteral("ADV_id"))
        .integer(QStringLiteral("id"))
        .dateTime(QStringLiteral("date_of_add"))
        .integer(QStringLiteral("id1"))
        .dateTime(QStringLiteral("date_of_mod"));
    entryColumns(entry)
        .flag(QStringLiteral("activate_delete"))
        .defaultsTo(0)
        .primaryKey({QStringLiteral("ADV_entry_id")})
        .index({QStringLiteral("ADVdate")})
        .index({QStringLiteral("reservation_ID")});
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
    Transaction tx(m_db);
    m_db.lockTable(QStringLiteral("Advance_entry"));
    const SqlValue user = keyOrNull(gLoginId);
    const QDateTime now = Clock::now();
    qint64 logNumber = 0;
    if (entry.id > 0) {
        const auto stored = m_db.first(kStored, {entry.id, false});
        const QDateTime stamp = stored ? VoucherStamp(*stored) : QDateTime();
        if (!stored || (stamp.isValid() && stamp.toSecsSinceEpoch() != entry.stamp.toSecsSinceEpoch())) {
            result.refusal = QStringLiteral("Cant Modify Record, Someone has changes record");
            return result;
        }
        result.id = entry.id;
        result.number = stored->integer(QStringLiteral("ADV_id"));
        // A re-save logs the entry's id as its number, as the log has always read.
        logNumber = entry.id;
        m_db.exec(QStringLiteral("UPDATE Advance_entry SET id1 = ?, date_of_mod = ?, ") + kValues +
                      QStringLiteral(" WHERE ADV_entry_id = ?"),
                  joined(joined({user, now}, entryValues(entry)), {entry.id}));
    } else {
        result.id = NextTableId(m_db, QStringLiteral("Advance_entry"), QStringLiteral("ADV_entry_id"));
        result.number = NextTableId(m_db, QStringLiteral("Advance_entry"), QStringLiteral("ADV_id"));
        logNumber = result.number;
        m_db.exec(kInsert, joined({result.id, result.number, user, now}, entryValues(entry)));
    }
    const qint64 logId =
        NextTableId(m_db, QStringLiteral("Advance_entry_log"), QStringLiteral("ADV_entry_log_id"));
    m_db.exec(kInsertLog, joined({logId, result.id, logNumber, user, now}, entryValues(entry)));
    tx.commit();
    return result;
}

std::optional<AdvanceEntry> AdvanceEntryStore::load(qint64 id)
{
    const auto row = m_db.first(kStored, {id, false});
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
    e.stamp = VoucherStamp(*row);
    return e;
}

bool AdvanceEntryStore::remove(qint64 id)
{
    Transaction tx(m_db);
    const int changed = m_db.exec(
        QStringLiteral(
            "UPDATE Advance_entry SET activate_delete = ? WHERE ADV_entry_id = ? AND activate_delete = ?"),
        {true, id, false});
    tx.commit();
    return changed > 0;
}
