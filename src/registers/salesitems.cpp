/*
 * Sums quantities and amounts sold per outlet and item, with one grouped statement for the outlets
 * that read tickets and one for those that read misc bills. read() splits the selection between
 * the two, readKind() appends each statement's rows to one shared list, and a final sort restores
 * the order of the selection. Nothing is kept between calls.
 */
#include "salesitems.h"

#include "charts/chargedocumenttables.h"

#include "common/database.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

void readKind(Database& db, const ChargeDocumentTable& t, const std::vector<qint64>& outletIds,
              const QDate& first, const QDate& last, std::optional<int> complimentary,
              std::vector<ItemSale>& into, const std::map<qint64, StatusOutlet>& outlets)
{
    // A kind without outlets runs no statement, since its IN list would be empty.
    if (outletIds.empty())
        return;
    SqlParams params;
    QStringList marks;
    for (qint64 id : outletIds) {
        marks << s("?");
        params.push_back(id);
    }
    params.push_back(QDateTime(first, QTime(0, 0)));
    // The upper bound is exclusive: for 5 March alone, the range runs from 5 March 00:00 up to,
    // but not including, 6 March 00:00.
    params.push_back(QDateTime(last.addDays(1), QTime(0, 0)));
    const QString table = s(t.table);
    const QString lines = s(t.lines);
    const QString items = s(t.itemTable);
    const QString lineKey = t.tickets ? s("KOT_ID") : s("Misc_exp_ID");
    QString sql = s("SELECT %1.%2 AS outlet, %3.%4 AS item, %5.%6 AS name, SUM(%3.Quantity) AS qty, "
                    "SUM(%3.Amount) AS amt FROM %1 INNER JOIN %3 ON %3.%7 = %1.%8 "
                    "INNER JOIN %5 ON %5.%4 = %3.%4 WHERE %1.activate_delete = 0 AND %1.%2 IN (%9) "
                    "AND %1.Kdate >= ? AND %1.Kdate < ?")
                      .arg(table, s(t.outlet), lines, s(t.itemKey), items, s(t.itemName), lineKey, s(t.key),
                           marks.join(s(", ")));
    // Parameters bind by position, so the flag is pushed after the outlet ids and the two dates,
    // just as its condition comes last. A null flag matches neither 0 nor 1.
    if (complimentary) {
        sql += s(" AND %1.%2 = ?").arg(table, s(t.complimentary));
        params.push_back(*complimentary);
    }
    sql += s(" GROUP BY %1.%2, %3.%4, %5.%6 ORDER BY %5.%6, %3.%4")
               .arg(table, s(t.outlet), lines, s(t.itemKey), items, s(t.itemName));
    for (const Row& r : db.select(sql, params))
        into.push_back({outlets.at(r.integer(s("outlet"))), r.integer(s("item")), r.text(s("name")),
                        r.isNull(s("qty")) ? 0.0 : r.real(s("qty")), r.money(s("amt"))});
}

} // namespace

std::vector<ItemSale> SalesItems::read(Database& db, const std::vector<StatusOutlet>& outlets,
                                       const QDate& first, const QDate& last,
                                       std::optional<int> complimentary)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return {};
    std::map<qint64, StatusOutlet> byId;
    std::map<qint64, size_t> position;
    std::vector<qint64> tickets;
    std::vector<qint64> bills;
    for (const StatusOutlet& o : outlets) {
        // A repeated outlet keeps its first place.
        if (byId.count(o.id))
            continue;
        byId[o.id] = o;
        position[o.id] = position.size();
        (o.readsTickets() ? tickets : bills).push_back(o.id);
    }
    std::vector<ItemSale> sales;
    readKind(db, kTicketTable, tickets, first, last, complimentary, sales, byId);
    readKind(db, kMiscBillTable, bills, first, last, complimentary, sales, byId);
    // Ticket outlets were read before bill outlets, whatever order they were chosen in. The sort
    // has to be stable to keep each outlet's items in the name order of the statement.
    std::stable_sort(sales.begin(), sales.end(), [&](const ItemSale& a, const ItemSale& b) {
        return position[a.outlet.id] < position[b.outlet.id];
    });
    return sales;
}
