/*
 * Runs the entry window for store receipts and returns, with the kind fixed when the window is
 * constructed. Lines are edited in boxes below the header and kept in the grid; the database is
 * written only by the save and delete commands. m_loaded holds the entry last loaded, and its key
 * decides whether a save inserts or updates, while m_selectedLine decides whether the line boxes
 * add a line or change one. Loading, saving and deleting go through refresh, which empties both.
 * The search window is reached through globals: the kind goes out in one, and the picked key comes
 * back in another.
 */
#include "storewindow.h"

#include "kitchenmasters.h"
#include "kitchenpicks.h"
#include "storeentrystore.h"

#include "codes/outletstore.h"
#include "common/chooseonlylist.h"
#include "common/clock.h"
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
#include "windowkits/workedfigures.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

namespace {

// The order has to match the headings and widths given to the grid in build. kSerial is filled
// only when an entry is loaded; saving numbers the lines by their grid row instead.
enum Column
{
    kSno = 0,
    kRawCode = 1,
    kUnit = 2,
    kQuantity = 3,
    kPrice = 4,
    kAmount = 5,
    kSerial = 6,
    kMark = 7,
};

// Amount boxes take only amounts inside the money range, none below zero.
QLineEdit* numericBox(QWidget* parent, const char* name,
                      EntryIdioms::KeyFilter filter = EntryIdioms::KeyFilter::Amount)
{
    QLineEdit* box = entryBox(parent, QString::fromLatin1(name));
    EntryIdioms::attachKeyFilter(box, filter);
    EntryIdioms::holdsAmount(box);
    return box;
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

Money boxMoney(const QLineEdit* box)
{
    return Money::fromDouble(leadingNumber(box->text()));
}

} // namespace

StoreWindow::StoreWindow(QWidget* parent) : QDialog(parent), m_kind(storeEntryKind(gStoreEntryKind))
{
    setObjectName(QStringLiteral("frm_teno_StoreReceipt"));
    setWindowTitle(m_kind.caption);
    build();
    // Key 0 asks for the right in general, with no entry in hand. Saving and deleting ask again
    // with the loaded entry's key.
    m_save->setEnabled(CurrentUser::mayAdd(m_kind.rightsKey, 0));
    m_search->setEnabled(CurrentUser::mayView(m_kind.rightsKey, 0));
    m_delete->setEnabled(CurrentUser::mayDelete(m_kind.rightsKey, 0));
    const QDateTime now = Clock::now();
    // Set before a picked entry is loaded, because load leaves a date or time box alone when the
    // stored value is invalid, and these values then remain.
    m_date->setDate(now.date());
    m_time->setTime(now.time());
    m_poDate->setDate(now.date());
    fillRaw();
    fillVendor();
    // A key already waiting in the global opens that entry at once. This comes after the lists are
    // filled, since load chooses the vendor in one of them.
    const qint64 picked = qint64(leadingNumber(gPickedStoreEntryId));
    if (picked > 0)
        load(picked);
}

void StoreWindow::build()
{
    auto* grid = new QGridLayout(this);
    const auto dateBox = [this](const char* name) {
        auto* box = new QDateEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
        return box;
    };
    grid->addWidget(new QLabel(QStringLiteral("Entry Number"), this), 0, 0);
    m_entryNo = entryBox(this, QStringLiteral("txtEntryNo"));
    EntryIdioms::attachKeyFilter(m_entryNo, EntryIdioms::KeyFilter::Integer);
    grid->addWidget(m_entryNo, 0, 1);
    grid->addWidget(namedLabel(this, "lblReceiptNo", m_kind.numberLabel), 0, 2);
    m_number = entryBox(this, QStringLiteral("txtReceiptNo"));
    EntryIdioms::limitToColumn(m_number, QStringLiteral("Store_Receipt"),
                               QStringLiteral("Receipt_Voucher_No"));
    grid->addWidget(m_number, 0, 3);
    grid->addWidget(namedLabel(this, "lblReceiptDate", m_kind.dateLabel), 1, 0);
    m_date = dateBox("DTPReceiptDate");
    grid->addWidget(m_date, 1, 1);
    grid->addWidget(namedLabel(this, "lblReceiptTime", m_kind.timeLabel), 1, 2);
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("DTPReceiptTime"));
    m_time->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    grid->addWidget(m_time, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Vendor Id"), this), 2, 0);
    m_vendor = new ChooseOnlyList(QStringLiteral("cmbVendorId"), this);
    connect(m_vendor, &QComboBox::activated, this, [this](int) { chooseVendor(m_vendor->text()); });
    grid->addWidget(m_vendor, 2, 1);
    m_vendorName = namedLabel(this, "lblVendorName");
    grid->addWidget(m_vendorName, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("P.O.Number"), this), 3, 0);
    m_poNumber = entryBox(this, QStringLiteral("txtPONo"));
    EntryIdioms::limitToColumn(m_poNumber, QStringLiteral("Store_Receipt"), QStringLiteral("P_O_No"));
    grid->addWidget(m_poNumber, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("P.O.Date"), this), 3, 2);
    m_poDate = dateBox("DTPPODate");
    grid->addWidget(m_poDate, 3, 3);

    grid->addWidget(new QLabel(QStringLiteral("Raw Material"), this), 4, 0);
    m_raw = new ChooseOnlyList(QStringLiteral("cmbRawId"), this);
    connect(m_raw, &QComboBox::activated, this, [this](int) { chooseRawMaterial(m_raw->text()); });
    grid->addWidget(m_raw, 4, 1);
    m_rawName = namedLabel(this, "lblRawName");
    grid->addWidget(m_rawName, 4, 2);
    m_unit = namedLabel(this, "lblUnit");
    grid->addWidget(m_unit, 4, 3);
    auto* entry = new QHBoxLayout;
    m_quantity = numericBox(this, "txtQuantity", EntryIdioms::KeyFilter::Numeric);
    m_price = numericBox(this, "txtPrice");
    m_amount = numericBox(this, "txtAmount");
    for (const auto& [caption, box] : {std::pair{"Quantity", m_quantity}, std::pair{"Price", m_price},
                                       std::pair{"Total Amount  :", m_amount}}) {
        entry->addWidget(new QLabel(QString::fromLatin1(caption), this));
        entry->addWidget(box);
    }
    // A typed amount stands until the quantity or the price changes.
    m_figures = new WorkedFigures(this);
    // Declared after the three boxes exist. A quantity of 2.5 at a price of 10.00 puts 25.00 in
    // the amount box.
    m_figures->declare({m_amount}, {m_quantity, m_price}, [this] {
        m_amount->setText(boxMoney(m_price).times(leadingNumber(m_quantity->text())).toString00());
    });
    // The line is added in the callback, after amountArithmetic has dealt with the amount box, and
    // not directly on the click.
    addCommandButton(entry, this, "cmdAddChange", "&Add/Change", [this] {
        EntryIdioms::amountArithmetic(m_amount, QString(), [this] { addOrChangeLine(); });
    });
    addCommandButton(entry, this, "cmdRemove", "Remo&ve", [this] {
        EntryIdioms::amountArithmetic(m_amount, QString(), [this] { removeLine(); });
    });
    addCommandButton(entry, this, "cmdNew", "&New", &StoreWindow::newLine);
    grid->addLayout(entry, 5, 0, 1, 4);

    // Eight headings, the last one empty, and eight widths, one for each value of Column. The
    // serial and mark columns get width 0.
    m_grid = new MarkedLineGrid(
        QStringLiteral("MSflxStore"),
        QStringLiteral("^S. No.|^Raw Material Code|^Unit|^Quantity|^Price|^Amount|^serialrecord|"),
        {700, 1800, 900, 1200, 1200, 1200, 0, 0}, kMark, this);
    connect(m_grid, &MarkedLineGrid::lineClicked, this, &StoreWindow::selectLine);
    grid->addWidget(m_grid, 6, 0, 1, 4);

    auto* footer = new QHBoxLayout;
    footer->addWidget(new QLabel(QStringLiteral("Total Bill Amt"), this));
    m_total = numericBox(this, "txtTotal");
    footer->addWidget(m_total);
    m_save = addCommandButton(footer, this, "cmdSave", "&Save", &StoreWindow::save);
    addCommandButton(footer, this, "cmdSaveNew", "Save as Ne&w", &StoreWindow::saveAsNew);
    m_delete = addCommandButton(footer, this, "cmdDelete", "&Delete", &StoreWindow::deleteEntry);
    m_search = addCommandButton(footer, this, "cmdSearch", "Searc&h", &StoreWindow::searchEntry);
    addCommandButton(footer, this, "cmdRefresh", "&Referesh", &StoreWindow::refresh);
    addCommandButton(footer, this, "cmdExit", "&Exit", [this] {
        if (EntryIdioms::confirmClose())
            reject();
    });
    grid->addLayout(footer, 7, 0, 1, 4);
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

