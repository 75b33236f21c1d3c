/*
 * Repaints coloured rows white, then looks down one column from the row after the given one,
 * paints the hit and makes it current. No state is kept between calls except the colours in the
 * grid, so a caller steps to the next hit by passing the last returned row.
 */
#include "findingrid.h"

#include <QTableWidget>

namespace {

void paintRow(QTableWidget* grid, int row, const QColor& colour)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem* item = grid->item(row, c);
        if (!item) {
            item = new QTableWidgetItem();
            grid->setItem(row, c, item);
        }
        item->setBackground(colour);
    }
}

bool isWhite(const QTableWidgetItem* item)
{
    // A cell without an item or a brush counts as white, so rows never painted get no items made
    // for them.
    if (!item || item->background().style() == Qt::NoBrush)
        return true;
    return item->background().color() == QColor(Qt::white);
}

bool startsWith(const QTableWidget* grid, int row, int column, const QString& text)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item && item->text().startsWith(text, Qt::CaseInsensitive);
}

} // namespace

int FindInGrid(const QString& text, QTableWidget* grid, int column, int row)
{
    if (!grid)
        return -1;
    const int rows = grid->rowCount();
    // Column 0 stands for the whole row, since paintRow colours every column. A row with any other
    // colour there turns white, whoever painted it.
    for (int r = 0; r < rows; ++r)
        if (!isWhite(grid->item(r, 0)))
            paintRow(grid, r, Qt::white);
    // Done before the text is looked at, so an empty or failed search still leaves the given cell
    // current.
    if (rows > 0 && row >= 0 && row < rows && column >= 0 && column < grid->columnCount())
        grid->setCurrentCell(row, column);
    if (text.isEmpty()) {
        if (rows > 0)
            grid->scrollToTop();
        return -1;
    }
    if (column < 0 || column >= grid->columnCount())
        return -1;

    // After the current row to the end, then from the top back to the row after it, so that a search
    // repeated from a hit moves on and finally wraps round.
    int found = -1;
    for (int r = row + 1; r < rows && found < 0; ++r)
        if (startsWith(grid, r, column, text))
            found = r;
    // With 5 rows and `row` 2, the loop above tries rows 3 and 4 and this one 0 to 3. Row 2 itself
    // is among them, so a sole match is found again.
    for (int r = 0; r <= std::min(row + 1, rows - 1) && found < 0; ++r)
        if (startsWith(grid, r, column, text))
            found = r;
    if (found < 0)
        return -1;

    paintRow(grid, found, Qt::yellow);
    grid->setCurrentCell(found, column);
    grid->scrollToItem(grid->item(found, column), QAbstractItemView::PositionAtTop);
    return found;
}
