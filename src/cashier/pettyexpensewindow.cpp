/*
 * Lets a clerk enter, change, find and delete petty expense bills. The entry boxes hold one line
 * at a time: Add/Change copies them into the grid, a click on a grid line copies them back, and
 * the total is worked out from the grid alone. m_bill holds the bill as loaded, or an empty one
 * with id 0, and that id decides between adding and updating on save. Saving and loading go
 * through PettyExpenseStore inside guardedCall, and the screen is emptied after a successful save.
 * Pickers hand their choice back through global strings, which are cleared before each picker
 * opens.
 */
#include "pettyexpensewindow.h"

#include "cashierpicks.h"
#include "pettyexpensestore.h"
#include "voucheractions.h"

#include "codes/handoffs.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/lineamount.h"
#include "common/markedlinegrid.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "windowkits/workedfigures.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

namespace {

// Serves as object name and as the key for every rights check here, and equals the name under
// which the window is registered.
const QString kWindow = QStringLiteral("frm_teno_pettyExp");

// These positions must match the header captions and the widths given to the grid in build, nine
// of each. The head id and the mark have width 0: they carry data and are not meant to be seen.
enum Column
{
    kSno = 0,
    kNumber = 1,
    kHeadId = 2,
    kHeadName = 3,
    kPrice = 4,
    kQuantity = 5,
    kAmount = 6,
    kDetail = 7,
    kMark = 8,
};

QLabel* namedLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* box(QWidget* parent, const char* name, bool numeric = false)
{
    QLineEdit* b = entryBox(parent, QString::fromLatin1(name));
    if (numeric) {
        EntryIdioms::attachKeyFilter(b, EntryIdioms::KeyFilter::Numeric);
        EntryIdioms::holdsAmount(b);
    }
    return b;
}

Money boxMoney(const QLineEdit* b)
{
    return Money::fromDouble(leadingNumber(b->text()));
}

} // namespace

// build must run first, since newBill and the button states touch the widgets it creates. The
// rights are asked with id 0 here, for the window as a whole; save and deleteBill ask again with
// the id of the bill at hand.
PettyExpenseWindow::PettyExpenseWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Petty expenses Bill"));
    build();
    newBill();
    m_save->setEnabled(CurrentUser::mayAdd(kWindow, 0));
    m_delete->setEnabled(CurrentUser::mayDelete(kWindow, 0));
    m_search->setEnabled(CurrentUser::mayView(kWindow, 0));
}