void StoreWindow::fillRaw()
{
    m_raw->clear();
    // A failed read leaves the list empty and the window usable.
    m_raw->addItems(
        guardedCall([] { return OutletStore::rawMaterialCodes(gConnection()); }).value_or(QStringList()));
    // Adding items to an empty QComboBox makes the first one current, so the text is cleared to
    // leave no material chosen.
    m_raw->setText(QString());
}

void StoreWindow::fillVendor()
{
    m_vendor->clear();
    m_vendor->addItems(
        guardedCall([] { return KitchenMasters::vendorCodes(gConnection()); }).value_or(QStringList()));
    // Cleared for the same reason as in fillRaw; otherwise the first vendor would look chosen
    // while m_vendorId does not hold its key.
    m_vendor->setText(QString());
}

void StoreWindow::chooseVendor(const QString& code)
{
    m_vendor->setText(code);
    const auto vendor = guardedCall([&] { return KitchenMasters::vendorByCode(gConnection(), code); });
    // The outer optional is empty when the call failed, the inner one when no vendor has the code.
    // Either way the default details replace the previous vendor's key and name, so these do not
    // linger beside a different code.
    const VendorDetails found = vendor && *vendor ? **vendor : VendorDetails{};
    m_vendorId = found.id;
    m_vendorName->setText(found.name);
}

