/*
 * Enters the kitchen's windows in the shared catalogue, each under a name with a caption and a
 * function that creates it. Nothing is built at registration: the catalogue holds the functions,
 * and each call makes a new window. None of them reads its WindowArgs, so a window that needs a
 * starting record must get it another way, as the store window does through gPickedStoreEntryId.
 */
#include "kitchen.h"

#include "foodsearch.h"
#include "kotsearch.h"
#include "kotwindow.h"
#include "recipepickers.h"
#include "recipewindow.h"
#include "storesearch.h"
#include "storewindow.h"

#include "shell/windowcatalogue.h"

void registerKitchenWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    // A rights label is given to three windows here: ticket entry, recipes and store receipts. The
    // searches and the supplementary ticket window carry none.
    catalogue.add({.name = QStringLiteral("frm_teno_KOT"),
                   .caption = QStringLiteral("KOT Entry"),
                   .create = [](const WindowArgs&) { return new KotWindow(KotWindow::Kind::Main); },
                   .rightsLabel = QStringLiteral("KOT Entry")});
    // No menu opens the supplementary window; it may be opened by name.
    catalogue.add(
        {.name = QStringLiteral("frm_teno_KOTSupp"),
         .caption = QStringLiteral("KOT Master"),
         .create = [](const WindowArgs&) { return new KotWindow(KotWindow::Kind::Supplementary); }});
    catalogue.add({.name = QStringLiteral("frm_teno_KOTSearch"),
                   .caption = QStringLiteral("KOT Search"),
                   .create = [](const WindowArgs&) { return new KotSearch; }});
    catalogue.add({.name = QStringLiteral("frm_teno_FoodSearch"),
                   .caption = QStringLiteral("Food Search"),
                   .create = [](const WindowArgs&) { return new FoodSearch; }});
    // The maker returns a unique_ptr, while the catalogue's function returns a bare pointer.
    // release() passes ownership to the caller; with get() the dialog would be destroyed as the
    // function returned.
    catalogue.add({.name = QStringLiteral("frm_teno_CustomerSearch"),
                   .caption = QStringLiteral("Customer Search"),
                   .create = [](const WindowArgs&) { return makeCustomerSearch().release(); }});
    // Recipes and the store.
    catalogue.add({.name = QStringLiteral("frm_teno_FoodSearchBOM"),
                   .caption = QStringLiteral("Food Search"),
                   .create = [](const WindowArgs&) { return makeFoodSearchBom().release(); }});
    catalogue.add({.name = QStringLiteral("frm_teno_ReceiptBOM"),
                   .caption = QStringLiteral("Menu/Receipe BOM"),
                   .create = [](const WindowArgs&) { return new RecipeWindow; },
                   .rightsLabel = QStringLiteral("Menu/Receipe BOM")});
    catalogue.add({.name = QStringLiteral("frm_teno_ReceiptBOMSearch"),
                   .caption = QStringLiteral("Receipt BOM Search"),
                   .create = [](const WindowArgs&) { return makeRecipeSearch().release(); }});
    catalogue.add({.name = QStringLiteral("frm_teno_StoreReceipt"),
                   .caption = QStringLiteral("Store Receipts"),
                   .create = [](const WindowArgs&) { return new StoreWindow; },
                   .rightsLabel = QStringLiteral("Store Receipts")});
    catalogue.add({.name = QStringLiteral("frm_teno_StoreSearch"),
                   .caption = QStringLiteral("Store Search"),
                   .create = [](const WindowArgs&) { return makeStoreSearch().release(); }});
}
