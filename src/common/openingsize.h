#pragma once

#include <QSize>

class QScreen;
class QWidget;

// The largest window the program opens: a 1366 × 768 laptop screen.
inline constexpr QSize kLargestScreen{1366, 768};

// Sizes a window for its opening: wide enough for its whole caption, and never wider or taller
// than the largest screen. A window that has chosen a size keeps it, within those bounds.
void fitOpeningSize(QWidget* window);
// A window whose controls need more height than the largest screen gives them scrolls them inside
// itself; true when it was made to. fitOpeningSize does it for every window it sizes.
bool scrollWhenTallerThanScreen(QWidget* window);
// Fits a window that opens on its own (not inside the main window) to the screen it opens on: never
// larger than the screen's available area. Where its controls need more, they scroll inside it both
// ways (a focused control is scrolled into view), the command rows that close it staying in sight
// below where they fit the width; where they fit at their least, the window is made smaller. A window
// that fits is left as it is. The UI service does it for every dialog it shows.
void fitToScreen(QWidget* window);
// The screen a window opens on: its parent's, else the one under the mouse.
QScreen* openingScreen(const QWidget* window);
// Sizes the columns of a grid to their headings and contents.
class QTableView;
void fitColumnsToHeadings(QTableView* grid);
// Widens each shown column of a grid that its cells would overflow (a date cut to "14/De..."); a
// column is never narrowed, and a hidden or zero-width one stays as it is.
void widenColumnsToContents(QTableView* grid);
