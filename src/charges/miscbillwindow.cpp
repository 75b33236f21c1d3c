/*
 * Builds and drives a modal-style dialog for entering, changing, deleting and printing misc bills,
 * in a Current and an Older kind that share one set of widgets. The constructor builds the
 * widgets, applies rights and starts an empty bill, and loading a bill always goes through that
 * empty state first. Lines are worked out in entry boxes, moved into the grid, and totalled from
 * the grid. m_bill keeps the bill as loaded, while billOnScreen lays the typed values over a copy
 * of it for checking, saving and ticket printing. Other windows hand over outlets, stays, items
 * and bill ids through global strings, which are cleared around each use.
 */
#include "miscbillwindow.h"

#include "miscamounts.h"
#include "miscbillpicker.h"
#include "miscbillreport.h"
#include "miscbillstore.h"
#include "miscticket.h"

#include "codes/handoffs.h"
#include "codes/outletforms.h"
#include "codes/outletstore.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/field.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/session.h"
#include "common/tickettext.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"
#include "ledger/accountpick.h"
#include "printing/ticketprinter.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "stays/availability.h"
#include "windowkits/chargewindowkit.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// The bytes are read as Latin-1, so a literal passed here must hold no UTF-8 sequences: a two-byte
// character would turn into two separate ones.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// These numbers index the grid cells and must keep the order of the captions and widths given to
// MarkedLineGrid in build. Columns kItemId and kMark have width 0 there: they carry data but take
// no room on screen.
enum Column
{
    kSno = 0,
    kNumber = 1,
    kItemId = 2,
    kItemName = 3,
    kPrice = 4,
    kQuantity = 5,
    kAmount = 6,
    kDetail = 7,
    kMark = 8,
};

// The item master's columns a listed item carries.
constexpr int kItemPrice = 2;
// Both are indexes into PickRow::cells. showItemList reads the same rows with plain numbers, name
// at 1 and price at 2, so a change of the query's column order has to be made in both places.
constexpr int kItemTax = 3;

// The item master's row of an item, any outlet's; none when it is gone.
std::optional<PickRow> miscItem(qint64 id)
{
    // Reads the whole item list and stops at the first matching key. guardedCall wraps the
    // optional in another one, and value_or flattens the two, so a failed read and an item that
    // isn't there look the same to callers.
    return guardedCall([&]() -> std::optional<PickRow> {
               for (const PickRow& item :
                    OutletStore::miscItemRows(gConnection(), PickQuery{{}, std::nullopt}))
                   if (item.key == id)
                       return item;
               return std::nullopt;
           })
        .value_or(std::nullopt);
}

QString text00(Money m)
{
    return m.toString00();
}

// Returns the widget with its own type, so a widget can be created, named and stored in one
// expression. The name matters beyond display: build finds lblMisCode by it.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(s(name));
    return widget;
}

// The filter argument takes effect only when filtered is true; giving a filter alone leaves the
// box accepting every key.
QLineEdit* box(QWidget* parent, const char* name,
               EntryIdioms::KeyFilter filter = EntryIdioms::KeyFilter::Numeric, bool filtered = false)
{
    auto* b = named(new QLineEdit(parent), name);
    if (filtered)
        EntryIdioms::attachKeyFilter(b, filter);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(s(caption), parent), name);
}

} // namespace

using ChargeWindowKit::setShown;

// The order counts. The rights need the buttons made by build, and a handed-over bill is loaded
// only after newBill and the posting setup. The active outlet is copied into members at the start,
// so later changes to the globals don't move this window to another outlet.
MiscBillWindow::MiscBillWindow(Kind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(rightsKey());
    m_outletId = gActiveChannelId;
    m_outletName = gActiveChannelName;
    m_outletCode = gActiveChannelCode;
    build();
    setWindowTitle(s("Misc. Bill for ") + ChargeWindowKit::outletShown(m_outletName, m_outletCode));
    ChargeWindowKit::applyRights(rightsKey(), m_save, m_delete, m_search, m_print);
    newBill();
    // The older window re-posts a bill the newer one saved with a mode.
    guardedCall([&] { m_setup = LoadPostingSetupForUser(gConnection(), gLoginId); });
    // Only a positive id opens a bill; blank text or zero leaves the empty bill from newBill on
    // screen.
    if (m_kind == Kind::Current) {
        const qint64 handed = qint64(leadingNumber(gStatusMiscId));
        if (handed > 0)
            loadBill(handed);
        gPickedMiscId.clear();
        // Without a ticket print command the bill goes through the report.
        m_preview->setChecked(!TicketPrinter::isConfigured());
    }
    EntryIdioms::enterAsTab(this);
}

// The two kinds carry separate rights. The same key names the window and goes into the button
// rights, save, delete and the print check, so all of them are judged alike.
QString MiscBillWindow::rightsKey() const
{
    return m_kind == Kind::Current ? s("frm_teno_MisExp") : s("frm_teno_MisExpSupp");
}

