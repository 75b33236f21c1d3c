/*
 * Sets or clears one bill mark on a batch of listed documents, all or nothing. The table is
 * locked, the current rows are read, every listed row is checked and the versions are claimed
 * before the first mark is written. Leaving early with Stale does not undo anything here, since
 * the transaction belongs to the caller.
 */
#include "chargemarks.h"

#include "idlist.h"

#include "common/database.h"
#include "common/rowversion.h"

#include <map>

ChargeMarkResult WriteChargeMarks(Database& db, const ChargeMarkTable& t, ChargeMark mark,
                                  const std::vector<ChargeMarkRow>& rows, const ChargeMarkContext& context)
{
    ChargeMarkResult result;
    if (rows.empty())
        return result;
    const QString column =
        mark == ChargeMark::Complimentary ? t.complimentary : QStringLiteral("seperate_bill");
    // The lock comes before the read so that the state checked below still holds when the updates
    // run.
    db.lockTable(t.table);
    QList<qint64> ids;
    for (const ChargeMarkRow& r : rows)
        ids << r.id;

    struct Stored
    {
        bool live = false;
        bool billed = false;
        bool marked = false;
    };
    std::map<qint64, Stored> stored;
    // This fills %1 to %3 and leaves %4, which each chunk then replaces with its own placeholders.
    const QString read =
        QStringLiteral(
            "SELECT %1 AS docid, hotelbillno, activate_delete, %2 AS mark FROM %3 WHERE %1 IN (%4)")
            .arg(t.key, column, t.table);
    ForIdChunks(ids, [&](const QString& marks, const SqlParams& values) {
        for (const Row& row : db.select(read.arg(marks), values))
            stored[row.integer(QStringLiteral("docid"))] = {!row.flag(QStringLiteral("activate_delete")),
                                                            row.integer(QStringLiteral("hotelbillno")) > 0,
                                                            row.integer(QStringLiteral("mark")) != 0};
    });

    QList<qint64> on;
    QList<qint64> off;
    std::vector<std::pair<qint64, qint64>> listed;
    for (const ChargeMarkRow& r : rows) {
        const auto it = stored.find(r.id);
        if (it == stored.end() || !it->second.live)
            return {ChargeMarkOutcome::Stale};
        // Listed before the billed test, so a billed row that changed still makes the whole
        // marking stale although its mark is never written.
        listed.emplace_back(r.id, r.listedVersion);
        if (it->second.billed)
            continue;
        (r.marked ? on : off) << r.id;
        // A row already carrying the wanted mark is still stamped by the update, but is not
        // reported as changed.
        if (r.marked != it->second.marked)
            result.changed << r.id;
    }
    if (!RowVersion::claimAll(db, t.table, t.key, listed))
        return {ChargeMarkOutcome::Stale};

    const QString write = QStringLiteral("UPDATE %1 SET id1 = ?, date_of_mod = ?, %2 = ? WHERE %3 IN (%4)")
                              .arg(t.table, column, t.key);
    for (const auto& [list, value] : {std::pair{&on, 1}, std::pair{&off, 0}})
        ForIdChunks(*list, [&](const QString& marks, const SqlParams& values) {
            // The order follows the placeholders: id1, date_of_mod and the mark first, then the
            // chunk's ids.
            SqlParams params{context.user, context.now, value};
            params.insert(params.end(), values.begin(), values.end());
            db.exec(write.arg(marks), params);
        });
    return result;
}
