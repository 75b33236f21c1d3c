/*
 * Matches text without regard to case, against combo box entries or the cells of one grid column.
 * The grid search changes the current cell only through moveTo.
 */
#include "listhelpers.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTableView>

bool ComboHasOwnText(const QComboBox& combo)
{
    return ComboHasText(combo, combo.currentText());
}

bool ComboHasText(const QComboBox& combo, const QString& text)
{
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {
void moveTo(QTableView& grid, int row, int column)
{
    // A grid that already has a current cell keeps that column; the searched column serves only
    // when there is none.
    const QModelIndex index =
        grid.model()->index(row, grid.currentIndex().isValid() ? grid.currentIndex().column() : column);
    grid.setCurrentIndex(index);
    grid.scrollTo(index, QAbstractItemView::PositionAtTop);
}
} // namespace

void SelectGridRowByPrefix(const QString& text, QTableView& grid, int column, int startRow)
{
    const QAbstractItemModel* model = grid.model();
    if (!model || startRow < 0)
        return;
    const int rows = model->rowCount();
    if (text.isEmpty()) {
        // A start row past the last row leaves the grid as it is.
        if (startRow < rows)
            moveTo(grid, startRow, column);
        return;
    }
    const QString wanted = text.toLower();
    // Each length is tried on all rows before it shrinks: with cells "Bank" and "Cash", "cat"
    // matches neither, then "ca" finds "Cash".
    for (qsizetype length = wanted.size(); length >= 1; --length) {
        const QString prefix = wanted.left(length);
        for (int row = startRow; row < rows; ++row) {
            if (model->index(row, column).data().toString().toLower().startsWith(prefix)) {
                moveTo(grid, row, column);
                return;
            }
        }
    }
}
