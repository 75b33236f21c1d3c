#pragma once

#include "common/gridformat.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class Database;

// One line of a management grid: its cells in column order, bold and coloured where the view says.
struct MisLine
{
    QStringList cells;
    bool bold = false;
    std::optional<QColor> back;
};

using IdAndName = std::pair<qint64, QString>;

// What a view gives the window: its lines, and the lists the window keeps beside the grid.
struct MisResult
{
    std::vector<MisLine> lines;
    std::vector<IdAndName> outlets; // the collection's outlets, in their order
    std::vector<IdAndName> rooms;   // the stay views' room list, by number
};

// The day views of the management window, each read without a window.
namespace MisViews {

enum class View
{
    CheckOutBills,
    Collection,
    CheckIns,
    Receipts,
    Occupancy,
};

// The views' names in list order.
QStringList names();
GridFormat format(View view);
// Whether every column's cells are left-aligned, whatever the headings' marks.
bool allLeft(View view);

// Each view reads the picker's value; the dated documents take its whole day.
MisResult build(Database& db, View view, const QDateTime& picker);

MisResult checkOutBills(Database& db, const QDate& day);
MisResult collection(Database& db, const QDate& day);
MisResult checkIns(Database& db, const QDate& day);
MisResult receipts(Database& db, const QDate& day);
MisResult occupancy(Database& db, const QDateTime& moment);

// The collection column (5 to 9) a document's mode of bill and complimentary flag choose.
int collectionColumn(const QString& modeOfBill, bool complimentary);
// The row colour of a document's two flags; a Null flag is nothing.
QColor collectionColour(std::optional<bool> complimentary, std::optional<bool> separate);

} // namespace MisViews
