/*
 * Builds the kitchen ticket window in its main or supplementary form, empties it for a new ticket,
 * and fills the captions that follow a picked waiter, table, guest stay or account. The
 * constructor builds the widgets first, then applies rights, then calls refresh, and only after
 * that sets the payment mode and loads a ticket handed over by another window. Both forms create
 * the same widgets and hide what they do not use, so the shared code can touch any box without
 * asking the kind. Data passes to and from other windows through global variables, which are set
 * or cleared before the other window opens.
 */
#include "kotwindow.h"

#include "foodsearch.h"
#include "kotarithmetic.h"
#include "kotlists.h"
#include "kotsearch.h"
#include "kotwindowcolumns.h"

#include "codes/outletforms.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/guardedcall.h"
#include "common/markedlinegrid.h"
#include "common/session.h"
#include "common/tickettext.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "common/widgetevents.h"
#include "ledger/accountpick.h"
#include "ledger/ledgerposter.h"
#include "printing/ticketprinter.h"
#include "shell/commandhandover.h"
#include "shell/windowregistry.h"
#include "stays/inhousestaypicker.h"
#include "windowkits/chargewindowkit.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

using namespace KotColumns;
using ChargeWindowKit::setShown;

namespace {

// Not an owner: the main window's constructor sets it and its destructor clears it. A main window
// opened later takes the pointer over.
KotWindow* gOpenMain = nullptr;

// Returns the widget it was given, with its type kept, so that creating, naming and storing it fit
// in one expression.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The parent owns the box. The numeric filter is attached only on request, as codes, names and
// remarks need free text.
QLineEdit* box(QWidget* parent, const char* name, bool numeric = false)
{
    auto* b = named(new QLineEdit(parent), name);
    if (numeric)
        EntryIdioms::attachKeyFilter(b, EntryIdioms::KeyFilter::Numeric);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

} // namespace

// The order matters: build makes each widget the later steps write to, and refresh must run before
// loadTicket, since it would empty a ticket already loaded.
KotWindow::KotWindow(Kind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    // The rights key depends on m_kind, which the initialiser list has already set. The same key
    // serves as object name and for the rights on the buttons.
    setObjectName(rightsKey());
    build();
    ChargeWindowKit::applyRights(rightsKey(), m_save, m_delete, m_search, m_print);
    if (main()) {
        gOpenMain = this;
        // Without a working outlet m_outletId stays empty rather than 0. The item list then asks
        // for outlet 0, and "Add Food" opens no menu window.
        if (gActiveChannelId > 0)
            m_outletId = gActiveChannelId;
        m_outletCode = gActiveChannelCode;
        // An empty m_outletId compares unequal to the room-service outlet, so that case falls
        // through to the working outlet's name.
        m_outletName = m_outletId == kRoomServiceOutlet ? QStringLiteral("Room Service") : gActiveChannelName;
        setWindowTitle(QStringLiteral("Bill for ") +
                       ChargeWindowKit::outletShown(m_outletName, m_outletCode));
    } else {
        setWindowTitle(QStringLiteral("KOT Master"));
    }
    guardedCall([&] {
        m_waiter->addItems(KotLists::waiterNumbers(gConnection()));
        // Qt selects the first entry when items go into an empty combo box. Index -1 undoes that,
        // so no waiter is shown as chosen until the clerk picks one.
        m_waiter->setCurrentIndex(-1);
    });
    refresh();
    if (main()) {
        m_preview->setChecked(false);
        setShown(m_stayGroup, false);
        setShown(m_accountGroup, false);
        setMode(KotMode::RoomService);
        // Read once when the main window opens and kept in m_setup. The supplementary window posts
        // no voucher, so its m_setup keeps the default values.
        guardedCall([&] { m_setup = LoadPostingSetupForUser(gConnection(), gLoginId); });
        // A ticket id left by another window opens that ticket at once. A number of 0 or below
        // leaves the empty ticket that refresh prepared.
        const qint64 handed = qint64(leadingNumber(gStatusKotId));
        if (handed > 0)
            loadTicket(handed);
        gPickedKotId.clear();
        // Without a ticket print command the ticket goes through the report.
        m_preview->setChecked(!TicketPrinter::isConfigured());
    } else {
        m_preview->setChecked(true);
    }
    EntryIdioms::enterAsTab(this);
    EntryIdioms::askBeforeClosingOnEsc(this);
}

// Clears the pointer only while it still names this window, so closing an older main window does
// not unregister a newer one.
KotWindow::~KotWindow()
{
    if (gOpenMain == this)
        gOpenMain = nullptr;
}

// Null while no main window is open, so a caller has to check before use. The window stays owned
// by whoever opened it.
KotWindow* KotWindow::openMain()
{
    return gOpenMain;
}

QString KotWindow::rightsKey() const
{
    return main() ? QStringLiteral("frm_teno_KOT") : QStringLiteral("frm_teno_KOTSupp");
}

// The three builders share one grid layout: rows 0 to 6 hold the header, 7 and 8 the line entry, 9
// the ticket lines, 10 the item list and 11 the totals. Qt's default tab order follows the order
// of creation, so moving a builder also moves the focus path.
void KotWindow::build()
{
    auto* grid = new QGridLayout(this);
    buildHeader(grid);
    buildLineEntry(grid);
    // Headings and widths follow the order of KotColumns: 13 columns in the main window, 11 in the
    // supplementary one, which ends at kMark and so has neither VAT column. Columns with width 0,
    // such as the food id, still carry values that the line code reads back. A new column must go
    // into the enum, the headings and the widths at the same position.
    m_grid =
        main()
            ? new MarkedLineGrid(QStringLiteral("MSflx_toDOevents"),
                                 QStringLiteral("^S No|^ID|^FoodID|^Food Name|^Price|^Quantity|^Serv. "
                                                "Char |^Serv.  Amt|^Amount|^Complem.||^Vat %|^Vat Amount"),
                                 {400, 0, 0, 3000, 700, 900, 1200, 1200, 1200, 0, 0, 1000, 1500}, kMark, this)
            : new MarkedLineGrid(QStringLiteral("MSflx_toDOevents"),
                                 QStringLiteral("^S No|^ID|^FoodID|^Food Name|^Price|^Quantity|^Tax "
                                                "Rate|^Tax Amt|^Amount|^Complem.|"),
                                 {700, 0, 0, 3000, 1200, 1200, 1200, 1200, 1200, 1000, 0}, kMark, this);
    grid->addWidget(m_grid, 9, 0, 1, 6);
    connect(m_grid, &MarkedLineGrid::lineClicked, this, &KotWindow::editLine);
    buildFooter(grid);
}

// Creates the header for both kinds and hides the unused parts at the end, so pointers such as
// m_bookNo and m_mode are valid in the supplementary window too.
void KotWindow::buildHeader(QGridLayout* grid)
{
    auto* commands = new QHBoxLayout;
    const auto row = ChargeWindowKit::addCommandRow(commands, this);
    m_save = row.save;
    m_delete = row.remove;
    m_search = row.search;
    m_print = row.print;
    grid->addLayout(commands, 0, 0, 1, 6);
    connect(m_save, &QPushButton::clicked, this, &KotWindow::save);
    connect(m_delete, &QPushButton::clicked, this, &KotWindow::remove);
    connect(m_search, &QPushButton::clicked, this, &KotWindow::searchTickets);
    connect(row.refresh, &QPushButton::clicked, this, &KotWindow::refresh);
    connect(m_print, &QPushButton::clicked, this, &KotWindow::print);
    // The picked ticket id is forgotten only once the clerk confirms. A refused close leaves it
    // and the window as they were.
    connect(row.exit, &QPushButton::clicked, this, [this] {
        if (EntryIdioms::confirmClose()) {
            gPickedKotId.clear();
            EntryIdioms::closeWindow(this);
        }
    });

    grid->addWidget(new QLabel(main() ? QStringLiteral("Serial No.") : QStringLiteral("KOT No."), this), 1,
                    0);
    m_number = box(this, "txtKOTNo");
    m_number->setReadOnly(true);
    grid->addWidget(m_number, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("KOT Date"), this), 1, 2);
    m_date = named(new QDateEdit(this), "DTPKOTDate");
    m_date->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
    grid->addWidget(m_date, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("KOT Time"), this), 1, 4);
    m_time = named(new QTimeEdit(this), "DTPKotTime");
    // The main window shows no seconds, which matches refresh, where its seconds are set to zero.
    // The supplementary window shows and keeps them.
    m_time->setDisplayFormat(main() ? QStringLiteral("hh:mm AP") : QStringLiteral("hh:mm:ss AP"));
    grid->addWidget(m_time, 1, 5);

    auto* bookLabel = new QLabel(QStringLiteral("KOT No."), this);
    grid->addWidget(bookLabel, 2, 0);
    m_bookNo = box(this, "txtBookNo");
    EntryIdioms::limitToColumn(m_bookNo, QStringLiteral("KOT"), QStringLiteral("KOTBOOKno"));
    grid->addWidget(m_bookNo, 2, 1);
    auto* modeLabel = new QLabel(QStringLiteral("Mode Of Payment"), this);
    grid->addWidget(modeLabel, 2, 2);
    m_mode = named(new QComboBox(this), "cmbModeOfPayment");
    // The texts must stand in the order of KotMode, because the index is cast to the enum here and
    // the enum back to an index in setMode.
    m_mode->addItems(kotModeTexts());
    grid->addWidget(m_mode, 2, 3);
    connect(m_mode, &QComboBox::activated, this, [this](int index) { setMode(KotMode(index)); });
    m_voucherNo = box(this, "txt_Voucno");
    m_voucherNo->setReadOnly(true);
    grid->addWidget(m_voucherNo, 2, 4);

    grid->addWidget(new QLabel(QStringLiteral("Waiter No"), this), 3, 0);
    m_waiter = named(new QComboBox(this), "cmbWaiterNo");
    grid->addWidget(m_waiter, 3, 1);
    m_waiterName = named(new QLabel(this), "lblWaiterCaption");
    grid->addWidget(m_waiterName, 3, 2);
    // This signal also fires when code changes the selection, so the name caption follows a waiter
    // set by the program as well as one picked by hand.
    connect(m_waiter, &QComboBox::currentIndexChanged, this, &KotWindow::showWaiter);
    grid->addWidget(new QLabel(QStringLiteral("Table No"), this), 3, 3);
    m_table = named(new QComboBox(this), "cmbTableNo");
    grid->addWidget(m_table, 3, 4);
    m_tableName = named(new QLabel(this), "lblTableCaption");
    grid->addWidget(m_tableName, 3, 5);
    connect(m_table, &QComboBox::currentIndexChanged, this, &KotWindow::showTable);

    const auto stay = ChargeWindowKit::addPickBoxRow(
        grid, 4, this, {"Room No.", "txtRoomNumber", "cmdCustomer", "Guest Name :", "lblCustCaption"});
    m_room = stay.box;
    m_staySearch = stay.search;
    m_guestName = stay.caption;
    // Keeps the whole row, caption and search button included, so that setMode can show or hide it
    // as one.
    m_stayGroup = stay.all;
    // These two labels are never shown. They carry the stay and guest ids from the picker as text,
    // beside the room number and guest name the clerk sees.
    m_stayId = named(new QLabel(this), "lblStayId");
    m_guestId = named(new QLabel(this), "lblCustId");
    m_stayId->hide();
    m_guestId->hide();
    connect(m_staySearch, &QPushButton::clicked, this, &KotWindow::searchStay);

    const auto account = ChargeWindowKit::addPickBoxRow(
        grid, 5, this, {"G/L Account", "txtGLAccount", "cmdGL", "Account Name :", "lblGLCaption"});
    m_account = account.box;
    // The account code is limited by the OrdNo column of the KOT table, not by a column of the
    // chart of accounts.
    EntryIdioms::limitToColumn(m_account, QStringLiteral("KOT"), QStringLiteral("OrdNo"));
    m_accountName = account.caption;
    m_accountGroup = account.all;
    connect(account.search, &QPushButton::clicked, this,
            [this] { PickLedgerAccount(*m_account, *m_accountName); });

    auto* cardLabel = new QLabel(QStringLiteral("Credit Card No"), this);
    m_card = box(this, "txtCCNo");
    grid->addWidget(cardLabel, 6, 0);
    grid->addWidget(m_card, 6, 1);
    m_cardGroup = {cardLabel, m_card};
    m_complimentary = named(new QCheckBox(QStringLiteral("Complementary"), this), "Chkcomplementary");
    m_separate = named(new QCheckBox(QStringLiteral("Seperate"), this), "ChkSeperate");
    m_preview = named(new QCheckBox(QStringLiteral("Print Preview"), this), "Chk_prtprv");
    grid->addWidget(m_complimentary, 6, 2);
    grid->addWidget(m_separate, 6, 3);
    grid->addWidget(m_preview, 6, 4);

    // setMode returns at once in the supplementary window, so the account and card rows must be
    // hidden here. The room row is left visible, which makes the guest stay that form's only party
    // entry.
    if (!main()) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{bookLabel, m_bookNo, modeLabel, m_mode, m_voucherNo})
            w->hide();
        setShown(m_accountGroup, false);
        setShown(m_cardGroup, false);
    }
}