void PettyExpenseWindow::build()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Expense No."), this), 0, 0);
    m_number = box(this, "txtKOTNo");
    m_number->setReadOnly(true);
    grid->addWidget(m_number, 0, 1);
    auto* dates = new QHBoxLayout;
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPKOTDate"));
    m_date->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("DTPKotTime"));
    m_time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dates->addWidget(new QLabel(QStringLiteral("Misc Date"), this));
    dates->addWidget(m_date);
    dates->addWidget(new QLabel(QStringLiteral("Misc Time"), this));
    dates->addWidget(m_time);
    grid->addLayout(dates, 0, 2, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("Vendor Code"), this), 1, 0);
    m_vendorCode = box(this, "txtRoomNumber");
    m_vendorCode->setEnabled(false); // the vendor picker and the load fill it
    grid->addWidget(m_vendorCode, 1, 1);
    m_vendorSearch = commandButton(this, QStringLiteral("cmdCustomer"), QStringLiteral("Search"));
    connect(m_vendorSearch, &QPushButton::clicked, this, &PettyExpenseWindow::pickVendor);
    grid->addWidget(m_vendorSearch, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vendor Name :"), this), 1, 3);
    m_vendorName = namedLabel(this, "lblCustCaption");
    grid->addWidget(m_vendorName, 1, 4);
    m_vendorId = namedLabel(this, "lblGuestId");
    grid->addWidget(m_vendorId, 1, 5);

    grid->addWidget(new QLabel(QStringLiteral("Exp Items"), this), 2, 0);
    m_headCode = box(this, "txtFood");
    m_headCode->setEnabled(false); // the head picker and a line click fill it
    grid->addWidget(m_headCode, 2, 1);
    m_headSearch = commandButton(this, QStringLiteral("cmdFSearch"), QStringLiteral("Search"));
    connect(m_headSearch, &QPushButton::clicked, this, &PettyExpenseWindow::pickHead);
    grid->addWidget(m_headSearch, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Exp Name :"), this), 2, 3);
    m_headName = namedLabel(this, "lblFoodCaption");
    grid->addWidget(m_headName, 2, 4);
    m_headId = namedLabel(this, "lblFoodId");
    m_selectedLine = namedLabel(this, "lblid");
    // These two hidden labels are working state. m_headId is the key stored with the line, and
    // m_selectedLine is the grid line being changed, empty when the next Add should append.
    m_headId->hide();
    m_selectedLine->hide();

    auto* entry = new QHBoxLayout;
    m_price = box(this, "txtPrice", true);
    m_quantity = box(this, "txtQuantity", true);
    m_amount = box(this, "txtAmount", true);
    // Price and amount are held to two decimals; quantity is left out on purpose of this loop, so
    // it may carry more.
    for (QLineEdit* money : {m_price, m_amount})
        EntryIdioms::keepsDecimals(money, 2);
    m_detail = box(this, "txt_desc");
    for (const auto& [caption, widget] : {std::pair{"Price", m_price}, std::pair{"Quantity", m_quantity},
                                          std::pair{"Amount", m_amount}, std::pair{"Detail", m_detail}}) {
        entry->addWidget(new QLabel(QString::fromLatin1(caption), this));
        entry->addWidget(widget);
    }
    m_taxPercent = box(this, "txtTax");
    m_taxAmount = box(this, "txtTaxAmount");
    m_taxPercent->hide();
    m_taxAmount->hide();
    addCommandButton(entry, this, "Command10", "&Add/Change", [this] {
        EntryIdioms::amountArithmetic(m_amount, QStringLiteral("Amount"), [this] { addOrChangeLine(); });
    });
    // Emptying the fields also drops the selected line, so the next Add/Change appends instead of
    // overwriting.
    addCommandButton(entry, this, "Command12", "&New", [this] {
        clearFields();
        m_headSearch->setFocus();
    });
    addCommandButton(entry, this, "cmd_del6", "Remo&ve", &PettyExpenseWindow::removeLine);
    grid->addLayout(entry, 3, 0, 1, 6);
    // The line's amount; one the clerk typed stands until the head, price or quantity changes.
    m_figures = new WorkedFigures(this);
    // The first list holds the results and the second the inputs whose change sets off the
    // calculation. A box newly used in the lambda has to join the second list, or editing it would
    // leave the old amount standing.
    m_figures->declare({m_taxAmount, m_amount}, {m_headCode, m_price, m_quantity, m_taxPercent}, [this] {
        const LineAmount line = lineAmount(boxMoney(m_price), leadingNumber(m_quantity->text()),
                                           leadingNumber(m_taxPercent->text()));
        m_taxAmount->setText(line.tax.toString00());
        m_amount->setText(line.amount.toString00());
    });
    // The total is summed from the grid, so a quantity typed here has no effect on it until the
    // line is added.
    EntryIdioms::connectAmounts(m_quantity, &QLineEdit::editingFinished, this, QStringLiteral("Quantity"),
                                [this] { recomputeTotal(); });

    m_grid = new MarkedLineGrid(
        QStringLiteral("MSflx_toDOevents"),
        QStringLiteral("^S. No.|^Misc No|^MiscID|Description|^Price|^Quantity|^Amount|Detail|"),
        {700, 1500, 0, 2500, 1000, 1000, 1500, 3200, 0}, kMark, this);
    connect(m_grid, &MarkedLineGrid::lineClicked, this, &PettyExpenseWindow::selectLine);
    grid->addWidget(m_grid, 4, 0, 1, 6);

    auto* footer = new QHBoxLayout;
    footer->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    m_total = box(this, "txt_ttl_amt");
    m_total->setReadOnly(true);
    footer->addWidget(m_total);
    m_totalTax = box(this, "txt_ttl_tax_amt");
    // Hidden: load fills this box, but save takes the taxed amount from m_bill and not from here.
    m_totalTax->hide();
    footer->addWidget(m_totalTax);
    addCommandButton(footer, this, "cmdRefresh", "&Referesh", &PettyExpenseWindow::newBill);
    m_save = addCommandButton(footer, this, "cmdAdd", "&Save", &PettyExpenseWindow::save);
    m_search = addCommandButton(footer, this, "cmdSearch", "Searc&h", &PettyExpenseWindow::searchBill);
    m_delete = addCommandButton(footer, this, "cmdDelete", "&Delete", &PettyExpenseWindow::deleteBill);
    // The picked bill id is cleared on the way out, so a later reader of that global does not find
    // an old choice.
    addCommandButton(footer, this, "cmdExit", "&Exit", [this] {
        if (!EntryIdioms::confirmClose())
            return;
        gPickedPettyExpId.clear();
        reject();
    });
    grid->addLayout(footer, 5, 0, 1, 6);
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

void PettyExpenseWindow::clearFields()
{
    // Held until the function returns. Without it, emptying the price or quantity would count as a
    // change by the clerk, and the calculation would write figures back into boxes that are meant
    // to end up blank.
    const auto filling = m_figures->filling();
    for (QLineEdit* b : {m_headCode, m_quantity, m_price, m_amount, m_taxPercent, m_taxAmount, m_detail})
        b->clear();
    for (QLabel* l : {m_headName, m_headId, m_selectedLine})
        l->clear();
}

void PettyExpenseWindow::newBill()
{
    clearFields();
    for (QLineEdit* b : {m_number, m_vendorCode, m_total, m_totalTax})
        b->clear();
    for (QLabel* l : {m_vendorName, m_vendorId})
        l->clear();
    m_grid->clearLines();
    // The fresh bill has id 0 and no loaded version, so the next save inserts a new bill and
    // cannot overwrite the one shown before.
    m_bill = PettyExpenseBill{};
    m_date->setDate(Clock::workstation().date());
    m_time->setTime(Clock::now().time());
}

void PettyExpenseWindow::pickVendor()
{
    // Emptied first, so that whatever is found afterwards was chosen in this opening of the
    // picker.
    for (QString* v : {&gPickedVendorCode, &gPickedVendorName, &gPickedVendorId})
        v->clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_VendorSearch"), WindowOpenMode::Modal);
    // Closing the picker without a choice leaves the id empty, and the vendor already on the
    // screen stays.
    if (leadingNumber(gPickedVendorId) > 0) {
        m_vendorCode->setText(gPickedVendorCode);
        m_vendorName->setText(gPickedVendorName);
        m_vendorId->setText(gPickedVendorId);
    }
}

void PettyExpenseWindow::pickHead()
{
    for (QString* v :
         {&gPickedItemCode, &gPickedItemId, &gPickedItemName, &gPickedItemPrice, &gPickedItemTax})
        v->clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_PESearch"), WindowOpenMode::Modal);
    // Copied as handed back: a picker closed without a choice empties the head.
    m_headId->setText(gPickedItemId);
    m_headName->setText(gPickedItemName);
    // The head code is one of the declared inputs, so a different head makes the amount be worked
    // out afresh, replacing one typed by hand. No price is copied from the picker; the clerk
    // enters it.
    m_headCode->setText(gPickedItemCode);
}

std::vector<PettyExpenseLine> PettyExpenseWindow::linesOnScreen() const
{
    std::vector<PettyExpenseLine> lines;
    // Grid lines count from 1. Removed lines are handed over too, with their flag set; the total
    // and the store each skip them.
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        lines.push_back(
            {leadingNumber(m_grid->cell(line, kSno)), qint64(leadingNumber(m_grid->cell(line, kHeadId))),
             m_grid->cell(line, kHeadName), Money::fromString(m_grid->cell(line, kPrice)),
             leadingNumber(m_grid->cell(line, kQuantity)), Money::fromString(m_grid->cell(line, kAmount)),
             m_grid->cell(line, kDetail), m_grid->isRemoved(line)});
    return lines;
}

void PettyExpenseWindow::recomputeTotal()
{
    // Uses the same function as the store, so the total shown is the one that will be saved.
    m_total->setText(PettyExpenseTotal(linesOnScreen()).toString00());
}

void PettyExpenseWindow::selectLine(int line)
{
    if (!m_grid->hasLine(line))
        return;
    // While this is held, filling price and quantity does not recalculate. A line of 3 at 10.00
    // whose amount was typed as 28.00 therefore comes back as 28.00.
    const auto filling = m_figures->filling(); // the line's own amount, as the grid holds it
    // What is kept is the position in the grid, not the serial. A line without a serial leaves the
    // label empty, so it is not taken as a line to change.
    m_selectedLine->setText(m_grid->cell(line, kSno).isEmpty() ? QString() : QString::number(line));
    m_headId->setText(m_grid->cell(line, kHeadId));
    // Two levels can be empty: the outer one when the call failed, the inner one when no such head
    // exists. Either way code and name go blank, and addOrChangeLine then refuses the line until a
    // head is picked.
    const auto head = guardedCall(
        [&] { return PettyExpenseStore(gConnection()).head(qint64(leadingNumber(m_headId->text()))); });
    m_headCode->setText(head && *head ? (*head)->code : QString());
    m_headName->setText(head && *head ? (*head)->name : QString());
    m_price->setText(m_grid->cell(line, kPrice));
    m_quantity->setText(m_grid->cell(line, kQuantity));
    m_amount->setText(m_grid->cell(line, kAmount));
    m_detail->setText(m_grid->cell(line, kDetail));
}

// All checks come before the first write to the grid, so a refusal leaves both the grid and the
// typed entries as they were.
void PettyExpenseWindow::addOrChangeLine()
{
    const auto refuse = [](const QString& notice, QWidget* focus) {
        ui().notice(notice);
        focus->setFocus();
    };
    // The code box is disabled for typing, so an empty one means that no head has been picked.
    if (asciiTrim(m_headCode->text()).isEmpty())
        return refuse(QStringLiteral("Field value is not acceptable"), m_headSearch);
    if (leadingNumber(m_quantity->text()) <= 0)
        return refuse(QStringLiteral("Quantity is not acceptable"), m_quantity);
    if (leadingNumber(m_price->text()) <= 0)
        return refuse(QStringLiteral("Price is not acceptable"), m_price);
    // Typed over, or rounded from a price and quantity, an amount of nothing is no expense.
    if (!EntryIdioms::amountGiven(m_amount))
        return;
    // With nothing selected this gives 0, which is no grid line, and the entry is appended.
    const int selected = int(leadingNumber(m_selectedLine->text()));
    // The selected line is passed along so that it is not compared with itself when it is being
    // changed. The same head may stand twice on a bill once the clerk agrees; a no keeps the
    // entries for correction.
    if (m_grid->otherLineWith(kHeadId, m_headId->text(), selected) > 0 &&
        !ui().question(QStringLiteral("Duplicate Item Code, do you want to enter."),
                       QStringLiteral("Duplicate Entry")))
        return m_headSearch->setFocus();
    const bool changing = m_grid->hasLine(selected);
    const int line = changing ? selected : m_grid->appendLine();
    m_grid->setCell(line, kNumber, m_number->text());
    m_grid->setCell(line, kHeadId, m_headId->text());
    m_grid->setCell(line, kHeadName, m_headName->text());
    m_grid->setCell(line, kPrice, format00(leadingNumber(m_price->text())));
    m_grid->setCell(line, kQuantity,
                    changing ? m_quantity->text() : numberText(leadingNumber(m_quantity->text())));
    // Taken from the amount box and not multiplied again, so an amount the clerk typed over is
    // what the bill keeps.
    m_grid->setCell(line, kAmount, format00(leadingNumber(m_amount->text())));
    m_grid->setCell(line, kDetail, m_detail->text());
    if (changing)
        m_grid->restore(line); // a change takes back a removal
    // Has to follow the cells and the restore, because the total reads the grid: a line still
    // marked as removed would be left out.
    recomputeTotal();
    clearFields();
    m_headSearch->setFocus();
}

void PettyExpenseWindow::removeLine()
{
    const int selected = int(leadingNumber(m_selectedLine->text()));
    // The line is marked and stays in the grid, so the positions of the others do not shift, and
    // selecting it and pressing Add/Change brings it back. With no line selected only the fields
    // are cleared.
    if (m_grid->hasLine(selected))
        m_grid->markRemoved(selected);
    clearFields();
    m_headSearch->setFocus();
    recomputeTotal();
}

PettyExpenseBill PettyExpenseWindow::billOnScreen() const
{
    // Starts from the loaded bill, so that its id, version and taxed amount go along to the store.
    // Without the version, the store could not tell whether another desk had changed the bill.
    PettyExpenseBill b = m_bill;
    b.date = m_date->date();
    b.time = m_time->time();
    b.vendorId = qint64(leadingNumber(m_vendorId->text()));
    b.lines = linesOnScreen();
    return b;
}

void PettyExpenseWindow::save()
{
    if (asciiTrim(m_vendorId->text()).isEmpty()) {
        ui().notice(QStringLiteral("Select vendor"));
        m_vendorSearch->setFocus();
        return;
    }
    // Every line removed leaves a bill of nothing, as none does.
    if (m_grid->lineCount() == 0 || PettyExpenseTotal(linesOnScreen()).isZero()) {
        ui().notice(QStringLiteral("Please enter detail records"));
        m_headSearch->setFocus();
        return;
    }
    // Rights and the update question come before the transaction; a refusal keeps the entries.
    if (m_bill.id <= 0 && !CurrentUser::mayAdd(kWindow, 0)) {
        ui().notice(QStringLiteral("User don't have permission of adding new records"));
        return;
    }
    if (m_bill.id > 0) {
        // Asked with the bill's own id, unlike the check for adding, which has no record to name
        // yet.
        if (!CurrentUser::mayModify(kWindow, m_bill.id)) {
            ui().notice(QStringLiteral("User don't have permission of modifying records"));
            return;
        }
        if (!ui().question(QStringLiteral("Record is already existing, Would you like to update the record")))
            return;
    }
    // An empty result means the call itself failed, while a refusal is an answer from the store.
    // Both leave the screen and m_bill untouched, so the clerk can go on from there.
    const auto result = guardedCall([&] { return PettyExpenseStore(gConnection()).save(billOnScreen()); });
    if (!result)
        return;
    if (result->refusal) {
        ui().notice(*result->refusal);
        return;
    }
    newBill();
    // The number comes from the result, since newBill has just emptied the number box.
    StatusHint::saved(this, QStringLiteral("Expense No."), QString::number(result->number));
}

void PettyExpenseWindow::searchBill()
{
    if (!CurrentUser::mayView(kWindow, 0))
        return;
    // Cleared before the search so that closing it without a choice reads as 0 and loads nothing,
    // and again afterwards so that the choice is used only once.
    gPickedPettyExpId.clear();
    WindowRegistry::instance().open(QStringLiteral("frm_teno_PESearch1"), WindowOpenMode::Modal);
    const qint64 picked = qint64(leadingNumber(gPickedPettyExpId));
    if (picked > 0)
        load(picked);
    gPickedPettyExpId.clear();
}

void PettyExpenseWindow::load(qint64 billId)
{
    // Clearing first means that a failed load, or a bill that is not found, leaves an empty new
    // bill and not a mixture of two.
    newBill();
    const auto loaded = guardedCall([&] { return PettyExpenseStore(gConnection()).load(billId); });
    if (!loaded || !*loaded)
        return;
    // Kept whole because the next save needs its version. Its lines are only the loaded state;
    // billOnScreen replaces them with those in the grid.
    m_bill = **loaded;
    const PettyExpenseBill& b = m_bill;
    m_number->setText(QString::number(b.number));
    // A missing date or time leaves the current one that newBill has just set.
    if (b.date.isValid())
        m_date->setDate(b.date);
    if (b.time.isValid())
        m_time->setTime(b.time);
    // A bill without a vendor shows an empty id and not 0, because save recognises a missing
    // vendor by the empty text.
    m_vendorId->setText(b.vendorId > 0 ? QString::number(b.vendorId) : QString());
    m_vendorCode->setText(b.vendorCode);
    m_vendorName->setText(b.vendorName);
    m_totalTax->setText(b.taxedAmount.toString00());
    // The store returns the lines ordered by serial, and they are appended in that order. The
    // stored serial itself is not written to its column here.
    for (const PettyExpenseLine& l : b.lines) {
        const int line = m_grid->appendLine();
        m_grid->setCell(line, kNumber, QString::number(b.number));
        m_grid->setCell(line, kHeadId, QString::number(l.headId));
        m_grid->setCell(line, kHeadName, l.headName);
        m_grid->setCell(line, kPrice, l.price.toString00());
        m_grid->setCell(line, kQuantity, numberText(l.quantity));
        m_grid->setCell(line, kAmount, l.amount.toString00());
        m_grid->setCell(line, kDetail, l.detail);
    }
    // Summed from the grid once all lines are in; the stored total is not part of the loaded bill.
    recomputeTotal();
    StatusHint::set(QString());
}

void PettyExpenseWindow::deleteBill()
{
    // Only a loaded bill has an id above 0; entries not yet saved have nothing in the database to
    // delete.
    if (m_bill.id <= 0) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_number->setFocus();
        return;
    }
    if (!CurrentUser::mayDelete(kWindow, m_bill.id)) {
        ui().notice(QStringLiteral("User don't have permission of deleting records"));
        return;
    }
    if (!ui().question(QStringLiteral("Would you like to delete this record")))
        return;
    // The screen is emptied once the call has gone through. If it fails, the bill stays on the
    // screen and can be tried again.
    if (guardedCall([&] { return PettyExpenseStore(gConnection()).remove(m_bill.id); }))
        newBill();
}
