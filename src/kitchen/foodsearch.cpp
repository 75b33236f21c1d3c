/*
 * Builds two pick dialogs, one for menu items and one for customers, each from a PickSetup whose
 * source queries KotLists over the global connection. The food dialog rewires its button and
 * double-click to check for an open KOT window first. Its picks go through handOver into the
 * gPicked globals before the window recalculates, while a customer pick writes straight to the
 * window's labels.
 */
#include "foodsearch.h"

#include "kotlists.h"
#include "kotwindow.h"

#include "common/connection.h"
#include "common/handoffpickdialog.h"
#include "shell/commandhandover.h"

#include <QLabel>
#include <QPushButton>

namespace {

PickSetup foodSetup()
{
    PickSetup s;
    s.window = QStringLiteral("frm_teno_FoodSearch");
    s.caption = QStringLiteral("Food Search");
    s.gridName = QStringLiteral("MSFlexGridFood");
    s.columns = pickColumns(QStringLiteral("^S No|^Food Code|^Food Name|^Price|^Tax| "));
    s.source = [](const PickQuery& query) { return KotLists::foodRows(gConnection(), query); };
    s.selectControl = QStringLiteral("Cmd_ok");
    s.sortControl = QStringLiteral("mnusort");
    s.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Food Code")},
                     {QStringLiteral("txtDescription"), QStringLiteral("Food Name")}};
    s.showsSearch = true;
    return s;
}

} // namespace

FoodSearch::FoodSearch(QWidget* parent) : PickDialog(foodSetup(), parent)
{
    // The button and the double-click pick only for an open KOT window.
    auto* select = findChild<QPushButton*>(QStringLiteral("Cmd_ok"));
    // Passing nullptr as the slot drops every earlier link from this signal to the dialog, so a
    // click runs only the checked handler below. The button is found by the selectControl name set
    // in foodSetup, so the two must match.
    disconnect(select, &QPushButton::clicked, this, nullptr);
    connect(select, &QPushButton::clicked, this, [this] {
        if (KotWindow::openMain())
            selectRow();
    });
    disconnect(grid(), &PickGrid::cellDoubleClicked, this, nullptr);
    connect(grid(), &PickGrid::cellDoubleClicked, this, [this] {
        // The flag is set only after selectRow reports a pick; otherwise the ticket grid would
        // ignore a click that followed no pick.
        if (KotWindow::openMain() && selectRow())
            gCheckKotGridSelection = true;
    });
}

void FoodSearch::handOver(const PickResult& picked)
{
    const auto key = picked.key();
    if (!key)
        return;
    // The cells leave out the serial number: index 0 is the food code, though S No stands first in
    // foodSetup's columns.
    const QStringList& cells = picked.cells();
    gPickedFoodCode = cells.value(0);
    gPickedFoodName = cells.value(1);
    gPickedFoodPrice = cells.value(2);
    gPickedFoodTax = cells.value(3);
    gPickedFoodId = *key;
    if (KotWindow* window = KotWindow::openMain())
        window->calculateTaxAmount();
}

std::unique_ptr<PickDialog> makeCustomerSearch(QWidget* parent)
{
    PickSetup s;
    s.window = QStringLiteral("frm_teno_CustomerSearch");
    s.caption = QStringLiteral("Customer Search");
    s.gridName = QStringLiteral("MSFlexGridCustomer");
    s.columns = pickColumns(QStringLiteral("^S No|^Customer Code|^Customer Name|"));
    s.source = [](const PickQuery& query) { return KotLists::customerRows(gConnection(), query); };
    s.selectControl = QStringLiteral("Cmd_ok");
    s.sortControl = QStringLiteral("mnusort");
    s.searchBoxes = {{QStringLiteral("txtCode"), QStringLiteral("Customer Code")},
                     {QStringLiteral("txtDescription"), QStringLiteral("Customer Name")}};
    s.showsSearch = true;
    return std::make_unique<HandOffPickDialog>(
        std::move(s), nullptr, parent, [](qint64 key, const QStringList& cells) {
            // Looked up at each pick, since the window may have closed or opened after this dialog
            // was made.
            KotWindow* window = KotWindow::openMain();
            if (!window)
                return;
            for (const auto& [name, text] :
                 {std::pair{"lblCustId", QString::number(key)}, std::pair{"lblCustCaption", cells.value(1)}})
                if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(name)))
                    label->setText(text);
        });
}
