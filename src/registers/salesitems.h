#pragma once

#include "kotmiscdocuments.h"

#include "common/money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class Database;

// One item's sales at one outlet over a period.
struct ItemSale
{
    StatusOutlet outlet;
    qint64 item = 0;
    QString name;
    double quantity = 0; // Null as 0
    Money amount;
};

namespace SalesItems {

// The live bills' lines summed per outlet and item over first..last (both days), one grouped
// statement per kind; complimentary, when set, keeps only the bills whose flag equals it. Outlet by
// outlet in the selection's order, items by name.
std::vector<ItemSale> read(Database& db, const std::vector<StatusOutlet>& outlets, const QDate& first,
                           const QDate& last, std::optional<int> complimentary);

} // namespace SalesItems