// The header, entry row and footer must exist before the code at the end, which hides widgets they
// created and looks one up by name.
void MiscBillWindow::build()
{
    auto* grid = new QGridLayout(this);
    buildHeader(grid);
    buildLineEntry(grid);
    // Nine captions, the last one empty, match nine widths and the nine values of Column. A new
    // column needs an entry in all three.
    m_grid = new MarkedLineGrid(s("MSflx_toDOevents"),
                                s("^S. No.|^Misc No|^MiscID|Description|^Price|^Quantity|^Amount|Detail|"),
                                {700, 1500, 0, 2500, 1000, 1000, 1500, 3200, 0}, kMark, this);
    grid->addWidget(m_grid, 8, 0, 1, 6);
    connect(m_grid, &MarkedLineGrid::lineClicked, this, &MiscBillWindow::editLine);
    buildFooter(grid);

    const bool current = m_kind == Kind::Current;
    // The Older kind still creates these widgets and only hides them, so shared code such as
    // clearFields and newBill can use the pointers without testing the kind.
    for (QWidget* w : std::initializer_list<QWidget*>{m_bookNo, m_mode, m_card, m_account, m_voucherNo})
        if (!current)
            w->hide();
    setShown(m_accountGroup, false);
    setShown(m_cardGroup, false);
    if (!current) {
        m_list->hide();
        // The lookup result is used without a null test, so the label made in buildHeader must
        // keep its name lblMisCode.
        findChild<QLabel*>(s("lblMisCode"))->setText(s("Misc No."));
    }
}

void MiscBillWindow::buildHeader(QGridLayout* grid)
{
    auto* commands = new QHBoxLayout;
    const auto row = ChargeWindowKit::addCommandRow(commands, this);
    m_save = row.save;
    m_delete = row.remove;
    m_search = row.search;
    m_print = row.print;
    m_preview = named(new QCheckBox(s("Print Preview"), this), "Chk_prtprv");
    commands->addWidget(m_preview);
    grid->addLayout(commands, 0, 0, 1, 6);
    connect(m_save, &QPushButton::clicked, this, &MiscBillWindow::save);
    connect(m_delete, &QPushButton::clicked, this, &MiscBillWindow::remove);
    connect(row.refresh, &QPushButton::clicked, this, &MiscBillWindow::newBill);
    connect(m_print, &QPushButton::clicked, this, &MiscBillWindow::print);
    // The picked id is dropped only once closing is confirmed; a declined question changes
    // nothing.
    connect(row.exit, &QPushButton::clicked, this, [this] {
        if (EntryIdioms::confirmClose()) {
            gPickedMiscId.clear();
            EntryIdioms::closeWindow(this);
        }
    });
    // The id is cleared before the picker opens, so leaving it without a choice can't load a bill
    // picked earlier. The outlet id is set only while the picker is open.
    connect(m_search, &QPushButton::clicked, this, [this] {
        gPickedMiscId.clear();
        gMiscSearchChannelId = QString::number(m_outletId);
        MiscBillPicker picker(m_outletId, this);
        ui().showModal(picker);
        gMiscSearchChannelId.clear();
        const qint64 id = qint64(leadingNumber(gPickedMiscId));
        if (id > 0)
            loadBill(id);
        gPickedMiscId.clear();
    });

    grid->addWidget(named(new QLabel(s("Misc ID"), this), "lblMisCode"), 1, 0);
    m_number = box(this, "txtKOTNo");
    m_number->setReadOnly(true);
    grid->addWidget(m_number, 1, 1);
    grid->addWidget(new QLabel(s("Misc Date"), this), 1, 2);
    m_date = named(new QDateEdit(this), "DTPKOTDate");
    m_date->setDisplayFormat(s("dd/MMM/yyyy"));
    grid->addWidget(m_date, 1, 3);
    grid->addWidget(new QLabel(s("Misc Time"), this), 1, 4);
    m_time = named(new QTimeEdit(this), "DTPKotTime");
    m_time->setDisplayFormat(s("hh:mm:ss AP"));
    grid->addWidget(m_time, 1, 5);

    auto* bookLabel = new QLabel(s("Misc No."), this);
    grid->addWidget(bookLabel, 2, 0);
    m_bookNo = box(this, "txtBookNo");
    EntryIdioms::limitToColumn(m_bookNo, s("Misc_exp"), s("miscbookno"));
    grid->addWidget(m_bookNo, 2, 1);
    auto* modeLabel = new QLabel(s("Mode Of Payment"), this);
    grid->addWidget(modeLabel, 2, 2);
    m_mode = named(new QComboBox(this), "cmbModeOfPayment");
    m_mode->addItems(miscBillModeTexts());
    grid->addWidget(m_mode, 2, 3);
    // In Qt, activated is sent for a choice by the user and not for setCurrentIndex, so setMode
    // can set the index itself without being called again. The cast needs the order of
    // miscBillModeTexts to match the values of MiscBillMode.
    connect(m_mode, &QComboBox::activated, this, [this](int index) { setMode(MiscBillMode(index)); });
    if (m_kind == Kind::Older)
        for (QWidget* w : {static_cast<QWidget*>(bookLabel), static_cast<QWidget*>(modeLabel)})
            w->hide();

    const auto stay = ChargeWindowKit::addPickBoxRow(
        grid, 3, this, {"Room No.", "txtRoomNumber", "cmdCustomer", "Guest Name :", "lblCustCaption"});
    m_room = stay.box;
    m_staySearch = stay.search;
    m_guestName = stay.caption;
    m_stayGroup = stay.all;
    connect(m_staySearch, &QPushButton::clicked, this, &MiscBillWindow::searchStay);

    const auto account = ChargeWindowKit::addPickBoxRow(
        grid, 4, this, {"G/L Account", "txtGLAccount", "cmdGL", "Account Name :", "lblGLCaption"});
    m_account = account.box;
    EntryIdioms::limitToColumn(m_account, s("Misc_exp"), s("OrdNo"));
    m_accountName = account.caption;
    m_accountGroup = account.all;
    connect(account.search, &QPushButton::clicked, this, &MiscBillWindow::searchAccount);

    auto* cardLabel = new QLabel(s("Credit Card No"), this);
    m_card = box(this, "txtCCNo");
    grid->addWidget(cardLabel, 5, 0);
    grid->addWidget(m_card, 5, 1);
    m_cardGroup = {cardLabel, m_card};
    m_complimentary = named(new QCheckBox(s("Complementary"), this), "Chkcomplementary");
    m_separate = named(new QCheckBox(s("Seperate"), this), "ChkSeperate");
    grid->addWidget(m_complimentary, 5, 2);
    grid->addWidget(m_separate, 5, 3);
    m_voucherNo = box(this, "txt_Voucno");
    m_voucherNo->hide();
    grid->addWidget(m_voucherNo, 5, 4);
}

