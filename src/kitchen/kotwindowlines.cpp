/*
 * Takes a food item through the line editor into the ticket's grid and back, and keeps the totals
 * in step. A pick sets m_itemId and the price and percent boxes, the worked figures derive
 * service, amount and VAT from them, and addOrChangeLine writes the result to the grid.
 * m_editedLine decides where it goes: 0 appends a line, a higher number overwrites that one.
 * Adding, changing and removing a line each end in recomputeTotals, which reads the whole grid
 * again.
 */
#include "kotwindow.h"

#include "foodsearch.h"
#include "kotarithmetic.h"
#include "kotlists.h"
#include "kotwindowcolumns.h"

#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/tickettext.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/commandhandover.h"
#include "windowkits/chargewindowkit.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace KotColumns;

namespace {

// Brings typed text into the money format of the grid. The quantity and the service percent do not
// pass through it and are stored as typed.
QString text00(const QString& text)
{
    return format00(leadingNumber(text));
}

} // namespace

// Fills the visible list and m_listedItems in the same loop, so a row number in one is the index
// of the same item in the other. Sorting or filtering only the list would pick the wrong food.
void KotWindow::showItemList()
{
    m_list->clear();
    m_listedItems.clear();
    guardedCall([&] {
        for (const PickRow& row : KotLists::outletMenu(gConnection(), m_outletId.value_or(0))) {
            // The name is padded to 60 characters and followed by two blanks and the price
            // right-aligned in 8, so the prices line up in a fixed-width font.
            m_list->addItem(PadRight(row.cells.value(0), 60) + QStringLiteral("  ") +
                            PadLeft(row.cells.value(1), 8));
            m_listedItems.push_back(row.key);
        }
    });
    m_listFrame->show();
    m_list->setFocus();
}

void KotWindow::pickListedItem(int row)
{
    // Also catches row -1, which Qt gives for a list without a current row.
    if (row < 0 || row >= int(m_listedItems.size())) {
        ui().notice(QStringLiteral("Please select Food item from list"));
        return;
    }
    m_itemId = QString::number(m_listedItems[size_t(row)]);
    const auto item =
        guardedCall([&] { return KotLists::menuItem(gConnection(), m_listedItems[size_t(row)]); });
    if (item && *item) {
        // No filling() is held here, unlike in fillEditorFromLine, so the service amount, amount
        // and VAT are worked out anew from the item's price and percents.
        m_price->setText((*item)->price.toString00());
        m_servicePercent->setText(format00((*item)->servicePercent));
        m_vatPercent->setText(format00((*item)->vatPercent));
    }
    // The caption takes the list row as it stands, padding and price included. The grid line gets
    // the plain name, which addOrChangeLine reads by id.
    m_itemName->setText(m_list->item(row)->text());
    m_listFrame->hide();
    m_quantity->setFocus();
}

// The search answers through globals, cleared beforehand so an earlier pick is not taken again. An
// id of 0 or below becomes an empty m_itemId, which addOrChangeLine refuses.
void KotWindow::searchFood()
{
    clearPickedFood();
    FoodSearch search(this);
    ui().showModal(search);
    m_foodCode->setText(gPickedFoodCode);
    m_itemName->setText(gPickedFoodName);
    m_price->setText(gPickedFoodPrice);
    m_servicePercent->setText(gPickedFoodTax);
    m_itemId = gPickedFoodId > 0 ? QString::number(gPickedFoodId) : QString();
}

// A blank code ends the lookup and keeps the item id, but addOrChangeLine refuses a blank code in
// this window anyway.
void KotWindow::foodCodeLeft()
{
    m_foodCode->setText(m_foodCode->text().toUpper());
    if (asciiTrim(m_foodCode->text()).isEmpty())
        return;
    const auto item =
        guardedCall([&] { return KotLists::menuItemByCode(gConnection(), m_foodCode->text()); });
    // An empty outer value means the read itself failed, so the item stays as it was. Only an
    // empty inner value means that the code is unknown.
    if (!item)
        return;
    if (!*item) {
        ui().notice(QStringLiteral("Food code is not existing"));
        m_foodCode->setFocus();
        m_itemId.clear();
        m_itemName->clear();
        return;
    }
    // Price and percent stay as they are.
    m_itemId = QString::number((*item)->id);
    m_itemName->setText((*item)->name);
}

