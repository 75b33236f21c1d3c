#pragma once

#include "common/pickdialog.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Database;

// One raw-material line of a recipe: per ONE unit of the item.
struct RecipeLine
{
    int serial = 0; // the grid's row number; stored as serialrecord
    QString rawCode;
    double quantity = 0;
    double subAmount = 0;
    bool removed = false; // removed lines are not saved
};

// A menu item's bill of materials (Receipe_BOM with its lines).
struct Recipe
{
    qint64 id = 0; // receipe_id; 0 while the item has no saved recipe
    qint64 foodId = 0;
    qint64 loadedVersion = -1; // as loaded (RowVersion)
    std::vector<RecipeLine> lines;
};

struct RecipeMenuItem
{
    qint64 id = 0;
    QString code;
    QString name;
    QString price;
    QString tax;
    QString unit;
};

// The SQL of the recipe window and its pickers. Every value is bound.
namespace RecipeStore {

// Every item's code, in code order.
QStringList foodCodes(Database& db);
std::optional<RecipeMenuItem> menuItem(Database& db, const QString& code);
std::optional<RecipeMenuItem> menuItemById(Database& db, qint64 foodId);

// The item's recipe with its lines by serial (each with its material's current code); nullopt when
// the item has none.
std::optional<Recipe> load(Database& db, qint64 foodId);
// Writes header and kept lines in one transaction; a line whose code no material holds stores a Null
// material. Refused (the message returned, nothing written) when the loaded recipe was changed or
// deleted elsewhere since it was loaded, or when a new one finds the item given a recipe meanwhile.
std::optional<QString> save(Database& db, const Recipe& recipe);
// The item's recipes with their lines, in one transaction.
void remove(Database& db, qint64 foodId);

// The recipe search: code, name, price, tax, unit of the items by code, keyed by item, those
// without a recipe flagged in the full list; searched by exact code, name prefix or both exactly.
std::vector<PickRow> searchRows(Database& db, const PickQuery& query);

} // namespace RecipeStore

inline const QString kStampRefusal = QStringLiteral("Cant Modify Record, Someone has changes record");
