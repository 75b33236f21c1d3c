#pragma once

#include <QString>

class QComboBox;
class QTableView;

// True when the combo box's text equals one of its entries, letter case ignored.
bool ComboHasOwnText(const QComboBox& combo);
// True when the text equals one of the combo box's entries, letter case ignored.
bool ComboHasText(const QComboBox& combo, const QString& text);

// Type-ahead in one column of a grid: from the start row on, the first row whose cell begins with
// the longest possible leading part of the text (letter case ignored) becomes the current and top
// row; with no match the grid stays. An empty text moves to the start row.
void SelectGridRowByPrefix(const QString& text, QTableView& grid, int column, int startRow);
