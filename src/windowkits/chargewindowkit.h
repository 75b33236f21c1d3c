#pragma once

#include <QList>
#include <QString>

#include <functional>

class MarkedLineGrid;
class QBoxLayout;
class QFrame;
class QGridLayout;
class QListWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces the charge windows (kitchen tickets, misc bills) build with, so each is written once.
namespace ChargeWindowKit {

// A box a picker fills, its "Search" and the picked record's caption, on one grid row.
struct PickBoxNames
{
    const char* label;
    const char* box;
    const char* search;
    const char* captionLabel;
    const char* caption;
};

struct PickBoxRow
{
    QLineEdit* box = nullptr;
    QPushButton* search = nullptr;
    QLabel* caption = nullptr;
    QList<QWidget*> all;
};

PickBoxRow addPickBoxRow(QGridLayout* grid, int row, QWidget* parent, const PickBoxNames& names);

void setShown(const QList<QWidget*>& widgets, bool shown);

// The outlet as the window's title names it, and a save that finds it gone names it so: "Bar (BAR)".
QString outletShown(const QString& name, const QString& code);

// The document's discount boxes, "txtdiscperc" and "txtdiscount", which agree whichever the clerk
// types: a percent gives that share of what the total box shows, an amount the shortest percent that
// gives it back. Neither takes a minus or more than the total (or 100 percent); the amount keeps two
// decimals. showNet runs after either is typed.
struct DiscountBoxes
{
    QLineEdit* percent = nullptr;
    QLineEdit* amount = nullptr;
};
DiscountBoxes addDiscountBoxes(QWidget* parent, const QLineEdit* total, std::function<void()> showNet);

// The window's command row: "&Save", "&Delete", "Searc&h" (Alt+S is the save's), "&Referesh", "&Print",
// "&Exit".
struct CommandRow
{
    QPushButton* save = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* search = nullptr;
    QPushButton* refresh = nullptr;
    QPushButton* print = nullptr;
    QPushButton* exit = nullptr;
};
CommandRow addCommandRow(QBoxLayout* row, QWidget* parent);

// The line editor's "&Add/Change", "&New" and "Remo&ve".
struct LineButtons
{
    QPushButton* addChange = nullptr;
    QPushButton* fresh = nullptr;
    QPushButton* remove = nullptr;
};
LineButtons addLineButtons(QBoxLayout* row, QWidget* parent);

// The item list (cmbFoodList) in its frame, hidden until an item is picked: Enter or a double click
// picks the entry (-1 for none), Esc hides the frame and puts the cursor on back; the window's
// Enter and Esc previews leave the list's keys to it.
struct ItemList
{
    QFrame* frame = nullptr;
    QListWidget* list = nullptr;
};
ItemList addItemList(QWidget* parent, std::function<void(int row)> pick, QWidget* back);

// Save, delete, search and print enabled by the user's rights on the window's key.
void applyRights(const QString& key, QWidget* save, QWidget* remove, QWidget* search, QWidget* print);

// Another line of the grid (removed ones counted) holds the item: asks "Duplicate Item Code, do
// you want to enter."; false when the user answers No.
bool acceptDuplicateItem(const MarkedLineGrid& grid, int idColumn, int editedLine, const QString& itemId);

// A refusal with its title, or under the program's own title without an icon when it has none.
void showRefusal(const QString& text, const QString& title);

} // namespace ChargeWindowKit
