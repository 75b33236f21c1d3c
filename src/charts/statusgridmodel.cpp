#include "statusgridmodel.h"

void StatusGridModel::setGrid(StatusGrid grid)
{
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
}

int StatusGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_grid.columns.empty() ? 0 : m_grid.rowCount();
}

int StatusGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_grid.columns.empty() ? 0 : m_grid.columnCount();
}

QVariant StatusGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_grid.text(row, column);
    case Qt::BackgroundRole: {
        const QColor colour = m_grid.colour(row, column);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole:
        return m_grid.colour(row, column).isValid() ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
        return m_grid.isRoomRow(row) && column > 0 ? QVariant() : QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}