// Creates the entry boxes for one line, the buttons that move it to the grid, and the pop-up item
// list. The item search button differs by kind: Current opens the list inside this window, Older
// opens a separate search window.
void MiscBillWindow::buildLineEntry(QGridLayout* grid)
{
    grid->addWidget(new QLabel(s("Misc Items"), this), 6, 0);
    m_itemCode = box(this, "txtFood");
    m_itemCode->hide();
    m_itemCode->setEnabled(false);
    m_itemName = named(new QLabel(this), "lblFoodCaption");
    m_itemSearch = button(this, "cmdFSearch", "Search");
    auto* addItem = button(this, "Command1", "Add Misc Item");
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(m_itemCode);
    itemRow->addWidget(m_itemName, 1);
    itemRow->addWidget(m_itemSearch);
    itemRow->addWidget(addItem);
    grid->addLayout(itemRow, 6, 1, 1, 5);
    if (m_kind == Kind::Older)
        addItem->hide();
    connect(m_itemSearch, &QPushButton::clicked, this, [this] {
        if (m_kind == Kind::Current)
            showItemList();
        else
            searchItem();
    });
    // The item master window is told its outlet through the active-channel globals, so they are
    // set back to this window's outlet first, in case they have changed since the constructor
    // copied them. Without an outlet id nothing opens.
    connect(addItem, &QPushButton::clicked, this, [this] {
        gActiveChannelId = m_outletId;
        gActiveChannelCode = m_outletCode;
        gActiveChannelName = m_outletName;
        if (m_outletId > 0)
            WindowRegistry::instance().open(s("frm_teno_MiscHeadMaster"), WindowOpenMode::Modal);
    });

    auto* entry = new QHBoxLayout;
    m_price = box(this, "txtPrice", EntryIdioms::KeyFilter::Numeric, true);
    m_quantity = box(this, "txtQuantity", EntryIdioms::KeyFilter::Numeric, true);
    m_amount = box(this, "txtAmount", EntryIdioms::KeyFilter::Numeric, true);
    // The amount is a worked figure, price and quantity and tax being its inputs, so it can't be
    // typed into.
    m_amount->setEnabled(false);
    // A price or a quantity below zero has no meaning on a misc bill.
    EntryIdioms::holdsMoney(m_price);
    EntryIdioms::holdsAmount(m_quantity);
    m_tax = box(this, "txtTax");
    m_taxAmount = box(this, "txtTaxAmount");
    m_tax->hide();
    m_taxAmount->hide();
    m_detail = box(this, "txt_desc");
    EntryIdioms::limitToColumn(m_detail, s("Misc_exp_details"), s("description"));
    for (const auto& [caption, widget] : {std::pair{"Price", m_price}, std::pair{"Quantity", m_quantity},
                                          std::pair{"Amount", m_amount}, std::pair{"Detail", m_detail}}) {
        entry->addWidget(new QLabel(s(caption), this));
        entry->addWidget(widget);
    }
    entry->addWidget(m_tax);
    entry->addWidget(m_taxAmount);
    const auto lineButtons = ChargeWindowKit::addLineButtons(entry, this);
    grid->addLayout(entry, 7, 0, 1, 6);
    // Has to come after all five boxes it refers to are created, because their pointers are handed
    // over by value here.
    declareLineFigures();
    EntryIdioms::connectAmounts(m_quantity, &QLineEdit::editingFinished, this, s("Quantity"),
                                [this] { recomputeTotals(); });
    connect(lineButtons.addChange, &QPushButton::clicked, this,
            [this] { EntryIdioms::amountArithmetic(m_amount, s("Amount"), [this] { addOrChangeLine(); }); });
    connect(lineButtons.fresh, &QPushButton::clicked, this, [this] {
        clearFields();
        m_itemSearch->setFocus();
    });
    connect(lineButtons.remove, &QPushButton::clicked, this, &MiscBillWindow::removeLine);

    // The list reports only a row number; pickListedItem turns it into an item id through
    // m_listedItems.
    const auto itemList = ChargeWindowKit::addItemList(
        this, [this](int row) { pickListedItem(row); }, m_itemSearch);
    m_listFrame = itemList.frame;
    m_list = itemList.list;
    grid->addWidget(m_listFrame, 9, 0, 1, 6);
}

