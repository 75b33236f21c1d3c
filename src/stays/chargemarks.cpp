#include "chargemarks.h"

#include "idlist.h"
#include "staystamp.h"

#include "common/database.h"

#include <map>

namespace {

} // namespace

ChargeMarkResult WriteChargeMarks(Database& db, const ChargeMarkTable& t, ChargeMark mark,
                                  const std::vector<ChargeMarkRow>& rows, const ChargeMarkContext& context)
{
    ChargeMarkResult result;
    if (rows.empty())
        return result;
    const QString column =
        mark == ChargeMark::Complimentary ? t.complimentary : QStringLiteral("seperate_bill");
    db.lockTable(t.table);
    QList<qint64> ids;
    for (const ChargeMarkRow& r : rows)
        ids << r.id;

    struct Stored
    {
        QDateTime stamp;
        bool live = false;
        bool billed = false;
        bool marked = false;
    };
    std::map<qint64, Stored> stored;
    const QString read =
        QStringLiteral(
            "SELECT %1 AS docid, date_of_mod, date_of_add, hotelbillno, activate_delete, %2 AS mark "
            "FROM %3 WHERE %1 IN (%4)")
            .arg(t.key, column, t.table);
    ForIdChunks(ids, [&](const QString& marks, const SqlParams& values) {
        for (const Row& row : db.select(read.arg(marks), values))
            stored[row.integer(QStringLiteral("docid"))] = {
                rowStamp(row), !row.flag(QStringLiteral("activate_delete")),
                row.integer(QStringLiteral("hotelbillno")) > 0, row.integer(QStringLiteral("mark")) != 0};
    });

    QList<qint64> on;
    QList<qint64> off;
    for (const ChargeMarkRow& r : rows) {
        const auto it = stored.find(r.id);
        if (it == stored.end() || !it->second.live || !sameStamp(it->second.stamp, r.listedStamp))
            return {ChargeMarkOutcome::Stale};
        if (it->second.billed)
            continue;
        (r.marked ? on : off) << r.id;
        if (r.marked != it->second.marked)
            result.changed << r.id;
    }

    const QString write = QStringLiteral("UPDATE %1 SET id1 = ?, date_of_mod = ?, %2 = ? WHERE %3 IN (%4)")
                              .arg(t.table, column, t.key);
    for (const auto& [list, value] : {std::pair{&on, 1}, std::pair{&off, 0}})
        ForIdChunks(*list, [&](const QString& marks, const SqlParams& values) {
            SqlParams params{context.user, context.now, value};
            params.insert(params.end(), values.begin(), values.end());
            db.exec(write.arg(marks), params);
        });
    return result;
}
