#pragma once

#include <QTableWidget>

#include <vector>

// A grid of lines edited through entry fields beside it, where a removed line is only marked: a
// hidden column holds the removal mark (character 161) and the line is painted red until a change
// restores it. Lines are numbered from 1; column 0 shows the number.
class MarkedLineGrid : public QTableWidget
{
    Q_OBJECT

public:
    // The headings as a format such as "^ID|^Type|^", the widths in twips (0 hides the column) and
    // the column that holds the mark.
    MarkedLineGrid(const QString& name, const QString& format, const std::vector<int>& widthsInTwips,
                   int markColumn, QWidget* parent = nullptr);

    static QString removedMark();

    // Back to the heading row alone.
    void clearLines();
    int lineCount() const { return rowCount(); }
    QString cell(int line, int column) const;
    void setCell(int line, int column, const QString& text);
    // Adds a line at the end with its number in column 0; returns the number.
    int appendLine();
    bool isRemoved(int line) const;
    // Paints the line red and marks it removed.
    void markRemoved(int line);
    // Clears the mark and paints the line in the normal colours.
    void restore(int line);
    void paintNormal(int line);
    bool hasLine(int line) const { return line >= 1 && line <= rowCount(); }
    // The first line but exceptLine, removed ones included, whose cell in the column holds the value
    // (ASCII blanks trimmed, letter case ignored); 0 for none.
    int otherLineWith(int column, const QString& value, int exceptLine) const;

Q_SIGNALS:
    // A click on a line (never the heading row).
    void lineClicked(int line);

private:
    int m_markColumn;
};
