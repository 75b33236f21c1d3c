#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>

class QDateEdit;
class QListWidget;
class QTableWidget;
class QTimeEdit;
class QWidget;

// Pieces the guest services' windows share.

inline const QString kAddRefused = QStringLiteral("User don't have permission of adding new records");
inline const QString kDeleteRefused = QStringLiteral("User don't have permission of deleting records");
inline const QString kViewRefused = QStringLiteral("You are not Authorised to view this link");

// Whether an action its right guards may run; a refusal is said. Asked when the action runs,
// whatever its button showed.
bool permitted(bool allowed, const QString& refusal);

// The mark a removed grid line carries in its hidden column.
inline const QChar kRemovedRowMark(161);

// A date picker showing "dd/MMM/yyyy" in the C locale.
QDateEdit* datePicker(QWidget* parent, const QString& name, const QDate& date);
// A time picker showing the given format in the C locale.
QTimeEdit* timePicker(QWidget* parent, const QString& name, const QString& format);
// Paints a grid row's cells: red for a removed line, else white (its first cell `firstWhite`
// false keeps the button-face colour).
void paintRow(QTableWidget* grid, int row, bool removed, bool firstWhite = true);
// A list whose entry is chosen by a click or by the arrow keys: `choose` runs with the position.
void onListChoice(QListWidget* list, std::function<void(int)> choose);
// Makes a position current without announcing it; false when there is no such position.
bool selectQuietly(QListWidget* list, int position);

// The text of a grid cell; empty when the cell has no item.
QString cellText(const QTableWidget* grid, int row, int column);
void setCell(QTableWidget* grid, int row, int column, const QString& text);
