/*
 * Takes in, reopens, changes and deletes advance entries through AdvanceEntryStore. The screen
 * itself holds the entry being edited, with m_loaded beside it for what the boxes do not show: the
 * id, the version and the deleted flag. newEntry empties both, load fills both, and entryOnScreen
 * joins them again for save. Whether m_loaded.id is above 0 decides between adding and modifying,
 * so it has to be reset together with the boxes. Store calls run through guardedCall, whose empty
 * result means the call failed and ends the step there.
 */
#include "advancewindow.h"

#include "cashierpicks.h"
#include "receiptvoucherstore.h"
#include "voucheractions.h"
#include "voucherstore.h"

#include "codes/handoffs.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/field.h"
#include "common/formwidgets.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "ledger/paymodecode.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

#include <tuple>

namespace {

// Serves both as the object name and as the key under which the user's rights are looked up, so a
// new value here would also need its rights.
const QString kWindow = QStringLiteral("frm_teno_ADVANCE");

// The parent owns the label. The name is set as its object name; the caller places it in a layout
// or hides it.
QLabel* namedLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* box(QWidget* parent, const char* name)
{
    return entryBox(parent, QString::fromLatin1(name));
}

} // namespace

// build() must come first, since it creates the buttons that the rights then enable or disable.
// The rights are asked for record 0 here, as no entry is loaded yet; save and deleteEntry ask
// again with the loaded id.
AdvanceWindow::AdvanceWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(kWindow);
    setWindowTitle(QStringLiteral("Advance Recd"));
    build();
    m_save->setEnabled(CurrentUser::mayAdd(kWindow, 0));
    m_delete->setEnabled(CurrentUser::mayDelete(kWindow, 0));
    m_search->setEnabled(CurrentUser::mayView(kWindow, 0));
    newEntry();
}