// Builds the item row, the figure boxes and the item list. The figures can be declared only after
// all the boxes exist, since each declaration takes the box pointers as they are at that moment.
void KotWindow::buildLineEntry(QGridLayout* grid)
{
    m_foodCode = box(this, "txtFood");
    m_itemName = named(new QLabel(this), "lblFoodCaption");
    m_itemSearch = button(this, "cmdFSearch", "Search");
    auto* addFood = button(this, "Command1", "Add Food");
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(new QLabel(QStringLiteral("Food"), this));
    itemRow->addWidget(m_foodCode);
    itemRow->addWidget(m_itemSearch);
    itemRow->addWidget(new QLabel(QStringLiteral("Item Name :"), this));
    itemRow->addWidget(m_itemName, 1);
    itemRow->addWidget(addFood);
    grid->addLayout(itemRow, 7, 0, 1, 6);
    // The main window lists its outlet's menu inside the window itself, while the supplementary
    // one opens the food search as a modal dialog.
    connect(m_itemSearch, &QPushButton::clicked, this, [this] { main() ? showItemList() : searchFood(); });
    if (main()) {
        connect(addFood, &QPushButton::clicked, this, [this] {
            // The outlet is handed over through the globals, so they must be set before the menu
            // window opens. This also puts back this window's outlet if another window has changed
            // the working one since.
            gActiveChannelId = m_outletId.value_or(0);
            gActiveChannelCode = m_outletCode;
            gActiveChannelName = m_outletName;
            if (m_outletId)
                WindowRegistry::instance().open(QStringLiteral("frm_teno_MenuMaster"), WindowOpenMode::Modal);
        });
    } else {
        addFood->hide();
        // Fires on Enter and on leaving the box. Only the supplementary window looks a typed code
        // up; the main one takes its item from the list.
        connect(m_foodCode, &QLineEdit::editingFinished, this, &KotWindow::foodCodeLeft);
    }

    auto* entry = new QHBoxLayout;
    m_price = box(this, "txtPrice", true);
    m_quantity = box(this, "txtQuantity", true);
    // A quantity below zero has no meaning; a negative price is taken (a credit line).
    EntryIdioms::holdsAmount(m_quantity);
    EntryIdioms::keepsDecimals(m_price, 2);
    m_servicePercent = box(this, "txtTax", true);
    m_service = box(this, "txtTaxAmount", true);
    m_amount = box(this, "txtAmount", true);
    m_vatPercent = box(this, "txtVat");
    m_vat = box(this, "txtVatAmount");
    m_lineComplimentary = named(new QCheckBox(QStringLiteral("Complem Item"), this), "ChkComplemItem");
    const bool vat = main();
    // The supplementary window captions the service boxes as tax, but the same members and grid
    // columns hold the figures. Each label is made next to its box so that a hidden VAT box takes
    // its label with it.
    for (const auto& [caption, widget] :
         {std::pair{"Price", m_price}, std::pair{"Quantity", m_quantity},
          std::pair{vat ? "Serv Char(%)" : "Tax in (%)", m_servicePercent},
          std::pair{vat ? "Serv  Amt" : "Tax Amt", m_service}, std::pair{"Amount", m_amount},
          std::pair{"Vat (%)", m_vatPercent}, std::pair{"Vat Amount", m_vat}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        entry->addWidget(label);
        entry->addWidget(widget);
        if (!vat && (widget == m_vatPercent || widget == m_vat)) {
            label->hide();
            widget->hide();
        }
    }
    entry->addWidget(m_lineComplimentary);
    const auto lineButtons = ChargeWindowKit::addLineButtons(entry, this);
    grid->addLayout(entry, 8, 0, 1, 6);
    declareLineFigures();
    // The add runs inside amountArithmetic, and addOrChangeLine relies on that: it returns early
    // when a total runs past its range and leaves it to this wrapper to put the window back.
    connect(lineButtons.addChange, &QPushButton::clicked, this, [this] {
        EntryIdioms::amountArithmetic(m_amount, QStringLiteral("Amount"), [this] { addOrChangeLine(); });
    });
    // Clearing also sets m_editedLine to 0, so the next "Add/Change" appends a line instead of
    // writing over the one edited before.
    connect(lineButtons.fresh, &QPushButton::clicked, this, [this] {
        clearFields();
        m_itemSearch->setFocus();
    });
    connect(lineButtons.remove, &QPushButton::clicked, this, &KotWindow::removeLine);

    const auto itemList = ChargeWindowKit::addItemList(
        this, [this](int row) { pickListedItem(row); }, m_itemSearch);
    m_listFrame = itemList.frame;
    m_list = itemList.list;
    grid->addWidget(m_listFrame, 10, 0, 1, 6);
    // Num Lock in the price box steps back to the field before it.
    onWidgetEvent(m_price, QEvent::KeyPress, [this](QEvent* e) {
        if (!main() || static_cast<QKeyEvent*>(e)->key() != Qt::Key_NumLock)
            return false;
        focusPreviousChild();
        return true;
    });
}

// Service, total, VAT and net are read-only because recomputeTotals works them out from the grid
// lines. Only the discount boxes and the remarks take typing.
void KotWindow::buildFooter(QGridLayout* grid)
{
    auto* totals = new QGridLayout;
    m_totalService = box(this, "txt_ttl_tax_amt");
    m_total = box(this, "txt_ttl_amt");
    // A change in the discount boxes calls showNet rather than recomputeTotals, which would
    // replace a discount typed by hand with one worked from the percent.
    const ChargeWindowKit::DiscountBoxes discount =
        ChargeWindowKit::addDiscountBoxes(this, m_total, [this] { showNet(); });
    m_discountPercent = discount.percent;
    m_discount = discount.amount;
    m_totalVat = box(this, "txtTotalVatAmount");
    m_net = box(this, "txtnetamount");
    m_remarks = box(this, "txtRemarks");
    for (QLineEdit* b : {m_totalService, m_total, m_totalVat, m_net})
        b->setReadOnly(true);
    int column = 0;
    for (const auto& [caption, widget] :
         {std::pair{main() ? "Serv. Charges" : "Total Tax Amt", m_totalService},
          std::pair{"Total Amount", m_total}, std::pair{"Discount", m_discountPercent},
          std::pair{"", m_discount}, std::pair{"VAT Amount", m_totalVat}, std::pair{"Net Amount", m_net},
          std::pair{"Remarks", m_remarks}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        totals->addWidget(label, 0, column);
        // The column steps on only after the box is placed, so a label and its box share it. A
        // hidden pair still uses up its column number.
        totals->addWidget(widget, 1, column++);
        if (!main() && (widget == m_totalVat || widget == m_remarks)) {
            label->hide();
            widget->hide();
        }
    }
    grid->addLayout(totals, 11, 0, 1, 6);
}

// Shows at most one party row: GlAccounts shows the account row and hides room and card, and a
// mode without a row of its own hides all three. Does nothing in the supplementary window.
void KotWindow::setMode(KotMode mode)
{
    if (!main())
        return;
    // Setting the index in code does not emit activated, the signal that calls this method, so
    // there is no loop.
    m_mode->setCurrentIndex(int(mode));
    // Hiding never clears a box: what was typed under another mode stays.
    setShown(m_stayGroup, mode == KotMode::RoomService);
    setShown(m_accountGroup, mode == KotMode::GlAccounts);
    setShown(m_cardGroup, mode == KotMode::CreditCard);
}

// Serves the constructor and the Refresh button. The waiter, table and payment mode keep their
// selection, and so does the print preview box.
void KotWindow::refresh()
{
    // Held to the end of the method so that emptying the boxes does not set off the worked
    // figures. It needs m_figures, which build creates, so refresh cannot run earlier.
    const auto filling = m_figures->filling();
    clearFields();
    // Drops the loaded ticket's id, version and lock together, so currentKotId is empty and the
    // next entry counts as a new ticket.
    m_loaded = KotTicket{};
    for (QLineEdit* b : {m_remarks, m_number, m_bookNo, m_room, m_account, m_foodCode, m_amount, m_total,
                         m_totalService, m_discountPercent, m_discount, m_totalVat, m_net})
        b->clear();
    for (QLabel* l : {m_guestName, m_itemName, m_stayId, m_guestId, m_accountName})
        l->clear();
    setupGrid();
    m_date->setDate(Clock::workstation().date());
    const QTime now = Clock::now().time();
    // At 14:35:52 the main window takes 14:35:00 and the supplementary window 14:35:52.
    m_time->setTime(main() ? QTime(now.hour(), now.minute()) : now);
    m_complimentary->setChecked(false);
    m_separate->setChecked(false);
    m_listFrame->hide();
    if (main())
        m_date->setFocus();
}

void KotWindow::setupGrid()
{
    m_grid->clearLines();
}

// Empties the line editor only; the grid and the totals stay. With m_itemId empty, addOrChangeLine
// refuses the next line until an item is picked.
void KotWindow::clearFields()
{
    const auto filling = m_figures->filling();
    for (QLineEdit* b :
         {m_foodCode, m_quantity, m_price, m_amount, m_servicePercent, m_service, m_vatPercent, m_vat})
        b->clear();
    m_itemName->clear();
    m_itemId.clear();
    m_editedLine = 0;
    m_lineComplimentary->setChecked(false);
    if (main()) {
        m_card->clear();
        m_voucherNo->clear();
    }
}

// The picker gets the ticket's date and time through globals and answers through four others,
// which are emptied first so that an earlier guest cannot be taken for the new pick.
void KotWindow::searchStay()
{
    for (QString* v : {&gKotGuestRoom, &gKotGuestName, &gKotGuestStayId, &gKotGuestId})
        v->clear();
    gKotPickDate = displayDate(m_date->date());
    // Only the time is formatted. The fixed day merely completes the QDateTime that formatC is
    // given.
    gKotPickTime = formatC(QDateTime(QDate(1900, 1, 1), m_time->time()), QStringLiteral("hh:mm:ss"));
    // The picker can be null. No dialog opens then, and the emptied globals clear the room and
    // guest just as a cancelled pick does.
    if (auto picker = inHouseStayPicker(QStringLiteral("frm_teno_ReservationSearchInKOT"), this))
        ui().showModal(*picker);
    // A cancelled pick empties all four.
    m_room->setText(gKotGuestRoom);
    m_guestName->setText(gKotGuestName);
    m_stayId->setText(gKotGuestStayId);
    m_guestId->setText(gKotGuestId);
}

void KotWindow::showWaiter()
{
    const auto waiter = guardedCall([&] { return KotLists::waiter(gConnection(), m_waiter->currentText()); });
    // Two levels are checked: the outer value is empty when the read failed, the inner one when no
    // such waiter exists. Either way the caption goes blank, so no earlier name stays beside a new
    // number.
    m_waiterName->setText(waiter && *waiter ? (*waiter)->description : QString());
}

// Works like showWaiter: a failed read and an unknown table both blank the caption.
void KotWindow::showTable()
{
    const auto table = guardedCall([&] { return KotLists::table(gConnection(), m_table->currentText()); });
    m_tableName->setText(table && *table ? (*table)->description : QString());
}

// Looks up the trimmed code and writes the name only when one is found. A blank code or a failed
// read leaves the shown name alone; value_or folds the failed read into the same empty result as
// an unknown account.
void KotWindow::showAccountName()
{
    const QString code = asciiTrim(m_account->text());
    if (code.isEmpty())
        return;
    // An account the chart does not hold leaves the name as it was.
    if (const auto name =
            guardedCall([&] { return AccountName(gConnection(), code); }).value_or(std::nullopt))
        m_accountName->setText(*name);
}
