/*
 * Reads and writes recipes: a header in Receipe_BOM per menu item and its raw-material lines in
 * Receipe_BOM_detail. load() hands out the header's row version, and save() must get it back to
 * notice a change made elsewhere. save() and remove() lock the header table inside a transaction
 * before they touch anything. searchRows() feeds the recipe picker.
 */
#include "recipestore.h"

#include "kitchenmasters.h"
#include "kotlists.h"

#include "common/clock.h"
#include "common/database.h"
#include "common/nextid.h"
#include "common/rowversion.h"
#include "common/session.h"
#include "common/values.h"

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

const QString kItemColumns = s("SELECT food_ID, food_Code, food_Name, price, tax, unit FROM menu");
// The placeholders are filled by position in save(), so a change of column order has to be made in
// both places.
const QString kInsertLine = s("INSERT INTO Receipe_BOM_detail (receipe_id, Raw_material_ID, quantity, "
                              "sub_amount, serialrecord) VALUES (?, ?, ?, ?, ?)");

std::optional<RecipeMenuItem> itemOf(const std::optional<Row>& row)
{
    if (!row)
        return std::nullopt;
    return RecipeMenuItem{row->integer(s("food_ID")), row->text(s("food_Code")), row->text(s("food_Name")),
                          row->text(s("price")),      row->text(s("tax")),       row->text(s("unit"))};
}

// Gives "0" for a Null column, so the picker shows a figure instead of a blank.
QString zeroForNull(const Row& row, const char* column)
{
    return row.isNull(s(column)) ? s("0") : row.text(s(column));
}

} // namespace