void StoreWindow::chooseRawMaterial(const QString& code)
{
    m_raw->setText(code);
    // A blank code leaves the name, unit and price as they are.
    if (asciiTrim(code).isEmpty())
        return;
    const auto raw = guardedCall([&] { return KitchenMasters::rawMaterial(gConnection(), code); });
    const RawMaterialDetails found = raw && *raw ? **raw : RawMaterialDetails{};
    m_rawName->setText(found.name);
    m_unit->setText(found.unit);
    // An unknown material leaves the price blank instead of showing 0.00, and addOrChangeLine then
    // asks for a price.
    m_price->setText(raw && *raw ? found.price.toString00() : QString());
}

// Sums the amounts shown in the grid, not quantity times price, so an amount typed by hand counts
// as typed. Lines are numbered from 1. With amounts of 25.00, 10.00 and 5.00 and the second line
// marked removed, the total is 30.00.
void StoreWindow::recomputeTotal()
{
    Money sum;
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        if (!m_grid->isRemoved(line))
            sum += Money::fromString(m_grid->cell(line, kAmount));
    m_total->setText(sum.toString00());
}

void StoreWindow::selectLine(int line)
{
    if (!m_grid->hasLine(line))
        return;
    // Has to stay in scope until the boxes are filled. For a line of 3 at 3.33 with a typed amount
    // of 10.00, working the figures out again would show 9.99.
    const auto filling = m_figures->filling(); // the line's own amount, not quantity times price
    m_selectedLine = line;
    m_raw->setText(m_grid->cell(line, kRawCode));
    m_unit->setText(m_grid->cell(line, kUnit));
    m_quantity->setText(m_grid->cell(line, kQuantity));
    m_price->setText(m_grid->cell(line, kPrice));
    m_amount->setText(m_grid->cell(line, kAmount));
}

// Checks the line boxes, then either overwrites the selected line or appends a new one, and brings
// the total up to date. The checks come first, so a refused line leaves the grid untouched.
void StoreWindow::addOrChangeLine()
{
    const auto refuse = [](const QString& notice, QWidget* focus) {
        ui().notice(notice);
        focus->setFocus();
    };
    if (asciiTrim(m_raw->text()).isEmpty())
        return refuse(QStringLiteral("Raw id should not be blank"), m_raw);
    if (leadingNumber(m_quantity->text()) <= 0)
        return refuse(QStringLiteral("Quantity should not be blank"), m_quantity);
    if (leadingNumber(m_price->text()) <= 0)
        return refuse(QStringLiteral("Price should not be blank"), m_price);
    // With no valid selection the line is appended, so a selection left over from earlier would
    // overwrite that line instead.
    const bool changing = m_grid->hasLine(m_selectedLine);
    const int line = changing ? m_selectedLine : m_grid->appendLine();
    m_grid->setCell(line, kRawCode, m_raw->text());
    m_grid->setCell(line, kUnit, m_unit->text());
    // Figures are rounded to two decimals as they enter the grid. Both the total and the saved
    // entry are read from these cells, so what is stored agrees with what is shown.
    m_grid->setCell(line, kQuantity, format00(leadingNumber(m_quantity->text())));
    m_grid->setCell(line, kPrice, format00(leadingNumber(m_price->text())));
    m_grid->setCell(line, kAmount, format00(leadingNumber(m_amount->text())));
    if (changing) {
        // Changing a line that was marked removed brings it back into the entry. newLine follows
        // only after the cells are written, because it blanks the boxes they are read from; it
        // also drops the selection, so the next line is appended.
        m_grid->restore(line);
        newLine();
    }
    recomputeTotal();
    if (EntryIdioms::showsPastRange(m_total))
        return; // the window is put back as it was, the entry with it
    clearFields();
    m_raw->setFocus();
}

