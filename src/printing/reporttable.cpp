/*
 * Holds a report's rows as lists of variants that run parallel to the column list, and can fill
 * itself from a grid on screen. Each way of adding a column or row keeps every row as long as the
 * column list, which lets a cell be reached by plain index. Access by name goes through one
 * case-blind search, and reading and writing treat an unknown name differently.
 */
#include "reporttable.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>

#include <stdexcept>

ReportTable::ReportTable(const QString& name, const QStringList& columns) : m_name(name)
{
    for (const QString& column : columns)
        addColumn(column);
}

void ReportTable::addColumn(const QString& name, const QString& heading, int width)
{
    // The check ignores case, so "Total" after "total" throws; otherwise the later column could
    // never be found by name.
    if (hasColumn(name))
        throw std::invalid_argument(
            ("report table " + m_name + " has column " + name + " twice").toStdString());
    m_columns.push_back({name, heading, width});
    // Rows added earlier get a Null at the end, so the new column's index is valid in them too.
    for (QVariantList& row : m_rows)
        row.append(QVariant());
}

int ReportTable::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ReportTable::addRow()
{
    QVariantList row;
    row.resize(m_columns.size());
    m_rows.push_back(std::move(row));
    return rowCount() - 1;
}

int ReportTable::addRow(const QVariantList& values)
{
    const int row = addRow();
    // Values beyond the last column are dropped: with three columns, five values fill three cells,
    // and two values leave the third Null.
    for (int i = 0; i < values.size() && i < columnCount(); ++i)
        m_rows.back()[i] = values[i];
    return row;
}

void ReportTable::set(int row, const QString& column, const QVariant& value)
{
    const int index = columnIndex(column);
    if (index < 0)
        throw std::invalid_argument(("report table " + m_name + " has no column " + column).toStdString());
    // Only the column is checked; the row must be an index that addRow has returned.
    m_rows[size_t(row)][index] = value;
}

QVariant ReportTable::value(int row, const QString& column) const
{
    const int index = columnIndex(column);
    // Unlike set, an unknown column is no error here: it reads as Null, and the row is not looked
    // at.
    return index < 0 ? QVariant() : value(row, index);
}

ReportTable ReportTable::fromView(const QString& name, const QAbstractItemView& view,
                                  const QString& columnPrefix)
{
    ReportTable table(name);
    const QAbstractItemModel* model = view.model();
    if (!model)
        return table;
    const auto* tableView = qobject_cast<const QTableView*>(&view);
    const QHeaderView* header = tableView ? tableView->horizontalHeader() : nullptr;

    // Visual order of the columns the user sees; hidden columns (keys kept for actions) stay out.
    std::vector<int> columns;
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // A dragged column keeps its logical number in its name. If the grid shows logical columns
        // 2, 0, 1 and 0 is hidden, the table gets tempC_2 and then tempC_1.
        const int logical = header ? header->logicalIndex(visual) : visual;
        if (tableView && tableView->isColumnHidden(logical))
            continue;
        columns.push_back(logical);
        table.addColumn(columnPrefix + QString::number(logical),
                        model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString(),
                        tableView ? tableView->columnWidth(logical) : 0);
    }
    const QHeaderView* rowHeader = tableView ? tableView->verticalHeader() : nullptr;
    for (int visual = 0; visual < model->rowCount(); ++visual) {
        // Views other than a table view have no headers to ask, so their rows are taken in model
        // order.
        const int logical = rowHeader ? rowHeader->logicalIndex(visual) : visual;
        if (tableView && tableView->isRowHidden(logical))
            continue;
        QVariantList values;
        for (int column : columns) {
            const QModelIndex index = model->index(logical, column);
            // The display text is the last resort, because a formatted text would lose the type
            // that the layout needs.
            QVariant value = model->data(index, ValueRole);
            if (!value.isValid())
                value = model->data(index, Qt::EditRole);
            if (!value.isValid())
                value = model->data(index, Qt::DisplayRole);
            values.append(value);
        }
        table.addRow(values);
    }
    return table;
}