void MiscBillWindow::buildFooter(QGridLayout* grid)
{
    auto* totals = new QHBoxLayout;
    m_total = box(this, "txt_ttl_amt");
    m_total->setReadOnly(true);
    m_totalTax = box(this, "txt_ttl_tax_amt");
    m_totalTax->hide();
    // The callback reads m_net when it runs, not when it is created. m_net is assigned just below,
    // so the callback must not run before this method has got that far.
    const ChargeWindowKit::DiscountBoxes discount =
        ChargeWindowKit::addDiscountBoxes(this, m_total, [this] { showNet(); });
    m_discountPercent = discount.percent;
    m_discount = discount.amount;
    m_net = box(this, "txtnetamount");
    m_net->setReadOnly(true);
    totals->addWidget(new QLabel(s("Total Amount"), this));
    totals->addWidget(m_total);
    totals->addWidget(m_totalTax);
    totals->addWidget(new QLabel(s("Discount"), this));
    totals->addWidget(m_discountPercent);
    totals->addWidget(m_discount);
    totals->addWidget(new QLabel(s("Net Amount"), this));
    totals->addWidget(m_net);
    grid->addLayout(totals, 10, 0, 1, 6);
}

// Empties the entry row only; grid lines, totals and m_bill stay. Setting m_editedLine to 0 makes
// the next addOrChangeLine append a line instead of rewriting one.
void MiscBillWindow::clearFields()
{
    // The guard must stay a named variable: it lives until the method returns and so covers each
    // change below. An unnamed temporary would end on this line.
    const auto filling = m_figures->filling();
    for (QLineEdit* b : {m_itemCode, m_quantity, m_price, m_amount, m_tax, m_taxAmount, m_detail})
        b->clear();
    m_itemName->clear();
    m_itemId.clear();
    m_editedLine = 0;
    setShown(m_cardGroup, false);
    m_card->clear();
    m_voucherNo->clear();
}

// Brings the window to an unsaved bill. It is used at the start, by the refresh button, before a
// load, and after a successful save or delete.
void MiscBillWindow::newBill()
{
    clearFields();
    // Replacing the whole struct also drops the id, stay and guest of the previous bill. save,
    // remove and print test m_bill.id > 0 to tell a stored bill from a new one.
    m_bill = MiscBill{};
    m_bill.outletId = m_outletId;
    if (m_kind == Kind::Current) {
        m_mode->setCurrentIndex(0);
        setMode(MiscBillMode::Cash);
    }
    for (QLineEdit* b :
         {m_number, m_room, m_bookNo, m_total, m_totalTax, m_discount, m_discountPercent, m_net})
        b->clear();
    m_guestName->clear();
    m_grid->clearLines();
    m_date->setDate(Clock::workstation().date());
    m_time->setTime(Clock::now().time());
    m_complimentary->setChecked(false);
    m_separate->setChecked(false);
    m_listFrame->hide();
}

// Keeps the combo and the visible boxes in step. Room service shows the stay row, general ledger
// the account row, credit card the card row, and any other mode hides all three. The Older kind
// has no mode to choose, so its stay row is always shown.
void MiscBillWindow::setMode(MiscBillMode mode)
{
    m_mode->setCurrentIndex(int(mode));
    setShown(m_stayGroup, mode == MiscBillMode::RoomService || m_kind == Kind::Older);
    setShown(m_accountGroup, mode == MiscBillMode::GeneralLedger);
    setShown(m_cardGroup, mode == MiscBillMode::CreditCard);
}

void MiscBillWindow::searchStay()
{
    // Emptied first so that the values read after the modal window can only come from this search.
    // If it fills in nothing, the room and guest name go blank and the ids are read from empty
    // text, so the earlier stay isn't kept.
    for (QString* v : {&gMiscGuestRoom, &gMiscGuestName, &gMiscGuestStayId, &gMiscGuestId})
        v->clear();
    gMiscPickDate = displayDate(m_date->date());
    // The date 1 January 1900 only completes the QDateTime; the format takes just the time from
    // it.
    gMiscPickTime = formatC(QDateTime(QDate(1900, 1, 1), m_time->time()), s("hh:mm:ss"));
    WindowRegistry::instance().open(s("frm_teno_ReservationSearchInMisc"), WindowOpenMode::Modal);
    m_room->setText(gMiscGuestRoom);
    m_guestName->setText(gMiscGuestName);
    m_bill.stayId = qint64(leadingNumber(gMiscGuestStayId));
    m_bill.guestId = qint64(leadingNumber(gMiscGuestId));
}

