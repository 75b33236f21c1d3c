/*
 * Builds the two pick dialogs of the recipe window, one for menu items and one for recipes. Each
 * describes its window in a PickSetup, whose source callback queries the database when rows are
 * wanted, and passes a handler that copies the chosen row into the gPicked globals. Callers read
 * those globals after the dialog closes.
 */
#include "recipepickers.h"

#include "kitchenpicks.h"
#include "kotlists.h"
#include "recipestore.h"

#include "common/connection.h"
#include "common/handoffpickdialog.h"
#include "shell/commandhandover.h"

#include <QLayout>
#include <QPushButton>

namespace {

const QString kEnterSome = QStringLiteral("Please eneter some related record to search");

// Both pickers search by the same two boxes, code and name, so they are described once.
std::vector<PickSearchBox> foodBoxes()
{
    return {{QStringLiteral("txtCode"), QStringLiteral("Food Code")},
            {QStringLiteral("txtDescription"), QStringLiteral("Food Name")}};
}

} // namespace

std::unique_ptr<PickDialog> makeFoodSearchBom(QWidget* parent)
{
    PickSetup s;
    s.window = QStringLiteral("frm_teno_FoodSearchBOM");
    s.caption = QStringLiteral("Food Search");
    s.gridName = QStringLiteral("MSFlexGridFood");
    // One caption per column, split by bars; the leading sign sets the alignment, ^ for centred
    // and < for left.
    s.columns = pickColumns(QStringLiteral("^S No|<Food Code|<Food Name|^Price|^Tax| "));
    s.source = [](const PickQuery& query) { return KotLists::foodRows(gConnection(), query); };
    s.selectControl = QStringLiteral("Cmd_ok");
    s.sortControl = QStringLiteral("mnusort");
    s.searchBoxes = foodBoxes();
    s.showsSearch = true;
    // The key target is null because the handler stores the key itself. QStringList::value()
    // yields an empty string for a cell that is not there, so a short row cannot fail here.
    auto dialog = std::make_unique<HandOffPickDialog>(std::move(s), nullptr, parent,
                                                      [](qint64 key, const QStringList& cells) {
                                                          gPickedFoodCode = cells.value(0);
                                                          gPickedFoodName = cells.value(1);
                                                          gPickedFoodPrice = cells.value(2);
                                                          gPickedFoodTax = cells.value(3);
                                                          gPickedFoodId = key;
                                                      });
    // Counted from S No as 0, column 4 is Tax. Hiding it affects the display only; the handler
    // still passes the tax on.
    dialog->grid()->setColumnHidden(4, true);
    // A second "Exit" in the search frame does what the first does, at a letter of its own.
    if (auto* frameSearch = dialog->findChild<QWidget*>(QStringLiteral("frameSearch"))) {
        auto* exit = new QPushButton(QStringLiteral("E&xit"), frameSearch);
        exit->setObjectName(QStringLiteral("cmdExit1"));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a search box
        // could then press Exit.
        exit->setAutoDefault(false);
        QObject::connect(exit, &QPushButton::clicked, dialog.get(), &QDialog::reject);
        if (frameSearch->layout())
            frameSearch->layout()->addWidget(exit);
    }
    return dialog;
}

std::unique_ptr<PickDialog> makeRecipeSearch(QWidget* parent)
{
    PickSetup s;
    s.window = QStringLiteral("frm_teno_ReceiptBOMSearch");
    s.caption = QStringLiteral("Receipt BOM Search");
    s.gridName = QStringLiteral("MSFlexGridBOM");
    s.columns = pickColumns(QStringLiteral("^S No|^Food Code|^Food Name|^Price|^Tax|^Unit|Food Id"));
    s.source = [](const PickQuery& query) { return RecipeStore::searchRows(gConnection(), query); };
    s.selectControl = QStringLiteral("Cmd_ok");
    s.hasSortMenu = false;
    s.searchBoxes = foodBoxes();
    s.showsSearch = true;
    s.emptySearchNotice = kEnterSome;
    // Here the dialog gets gPickedBomId as its key target, so the handler adds just the food code.
    // That key is the item's food_ID, as RecipeStore::searchRows() returns it.
    return std::make_unique<HandOffPickDialog>(
        std::move(s), &gPickedBomId, parent,
        [](qint64, const QStringList& cells) { gPickedBomFoodCode = cells.value(0); });
}
