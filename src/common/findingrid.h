#pragma once

#include <QString>

class QTableWidget;

// The registers' incremental search: rows painted earlier go back to white, then the next row after
// `row` whose cell in `column` starts with the text (without regard to letter case) is found, wrapping
// to the top, painted yellow, made current and scrolled to the top. An empty text only scrolls to the
// top. Returns the row found, or -1.
int FindInGrid(const QString& text, QTableWidget* grid, int column, int row);
