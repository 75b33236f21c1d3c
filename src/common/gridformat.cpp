/*
 * Parses a heading string into columns once, then lays out any grid from them. On apply, the
 * viewport's pixels become twips, each share takes its part of those, and the result goes back to
 * pixels for the grid. The format itself is not changed by this, so one object can serve several
 * grids.
 */
#include "gridformat.h"

#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

// A divisor of zero or less becomes 1, which keeps the width division defined.
GridFormat::GridFormat(const QString& headings, std::vector<int> shares, int divisor)
    : m_divisor(divisor > 0 ? divisor : 1)
{
    const QStringList parts = headings.split(QLatin1Char('|'));
    for (int c = 0; c < parts.size(); ++c) {
        Column column;
        QString heading = parts[c];
        // Only the first character is read as a mark, and only that one is removed: "<Name" gives
        // "Name", aligned left.
        if (heading.startsWith(QLatin1Char('<')))
            column.align = Qt::AlignLeft;
        else if (heading.startsWith(QLatin1Char('>')))
            column.align = Qt::AlignRight;
        else if (heading.startsWith(QLatin1Char('^')))
            column.align = Qt::AlignHCenter;
        if (column.align != Qt::Alignment())
            heading.remove(0, 1);
        column.heading = heading;
        // A heading without a share gets 0 and is hidden; shares beyond the last heading are
        // ignored.
        column.share = c < int(shares.size()) ? shares[size_t(c)] : 0;
        m_columns.push_back(column);
    }
}

Qt::Alignment GridFormat::cellAlignment(int column) const
{
    if (column < 0 || column >= columnCount() || m_columns[size_t(column)].align == Qt::Alignment())
        return Qt::AlignLeft | Qt::AlignVCenter;
    return m_columns[size_t(column)].align | Qt::AlignVCenter;
}

std::vector<int> GridFormat::widthsInTwips(int gridTwips) const
{
    std::vector<int> widths;
    // For 9000 twips, divisor 100 and share 25 the width is 2250. Each column is rounded on its
    // own, so the sum may differ slightly from the grid's width.
    for (const Column& column : m_columns)
        widths.push_back(int(std::lround(double(gridTwips) / m_divisor * column.share)));
    return widths;
}

void GridFormat::apply(QTableWidget& grid) const
{
    grid.clearContents();
    grid.setRowCount(0);
    grid.setColumnCount(columnCount());
    const int dpi = grid.logicalDpiX();
    // At 96 dpi a viewport of 600 pixels is 9000 twips, and a column of 2250 twips becomes 150
    // pixels.
    const std::vector<int> widths = widthsInTwips(pixelsToTwips(grid.viewport()->width(), dpi));
    for (int c = 0; c < columnCount(); ++c) {
        auto* header = new QTableWidgetItem(m_columns[size_t(c)].heading);
        header->setTextAlignment(cellAlignment(c));
        grid.setHorizontalHeaderItem(c, header);
        // Set for each column either way, so one hidden by an earlier layout shows again.
        grid.setColumnHidden(c, widths[size_t(c)] == 0);
        if (widths[size_t(c)] > 0)
            grid.setColumnWidth(c, twipsToPixels(widths[size_t(c)], dpi));
    }
}

int GridFormat::twipsToPixels(int twips, int dpi)
{
    return int(std::lround(double(twips) * dpi / 1440.0));
}

int GridFormat::pixelsToTwips(int pixels, int dpi)
{
    // A dpi of zero or less gives 0 instead of dividing by it.
    return dpi > 0 ? int(std::lround(double(pixels) * 1440.0 / dpi)) : 0;
}