void MiscBillWindow::searchAccount()
{
    PickLedgerAccount(*m_account, *m_accountName);
}

// Fills the visible list and m_listedItems side by side, so that a row number in one is an index
// into the other. Both are cleared together and added to together; sorting or filtering the
// visible list alone would make a click pick the wrong item.
void MiscBillWindow::showItemList()
{
    m_list->clear();
    m_listedItems.clear();
    // The kitchen outlet sells room service's list.
    const qint64 outlet = menuOutletOf(m_outletId);
    guardedCall([&] {
        for (const PickRow& row : OutletStore::miscItemRows(gConnection(), PickQuery{{}, outlet})) {
            // A name is padded to 60 characters, followed by two spaces and a price right-aligned
            // in 8. A price shown as 12.50 gets three leading spaces, so prices line up in a
            // fixed-width font.
            m_list->addItem(PadRight(row.cells.value(1), 60) + s("  ") +
                            PadLeft(format00(leadingNumber(row.cells.value(2))), 8));
            m_listedItems.push_back(row.key);
        }
    });
    m_listFrame->show();
    m_list->setFocus();
}

void MiscBillWindow::pickListedItem(int row)
{
    // The row comes from the list widget and can be -1 when nothing is selected, so both ends are
    // tested before it is used as an index.
    if (row < 0 || row >= int(m_listedItems.size())) {
        ui().notice(s("Please select item from list"));
        return;
    }
    const qint64 id = m_listedItems[size_t(row)];
    m_itemId = QString::number(id);
    if (const auto item = miscItem(id)) {
        m_price->setText(format00(leadingNumber(item->cells.value(kItemPrice))));
        m_tax->setText(format00(leadingNumber(item->cells.value(kItemTax))));
    }
    m_itemName->setText(m_list->item(row)->text());
    m_listFrame->hide();
    m_quantity->setFocus();
}

// The globals are emptied before the search, so a cancelled one leaves nothing old to copy, and
// again afterwards, so no later window takes this choice for its own.
void MiscBillWindow::searchItem()
{
    for (QString* v :
         {&gPickedItemCode, &gPickedItemId, &gPickedItemName, &gPickedItemPrice, &gPickedItemTax})
        v->clear();
    gMiscSearchChannelId = QString::number(m_outletId);
    if (auto picker = makeMiscSearch(this))
        ui().showModal(*picker);
    gMiscSearchChannelId.clear();
    m_itemCode->setText(gPickedItemCode);
    m_itemId = gPickedItemId;
    m_itemName->setText(gPickedItemName);
    // A missing price stays blank instead of becoming zero, since the line figures treat blank and
    // zero differently.
    m_price->setText(gPickedItemPrice.isEmpty() ? QString() : format00(leadingNumber(gPickedItemPrice)));
    m_tax->setText(gPickedItemTax);
    for (QString* v :
         {&gPickedItemCode, &gPickedItemId, &gPickedItemName, &gPickedItemPrice, &gPickedItemTax})
        v->clear();
}

void MiscBillWindow::declareLineFigures()
{
    m_figures = new WorkedFigures(this);
    // The first list names the boxes that are worked out, the second the boxes they depend on. The
    // function must write only to the first list.
    m_figures->declare({m_taxAmount, m_amount}, {m_price, m_quantity, m_tax}, [this] {
        // The results are blanked only when both inputs are blank. With a price of 50.00 and no
        // quantity the calculation still runs, with the quantity read from empty text.
        if (m_price->text().isEmpty() && m_quantity->text().isEmpty()) {
            m_taxAmount->clear();
            m_amount->clear();
            return;
        }
        const MiscLineAmount line =
            miscLineAmount(EntryIdioms::typedAmount(m_price), leadingNumber(m_quantity->text()),
                           leadingNumber(m_tax->text()));
        m_taxAmount->setText(text00(line.tax));
        m_amount->setText(text00(line.amount));
    });
}

// Works only from lines already in the grid; what is still in the entry boxes doesn't count until
// it is added. The discount is worked again from the percent box and written over whatever the
// discount box held.
void MiscBillWindow::recomputeTotals()
{
    std::vector<MiscBillLine> lines;
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        lines.push_back(
            {0, 0, {}, {}, 0, Money::fromString(m_grid->cell(line, kAmount)), {}, m_grid->isRemoved(line)});
    const MiscTotals t = miscTotals(lines, leadingNumber(m_discountPercent->text()));
    m_total->setText(text00(t.total));
    m_discount->setText(text00(t.discount));
    m_net->setText(text00(t.net));
}

// Takes the discount amount as it stands in its box, unlike recomputeTotals, which derives it from
// the percent. This lets a discount typed as an amount reach the net.
void MiscBillWindow::showNet()
{
    m_net->setText(
        text00(miscNetAfter(EntryIdioms::typedAmount(m_total), EntryIdioms::typedAmount(m_discount))));
}

