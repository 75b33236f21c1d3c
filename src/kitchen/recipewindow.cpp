/*
 * Edits the bill of materials of one menu item: choosing an item loads its recipe into the grid,
 * the entry boxes add or change lines, and Save writes the whole grid back through RecipeStore.
 * Three members must stay in step: m_foodId is the item, m_loaded the stored header with its
 * version, and m_selectedLine the grid line being edited, 0 for none. Lines live in the grid
 * alone, and recipeOnScreen() collects them when saving. Searches and other windows are opened
 * modally and answer through globals.
 */
#include "recipewindow.h"

#include "kitchenmasters.h"
#include "kitchenpicks.h"

#include "codes/outletstore.h"
#include "common/chooseonlylist.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kWindow = QStringLiteral("frm_teno_ReceiptBOM");

// Grid column numbers; they follow the captions and widths given to MarkedLineGrid in build(), so
// all three have to change together.
enum Column
{
    kId = 0,
    kMenuCode = 1,
    kRawCode = 2,
    kQuantity = 3,
    kSubAmount = 4,
    kSerial = 5, // also the removal mark
};

// Adds a caption and, one column to its right, an empty label for the value. Each pair takes two
// grid columns, which is why build() places them at 0 and 2.
QLabel* shown(QGridLayout* grid, QWidget* parent, const char* caption, const char* name, int row, int column)
{
    grid->addWidget(new QLabel(QString::fromLatin1(caption), parent), row, column);
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    grid->addWidget(label, row, column + 1);
    return label;
}

} // namespace

RecipeWindow::RecipeWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Menu/Receipe BOM"));
    // The widgets must exist before the lists are filled, and fillFood() may go on to choose an
    // item, which writes to nearly all of them.
    build();
    fillRaw();
    fillFood();
    m_save->setEnabled(CurrentUser::mayAdd(kWindow, 0));
    m_search->setEnabled(CurrentUser::mayView(kWindow, 0));
    m_delete->setEnabled(CurrentUser::mayDelete(kWindow, 0));
}