// With quantity 2, price 100 and 10 percent the base is 200, the service 20 and the amount 180.
// The amount is written last because it is declared to follow the service box.
void KotWindow::calculateTaxAmount()
{
    EntryIdioms::amountArithmetic(m_amount, QStringLiteral("Amount"), [this] {
        const double base = leadingNumber(m_quantity->text()) * leadingNumber(m_price->text());
        const double tax = base * leadingNumber(m_servicePercent->text()) / 100.0;
        m_service->setText(format00(tax));
        m_amount->setText(format00(base - tax));
    });
}

// A service amount, an amount or a VAT amount the clerk typed stands until a box it comes from changes;
// the amount follows the service amount as shown, and the VAT the amount as shown.
void KotWindow::declareLineFigures()
{
    // Must exist before the first refresh, which uses m_figures without a null check.
    m_figures = new WorkedFigures(this);
    // The percents are passed as 0 because only the base is read from the result.
    const auto base = [this] {
        return kotLineFigures(EntryIdioms::typedAmount(m_price), leadingNumber(m_quantity->text()), 0, 0)
            .base;
    };
    m_figures->declare({m_service}, {m_price, m_quantity, m_servicePercent}, [this] {
        m_service->setText(kotLineFigures(EntryIdioms::typedAmount(m_price),
                                          leadingNumber(m_quantity->text()),
                                          leadingNumber(m_servicePercent->text()), 0)
                               .service.toString00());
    });
    // Price and quantity are listed beside the service amount because the base comes from them. A
    // change runs down the chain from price to service, to amount and then to VAT.
    m_figures->declare({m_amount}, {m_price, m_quantity, m_service}, [this, base] {
        m_amount->setText(kotAmountWithService(base(), EntryIdioms::typedAmount(m_service)).toString00());
    });
    if (main())
        m_figures->declare({m_vat}, {m_amount, m_vatPercent}, [this] {
            m_vat->setText(
                kotVat(EntryIdioms::typedAmount(m_amount), leadingNumber(m_vatPercent->text())).toString00());
        });
}

// Lines marked removed are passed along with their flag, and VAT counts as zero in the
// supplementary window. The discount is worked from the percent box and written over the amount
// box.
void KotWindow::recomputeTotals()
{
    std::vector<KotGridLine> lines;
    // Grid lines count from 1, which leaves 0 free in m_editedLine to mean that no line is being
    // edited.
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        lines.push_back(
            {Money::fromString(m_grid->cell(line, kService)), Money::fromString(m_grid->cell(line, kAmount)),
             main() ? Money::fromString(m_grid->cell(line, kVat)) : Money(), m_grid->isRemoved(line)});
    const KotTotals t = kotTotals(lines, leadingNumber(m_discountPercent->text()));
    m_totalService->setText(t.service.toString00());
    m_total->setText(t.amount.toString00());
    m_discount->setText(t.discount.toString00());
    m_totalVat->setText(t.vat.toString00());
    m_net->setText(t.net.toString00());
}

// Takes the discount amount as it stands in the box and changes nothing but the net, so a discount
// typed by hand survives.
void KotWindow::showNet()
{
    const Money vat = main() ? EntryIdioms::typedAmount(m_totalVat) : Money();
    m_net->setText(kotNetAmount(EntryIdioms::typedAmount(m_total), EntryIdioms::typedAmount(m_discount), vat)
                       .toString00());
}