// Validates first and writes to the grid only when every check has passed, so a refusal leaves
// both the grid and the entry boxes unchanged.
void MiscBillWindow::addOrChangeLine()
{
    if (m_kind == Kind::Older && asciiTrim(m_itemCode->text()).isEmpty()) {
        ui().notice(s("Field value is not acceptable"));
        return;
    }
    // Zero is refused along with blank text, but fractions pass: a quantity of 0.5 is accepted.
    if (leadingNumber(m_quantity->text()) <= 0) {
        ui().notice(s("Quantity is not acceptable"));
        m_quantity->setFocus();
        return;
    }
    if (leadingNumber(m_price->text()) <= 0) {
        ui().notice(s("Price is not acceptable"));
        m_price->setFocus();
        return;
    }
    if (m_kind == Kind::Current && asciiTrim(m_itemId).isEmpty()) {
        ui().notice(s("Select Item"));
        return;
    }
    // The edited line number goes along so the check can tell a line being changed from a new one,
    // for which it is 0.
    if (!ChargeWindowKit::acceptDuplicateItem(*m_grid, kItemId, m_editedLine, m_itemId)) {
        m_itemSearch->setFocus();
        return;
    }
    const int line = m_editedLine > 0 ? m_editedLine : m_grid->appendLine();
    m_grid->setCell(line, kNumber, m_number->text());
    m_grid->setCell(line, kItemId, m_itemId);
    m_grid->setCell(line, kItemName, m_itemName->text());
    m_grid->setCell(line, kPrice, format00(leadingNumber(m_price->text())));
    m_grid->setCell(line, kQuantity, m_quantity->text());
    m_grid->setCell(line, kAmount, format00(leadingNumber(m_amount->text())));
    m_grid->setCell(line, kDetail, m_detail->text());
    if (m_editedLine > 0)
        m_grid->restore(line);
    // Reads the amounts back from the grid, so it has to follow the setCell calls. The range test
    // after it looks at the totals this has just written.
    recomputeTotals();
    if (EntryIdioms::showsPastRange(m_total) || EntryIdioms::showsPastRange(m_net))
        return; // the window is put back as it was, the entry with it
    clearFields();
    m_itemSearch->setFocus();
}

void MiscBillWindow::editLine(int line)
{
    if (!m_grid->hasLine(line))
        return;
    if (m_kind == Kind::Current && !m_grid->cell(line, kSno).isEmpty() &&
        !ui().question(s("Do you want to edit item ") + m_grid->cell(line, kItemName), QString()))
        return;
    // The line as the grid holds it; its item's tax percent is the one a changed price or quantity is
    // worked with, not the last item picked.
    const auto filling = m_figures->filling();
    // The serial number is used as the grid's line number in addOrChangeLine and removeLine, so
    // the two must be equal. Lines count from 1, which leaves 0 free to mean that no line is being
    // edited.
    m_editedLine = int(leadingNumber(m_grid->cell(line, kSno)));
    m_itemId = m_grid->cell(line, kItemId);
    // The grid doesn't store the tax percent, so it is read again from the item master. If the
    // item can't be found, the tax box is left blank.
    const auto item = miscItem(qint64(leadingNumber(m_itemId)));
    m_tax->setText(item ? format00(leadingNumber(item->cells.value(kItemTax))) : QString());
    m_price->setText(m_grid->cell(line, kPrice));
    m_quantity->setText(m_grid->cell(line, kQuantity));
    m_itemName->setText(m_grid->cell(line, kItemName));
    m_amount->setText(m_grid->cell(line, kAmount));
    m_detail->setText(m_grid->cell(line, kDetail));
}

// The line is marked, not taken out, so the numbers of the lines after it stay valid and the
// removal reaches the store through the flag set in billOnScreen. With no line being edited, only
// the entry boxes are cleared.
void MiscBillWindow::removeLine()
{
    if (m_editedLine > 0)
        m_grid->markRemoved(m_editedLine);
    clearFields();
    m_itemSearch->setFocus();
    recomputeTotals();
}

// Starts from a copy of m_bill so that values with no box of their own, such as the id, the stay
// and the guest id, are carried along. m_bill itself stays as loaded, which checkBeforeSave needs
// for comparing the stored date with the typed one.
MiscBill MiscBillWindow::billOnScreen() const
{
    MiscBill b = m_bill;
    b.outletId = m_outletId;
    b.date = m_date->date();
    b.time = m_time->time();
    b.total = EntryIdioms::typedAmount(m_total);
    b.totalTax = EntryIdioms::typedAmount(m_totalTax);
    b.discountPercent = leadingNumber(m_discountPercent->text());
    b.discount = EntryIdioms::typedAmount(m_discount);
    b.net = EntryIdioms::typedAmount(m_net);
    b.bookNo = asciiTrim(m_bookNo->text());
    // The Older kind hides the mode box, so its bills are always handed on as cash, whatever index
    // the box holds.
    b.mode = m_kind == Kind::Current ? MiscBillMode(m_mode->currentIndex()) : MiscBillMode::Cash;
    b.account = m_account->text();
    b.cardLast = m_card->text();
    b.complimentary = m_complimentary->isChecked();
    b.separate = m_separate->isChecked();
    b.roomNo = m_room->text();
    b.guestName = m_guestName->text();
    b.outletShown = ChargeWindowKit::outletShown(m_outletName, m_outletCode);
    b.lines.clear();
    // Lines marked as removed are included with their flag, so the receiver sees them as removals
    // and not just as absent.
    for (int line = 1; line <= m_grid->lineCount(); ++line)
        b.lines.push_back(
            {leadingNumber(m_grid->cell(line, kSno)), qint64(leadingNumber(m_grid->cell(line, kItemId))),
             m_grid->cell(line, kItemName), Money::fromString(m_grid->cell(line, kPrice)),
             leadingNumber(m_grid->cell(line, kQuantity)), Money::fromString(m_grid->cell(line, kAmount)),
             m_grid->cell(line, kDetail), m_grid->isRemoved(line)});
    return b;
}