// Creates the widgets once; their contents come later from newEntry, which also fills the mode
// list.
void AdvanceWindow::build()
{
    auto* layout = new QGridLayout(this);
    auto* head = new QFormLayout;
    m_number = box(this, "txtKOTNo");
    m_number->setReadOnly(true);
    head->addRow(QStringLiteral("Recpt No."), m_number);
    std::tie(m_date, m_time) = AddVoucherDateRows(*head, this, false);
    m_room = box(this, "txtRoomNumber");
    m_room->setEnabled(false); // the stay picker and the load fill it
    auto* roomRow = new QHBoxLayout;
    roomRow->addWidget(m_room);
    m_staySearch = addCommandButton(roomRow, this, "cmdCustomer", "Search", &AdvanceWindow::pickStay);
    head->addRow(QStringLiteral("Room No."), roomRow);
    m_guestName = namedLabel(this, "lblCustCaption");
    head->addRow(QStringLiteral("Guest Name :"), m_guestName);
    m_description = box(this, "txtPrice");
    head->addRow(QStringLiteral("Description"), m_description);
    m_amount = box(this, "txtAmount");
    EntryIdioms::attachKeyFilter(m_amount, EntryIdioms::KeyFilter::Numeric);
    EntryIdioms::holdsMoney(m_amount);
    head->addRow(QStringLiteral("Amount"), m_amount);
    m_receivedBy = box(this, "txtQuantity");
    head->addRow(QStringLiteral("Recd By"), m_receivedBy);
    m_reason = box(this, "txtTax");
    head->addRow(QStringLiteral("Reason"), m_reason);
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("cmb_list_of_mode_pay"));
    head->addRow(QStringLiteral("Mode Of Payment"), m_mode);
    m_instrument = box(this, "txt_instr_no");
    head->addRow(QStringLiteral("Instr No"), m_instrument);
    m_authority = box(this, "txt_iss_auth");
    head->addRow(QStringLiteral("Issuing Auth"), m_authority);
    m_total = box(this, "txt_ttl_amt");
    head->addRow(QStringLiteral("Total Amount"), m_total);
    layout->addLayout(head, 0, 0);

    // These buttons sit in grid row 2 and the hidden line panel in row 1. A hidden widget takes no
    // room in a Qt layout, so the buttons follow the entry rows directly.
    auto* buttons = new QHBoxLayout;
    addCommandButton(buttons, this, "cmdRefresh", "Referes&h", &AdvanceWindow::newEntry);
    m_save = addCommandButton(buttons, this, "cmdAdd", "&Save", &AdvanceWindow::save);
    m_search = addCommandButton(buttons, this, "cmdSearch", "Sear&ch", &AdvanceWindow::searchEntry);
    m_delete = addCommandButton(buttons, this, "cmdDelete", "&Delete", &AdvanceWindow::deleteEntry);
    QPushButton* exit = commandButton(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    connect(exit, &QPushButton::clicked, this, [this] {
        if (!EntryIdioms::confirmClose())
            return;
        // The picked id is a global shared with the search picker, so a choice is not left behind
        // for the next window that reads it.
        gPickedAdvanceId.clear();
        EntryIdioms::closeWindow(this);
    });
    buttons->addWidget(exit);
    layout->addLayout(buttons, 2, 0);

    // These two labels keep the stay id and guest id as text. pickStay and load write them,
    // entryOnScreen reads them back and newEntry clears them. They belong to no layout, so if
    // shown they would lie over the window's top left corner.
    m_stayId = namedLabel(this, "lblReservationId");
    m_guestId = namedLabel(this, "lblGuestId");
    m_stayId->hide();
    m_guestId->hide();
    buildHiddenLinePanel();
    layout->addWidget(m_linePanel, 1, 0);
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

// Built as the window has always carried it, and never shown: the save and the load ignore it.
void AdvanceWindow::buildHiddenLinePanel()
{
    m_linePanel = new QWidget(this);
    auto* row = new QHBoxLayout(m_linePanel);
    m_itemCode = box(m_linePanel, "txtFood");
    m_itemName = namedLabel(m_linePanel, "lblFoodCaption");
    m_itemPrice = box(m_linePanel, "txtItemPrice");
    m_itemTax = box(m_linePanel, "txtItemTax");
    m_taxAmount = box(m_linePanel, "txtTaxAmount");
    m_totalTax = box(m_linePanel, "txt_ttl_tax_amt");
    QPushButton* itemSearch =
        commandButton(m_linePanel, QStringLiteral("cmdFSearch"), QStringLiteral("Search"));
    // The five globals are emptied before the modal window opens, so closing it without a choice
    // empties the boxes instead of bringing back an earlier item.
    connect(itemSearch, &QPushButton::clicked, this, [this] {
        for (QString* v :
             {&gPickedItemCode, &gPickedItemId, &gPickedItemName, &gPickedItemPrice, &gPickedItemTax})
            v->clear();
        WindowRegistry::instance().open(QStringLiteral("frm_teno_MiscSearch"), WindowOpenMode::Modal);
        m_itemCode->setText(gPickedItemCode);
        m_itemId = gPickedItemId;
        m_itemName->setText(gPickedItemName);
        m_itemPrice->setText(gPickedItemPrice.isEmpty() ? QString()
                                                        : format00(leadingNumber(gPickedItemPrice)));
        m_itemTax->setText(gPickedItemTax);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{m_itemCode, itemSearch, m_itemName, m_itemPrice,
                                                      m_itemTax, m_taxAmount, m_totalTax})
        row->addWidget(w);
    for (const auto& [name, caption] : {std::pair{"Command10", "&Add/Change"}, std::pair{"Command12", "&New"},
                                        std::pair{"cmd_del6", "Remo&ve"}})
        row->addWidget(commandButton(m_linePanel, QString::fromLatin1(name), QString::fromLatin1(caption)));
    row->addWidget(
        new MarkedLineGrid(QStringLiteral("MSflx_toDOevents"),
                           QStringLiteral("^ID|^Misc No|^MiscID|^Description|^Price|^Quantity|^Amount|"),
                           {700, 1500, 0, 2500, 1000, 1000, 1500, 0}, 7, m_linePanel));
    m_linePanel->hide();
}

// Puts the window back to a blank entry of today. Besides the refresh button, the constructor,
// load, a successful save and a completed delete rely on it, so a field added to the window should
// be reset here too.
void AdvanceWindow::newEntry()
{
    for (QLineEdit* b : {m_description, m_receivedBy, m_amount, m_reason, m_number, m_room, m_itemCode,
                         m_total, m_totalTax, m_instrument, m_authority, m_itemPrice, m_itemTax, m_taxAmount})
        b->clear();
    for (QLabel* l : {m_guestName, m_itemName, m_stayId, m_guestId})
        l->clear();
    m_itemId.clear();
    // With the id back at 0 the next save adds an entry; without this it would write over the one
    // loaded before.
    m_loaded = AdvanceEntry{};
    m_date->setDate(Clock::workstation().date());
    m_time->setTime(Clock::now().time());
    // The list is emptied before it is refilled, or each call would add the modes once more.
    m_mode->clear();
    for (const PayMode& mode : kPayModes)
        m_mode->addItem(QString::fromLatin1(mode.name));
    // The mode's code is used directly as the list index, here and in load. That holds only while
    // kPayModes is listed in the order of the codes, starting at 0.
    m_mode->setCurrentIndex(int(PayModeCode::Cash));
}

// Writes the room and guest name for the user and the two ids into the hidden labels for
// entryOnScreen. All four change together, so the shown room cannot belong to another stay than
// the stored id.
void AdvanceWindow::pickStay()
{
    // Copied as handed back: a picker closed without a choice empties the stay.
    const auto stay = PickVoucherStay();
    m_room->setText(stay ? stay->room : QString());
    m_guestName->setText(stay ? stay->name : QString());
    m_stayId->setText(stay ? QString::number(stay->stayId) : QString());
    m_guestId->setText(stay ? stay->guestId : QString());
}

AdvanceEntry AdvanceWindow::entryOnScreen() const
{
    // Starting from m_loaded carries over the id, number, loaded version and deleted flag, which
    // have no editable box. The store needs the id and version to tell a change from a new entry
    // and to notice another desk's change.
    AdvanceEntry e = m_loaded;
    e.date = m_date->date();
    e.time = m_time->time();
    e.guestNum = qint64(leadingNumber(m_guestId->text()));
    e.guestShown = m_guestName->text();
    e.stayId = qint64(leadingNumber(m_stayId->text()));
    e.amount = Money::fromDouble(leadingNumber(m_amount->text()));
    e.receivedBy = m_receivedBy->text();
    e.reason = m_reason->text();
    // The code is found from the shown name, not from the list index.
    e.payModeCode = PayModeCodeOf(m_mode->currentText());
    e.instrumentNo = m_instrument->text();
    e.issuingAuthority = m_authority->text();
    return e;
}

// Checks run from the entries to the rights, each stopping at the first failure with the boxes
// untouched. The window is cleared only after the store has accepted the entry.
void AdvanceWindow::save()
{
    if (asciiTrim(m_room->text()).isEmpty()) {
        ui().notice(QStringLiteral("Room number should not be blank"));
        m_staySearch->setFocus();
        return;
    }
    if (asciiTrim(m_mode->currentText()).isEmpty()) {
        ui().notice(QStringLiteral("Select Mode Of payment"));
        m_mode->setFocus();
        return;
    }
    if (!EntryIdioms::amountGiven(m_amount))
        return;
    // The Save button was enabled by the right to add alone, so the right that fits this entry is
    // checked here: adding for id 0, modifying for a stored id.
    if (m_loaded.id <= 0 && !CurrentUser::mayAdd(kWindow, 0)) {
        ui().notice(QStringLiteral("User don't have permission of adding new records"));
        return;
    }
    if (m_loaded.id > 0 && !CurrentUser::mayModify(kWindow, m_loaded.id)) {
        ui().notice(QStringLiteral("User don't have permission of modifying records"));
        return;
    }
    // An empty result means the call failed; the entries stay on screen. A refusal is a completed
    // call that wrote nothing and brings its own message.
    const auto result = guardedCall([&] { return AdvanceEntryStore(gConnection()).save(entryOnScreen()); });
    if (!result)
        return;
    if (result->refusal) {
        // The entries stay for another try.
        ui().notice(*result->refusal);
        return;
    }
    // Clearing comes before the hint; the number shown is taken from the result, since the number
    // box is empty by then.
    newEntry();
    StatusHint::saved(this, QStringLiteral("Advance No."), QString::number(result->number));
}

void AdvanceWindow::searchEntry()
{
    if (!CurrentUser::mayView(kWindow, 0))
        return;
    // Cleared before the picker opens, so that closing it without a choice is not taken for the
    // entry picked last time, and again at the end.
    gPickedAdvanceId.clear();
    if (auto picker = makeAdvanceSearch(this))
        ui().showModal(*picker);
    const qint64 picked = qint64(leadingNumber(gPickedAdvanceId));
    if (picked > 0)
        load(picked);
    gPickedAdvanceId.clear();
}

void AdvanceWindow::load(qint64 entryId)
{
    // The window is blanked first, so a failed or empty load leaves a new entry and not a mix of
    // two.
    newEntry();
    Database& db = gConnection();
    const auto loaded = guardedCall([&] { return AdvanceEntryStore(db).load(entryId); });
    // The outer optional is empty when the call failed, the inner one when there is no entry of
    // this id.
    if (!loaded || !*loaded)
        return;
    const AdvanceEntry& e = **loaded;
    m_loaded = e;
    m_number->setText(QString::number(e.number));
    if (e.date.isValid())
        m_date->setDate(e.date);
    if (e.time.isValid())
        m_time->setTime(e.time);
    m_guestId->setText(e.guestNum > 0 ? QString::number(e.guestNum) : QString());
    m_amount->setText(e.amount.toString00());
    m_receivedBy->setText(e.receivedBy);
    m_reason->setText(e.reason);
    m_stayId->setText(e.stayId > 0 ? QString::number(e.stayId) : QString());
    // A code without a name selects Cash, and a later save stores what is selected.
    m_mode->setCurrentIndex(PayModeName(e.payModeCode).isEmpty() ? int(PayModeCode::Cash) : e.payModeCode);
    // A card is shown masked. entryOnScreen reads this same box, so saving the entry again hands
    // the masked text to the store.
    m_instrument->setText(PayModeIsCard(e.payModeCode) ? maskedCard(e.instrumentNo) : e.instrumentNo);
    m_authority->setText(e.issuingAuthority);
    // Name and room are looked up in guarded calls of their own: if one fails, its field stays
    // blank and the entry is still loaded. With a blank room, save asks for a stay before it
    // writes.
    m_guestName->setText(guardedCall([&] {
                             return ReceiptVoucherStore(db).guestName(QString::number(e.guestNum));
                         }).value_or(QString()));
    m_room->setText(guardedCall([&] { return StayRoomNumber(db, e.stayId); }).value_or(QString()));
    StatusHint::set(QString());
}

// Works on the loaded entry, not on what is typed, and asks the user only after the id and the
// right have been checked.
void AdvanceWindow::deleteEntry()
{
    if (m_loaded.id <= 0) {
        ui().notice(QStringLiteral("Please select a record to delete"));
        m_number->setFocus();
        return;
    }
    if (!CurrentUser::mayDelete(kWindow, m_loaded.id)) {
        ui().notice(QStringLiteral("User don't have permission of deleting records"));
        return;
    }
    if (!ui().question(QStringLiteral("Would you like to delete this record")))
        return;
    // The condition tests that the call completed, not the value remove returned, so the window is
    // also cleared when the entry was no longer live.
    if (guardedCall([&] { return AdvanceEntryStore(gConnection()).remove(m_loaded.id); }))
        newEntry();
}