namespace RecipeStore {

QStringList foodCodes(Database& db)
{
    QStringList codes;
    for (const Row& row : db.select(s("SELECT food_Code FROM menu ORDER BY food_Code, food_ID")))
        codes << row.text(s("food_Code"));
    return codes;
}

// A blank code is answered without a query. If several items share a code, the one with the lowest
// food_ID is taken.
std::optional<RecipeMenuItem> menuItem(Database& db, const QString& code)
{
    const QString trimmed = asciiTrim(code);
    if (trimmed.isEmpty())
        return std::nullopt;
    return itemOf(db.first(kItemColumns + s(" WHERE food_Code = ? ORDER BY food_ID"), {trimmed}));
}

std::optional<RecipeMenuItem> menuItemById(Database& db, qint64 foodId)
{
    return itemOf(db.first(kItemColumns + s(" WHERE food_ID = ?"), {foodId}));
}

std::optional<Recipe> load(Database& db, qint64 foodId)
{
    // Should an item have more than one header, the lowest receipe_id is used each time.
    const auto header =
        db.first(s("SELECT * FROM Receipe_BOM WHERE Food_Id = ? ORDER BY receipe_id"), {foodId});
    if (!header)
        return std::nullopt;
    Recipe r;
    r.id = header->integer(s("receipe_id"));
    r.foodId = foodId;
    r.loadedVersion = RowVersion::of(*header);
    // The left join keeps a line whose material no longer exists; an inner join would drop it
    // silently, and the next save would then delete it for good.
    for (const Row& line : db.select(s("SELECT d.serialrecord, d.quantity, d.sub_amount, m.I_Code "
                                       "FROM Receipe_BOM_detail d LEFT JOIN Raw_Material_kitchen m "
                                       "ON m.Raw_material_ID = d.Raw_material_ID WHERE d.receipe_id = ? "
                                       "ORDER BY d.serialrecord"),
                                     {r.id}))
        r.lines.push_back({int(line.integer(s("serialrecord"))), line.text(s("I_Code")),
                           line.real(s("quantity")), line.real(s("sub_amount"))});
    return r;
}

std::optional<QString> save(Database& db, const Recipe& recipe)
{
    Transaction tx(db);
    // Taken before the version check, the search for an existing recipe and the new id, so two
    // desks cannot both pass those steps at once.
    db.lockTable(s("Receipe_BOM"));
    const SqlValue user = gLoginId > 0 ? SqlValue(gLoginId) : SqlNull;
    const QDateTime now = Clock::now();
    qint64 id = recipe.id;
    if (id > 0) {
        // The claim must succeed before anything is written; returning here leaves the transaction
        // uncommitted.
        if (!RowVersion::claim(db, s("Receipe_BOM"), s("receipe_id"), id, recipe.loadedVersion))
            return kStampRefusal;
        db.exec(s("UPDATE Receipe_BOM SET id1 = ?, date_of_mod = ?, Food_Id = ? WHERE receipe_id = ?"),
                {user, now, recipe.foodId, id});
        // Lines are not compared one by one: the old ones all go, and the kept ones are inserted
        // again below.
        db.exec(s("DELETE FROM Receipe_BOM_detail WHERE receipe_id = ?"), {id});
    } else {
        // An item keeps one recipe: another desk may have given it one since it was shown.
        if (db.first(s("SELECT receipe_id FROM Receipe_BOM WHERE Food_Id = ?"), {recipe.foodId}))
            return kStampRefusal;
        id = NextTableId(db, s("Receipe_BOM"), s("receipe_id"));
        db.exec(s("INSERT INTO Receipe_BOM (receipe_id, Food_Id, id, date_of_add, row_version) VALUES (?, ?, "
                  "?, ?, ?)"),
                {id, recipe.foodId, user, now, RowVersion::initial(db, s("Receipe_BOM"))});
    }
    Statement insert(db, kInsertLine);
    for (const RecipeLine& line : recipe.lines) {
        if (line.removed)
            continue;
        insert.run({id, KitchenMasters::rawMaterialId(db, line.rawCode), line.quantity, line.subAmount,
                    line.serial});
    }
    tx.commit();
    return std::nullopt;
}

void remove(Database& db, qint64 foodId)
{
    Transaction tx(db);
    db.lockTable(s("Receipe_BOM"));
    // Retiring the versions comes first, while the header rows it selects by Food_Id still exist.
    RowVersion::retire(db, s("Receipe_BOM"), s("Food_Id = ?"), {foodId});
    // The lines are found through their header, so they have to go before it; in the reverse order
    // the subquery would find nothing and the lines would be left behind.
    db.exec(s("DELETE FROM Receipe_BOM_detail WHERE receipe_id IN "
              "(SELECT receipe_id FROM Receipe_BOM WHERE Food_Id = ?)"),
            {foodId});
    db.exec(s("DELETE FROM Receipe_BOM WHERE Food_Id = ?"), {foodId});
    tx.commit();
}

std::vector<PickRow> searchRows(Database& db, const PickQuery& query)
{
    const KotLists::TwoBoxSearch search = KotLists::twoBoxSearch(query, "m.food_Code", "m.food_Name");
    // Items without a recipe are flagged only in the full list. With a search typed in, the same
    // item comes back unflagged.
    const bool listing = query.search.isEmpty();
    const QString order =
        search.byCode ? s(" ORDER BY m.food_Code, m.food_ID") : s(" ORDER BY m.food_Name, m.food_ID");
    // One query marks the items without a recipe.
    const QString sql =
        s("SELECT m.food_ID, m.food_Code, m.food_Name, m.price, m.tax, m.unit, CASE WHEN "
          "EXISTS (SELECT 1 FROM Receipe_BOM b WHERE b.Food_Id = m.food_ID) THEN 1 ELSE 0 END "
          "AS has_recipe FROM menu m") +
        search.where + order;
    std::vector<PickRow> rows;
    for (const Row& row : db.select(sql, search.params))
        rows.push_back({row.integer(s("food_ID")),
                        {row.text(s("food_Code")), row.text(s("food_Name")), row.text(s("price")),
                         zeroForNull(row, "tax"), zeroForNull(row, "unit")},
                        listing && row.integer(s("has_recipe")) == 0});
    return rows;
}

} // namespace RecipeStore
