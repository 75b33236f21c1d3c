#pragma once

#include <QString>

#include <utility>
#include <vector>

// One cell of a to-do line: the stored column it holds and the entry box it is typed in. A cell
// without a box only shows what a load read; the save does not write it. A picker's cell takes
// its moment in addedFormat when a line is added and in changedFormat when one is changed.
struct ToDoCell
{
    QString column;
    QString box;
    QString addedFormat{};
    QString changedFormat{};
};

// A cell of the to-do table's column RESERVATION_TODOEVNTS_<column>.
inline ToDoCell toDoCell(const char* column, const char* box, const QString& added = {},
                         const QString& changed = {})
{
    return {QStringLiteral("RESERVATION_TODOEVNTS_") + QString::fromLatin1(column), QString::fromLatin1(box),
            added, changed};
}

// How a stay window's to-do grid is laid out and bound to its entry boxes.
struct ToDoGridLayout
{
    QString caption;
    QString format;
    std::vector<int> widths;
    std::vector<ToDoCell> cells;                       // from cell 1 on; the removed mark follows the last
    std::vector<std::pair<QString, QString>> labels{}; // entry box, its label where it differs
    // Clearing empties the grid to its heading; else the lines stay with blank cells.
    bool clearingEmptiesGrid = false;

    int markColumn() const { return int(cells.size()) + 1; }
};

// The reservation's to-do grid, which most stay windows share.
const ToDoGridLayout& stayToDoLayout();
