#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QAbstractItemView;

// One column of a table handed to a report: its name, and the heading and width the caller's grid
// showed (the generic layout prints them).
struct ReportColumn
{
    QString name;
    QString heading;
    int width = 0; // below 0: kept as data, not drawn
};

// A named table of typed values (text, whole number, real, Money, QDate, QDateTime, Null) that a
// print hands to its layout. Columns are found without regard to letter case.
class ReportTable
{
public:
    // The role under which a grid keeps a cell's typed value when it shows the cell as text.
    static constexpr int ValueRole = Qt::UserRole;

    ReportTable() = default;
    explicit ReportTable(const QString& name, const QStringList& columns = {});

    const QString& name() const { return m_name; }
    const std::vector<ReportColumn>& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }

    void addColumn(const QString& name, const QString& heading = QString(), int width = 0);
    // -1 when the table has no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Adds a row of Nulls and returns its index.
    int addRow();
    // Adds a row with values in column order; missing values are Null.
    int addRow(const QVariantList& values);
    // Throws std::invalid_argument for a column the table lacks.
    void set(int row, const QString& column, const QVariant& value);
    QVariant value(int row, int column) const { return m_rows[size_t(row)][size_t(column)]; }
    QVariant value(int row, const QString& column) const;

    // A copy of a grid as it is shown: visible columns in order, rows in the current sort order,
    // each cell's typed value (ValueRole, else its edit role) rather than its text. Column k of the grid is
    // named columnPrefix followed by k.
    static ReportTable fromView(const QString& name, const QAbstractItemView& view,
                                const QString& columnPrefix = QStringLiteral("tempC_"));

private:
    QString m_name;
    std::vector<ReportColumn> m_columns;
    std::vector<QVariantList> m_rows;
};
