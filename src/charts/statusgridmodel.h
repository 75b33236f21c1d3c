#pragma once

#include "statusgrid.h"

#include <QAbstractTableModel>

// A built status grid under a table view: its heading rows, room rows and the hidden id column,
// each cell with its text and colour.
class StatusGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(StatusGrid grid);
    const StatusGrid& grid() const { return m_grid; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The heading rows are the grid's own rows: the view's headers show nothing.
    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }

private:
    StatusGrid m_grid;
};
