/*
 * Reads and writes the messages of the family that m_kind describes, with the table and column
 * names put into the SQL text and the values bound as parameters. forUser, forGuests and byKey
 * each build a condition and leave the query and the row mapping to list. send writes one row per
 * receiver inside a transaction, and deleteRead spreads its key list over several statements
 * inside one. Date and time sit in separate columns, and the date is stored at midnight, which the
 * period search relies on.
 */
#include "messagestore.h"

#include "common/values.h"
#include "masters/namedrecords.h"
#include "stays/idlist.h"

#include <algorithm>

namespace {

// Time1 holds a full date-time, so a time of day is stored on this fixed day: 14:05:09 becomes
// 1900-01-01 14:05:09.
const QDate kTimeDay(1900, 1, 1);

} // namespace

std::vector<MessageReceiver> MessageStore::receivers()
{
    std::vector<MessageReceiver> result;
    if (!m_kind.guests) {
        // The column loginID supplies the name and log_id the number.
        for (const Row& row :
             m_db.select(QStringLiteral("SELECT log_id, loginID FROM login ORDER BY log_id")))
            result.push_back({row.text(QStringLiteral("loginID")), row.integer(QStringLiteral("log_id"))});
        return result;
    }
    // In house means checked in, not yet checked out and activate_delete = 0. DISTINCT folds
    // repeated rows of a guest into one, but the same number under two spellings of the name still
    // gives two receivers.
    const auto rows = m_db.select(
        QStringLiteral("SELECT DISTINCT GUEST_NUM, reservation_PI_frstname, reservation_PI_lastname "
                       "FROM RESERVATION_CHECKIN_WALKIN WHERE reservation_realCHECKIN IS NOT NULL AND "
                       "reservation_realCHECKOUT IS NULL AND activate_delete = 0 "
                       "ORDER BY reservation_PI_frstname, reservation_PI_lastname, GUEST_NUM"));
    for (const Row& row : rows) {
        MessageReceiver receiver{row.text(QStringLiteral("reservation_PI_frstname")) + QStringLiteral(" ") +
                                     row.text(QStringLiteral("reservation_PI_lastname")),
                                 std::nullopt};
        // A guest without a number stays in the list with an empty id, so a caller must test the
        // id before using it.
        if (!row.isNull(QStringLiteral("GUEST_NUM")))
            receiver.id = row.integer(QStringLiteral("GUEST_NUM"));
        result.push_back(receiver);
    }
    return result;
}

std::optional<QString> MessageStore::send(const MessageDraft& draft,
                                          const std::vector<MessageReceiver>& receivers, bool composed)
{
    // The ten marks must stay in step with the values given to insert.run below. Isread is not
    // among the columns, so a new row takes the table's default for it.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2, %3, idsender, idreceiver, date1, Time1, message, "
                       "status, status_caption, reply_ag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(m_kind.table, m_kind.forColumn, m_kind.fromColumn);
    Transaction transaction(m_db);
    // Runs inside the transaction but ahead of the first insert. If a guest is missing, the text
    // goes back to the caller and no receiver gets the message, not even those still present.
    if (m_kind.guests && composed) {
        NamedRecords named;
        for (const MessageReceiver& receiver : receivers)
            named.guest(receiver.id.value_or(0), receiver.name);
        if (auto gone = named.missing(m_db))
            return gone;
    }
    Statement insert(m_db, sql);
    // Rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.734 is stored as
    // 14:05:09.
    const QTime time(draft.time.hour(), draft.time.minute(), draft.time.second());
    for (const MessageReceiver& receiver : receivers)
        insert.run({receiver.name, asciiTrim(draft.from), draft.sender, receiver.id,
                    QDateTime(draft.date, QTime(0, 0)), QDateTime(kTimeDay, time), draft.text, draft.status,
                    draft.statusCaption, draft.replyTo});
    transaction.commit();
    return std::nullopt;
}

int MessageStore::unreadCount(qint64 user)
{
    return m_db
        .scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idreceiver = ? AND Isread = 0").arg(m_kind.table),
            {user})
        .toInt();
}