void RecipeWindow::build()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Menu Code"), this), 0, 0);
    m_food = new ChooseOnlyList(QStringLiteral("cmbFoodId"), this);
    // QComboBox::activated fires on a choice by the user, not when code refills the list, so
    // fillFood() does not set off a load through this connection.
    connect(m_food, &QComboBox::activated, this, [this](int) { chooseItem(m_food->text()); });
    grid->addWidget(m_food, 0, 1);
    m_foodName = shown(grid, this, "Food Name  :", "lblFoodName", 1, 0);
    m_foodPrice = shown(grid, this, "Price  :", "lblFoodPrice", 1, 2);
    m_foodTax = shown(grid, this, "Tax  :", "lblFoodTax", 2, 0);
    m_foodUnit = shown(grid, this, "Unit  :", "lblFoodUnit", 2, 2);

    grid->addWidget(new QLabel(QStringLiteral("Raw Material Id"), this), 3, 0);
    m_raw = new ChooseOnlyList(QStringLiteral("cmbRawId"), this);
    connect(m_raw, &QComboBox::activated, this, [this](int) { chooseRawMaterial(m_raw->text()); });
    grid->addWidget(m_raw, 3, 1);
    m_rawName = shown(grid, this, "Item Name  :", "lblRawName", 4, 0);
    m_rawQuantity = shown(grid, this, "Qty.  :", "lblRawQuantity", 4, 2);
    m_rawReorder = shown(grid, this, "R. O. L.  :", "lblRawROL", 5, 0);
    m_rawUnit = shown(grid, this, "Unit  :", "lblRawUnit", 5, 2);
    m_rawPrice = shown(grid, this, "Price  :", "lblRawPrice", 6, 0);

    auto* entry = new QHBoxLayout;
    m_quantity = entryBox(this, QStringLiteral("txtQuantity"));
    m_subAmount = entryBox(this, QStringLiteral("txtSubAmount"));
    for (const auto& [caption, box] :
         {std::pair{"Quantity", m_quantity}, std::pair{"Sub Amount", m_subAmount}}) {
        EntryIdioms::attachKeyFilter(box, EntryIdioms::KeyFilter::Numeric);
        EntryIdioms::holdsAmount(box);
        entry->addWidget(new QLabel(QString::fromLatin1(caption), this));
        entry->addWidget(box);
    }
    addCommandButton(entry, this, "cmdAddChange", "&Add/Change", &RecipeWindow::addOrChangeLine);
    addCommandButton(entry, this, "cmdRemove", "Remo&ve", &RecipeWindow::removeLine);
    addCommandButton(entry, this, "cmdNew", "&New", &RecipeWindow::newLine);
    grid->addLayout(entry, 7, 0, 1, 4);

    // The last column has width 0, so the serial stays out of sight; kSerial also tells the grid
    // which column carries the removal mark.
    m_grid = new MarkedLineGrid(
        QStringLiteral("MSflxBOM"),
        QStringLiteral("^ID|<Menu Code|<Raw Material Id|>Quantity|>Sub Amount|^serialrecord"),
        {700, 1500, 1500, 1000, 1000, 0}, kSerial, this);
    connect(m_grid, &MarkedLineGrid::lineClicked, this, &RecipeWindow::selectLine);
    grid->addWidget(m_grid, 8, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdAddRaw", "Add Raw Mat.", &RecipeWindow::addRawMaterial);
    addCommandButton(buttons, this, "cmdAddMenu", "Add Menu", &RecipeWindow::addMenu);
    m_save = addCommandButton(buttons, this, "cmdSave", "&Save", &RecipeWindow::save);
    m_delete = addCommandButton(buttons, this, "cmdDelete", "&Delete", &RecipeWindow::deleteRecipe);
    m_search = addCommandButton(buttons, this, "cmdSearch", "Searc&h", &RecipeWindow::searchRecipe);
    addCommandButton(buttons, this, "cmdRefresh", "&Referesh", &RecipeWindow::refresh);
    addCommandButton(buttons, this, "cmdExit", "&Exit", [this] {
        if (EntryIdioms::confirmClose())
            reject();
    });
    grid->addLayout(buttons, 9, 0, 1, 4);
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

// Reloads the material codes. Emptying the list would lose the code on display, so it is
// remembered and put back; a failed read leaves the list empty but keeps that code.
void RecipeWindow::fillRaw()
{
    const QString shownCode = m_raw->text();
    m_raw->clear();
    m_raw->addItems(
        guardedCall([] { return OutletStore::rawMaterialCodes(gConnection()); }).value_or(QStringList()));
    m_raw->setText(shownCode);
}

void RecipeWindow::fillFood()
{
    const QString shownCode = m_food->text();
    m_food->clear();
    m_food->addItems(
        guardedCall([] { return RecipeStore::foodCodes(gConnection()); }).value_or(QStringList()));
    m_food->setText(shownCode);
    // Without a picked item the window keeps its current one. addMenu() comes through here too, so
    // a picked item is then loaded again from the database.
    if (gPickedFoodId <= 0)
        return;
    // The item picked before opening is chosen again, its recipe read afresh.
    const auto picked = guardedCall([] { return RecipeStore::menuItemById(gConnection(), gPickedFoodId); });
    if (picked && *picked)
        chooseItem((*picked)->code);
}

// The order matters: findFoodDetails() sets m_foodId, fetchRecords() loads by it and may blank the
// material code, and findRawDetails() then describes whatever code is left.
void RecipeWindow::chooseItem(const QString& code)
{
    m_food->setText(code);
    findFoodDetails();
    fetchRecords();
    findRawDetails();
}

void RecipeWindow::findFoodDetails()
{
    const auto item = guardedCall([&] { return RecipeStore::menuItem(gConnection(), m_food->text()); });
    // A failed read and an unknown code both end in a blank item, so m_foodId becomes 0 instead of
    // keeping the id of the item before.
    const RecipeMenuItem found = item && *item ? **item : RecipeMenuItem{};
    m_foodId = found.id;
    m_foodName->setText(found.name);
    m_foodPrice->setText(found.price);
    m_foodTax->setText(found.tax);
    m_foodUnit->setText(found.unit);
}

// Replaces the grid with the stored recipe of m_foodId. A blank code or a failed read returns
// early, with the grid and m_loaded untouched and still matching each other.
void RecipeWindow::fetchRecords()
{
    if (asciiTrim(m_food->text()).isEmpty())
        return;
    const auto loaded = guardedCall([&] { return RecipeStore::load(gConnection(), m_foodId); });
    if (!loaded)
        return;
    m_grid->clearLines();
    m_selectedLine = 0;
    // Reset even when the item has no recipe: an id of 0 is what makes the next save insert a new
    // one.
    m_loaded = Recipe{};
    if (!*loaded) {
        m_raw->setText(QString());
        m_quantity->clear();
        m_subAmount->clear();
        return;
    }
    m_loaded = **loaded;
    // Only the header is kept, for its id and version; the grid is the one place where lines are
    // edited.
    m_loaded.lines.clear();
    for (const RecipeLine& l : (*loaded)->lines) {
        const int line = m_grid->appendLine();
        m_grid->setCell(line, kMenuCode, m_food->text());
        m_grid->setCell(line, kRawCode, l.rawCode);
        m_grid->setCell(line, kQuantity, numberText(l.quantity));
        m_grid->setCell(line, kSubAmount, numberText(l.subAmount));
        m_grid->setCell(line, kSerial, QString::number(l.serial));
    }
}

void RecipeWindow::chooseRawMaterial(const QString& code)
{
    m_raw->setText(code);
    findRawDetails();
}

// Shows the details of the material in the box. An unknown code or a failed read clears the panel,
// so it cannot describe a different material.
void RecipeWindow::findRawDetails()
{
    const auto raw = guardedCall([&] { return KitchenMasters::rawMaterial(gConnection(), m_raw->text()); });
    if (!raw || !*raw)
        return clearRawPanel();
    m_rawName->setText((*raw)->name);
    m_rawQuantity->setText((*raw)->quantity);
    m_rawReorder->setText((*raw)->reorderLevel);
    m_rawUnit->setText((*raw)->unit);
    m_rawPrice->setText((*raw)->price.toString00());
}

void RecipeWindow::clearRawPanel()
{
    for (QLabel* l : {m_rawName, m_rawQuantity, m_rawReorder, m_rawUnit, m_rawPrice})
        l->clear();
}

// Clears the labels only. m_foodId remains, so after newLine() further lines still belong to the
// chosen item.
void RecipeWindow::clearItemDetails()
{
    for (QLabel* l : {m_foodName, m_foodPrice, m_foodTax, m_foodUnit})
        l->clear();
}

// Copies a line into the entry boxes and remembers it, so that the next Add/Change overwrites this
// line instead of appending one.
void RecipeWindow::selectLine(int line)
{
    if (!m_grid->hasLine(line))
        return;
    m_selectedLine = line;
    m_food->setText(m_grid->cell(line, kMenuCode));
    m_raw->setText(m_grid->cell(line, kRawCode));
    m_quantity->setText(m_grid->cell(line, kQuantity));
    m_subAmount->setText(m_grid->cell(line, kSubAmount));
    findRawDetails();
}

void RecipeWindow::addOrChangeLine()
{
    const auto refuse = [](const QString& notice, QWidget* focus) {
        ui().notice(notice);
        focus->setFocus();
    };
    if (asciiTrim(m_food->text()).isEmpty())
        return refuse(QStringLiteral("Food id should not be blank"), m_food);
    if (asciiTrim(m_raw->text()).isEmpty())
        return refuse(QStringLiteral("Raw material id should not be blank"), m_raw);
    // A quantity of 0 or less is refused, and so is text that reads as 0. The sub amount is not
    // checked and may be zero.
    if (leadingNumber(m_quantity->text()) <= 0)
        return refuse(QStringLiteral("Quantity should not be blank"), m_quantity);
    // With no valid line selected, as after newLine(), a new line is appended; otherwise the
    // selected one is changed.
    const bool changing = m_grid->hasLine(m_selectedLine);
    const int line = changing ? m_selectedLine : m_grid->appendLine();
    m_grid->setCell(line, kMenuCode, m_food->text());
    m_grid->setCell(line, kRawCode, m_raw->text());
    m_grid->setCell(line, kQuantity, numberText(leadingNumber(m_quantity->text())));
    m_grid->setCell(line, kSubAmount, numberText(leadingNumber(m_subAmount->text())));
    // The serial is left blank because recipeOnScreen() numbers the lines by their position when
    // saving.
    m_grid->setCell(line, kSerial, QString());
    if (changing) {
        // Changing a line that was marked as removed brings it back into the recipe.
        m_grid->restore(line);
        newLine();
    }
    // newLine() has run only for a changed line; after an append, the boxes are emptied here for
    // the next material.
    clearRawPanel();
    m_raw->setText(QString());
    m_quantity->clear();
    m_subAmount->clear();
    m_raw->setFocus();
}

// Marks the line and leaves it in the grid. It is dropped from the database at the next save, and
// Add/Change can restore it until then.
void RecipeWindow::removeLine()
{
    if (m_grid->hasLine(m_selectedLine))
        m_grid->markRemoved(m_selectedLine);
}

void RecipeWindow::newLine()
{
    m_selectedLine = 0;
    clearItemDetails();
    clearRawPanel();
    m_raw->setText(QString());
    m_quantity->clear();
    m_subAmount->clear();
}

Recipe RecipeWindow::recipeOnScreen() const
{
    // Carries over the id and loadedVersion, by which the store tells an update from an insert and
    // detects a change made elsewhere.
    Recipe r = m_loaded;
    r.foodId = m_foodId;
    r.lines.clear();
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        r.lines.push_back({line, asciiTrim(m_grid->cell(line, kRawCode)),
                           leadingNumber(m_grid->cell(line, kQuantity)),
                           leadingNumber(m_grid->cell(line, kSubAmount)), m_grid->isRemoved(line)});
    return r;
}

// Saves the grid as the recipe of the chosen item. Lines marked as removed still count in the
// first test, so a recipe with all its lines removed can be saved and keeps only its header.
void RecipeWindow::save()
{
    if (m_grid->lineCount() == 0) {
        ui().notice(QStringLiteral("No record is to save or update"));
        m_food->setFocus();
        return;
    }
    // Rights and the question come before the transaction; a refusal keeps the entries.
    if (m_loaded.id <= 0 && !CurrentUser::mayAdd(kWindow, 0))
        return ui().notice(QStringLiteral("User don't have permission of adding new records"));
    if (m_loaded.id > 0) {
        if (!CurrentUser::mayModify(kWindow, m_loaded.id))
            return ui().notice(QStringLiteral("User don't have permission of modifying records"));
        if (!ui().question(QStringLiteral("Record already exist, Would you like to update the record")))
            return;
    }
    // An empty outer result means that the call failed; an inner text is the store's refusal,
    // shown with the entries left in place.
    const auto refusal = guardedCall([&] { return RecipeStore::save(gConnection(), recipeOnScreen()); });
    if (!refusal)
        return;
    if (*refusal)
        return ui().plain(**refusal);
    refresh();
    gPickedBomId.clear();
    StatusHint::saved(this, QStringLiteral("Recipe"), QString());
}

// Deletes the recipe by item, not by recipe id, since RecipeStore::remove() works on Food_Id.
void RecipeWindow::deleteRecipe()
{
    if (m_grid->lineCount() == 0 || asciiTrim(m_food->text()).isEmpty()) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_food->setFocus();
        return;
    }
    if (!CurrentUser::mayDelete(kWindow, m_loaded.id))
        return ui().notice(QStringLiteral("User don't have permission of deleting records"));
    if (!ui().question(QStringLiteral("Would you like to delete this record")))
        return;
    if (!guardedCall([&] { RecipeStore::remove(gConnection(), m_foodId); }))
        return;
    m_grid->clearLines();
    // The item itself stays chosen. With m_loaded reset, lines entered now are saved as a new
    // recipe rather than an update of the deleted one.
    m_loaded = Recipe{};
    m_selectedLine = 0;
}

