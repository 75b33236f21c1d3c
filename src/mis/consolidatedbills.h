#pragma once

#include "misviews.h"

#include <QDate>

class Database;

// The money taken on the live bills of a period, by mode of payment, and one mode's money by room
// type. Each voucher line that names a bill is split into its share of the bill's luxury tax, of
// its discount and the rest, in proportion to the bill's line total.
namespace ConsolidatedBills {

// The eleven mode rows' labels; the last takes every text the others do not know.
QStringList modeLabels();
// A voucher line's mode row, 0 to 10: the text trimmed, without regard to letter case.
int modeRow(const QString& modeText);

GridFormat modeFormat();
GridFormat roomTypeFormat();

// The mode rows without figures.
std::vector<MisLine> modeRows();
// The mode rows with their figures, an empty row and the total row. Three statements.
std::vector<MisLine> modeTotals(Database& db, const QDate& from, const QDate& to);

// A row per room type by description, its id hidden, without figures.
std::vector<MisLine> roomTypeRows(Database& db);
// The room-type rows with one mode's money per type, an empty row and the total row.
std::vector<MisLine> roomTypeBreakdown(Database& db, const QDate& from, const QDate& to, int mode);

} // namespace ConsolidatedBills