// Checks run one after another and the first failure ends them, so the user sees one notice at a
// time. The Older kind has its own short set of checks; the rest is for Current bills only.
bool MiscBillWindow::checkBeforeSave()
{
    const MiscBill b = billOnScreen();
    // A failed check says why and puts the cursor where it can be mended.
    const auto refuse = [](const QString& notice, QWidget* focus) {
        ui().notice(notice);
        focus->setFocus();
        return false;
    };
    if (m_kind == Kind::Older) {
        if (asciiTrim(m_number->text()).isEmpty())
            return true;
        if (asciiTrim(m_room->text()).isEmpty())
            return refuse(s("Room number should not be blank"), m_staySearch);
        if (m_grid->lineCount() == 0)
            return refuse(s("Please enter detail records"), m_itemSearch);
        return true;
    }
    if (m_bill.billedBy > 0) {
        ui().plain(kBillLockedNotice);
        return false;
    }
    // A loaded bill is judged on its stored day too: re-dating never takes it out of the window.
    if (!DayWindowRight::checkOrRefuse(DayArea::Misc, b.date, m_bill.id > 0 ? m_bill.date : QDate()))
        return false;
    // A failed lookup counts as being outside the stay, so a room service bill isn't saved without
    // a positive answer.
    if (b.mode == MiscBillMode::RoomService &&
        !guardedCall([&] { return IsWithinStay(gConnection(), b.stayId, b.date, b.time); }).value_or(false)) {
        ui().plain(s("Date and time is not proper with guest check in/out date"));
        m_date->setFocus();
        return false;
    }
    // An empty result means the lookup itself failed, which also stops the save; it must be tested
    // before the value is read.
    const auto book = guardedCall([&] { return MiscBillStore(gConnection()).checkBookNo(b.bookNo, b.id); });
    if (!book)
        return false;
    if (*book != MiscBookNoCheck::Ok)
        return refuse(*book == MiscBookNoCheck::NotNumeric ? kBookNotNumeric : kBookTaken, m_bookNo);
    // Shows the boxes that belong to the mode first, because a refusal just below may put the
    // cursor in one of them and a hidden box can't take it.
    setMode(b.mode);
    if (const QString blank = miscModeFieldRefusal(b); !blank.isEmpty())
        return refuse(blank,
                      b.mode == MiscBillMode::CreditCard ? static_cast<QWidget*>(m_card) : m_staySearch);
    if (m_grid->lineCount() == 0)
        return refuse(s("Please enter detail records"), m_itemSearch);
    return true;
}

// Nothing on screen is cleared until the store reports Saved. A failed check, a declined question,
// an error or a refusal all return early with the entries in place.
void MiscBillWindow::save()
{
    if (!checkBeforeSave())
        return;
    bool printAfter = false;
    // Asked before saving but acted on only after success, so a refused save prints nothing.
    if (m_kind == Kind::Older)
        printAfter = ui().question(s("Do you want to print this Misc Bill"), s("Print KOT"));
    if (m_bill.id > 0 && !ui().question(s("Record is already existing, Would you like to update the record")))
        return;
    // Mode handling and the day window apply to Current bills only; for the Older kind both
    // options are false.
    const MiscSaveOptions options{
        .rightsKey = rightsKey(), .withMode = m_kind == Kind::Current, .dayWindow = m_kind == Kind::Current};
    const auto result =
        guardedCall([&] { return MiscBillStore(gConnection()).save(billOnScreen(), m_setup, options); });
    if (!result)
        return;
    if (result->outcome != MiscSaveResult::Outcome::Saved) {
        // A refused or rolled-back save keeps the entries for another try.
        ChargeWindowKit::showRefusal(result->notice.text, result->notice.title);
        return;
    }
    m_voucherNo->setText(result->voucherNo);
    // Uses the id from the result, since m_bill.id isn't set for a bill that has just been saved
    // for the first time. The number in the status hint comes from the result too, because newBill
    // has emptied the box by then.
    if (printAfter)
        printReport(result->billId);
    newBill();
    StatusHint::saved(this, s("Misc Bill No."), QString::number(result->number));
}

