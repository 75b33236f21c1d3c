#pragma once

#include "billtaxes.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Database;

// What the bill windows read besides the bill itself.
namespace BillWindowStore {

// The period's default rates as the rate boxes show them; nothing when no period holds the day.
struct DefaultRates
{
    double salesTax = 0;
    double luxuryTax = 0;
    double serviceCharge = 0;
    double discount = 0;
};
std::optional<DefaultRates> defaultRates(Database& db, const QDate& day);

// The tariff and period a hand-added day is taxed by: no service charge, rent not tax-inclusive.
LineTaxInputs handLineTaxInputs(Database& db, qint64 roomId, const QDate& day);

// The kind of a voucher, nothing when there is no such voucher.
std::optional<QChar> voucherKind(Database& db, qint64 voucherId);

} // namespace BillWindowStore

#include "common/pickdialog.h"

namespace BillWindowStore {

// The bill picker's rows: live bills of the kind dated within the days, both included, by date and
// number. Cells: number, date and time, guest, guest address, bill-to, its address, rooms, check-in,
// check-out, grand total; the key is the bill's id.
std::vector<PickRow> billRows(Database& db, int roomType, const QDate& from, const QDate& to);
// The live bills of the kind with this number.
std::vector<PickRow> billRowsByNumber(Database& db, int roomType, qint64 billNo);

} // namespace BillWindowStore