// The line is only marked: it stays in the grid, is left out of the total and is skipped by the
// store on saving. It also stays selected, so Add/Change right afterwards restores it.
void StoreWindow::removeLine()
{
    if (m_grid->hasLine(m_selectedLine))
        m_grid->markRemoved(m_selectedLine);
    recomputeTotal();
}

// The amount box is not touched here; build declares it as worked out from the quantity and the
// price.
void StoreWindow::clearFields()
{
    m_raw->setText(QString());
    m_unit->clear();
    m_quantity->clear();
    m_price->clear();
}

void StoreWindow::newLine()
{
    clearFields();
    // Lines start at 1, so 0 stands for no selection.
    m_selectedLine = 0;
    m_raw->setFocus();
}

StoreEntry StoreWindow::entryOnScreen() const
{
    // Starting from the loaded entry carries its key and loaded version into the save, where they
    // select the update and the check for changes made elsewhere. After refresh the key is 0 and
    // the save inserts.
    StoreEntry e = m_loaded;
    // Matters for a new entry only, since updating a stored one does not write the kind.
    e.kind = m_kind.kind;
    e.entryNo = qint64(leadingNumber(m_entryNo->text()));
    e.number = m_number->text();
    e.date = m_date->date();
    e.time = m_time->time();
    // Taken from the last vendor lookup or from the loaded entry, not from the text of the vendor
    // box.
    e.vendorId = m_vendorId;
    e.total = boxMoney(m_total);
    e.poNumber = m_poNumber->text();
    e.poDate = m_poDate->date();
    e.lines.clear();
    // Removed lines are passed on with their flag set, and the serial is the grid row, so a kept
    // line after a removed one keeps its higher number.
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        e.lines.push_back({line, asciiTrim(m_grid->cell(line, kRawCode)), m_grid->cell(line, kUnit),
                           leadingNumber(m_grid->cell(line, kQuantity)),
                           Money::fromString(m_grid->cell(line, kPrice)),
                           Money::fromString(m_grid->cell(line, kAmount)), m_grid->isRemoved(line)});
    return e;
}

// Returns true only once the store has saved the entry. On each false path the screen and m_loaded
// stay as they were, so the user can correct something and try again.
bool StoreWindow::saveRecords()
{
    // The kind's own rights key; rights and the question come before the transaction.
    if (m_loaded.id <= 0 && !CurrentUser::mayAdd(m_kind.rightsKey, 0)) {
        ui().notice(QStringLiteral("User don't have permission of Adding New records"));
        return false;
    }
    if (m_loaded.id > 0) {
        if (!CurrentUser::mayModify(m_kind.rightsKey, m_loaded.id)) {
            ui().notice(QStringLiteral("User don't have permission of Modify records"));
            return false;
        }
        if (!ui().question(QStringLiteral("Record already exist, Would you like to update the record")))
            return false;
    }
    const auto result = guardedCall([&] { return StoreEntryStore::save(gConnection(), entryOnScreen()); });
    // No result means the call itself failed; a result with a refusal means the stored entry was
    // changed or deleted elsewhere after it was loaded.
    if (!result)
        return false;
    if (result->refusal) {
        ui().plain(*result->refusal);
        return false;
    }
    return true;
}

void StoreWindow::save()
{
    saveShown();
}

// The save shared by both save commands; its result tells saveAsNew whether to put the loaded
// entry back.
bool StoreWindow::saveShown()
{
    if (asciiTrim(m_vendor->text()).isEmpty()) {
        ui().notice(QStringLiteral("Vendor code should not be blank"));
        m_vendor->setFocus();
        return false;
    }
    // Copied now because refresh empties the box before the hint is shown.
    const QString number = m_number->text();
    if (!saveRecords())
        return false;
    refresh();
    gPickedStoreEntryId.clear();
    StatusHint::saved(this, QStringLiteral("Store Receipt No."), number);
    return true;
}

