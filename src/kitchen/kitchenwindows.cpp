#include "kitchen.h"

#include "foodsearch.h"
#include "kotsearch.h"
#include "kotwindow.h"

#include "shell/windowcatalogue.h"

void registerKitchenWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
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
    catalogue.add({.name = QStringLiteral("frm_teno_CustomerSearch"),
                   .caption = QStringLiteral("Customer Search"),
                   .create = [](const WindowArgs&) { return makeCustomerSearch().release(); }});
}
