/*
 * Finds the ids of the kitchen tickets or misc bills charged to a set of stays. Each public
 * function pairs its own table description with one shared query builder, which grows the SQL text
 * and its bound values side by side. A new condition must therefore push its values at the point
 * where its placeholders are added. SQL narrows by calendar day, and the loop over the rows then
 * cuts to hotel days.
 */
#include "chargelists.h"

#include "common/database.h"
#include "common/hotelday.h"

namespace {

// These names are spliced into the SQL as text, not bound, so they must come from constants like
// the two below.
struct ChargeTable
{
    QString table;
    QString key;
    QString complimentary;
    QString outlet;
};

const ChargeTable kKot{QStringLiteral("KOT"), QStringLiteral("KOT_id"), QStringLiteral("complementary_item"),
                       QStringLiteral("ChannelID")};
const ChargeTable kMisc{QStringLiteral("Misc_exp"), QStringLiteral("Misc_exp_ID"),
                        QStringLiteral("complement_item"), QStringLiteral("ChannelId")};

// " IN (?, ?)" with the ids bound.
QString inList(const QList<qint64>& ids, SqlParams& params)
{
    return QStringLiteral(" IN (%1)").arg(keyMarks(ids, params));
}

QList<qint64> chargeIds(Database& db, const ChargeTable& t, const QList<qint64>& outletIds,
                        const QList<qint64>& stayIds, const ChargeFilter& f)
{
    if (stayIds.isEmpty())
        return {};
    SqlParams params;
    QString sql =
        keyedRows(QStringLiteral("c"), t.table, QStringLiteral("reservation_ID"), keyMarks(stayIds, params)) +
        QStringLiteral("SELECT %1 AS chargeid, Kdate, Ktime FROM c WHERE activate_delete = 0").arg(t.key);
    if (!f.allDates) {
        // Whole calendar days in SQL; the hotel-day edges are cut below.
        sql += QStringLiteral(" AND Kdate >= ? AND Kdate < ?");
        params.push_back(QDateTime(f.firstDay, QTime(0, 0)));
        // Two days on, because the last hotel day runs into the next morning: for 10 to 12 May the
        // SQL reads up to, but not including, 14 May 00:00.
        params.push_back(QDateTime(f.lastDay.addDays(2), QTime(0, 0)));
    }
    if (!outletIds.isEmpty())
        sql += QStringLiteral(" AND ") + t.outlet + inList(outletIds, params);
    if (f.excludeComplimentary)
        sql += QStringLiteral(" AND ") + t.complimentary + QStringLiteral(" = 0");
    if (f.excludeSeparateBill)
        sql += QStringLiteral(" AND seperate_bill = 0");
    sql += QStringLiteral(" ORDER BY ") + t.key;

    QList<qint64> ids;
    for (const Row& row : db.select(sql, params)) {
        if (!f.allDates) {
            // A charge without a time counts as midnight and so belongs to the hotel day before
            // its date.
            const QTime time =
                row.isNull(QStringLiteral("Ktime")) ? QTime(0, 0) : row.time(QStringLiteral("Ktime"));
            if (!HotelDay::within(QDateTime(row.date(QStringLiteral("Kdate")), time), f.firstDay, f.lastDay))
                continue;
        }
        ids << row.integer(QStringLiteral("chargeid"));
    }
    return ids;
}

} // namespace

QList<qint64> KotIdsForStays(Database& db, const QList<qint64>& stayIds, const ChargeFilter& filter)
{
    return chargeIds(db, kKot, {}, stayIds, filter);
}

QList<qint64> MiscIdsForStays(Database& db, const QList<qint64>& outletIds, const QList<qint64>& stayIds,
                              const ChargeFilter& filter)
{
    return chargeIds(db, kMisc, outletIds, stayIds, filter);
}