// where and order become part of the statement as they stand, so they may only come from code;
// values belong in params, in the order of the question marks. A null idreceiver leaves receiver
// empty instead of turning into a number.
std::vector<StoredMessage> MessageStore::list(const QString& where, const SqlParams& params,
                                              const QString& order)
{
    std::vector<StoredMessage> messages;
    const auto rows = m_db.select(
        QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(m_kind.table, where, order), params);
    for (const Row& row : rows) {
        StoredMessage m;
        m.key = row.integer(m_kind.keyColumn);
        m.forName = row.text(m_kind.forColumn);
        m.body.from = row.text(m_kind.fromColumn);
        m.body.date = row.date(QStringLiteral("date1"));
        m.body.time = row.time(QStringLiteral("Time1"));
        m.body.text = row.text(QStringLiteral("message"));
        m.body.status = int(row.integer(QStringLiteral("status")));
        m.body.statusCaption = row.text(QStringLiteral("status_caption"));
        m.read = row.flag(QStringLiteral("Isread"));
        m.body.sender = row.integer(QStringLiteral("idsender"));
        if (!row.isNull(QStringLiteral("idreceiver")))
            m.receiver = row.integer(QStringLiteral("idreceiver"));
        messages.push_back(m);
    }
    return messages;
}

std::vector<StoredMessage> MessageStore::forUser(qint64 user)
{
    return list(QStringLiteral("idreceiver = ?"), {user}, m_kind.keyColumn);
}

// Both ends of the period count. Dates are stored at midnight, so with an end of 14 March a
// message of that day has date1 = 14 March 00:00 and passes the <= test, whatever its Time1.
std::vector<StoredMessage> MessageStore::forGuests(const std::vector<qint64>& guests, const QDate& from,
                                                   const QDate& to, ReadFilter filter)
{
    QString where = QStringLiteral("date1 >= ? AND date1 <= ? AND idreceiver IN (%1)");
    if (filter == ReadFilter::Read)
        where += QStringLiteral(" AND Isread = 1");
    else if (filter == ReadFilter::Unread)
        where += QStringLiteral(" AND Isread = 0");
    // Guests in rising order, a chunk of them at a time: the chunks' lists follow one another in the
    // list's own order, and no statement carries more values than a database takes.
    QList<qint64> ids(guests.begin(), guests.end());
    std::sort(ids.begin(), ids.end());
    std::vector<StoredMessage> messages;
    ForIdChunks(ids, [&](const QString& marks, const SqlParams& idValues) {
        // The two dates come first and the guest numbers after them, as the marks stand in the
        // condition.
        SqlParams params{QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))};
        params.insert(params.end(), idValues.begin(), idValues.end());
        for (StoredMessage& m :
             list(where.arg(marks), params, QStringLiteral("idreceiver, date1, ") + m_kind.keyColumn))
            messages.push_back(std::move(m));
    });
    return messages;
}

// A key without a row gives an empty optional, not an error.
std::optional<StoredMessage> MessageStore::byKey(qint64 key)
{
    auto found = list(m_kind.keyColumn + QStringLiteral(" = ?"), {key}, m_kind.keyColumn);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

// True when the update reached at least one row; false, for instance, when the message has been
// deleted meanwhile.
bool MessageStore::setRead(qint64 key, bool read)
{
    return m_db.exec(
               QStringLiteral("UPDATE %1 SET Isread = ? WHERE %2 = ?").arg(m_kind.table, m_kind.keyColumn),
               {read, key}) > 0;
}

int MessageStore::deleteReadOf(qint64 user)
{
    return m_db.exec(QStringLiteral("DELETE FROM %1 WHERE idreceiver = ? AND Isread = 1").arg(m_kind.table),
                     {user});
}

// Isread is tested in the database at the moment of deleting, so the caller may pass unread keys
// as well: of three keys with one read, one row goes and the result is 1.
int MessageStore::deleteRead(const std::vector<qint64>& keys)
{
    // The first arg call fills %1 and %2 and leaves %3 open; each chunk then puts its own marks
    // there.
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE Isread = 1 AND %2 IN (%3)").arg(m_kind.table, m_kind.keyColumn);
    int deleted = 0;
    // One transaction spans the chunks, so a failure in a later one does not leave the earlier
    // deletions committed on their own.
    Transaction transaction(m_db);
    ForIdChunks(QList<qint64>(keys.begin(), keys.end()),
                [&](const QString& marks, const SqlParams& idValues) {
                    deleted += m_db.exec(sql.arg(marks), idValues);
                });
    transaction.commit();
    return deleted;
}
