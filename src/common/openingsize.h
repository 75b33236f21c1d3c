#pragma once

#include <QSize>

class QWidget;

// The largest window the program opens: a 1366 × 768 laptop screen.
inline constexpr QSize kLargestScreen{1366, 768};

// Sizes a window for its opening: wide enough for its whole caption, and never wider or taller
// than the largest screen. A window that has chosen a size keeps it, within those bounds.
void fitOpeningSize(QWidget* window);
// A window whose controls need more height than the largest screen gives them scrolls them inside
// itself; true when it was made to. fitOpeningSize does it for every window it sizes.
bool scrollWhenTallerThanScreen(QWidget* window);
// Sizes the columns of a grid to their headings and contents.
class QTableView;
void fitColumnsToHeadings(QTableView* grid);
// Widens each shown column of a grid that its cells would overflow (a date cut to "14/De..."); a
// column is never narrowed, and a hidden or zero-width one stays as it is.
void widenColumnsToContents(QTableView* grid);
