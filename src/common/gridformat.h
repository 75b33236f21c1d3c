#pragma once

#include <QString>

#include <vector>

class QTableWidget;

// How a status grid lays out its columns: one format of headings separated by "|" ("<" left,
// ">" right, "^" centred, nothing the grid's default) and each column's share of the grid's width
// (width / divisor * share, in whole twips; 0 hides the column, which still carries its values).
class GridFormat
{
public:
    struct Column
    {
        QString heading;
        Qt::Alignment align; // empty: the grid's default
        int share = 0;
    };

    GridFormat() = default;
    GridFormat(const QString& headings, std::vector<int> shares, int divisor);

    const std::vector<Column>& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // The cells' alignment of a column, left when the heading has no mark.
    Qt::Alignment cellAlignment(int column) const;
    // Each column's width in twips for a grid this many twips wide.
    std::vector<int> widthsInTwips(int gridTwips) const;

    // Empties the grid to its heading row and sets headings, alignments and widths from the grid's
    // width now: a wider grid widens its columns only when it is laid out again.
    void apply(QTableWidget& grid) const;

    // Twips are 1/1440 inch: pixels by the screen's logical dots per inch.
    static int twipsToPixels(int twips, int dpi);
    static int pixelsToTwips(int pixels, int dpi);

private:
    std::vector<Column> m_columns;
    int m_divisor = 1;
};