void MiscBillWindow::remove()
{
    if (m_bill.id <= 0) {
        ui().notice(s("Please select a record to delete"));
        m_number->setFocus();
        return;
    }
    if (m_kind == Kind::Current && m_bill.billedBy > 0) {
        ui().plain(kBillLockedDeleteNotice);
        return;
    }
    if (!ui().question(s("Would you like to delete this record")))
        return;
    // There are two levels of result: no value means the call failed, and a notice with text means
    // the store refused. Only an empty notice counts as deleted and clears the window.
    const auto notice = guardedCall([&] {
        return MiscBillStore(gConnection())
            .remove(m_bill.id, m_outletId, rightsKey(), m_kind == Kind::Current);
    });
    if (!notice)
        return;
    if (!notice->empty()) {
        ChargeWindowKit::showRefusal(notice->text, notice->title);
        return;
    }
    newBill();
}

// Prints stored bills only. The Older kind always uses the report; Current uses it when preview is
// ticked and the ticket printer otherwise.
void MiscBillWindow::print()
{
    if (m_bill.id <= 0) {
        ui().plain(s("Save/select bill"));
        return;
    }
    if (!ui().question(s("Print this invoice"), s("Printing confirmation")))
        return;
    if (m_kind == Kind::Older || m_preview->isChecked())
        printReport(m_bill.id);
    else
        printTicket();
}

bool MiscBillWindow::allowsPrint(qint64 billId) const
{
    // The result is an optional, and an empty one doesn't equal true, so a rights check that fails
    // to run denies printing.
    return guardedCall([&] { return CurrentUser::allowsPrint(rightsKey(), billId); }) == true;
}

void MiscBillWindow::printReport(qint64 billId)
{
    if (!allowsPrint(billId))
        return;
    PrintMiscBillReport(billId, m_preview->isChecked());
}

// The ticket is put together from what the window shows, whereas printReport passes on just the
// bill id.
void MiscBillWindow::printTicket()
{
    if (!allowsPrint(m_bill.id))
        return;
    MiscTicket ticket;
    ticket.letterhead = TicketText::hotelLetterhead();
    ticket.outletName = m_outletName;
    ticket.guestName = m_guestName->text();
    ticket.accountCode = m_account->text();
    ticket.bill = billOnScreen();
    const TicketPrinter::Result r = TicketPrinter::print(s("MISCBILL.txt"), miscTicketLines(ticket));
    if (!r.reason.isEmpty())
        ui().notice(r.reason);
}

void MiscBillWindow::loadBill(qint64 billId)
{
    // Clears the window before reading, so that a bill that can't be loaded leaves an empty one
    // and not a mix with the previous bill.
    newBill();
    const auto loaded = guardedCall([&] { return MiscBillStore(gConnection()).load(billId); });
    gPickedMiscId.clear();
    // The outer optional is empty when the read failed, the inner one when it gave no bill. Both
    // are tested here, which makes the double dereference below valid.
    if (!loaded || !*loaded)
        return;
    m_bill = **loaded;
    showBill();
}

// Copies m_bill to the screen and relies on loadBill having emptied the grid, since lines are only
// appended. Totals are shown as stored; recomputeTotals isn't called here.
void MiscBillWindow::showBill()
{
    const MiscBill& b = m_bill;
    m_number->setText(QString::number(b.number));
    m_date->setDate(b.date);
    m_time->setTime(b.time);
    m_total->setText(text00(b.total));
    m_totalTax->setText(text00(b.totalTax));
    m_discountPercent->setText(numberText(b.discountPercent));
    m_discount->setText(text00(b.discount));
    m_net->setText(text00(b.net));
    m_complimentary->setChecked(b.complimentary);
    m_separate->setChecked(b.separate);
    m_room->setText(b.roomNo);
    m_guestName->setText(b.guestName);
    if (m_kind == Kind::Current) {
        m_bookNo->setText(b.bookNo);
        setMode(b.mode);
        if (b.mode == MiscBillMode::GeneralLedger || b.mode == MiscBillMode::CreditCard)
            m_account->setText(b.account);
        // The bill holds only the account code, so the name is looked up for display. If the
        // lookup fails, the name stays blank and the bill still opens.
        if (b.mode == MiscBillMode::GeneralLedger)
            m_accountName->setText(guardedCall([&] {
                                       return MiscBillStore(gConnection()).accountName(b.account);
                                   }).value_or(QString()));
        if (b.mode == MiscBillMode::CreditCard)
            m_card->setText(maskedCard(b.cardLast));
    }
    for (const MiscBillLine& l : b.lines) {
        const int line = m_grid->appendLine();
        m_grid->setCell(line, kNumber, QString::number(b.number));
        m_grid->setCell(line, kItemId, QString::number(l.itemId));
        m_grid->setCell(line, kItemName, l.itemName);
        m_grid->setCell(line, kPrice, text00(l.price));
        m_grid->setCell(line, kQuantity, numberText(l.quantity));
        m_grid->setCell(line, kAmount, text00(l.amount));
        m_grid->setCell(line, kDetail, l.detail);
    }
}