// All checks come before the first write, so a refused entry leaves the grid and the editor as
// they were.
void KotWindow::addOrChangeLine()
{
    if (!main() && asciiTrim(m_foodCode->text()).isEmpty()) {
        ui().notice(QStringLiteral("Food code should not be blank"));
        m_itemSearch->setFocus();
        return;
    }
    if (leadingNumber(m_quantity->text()) <= 0) {
        ui().notice(QStringLiteral("Quantity is not acceptable"));
        m_quantity->setFocus();
        return;
    }
    if (asciiTrim(m_itemId).isEmpty()) {
        ui().notice(QStringLiteral("Select Food Item"));
        m_itemSearch->setFocus();
        return;
    }
    if (!ChargeWindowKit::acceptDuplicateItem(*m_grid, kFoodId, m_editedLine, m_itemId)) {
        m_itemSearch->setFocus();
        return;
    }
    // A line is appended only after the last check; otherwise a refusal would leave an empty line
    // in the grid.
    const int line = m_editedLine > 0 ? m_editedLine : m_grid->appendLine();
    // The name is read afresh by id. If the read fails or the item is gone, the line is still
    // written, with an empty name.
    const QString name = guardedCall([&] {
                             const auto item =
                                 KotLists::menuItem(gConnection(), qint64(leadingNumber(m_itemId)));
                             return item ? item->name : QString();
                         }).value_or(QString());
    m_grid->setCell(line, kNumber, m_number->text());
    m_grid->setCell(line, kFoodId, m_itemId);
    m_grid->setCell(line, kFoodName, name);
    m_grid->setCell(line, kPrice, text00(m_price->text()));
    // Stored as typed, so a quantity of 0.125 keeps its third decimal.
    m_grid->setCell(line, kQuantity, m_quantity->text());
    m_grid->setCell(line, kServicePercent, m_servicePercent->text());
    m_grid->setCell(line, kService, text00(m_service->text()));
    m_grid->setCell(line, kAmount, text00(m_amount->text()));
    m_grid->setCell(line, kComplimentary,
                    m_lineComplimentary->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
    if (main()) {
        m_grid->setCell(line, kVatPercent, text00(m_vatPercent->text()));
        m_grid->setCell(line, kVat, text00(m_vat->text()));
    }
    // Changing a line that was marked removed brings it back, and this must happen before the
    // totals so that they count it again.
    if (m_editedLine > 0)
        m_grid->restore(line);
    recomputeTotals();
    if (EntryIdioms::showsPastRange(m_total) || EntryIdioms::showsPastRange(m_net))
        return; // the window is put back as it was, the entry with it
    clearFields();
    m_itemSearch->setFocus();
}

void KotWindow::editLine(int line)
{
    // The click that ends a double-click pick in the food search is not a pick of a line.
    if (gCheckKotGridSelection) {
        // The flag swallows a single click; the next one edits a line as usual.
        gCheckKotGridSelection = false;
        return;
    }
    if (!m_grid->hasLine(line))
        return;
    if (main() && !ui().question(QStringLiteral("Do you want to edit item ") + m_grid->cell(line, kFoodName),
                                 QString()))
        return;
    fillEditorFromLine(line);
}

// With the worked figures held back, a service amount typed by hand returns as stored: a line of 2
// at 100 with 10 percent and a typed 15 shows 15 again, not a figure worked from the percent.
void KotWindow::fillEditorFromLine(int line)
{
    // The line's own figures, as the grid holds them.
    const auto filling = m_figures->filling();
    m_editedLine = line;
    m_itemId = m_grid->cell(line, kFoodId);
    m_price->setText(text00(m_grid->cell(line, kPrice)));
    m_quantity->setText(m_grid->cell(line, kQuantity));
    m_servicePercent->setText(m_grid->cell(line, kServicePercent));
    const auto item =
        guardedCall([&] { return KotLists::menuItem(gConnection(), qint64(leadingNumber(m_itemId))); });
    if (item && *item) {
        m_itemName->setText((*item)->name);
        // The supplementary window needs the code back in its box, since addOrChangeLine refuses a
        // line without one.
        if (!main())
            m_foodCode->setText((*item)->code);
    }
    m_service->setText(text00(m_grid->cell(line, kService)));
    m_amount->setText(text00(m_grid->cell(line, kAmount)));
    if (main()) {
        m_vatPercent->setText(text00(m_grid->cell(line, kVatPercent)));
        m_vat->setText(text00(m_grid->cell(line, kVat)));
    }
    m_lineComplimentary->setChecked(
        m_grid->cell(line, kComplimentary).compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0);
}

void KotWindow::removeLine()
{
    // The line is only marked and keeps its place and number, so m_editedLine stays valid. With no
    // line in the editor, nothing is marked and the totals are just worked out again.
    if (m_editedLine > 0)
        m_grid->markRemoved(m_editedLine);
    // The editor keeps the line, so "&Add/Change" brings it back.
    recomputeTotals();
}