void StoreWindow::saveAsNew()
{
    // Looks at entries of both kinds, so a return's number also blocks a new receipt. If the check
    // itself fails, nothing is saved.
    const auto used =
        guardedCall([&] { return StoreEntryStore::numberUsed(gConnection(), m_number->text()); });
    if (!used)
        return;
    if (*used) {
        ui().notice(QStringLiteral("Code already exist."));
        m_number->setFocus();
        return;
    }
    // Blanking m_loaded is what turns the save into an insert: with key 0, saveRecords asks for
    // the right to add and skips the update question, and the store draws a new key and entry
    // number. Without the copy, a failed attempt would make the next plain save insert a duplicate
    // instead of updating.
    const StoreEntry loaded = m_loaded;
    m_loaded = StoreEntry{};
    if (!saveShown())
        m_loaded = loaded; // not saved: the shown entry is still the loaded one
}

void StoreWindow::deleteEntry()
{
    if (m_loaded.id <= 0) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_number->setFocus();
        return;
    }
    if (!CurrentUser::mayDelete(m_kind.rightsKey, m_loaded.id)) {
        ui().notice(QStringLiteral("User don't have permission of deleting records"));
        return;
    }
    if (!ui().question(QStringLiteral("Would you like to delete this record")))
        return;
    const auto removed = guardedCall([&] { return StoreEntryStore::remove(gConnection(), m_loaded.id); });
    // The window is emptied only when a header row was really deleted; if the call failed or the
    // entry was already gone, it stays on screen.
    if (removed && *removed)
        refresh();
}

void StoreWindow::searchEntry()
{
    if (!CurrentUser::mayView(m_kind.rightsKey, 0))
        return;
    // Cleared first so that closing the search without a pick does not reload an earlier one. The
    // kind has to be set before opening, because the search reads it while being built, and the
    // modal open lets the pick be read straight afterwards.
    gPickedStoreEntryId.clear();
    gStoreSearchKind = m_kind.kind;
    WindowRegistry::instance().open(QStringLiteral("frm_teno_StoreSearch"), WindowOpenMode::Modal);
    const qint64 picked = qint64(leadingNumber(gPickedStoreEntryId));
    if (picked > 0)
        load(picked);
    gStoreSearchKind = QChar();
}

void StoreWindow::load(qint64 entryId)
{
    // Empties the window before reading, so an entry that is gone or cannot be read leaves a blank
    // window and not a mix of two entries.
    refresh();
    const auto loaded = guardedCall([&] { return StoreEntryStore::load(gConnection(), entryId); });
    if (!loaded || !*loaded)
        return;
    m_loaded = **loaded;
    // Refers to m_loaded itself, so a refresh from here on would blank the values still being
    // shown.
    const StoreEntry& e = m_loaded;
    m_number->setText(e.number);
    m_entryNo->setText(QString::number(e.entryNo));
    if (e.date.isValid())
        m_date->setDate(e.date);
    if (e.time.isValid())
        m_time->setTime(e.time);
    if (e.poDate.isValid())
        m_poDate->setDate(e.poDate);
    m_poNumber->setText(e.poNumber);
    for (const StoreLine& l : e.lines) {
        // Rows are numbered afresh: stored serials 1 and 3 become rows 1 and 2, and the next save
        // stores them as 1 and 2.
        const int line = m_grid->appendLine();
        m_grid->setCell(line, kRawCode, l.rawCode);
        m_grid->setCell(line, kUnit, l.unit);
        m_grid->setCell(line, kQuantity, format00(l.quantity));
        m_grid->setCell(line, kPrice, l.price.toString00());
        m_grid->setCell(line, kAmount, l.amount.toString00());
        m_grid->setCell(line, kSerial, QString::number(l.serial));
    }
    m_total->setText(e.total.toString00()); // as stored, not the sum of the lines
    gPickedStoreEntryId.clear();
    const auto vendor = guardedCall([&] { return KitchenMasters::vendorById(gConnection(), e.vendorId); });
    chooseVendor(vendor && *vendor ? (*vendor)->code : QString());
    // chooseVendor has just set the key from its lookup by code, so the stored key is put back in
    // case that lookup found nothing.
    m_vendorId = e.vendorId;
}

// Returns the window to a new entry, with no key and no selected line. The dates and the time keep
// their values, and the two lists are not read again.
void StoreWindow::refresh()
{
    clearFields();
    m_vendorId = 0;
    m_vendorName->clear();
    m_rawName->clear();
    m_number->clear();
    m_poNumber->clear();
    m_vendor->setText(QString());
    m_grid->clearLines();
    m_entryNo->clear();
    m_total->clear();
    m_loaded = StoreEntry{};
    m_selectedLine = 0;
}