void RecipeWindow::searchRecipe()
{
    if (!CurrentUser::mayView(kWindow, 0))
        return;
    // Cleared beforehand, so a cancelled search leaves no id and the test below fails.
    gPickedBomId.clear();
    gPickedBomFoodCode.clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_ReceiptBOMSearch"), WindowOpenMode::Modal);
    // The id only shows that something was picked; the item is then chosen by its code, along the
    // same path as a choice from the list.
    if (leadingNumber(gPickedBomId) > 0)
        chooseItem(gPickedBomFoodCode);
}

// Empties the window for another item. m_foodId, m_loaded and m_selectedLine are reset together
// with the grid, so a later save cannot reach the previous recipe. The two code lists keep their
// entries.
void RecipeWindow::refresh()
{
    m_food->setText(QString());
    m_raw->setText(QString());
    m_quantity->clear();
    m_subAmount->clear();
    clearItemDetails();
    clearRawPanel();
    m_grid->clearLines();
    m_foodId = 0;
    m_loaded = Recipe{};
    m_selectedLine = 0;
    m_food->setFocus();
}

void RecipeWindow::addRawMaterial()
{
    WindowRegistry::instance().open(QStringLiteral("frm_teno_RawMaterialKitchenMaster"),
                                    WindowOpenMode::Modal);
    // Codes added in the window just closed become available here.
    fillRaw();
}

void RecipeWindow::addMenu()
{
    clearActiveChannel();
    gChannelFilterOn = -1;
    gChannelKotMis = 1;
    WindowRegistry::instance().open(QStringLiteral("frm_teno_ChannelMasterSearch"), WindowOpenMode::Modal);
    // Reset as soon as the search closes and before the early return, so the filter does not stay
    // on when nothing is chosen.
    gChannelFilterOn = 0;
    if (gActiveChannelId <= 0)
        return;
    WindowRegistry::instance().open(QStringLiteral("frm_teno_MenuMaster"), WindowOpenMode::Modal);
    // Reloads the codes and, if an item was picked earlier, chooses it again, which replaces the
    // grid with its stored recipe.
    fillFood();
}
