#include "statusgridview.h"

StatusGridView::StatusGridView(QWidget* parent) : QTableView(parent) {}

QModelIndex StatusGridView::indexAt(const QPoint& point) const
{
    // The table's own answer inside a merged run is the run's first cell.
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    if (!model() || row < 0 || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

QModelIndex StatusGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int forward = isRightToLeft() ? -1 : 1;
    int rowStep = 0;
    int columnStep = 0;
    switch (action) {
    case MoveLeft:
        columnStep = -forward;
        break;
    case MoveRight:
        columnStep = forward;
        break;
    case MoveUp:
        rowStep = -1;
        break;
    case MoveDown:
        rowStep = 1;
        break;
    default:
        return QTableView::moveCursor(action, modifiers);
    }
    if (!current.isValid() || !model())
        return QTableView::moveCursor(action, modifiers);
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    int row = current.row();
    int column = current.column();
    do {
        row += rowStep;
        column += columnStep;
    } while (row >= 0 && row < rows && column >= 0 && column < columns &&
             (isRowHidden(row) || isColumnHidden(column)));
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return current;
    return model()->index(row, column, rootIndex());
}
