#pragma once

#include "common/database.h"
#include "common/money.h"
#include "common/pickdialog.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A menu item as the ticket's line editor takes it.
struct KotMenuItem
{
    qint64 id = 0;
    QString code;
    QString name;
    Money price;
    double servicePercent = 0;
    double vatPercent = 0;
};

// A code and its description, as the waiter and table lists show them.
struct KotCodeRow
{
    qint64 id = 0;
    QString description;
};

// The reads of the ticket windows and their pickers. Every value is bound.
namespace KotLists {

// The typed code and name of a two-box search: an exact code, a name prefix, or both exactly; both
// blank gives no condition.
struct TwoBoxSearch
{
    QString where;
    SqlParams params;
    bool byCode = true;
};
TwoBoxSearch twoBoxSearch(const PickQuery& query, const char* codeColumn, const char* nameColumn);

// The outlet's menu in code order (outlet 7 sells outlet 5's): code and price, the item as key.
std::vector<PickRow> outletMenu(Database& db, qint64 outletId);
std::optional<KotMenuItem> menuItem(Database& db, qint64 foodId);
// By its code, trimmed; letter case ignored as the database compares.
std::optional<KotMenuItem> menuItemByCode(Database& db, const QString& code);

QStringList waiterNumbers(Database& db);
std::optional<KotCodeRow> waiter(Database& db, const QString& number);
QStringList tableNumbers(Database& db);
std::optional<KotCodeRow> table(Database& db, const QString& number);

// The KOT search: the outlet's live tickets dated within the range (both days counted), in order
// of their book number read as a number, blank as 0 and Null first; the outlet none lists the
// tickets that have no outlet. Book number, room, guest, check-in, check-out, date, time, amount.
std::vector<PickRow> ticketsByDate(Database& db, std::optional<qint64> outletId, const QDate& from,
                                   const QDate& to);
// Tickets of every outlet, deleted ones too, by their running number; only those charged to a stay.
std::vector<PickRow> ticketsByNumber(Database& db, const QString& number);

// The food search: code, name, price and service percent of every item; by name with no search,
// else by exact code, first-name prefix, or both exactly.
std::vector<PickRow> foodRows(Database& db, const PickQuery& query);
// The customer search: code and "first last" of every guest in code order; by exact code, name
// prefix, or both exactly.
std::vector<PickRow> customerRows(Database& db, const PickQuery& query);

} // namespace KotLists
