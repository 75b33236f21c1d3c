/*
 * Builds a bill window whose boxes, grid columns and open actions follow its BillWindowKind, and
 * moves a bill between that window and its document. The widgets are created first, then emptied
 * by clearBill, and only then does a stay, a saved bill or the consolidated bill fill them. A
 * stay's bill enters through openStayBill, which hands over to loadBill when the stay already has
 * a saved one. m_doc keeps what the boxes cannot carry, such as lines, ids and receipts, and
 * document() joins it with the typed text. Pickers and bill windows pass stay and bill ids through
 * globals like gBillStayId, so those are set and cleared in a strict order.
 */
#include "billwindow.h"

#include "billhandover.h"
#include "billwindowstore.h"

#include "cashier/receipthandover.h"
#include "common/clock.h"
#include "common/connection.h"
#include "common/entryidioms.h"
#include "common/gridformat.h"
#include "common/guardedcall.h"
#include "common/openingsize.h"
#include "common/session.h"
#include "common/uiservice.h"
#include "common/values.h"
#include "masters/roomstore.h"
#include "shell/commandhandover.h"
#include "shell/daywindowright.h"
#include "shell/rights.h"
#include "shell/windowregistry.h"
#include "windowkits/workedfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Hands the widget back so that creating, naming and storing it fit in one expression. The name is
// more than a label: applyMemberBoxes finds boxes by it, so a renamed box must also be renamed in
// the kind's hidden and locked lists.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(s(name));
    return widget;
}

// A box that is not typed becomes read-only and gets no key filter. buildTotals later asks
// isReadOnly() to decide which amount boxes need the money check, so this flag also settles that.
QLineEdit* amountBox(QWidget* parent, const char* name, bool typed,
                     EntryIdioms::KeyFilter kind = EntryIdioms::KeyFilter::Numeric)
{
    auto* box = named(new QLineEdit(parent), name);
    if (typed)
        EntryIdioms::attachKeyFilter(box, kind);
    else
        box->setReadOnly(true);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(s(caption), parent), name);
}

QString rateText(double rate)
{
    return numberText(rate);
}

// Red marks an advance line that is a payment, green the total row beneath the lines.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// The headings stand in the order of the column numbers showAdvances writes to, 0 for the serial
// number up to 7 for the voucher id. A column added here moves the ones after it there too. The
// format is built on the first call and then shared.
const GridFormat& advanceFormat()
{
    static const GridFormat format(s("^S no|^Date|^Time|^Receipt No|>Amount|Mode Of Payment|Recd By|adv id"),
                                   {8, 15, 12, 12, 15, 25, 20, 0}, 107);
    return format;
}

} // namespace

// The order matters: build() makes the boxes, applyMemberBoxes finds them by name, and clearBill
// empties them and puts in the default rates before any bill is loaded on top.
BillWindow::BillWindow(const BillWindowKind& kind, QWidget* parent, QList<qint64> handedIds)
    : QDialog(parent), m_kind(kind), m_handedIds(std::move(handedIds))
{
    // The same key serves as object name here and as the form name under which applyRights asks
    // for the user's rights.
    setObjectName(m_kind.key);
    setWindowTitle(m_kind.caption);
    build();
    applyMemberBoxes();
    // The rights calls answer with a number in which 0 means not denied, hence the comparison
    // instead of a plain truth test.
    m_displayAll->setEnabled(IsFormDenied(gLoginId, s("frm_vuk_status_MISCKOTdetailedDISP"), 0, gUserLevel) ==
                             0);
    // The row editor's date is set here because clearBill leaves the row editor alone.
    const QDateTime now = Clock::now();
    m_rowDate->setDate(now.date());
    formatGrids();
    clearBill();
    if (m_kind.inHouseRooms)
        fillInHouseRoomList();
    if (m_kind.consolidated) {
        loadConsolidated();
    } else {
        // The posting day is taken after the setup has been read, so a read that throws leaves
        // both as they were.
        guardedCall([&] {
            m_posting.setup = LoadPostingSetupForUser(gConnection(), gLoginId);
            m_posting.postingDay = Clock::workstation().date();
        });
        // Does nothing unless another window left a stay id in gBillStayId, so a window opened
        // without one stays empty.
        openStayBill();
    }
    applyRights();
    EntryIdioms::enterAsTab(this);
}

void BillWindow::build()
{
    auto* layout = new QVBoxLayout(this);
    if (m_kind.inHouseRooms)
        layout->addLayout(buildRoomList());
    layout->addLayout(buildHeader());
    m_days = named(new QTableWidget(this), "b_flexgrid1");
    m_days->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_days->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_days->setMinimumHeight(180);
    layout->addWidget(m_days, 2);
    connect(m_days, &QTableWidget::cellClicked, this, [this](int row, int) { dayRowClicked(row); });
    connect(m_days, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { dayRowDoubleClicked(row); });
    // The editor has to be built before the totals: buildTotals ends in declareFooterFigures,
    // which lists the editor's m_rowTotal among its figures and needs that box to exist.
    layout->addLayout(buildEditor());
    auto* lower = new QHBoxLayout;
    m_advances = named(new QTableWidget(this), "flx_advance_rep");
    m_advances->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lower->addWidget(m_advances, 1);
    connect(m_advances, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { advanceRowDoubleClicked(row); });
    lower->addLayout(buildTotals(), 1);
    layout->addLayout(lower, 1);

    // Two rows, each narrower than the smallest screen: the window keeps them in view below its bill
    // when the bill scrolls (one row of them all would scroll with the bill, out of sight).
    auto* finding = new QHBoxLayout;
    auto* commands = new QHBoxLayout;
    auto* searchBill = button(this, "Cmd_search", "Sea&rch by bill no");
    auto* searchStay = button(this, "Cmd_search_reservid", "Search by c&heckin");
    auto* refreshButton = button(this, "Cmd_refresh", "Re&fresh");
    m_print = button(this, "Cmd_print", "&Print");
    m_save = button(this, "Cmd_save", "&Save");
    m_delete = button(this, "Cmd_delete", "&Delete");
    auto* receipts = button(this, "Cmd_RECEIPTS", "Re&ceipts / Payments");
    auto* exit = button(this, "CmdExit", "&Exit");
    m_preview = named(new QCheckBox(s("Print Preview"), this), "Chk_prtprv");
    m_preview->setChecked(m_kind.previewAtOpening);
    m_printSeparate = named(new QCheckBox(s("Seperate Bill"), this), "ChKPRTSEPBILL");
    for (QWidget* w : std::initializer_list<QWidget*>{searchBill, searchStay, refreshButton, m_print,
                                                      m_preview, m_printSeparate})
        finding->addWidget(w);
    finding->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{m_save, m_delete, receipts, exit})
        commands->addWidget(w);
    commands->addStretch(1);
    layout->addLayout(finding);
    layout->addLayout(commands);
    connect(searchBill, &QPushButton::clicked, this, &BillWindow::searchByBillNo);
    connect(searchStay, &QPushButton::clicked, this, &BillWindow::searchByCheckIn);
    connect(refreshButton, &QPushButton::clicked, this, &BillWindow::refresh);
    connect(m_print, &QPushButton::clicked, this, &BillWindow::print);
    connect(m_save, &QPushButton::clicked, this, &BillWindow::save);
    connect(m_delete, &QPushButton::clicked, this, &BillWindow::remove);
    connect(receipts, &QPushButton::clicked, this, &BillWindow::takeReceipts);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

QGridLayout* BillWindow::buildHeader()
{
    auto* grid = new QGridLayout;
    const auto label = [&](const char* caption, int row, int column) {
        grid->addWidget(new QLabel(s(caption), this), row, column);
    };
    // The C locale keeps month names and AM/PM in English whatever the desktop's language is.
    const auto moment = [&](const char* name) {
        auto* edit = named(new QDateTimeEdit(this), name);
        edit->setDisplayFormat(s("dd/MMM/yyyy hh:mm:ss AP"));
        edit->setLocale(QLocale::c());
        return edit;
    };
    label("Bill No", 0, 0);
    m_billNo = named(new QLineEdit(this), "m_bill");
    EntryIdioms::attachKeyFilter(m_billNo, EntryIdioms::KeyFilter::Integer);
    grid->addWidget(m_billNo, 0, 1);
    label("Bill Date", 0, 2);
    m_billDate = moment("DTP_billdate");
    grid->addWidget(m_billDate, 0, 3);
    label("Check In", 0, 4);
    m_checkIn = moment("DTP_checkin");
    grid->addWidget(m_checkIn, 0, 5);
    label("Check Out", 0, 6);
    m_checkOut = moment("DTP_chkout");
    grid->addWidget(m_checkOut, 0, 7);
    for (QDateTimeEdit* e : {m_checkIn, m_checkOut})
        e->setReadOnly(true);
    // The loop above locks both moments; the check-out is opened again only for a kind that checks
    // its guest out. Check-in stays locked.
    m_checkOut->setReadOnly(!m_kind.checksOut);
    if (m_kind.checksOut)
        connect(m_checkOut, &QDateTimeEdit::editingFinished, this, &BillWindow::checkOutSet);

    auto* guestNoCaption = new QLabel(s("Guest No"), this);
    grid->addWidget(guestNoCaption, 1, 0);
    m_guestNo = named(new QLineEdit(this), "txtGuestno");
    // The buddy link is what lets applyMemberBoxes hide a caption together with its box. A caption
    // without one stays visible when its box is hidden.
    guestNoCaption->setBuddy(m_guestNo);
    m_guestNo->setReadOnly(true);
    grid->addWidget(m_guestNo, 1, 1);
    label("Name", 1, 2);
    m_guestName = named(new QLineEdit(this), "first_name");
    grid->addWidget(m_guestName, 1, 3);
    label("GR No", 1, 4);
    m_grNo = named(new QLineEdit(this), "lroom_no");
    grid->addWidget(m_grNo, 1, 5);
    // These three labels only show the ids. document() takes the ids from m_doc and never reads
    // them back from here, so a change to a label alone does not reach a saved bill.
    m_stayId = named(new QLabel(this), "lbl_reserid");
    m_billId = named(new QLabel(this), "lbl_hotelbill_id");
    m_chain = named(new QLabel(this), "lbl_reserv_id_all");
    grid->addWidget(m_stayId, 1, 6);
    grid->addWidget(m_billId, 1, 7);
    grid->addWidget(m_chain, 1, 8);
    const char* addressNames[] = {"txt_addr1", "txt_addr2", "txt_addr3"};
    const char* billToNames[] = {"txt_bt_addr1", "txt_bt_addr2", "txt_bt_addr3"};
    label("Address", 2, 0);
    m_billTo = named(new QCheckBox(s("Bill to"), this), "Chkbillto");
    grid->addWidget(m_billTo, 2, 4);
    m_billToName = named(new QLineEdit(this), "txt_bill_to");
    grid->addWidget(m_billToName, 2, 5, 1, 3);
    // The bill-to address sits one row lower than the guest's because the bill-to name takes row
    // 2: for i = 0 the guest's line goes to row 2 and the bill-to line to row 3, for i = 2 to rows
    // 4 and 5.
    for (int i = 0; i < 3; ++i) {
        m_address[i] = named(new QLineEdit(this), addressNames[i]);
        grid->addWidget(m_address[i], 2 + i, 1, 1, 3);
        m_billToAddress[i] = named(new QLineEdit(this), billToNames[i]);
        grid->addWidget(m_billToAddress[i], 3 + i, 5, 1, 3);
    }
    connect(m_billTo, &QCheckBox::toggled, this, &BillWindow::setBillToEnabled);
    return grid;
}

QGridLayout* BillWindow::buildTotals()
{
    auto* grid = new QGridLayout;
    const char* headNames[] = {"ttl_rmkch", "ttl_minibar", "ttl_rn",     "ttl_telecall",
                               "ttl_laund", "ttl_miscch",  "ttl_xtraBed"};
    const char* headCaptions[] = {"Room /Kichen Service", "Mini Bar", "Room Rent", "Tele Calls", "Laundary",
                                  "Misc Charges",         "Xtra Bed"};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(new QLabel(labelCaption(headCaptions[i]), this), i, 0);
        m_heads[i] = amountBox(this, headNames[i], false);
        grid->addWidget(m_heads[i], i, 1);
    }
    auto* roomServicesCaption = new QLabel(s("Room Services"), this);
    grid->addWidget(roomServicesCaption, 7, 0);
    m_roomServices = amountBox(this, "txt_room_services", false);
    roomServicesCaption->setBuddy(m_roomServices);
    grid->addWidget(m_roomServices, 7, 1);

    // One line of the foot with an optional rate. rateBox and amountBox point at the window's own
    // members, so the loop below can store each new box straight into its member. A row without a
    // rate has null for both rate and rateBox, so rate is tested before rateBox is followed.
    struct RatedRow
    {
        const char* caption;
        const char* rate;
        const char* amount;
        QLineEdit** rateBox;
        QLineEdit** amountBox;
        bool typedAmount;
    };
    const RatedRow rows[] = {
        {"S. CHARGES", "Txt_schargrate", "Txt_schargamt", &m_serviceRate, &m_serviceCharge, true},
        {"  TOTAL", nullptr, "txt_ttl_amt", nullptr, &m_total, false},
        {"LUXURY TAX", "Txt_luxurytaxrate", "Txt_luxurytaxAmt", &m_luxuryRate, &m_luxuryTax, false},
        {"Sales Tax", "Txt_salestaxrate", "Txt_salestaxAmt", &m_salesRate, &m_salesTax, false},
        {"Discount", "txt_disc_rate", "txt_disc_amt", &m_discountRate, &m_discount, true},
    };
    int row = 0;
    for (const RatedRow& r : rows) {
        auto* caption = new QLabel(s(r.caption), this);
        grid->addWidget(caption, row, 2);
        // A discount is never below zero.
        const auto kind = r.amountBox == &m_discount ? EntryIdioms::KeyFilter::NonNegative
                                                     : EntryIdioms::KeyFilter::Numeric;
        if (r.rate) {
            *r.rateBox = amountBox(this, r.rate, true, kind);
            grid->addWidget(*r.rateBox, row, 3);
        }
        *r.amountBox = amountBox(this, r.amount,
                                 r.typedAmount || (m_kind.consolidated && r.amountBox == &m_total), kind);
        caption->setBuddy(*r.amountBox);
        grid->addWidget(*r.amountBox, row, 4);
        ++row;
    }
    // The discount stays within the bill's total; a rate or a charge below zero has no meaning.
    EntryIdioms::discountWithin(m_discountRate, m_discount, m_total);
    // A second pass, after the discount has been tied to the total, adds the range checks. Amount
    // boxes the user cannot type in are left out, so TOTAL is checked only in the consolidated
    // bill, where it is open to typing.
    for (const RatedRow& r : rows) {
        if (r.rate)
            EntryIdioms::holdsAmount(*r.rateBox);
        if (!(*r.amountBox)->isReadOnly())
            EntryIdioms::holdsMoney(*r.amountBox);
    }
    struct PlainRow
    {
        const char* caption;
        const char* name;
        QLineEdit** box;
    };
    const PlainRow plain[] = {
        {"Net Advance recd.", "txt_advancerecd", &m_advance},
        {"Grand Total", "txt_grnd_ttl_amt", &m_grandTotal},
        {"Rounded Off", "txt_rounded", &m_roundOff},
        {"Amount Due :", "txt_netpayab", &m_netPayable},
        {"Amount Due :", "txtduebal", &m_balance},
        {"Total Seperate :", "txt_ttl_Surc", &m_separateTotal},
    };
    // The consolidated bill's foot is corrected by hand for its print.
    const auto typedFoot = [this](QLineEdit** box) {
        // Compares the addresses of the members, not of the boxes, so it gives the right answer
        // before the boxes have been created.
        return m_kind.consolidated && (box == &m_advance || box == &m_netPayable);
    };
    // The row number runs on from the rated rows: those five take rows 0 to 4, these six take rows
    // 5 to 10, and the two extra boxes of the consolidated bill follow in rows 11 and 12.
    for (const PlainRow& p : plain) {
        auto* caption = new QLabel(s(p.caption), this);
        grid->addWidget(caption, row, 2);
        *p.box = amountBox(this, p.name, typedFoot(p.box));
        caption->setBuddy(*p.box);
        grid->addWidget(*p.box, row, 4);
        ++row;
    }
    m_mainCaption = named(new QLabel(this), "LblCurRecpt");
    m_mainReceived = amountBox(this, "txtrcpt", false);
    m_separateCaption = named(new QLabel(this), "LblCurRecpts");
    m_separateReceived = amountBox(this, "txtrcptsupp", false);
    grid->addWidget(m_mainCaption, 8, 0);
    grid->addWidget(m_mainReceived, 8, 1);
    grid->addWidget(m_separateCaption, 9, 0);
    grid->addWidget(m_separateReceived, 9, 1);
    m_receiptSeparate = named(new QCheckBox(s("For Seperate Bill"), this), "Chkrecptforseperatebill");
    grid->addWidget(m_receiptSeparate, 10, 0, 1, 2);
    grid->addWidget(new QLabel(s("Description"), this), 11, 0);
    m_description = named(new QLineEdit(this), "Txt_descrip");
    grid->addWidget(m_description, 11, 1);

    if (m_kind.consolidated) {
        // Shown, never filled.
        for (const char* name : {"TXTVATPER", "TXTVATAMT"}) {
            auto* vat = amountBox(this, name, false);
            vat->setEnabled(false);
            grid->addWidget(vat, row++, 4);
        }
    }
    declareFooterFigures();
    return grid;
}

// The foot follows every box it comes from as it changes, typed or filled, so a save or Receipts /
// Payments by its shortcut, with the cursor still in the box, reads the figures as they stand. An
// amount past the range stops the arithmetic with a message naming the box.
void BillWindow::declareFooterFigures()
{
    // A rate and its amount share one caption, so a message about either names the line the user
    // sees.
    for (const auto& [box, caption] :
         {std::pair{m_serviceCharge, "S. CHARGES"}, std::pair{m_serviceRate, "S. CHARGES"},
          std::pair{m_discount, "Discount"}, std::pair{m_discountRate, "Discount"},
          std::pair{m_luxuryRate, "LUXURY TAX"}, std::pair{m_salesRate, "Sales Tax"},
          std::pair{m_total, "TOTAL"}, std::pair{m_advance, "Net Advance recd."}})
        EntryIdioms::nameBox(box, s(caption));
    const QList<QWidget*> net{m_grandTotal, m_roundOff, m_netPayable, m_balance};
    // The wider list holds the net figures as well, because a new sum of the columns changes the
    // net too.
    QList<QWidget*> sums = net;
    for (QLineEdit* box : m_heads)
        sums << box;
    sums << m_separateTotal << m_roomServices << m_luxuryTax << m_salesTax << m_total << m_rowTotal;
    m_figures = new WorkedFigures(this);
    // The tax rates only re-sum their column; no rate computes an amount.
    m_figures->declare(sums, {m_luxuryRate, m_salesRate, m_discountRate}, [this] { sumTotals(); });
    // The total is the lines' and the service charge; the consolidated bill's total typed stands until
    // its service charge changes.
    m_figures->declare({m_total, m_rowTotal}, {m_serviceCharge}, [this] { sumBillTotal(); });
    // The service rate starts a new net only in kinds that ask for it; elsewhere changing that
    // rate leaves the foot as it is.
    QList<QWidget*> netFrom{m_total, m_discount, m_advance};
    if (m_kind.serviceRateRecomputes)
        netFrom << m_serviceRate;
    m_figures->declare(net, netFrom, [this] { calculateNetTotal(); });
    // Only the consolidated bill lets the net payable be typed, so only there must the balance
    // follow that box by itself.
    if (m_kind.consolidated)
        m_figures->declare({m_balance}, {m_netPayable}, [this] { calculateDueOfTypedNet(); });
}

QGridLayout* BillWindow::buildEditor()
{
    auto* grid = new QGridLayout;
    struct EditorBox
    {
        const char* caption;
        const char* name;
        QLineEdit** box;
    };
    // The order of this table is the order on screen: the 14 boxes take columns 2 to 15, after the
    // date in column 0 and the room in column 1.
    const EditorBox boxes[] = {
        {"Room Rent", "TxtRmrnt", &m_rowRent},
        {"Room/Kitchen Service", "TxtRmKtc", &m_rowRoomService},
        {"Mini Bar", "txtMiniBar", &m_rowMiniBar},
        {"Tele Calls", "txttelecall", &m_rowTelephone},
        {"Laundary", "Txt_laund", &m_rowLaundry},
        {"Misc Chgs", "Txt_miscch", &m_rowMisc},
        {"Extra Bed Charges", "txtXtrabed", &m_rowExtraBed},
        {"M", "TxtM", &m_rowMales},
        {"F", "TxtF", &m_rowFemales},
        {"C", "TxtC", &m_rowChildren},
        {"Ser. Charges", "txt_servcharg", &m_rowServiceCharge},
        {"Sales Tax", "txt_salestax", &m_rowSalesTax},
        {"Luxury Tax", "txt_luxurytax", &m_rowLuxuryTax},
        {"Total Amt", "TxtttlAmt", &m_rowTotal},
    };
    const auto caption = [&](const QString& text, QWidget* box, int column) {
        auto* label = new QLabel(text, this);
        label->setBuddy(box); // hidden with its box
        grid->addWidget(label, 0, column);
    };
    m_rowDate = named(new QDateEdit(this), "DTPsubdet");
    caption(s("Date"), m_rowDate, 0);
    m_rowDate->setDisplayFormat(s("dd/MMM/yyyy"));
    m_rowDate->setLocale(QLocale::c());
    grid->addWidget(m_rowDate, 1, 0);
    m_rowRoom = named(new QComboBox(this), "cmb_roomno");
    caption(s("Room No"), m_rowRoom, 1);
    // Editable, so the room box can hold text that matches no entry of the list and then has no id
    // in m_roomIds.
    m_rowRoom->setEditable(true);
    grid->addWidget(m_rowRoom, 1, 1);
    int column = 2;
    for (const EditorBox& b : boxes) {
        *b.box = amountBox(this, b.name, true);
        caption(labelCaption(b.caption), *b.box, column);
        grid->addWidget(*b.box, 1, column++);
    }
    m_rowId = named(new QLabel(this), "Lblid");
    grid->addWidget(m_rowId, 1, column);
    m_bypassTax = named(new QCheckBox(s("Bypass tax Verif"), this), "Chkpassverif");
    auto* fresh = button(this, "Command12", "&New");
    auto* addChange = button(this, "Command10", "&Add/Change");
    auto* removeButton = button(this, "cmd_del6", "Remo&ve");
    m_displayAll = button(this, "Cmd_display_all", "Display All Bills");
    auto* row = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_bypassTax, fresh, addChange, removeButton, m_displayAll})
        row->addWidget(w);
    // Packed to the left: spread over the editor's width, the last would lie past a small screen's
    // edge, under the scroll bar.
    row->addStretch(1);
    // After the loop column is 16, the place of the row id, so the buttons span column + 1 = 17
    // columns, 0 to 16. A box added to the table widens this without a change here.
    grid->addLayout(row, 2, 0, 1, column + 1);
    connect(fresh, &QPushButton::clicked, this, &BillWindow::clearRowEditor);
    connect(addChange, &QPushButton::clicked, this, [this] {
        // A line or total past the range leaves the bill's lines as they were, as its boxes and grid.
        const QList<BillDayLine> lines = m_doc.lines;
        if (!EntryIdioms::amountArithmetic(m_rowTotal, s("Total Amt"), [this] { addOrChange(); }))
            m_doc.lines = lines;
    });
    connect(removeButton, &QPushButton::clicked, this, [this] {
        // A row removed that would leave the discount above the total stays, as its grid and boxes.
        const QList<BillDayLine> lines = m_doc.lines;
        if (!EntryIdioms::amountArithmetic(m_rowTotal, s("Total Amt"), [this] { removeRow(); }))
            m_doc.lines = lines;
    });
    connect(m_displayAll, &QPushButton::clicked, this, &BillWindow::displayAllBills);
    return grid;
}

// The member's hidden boxes go with their captions; locked editor boxes take no typing.
void BillWindow::applyMemberBoxes()
{
    // A name this kind's window did not build is skipped, so one hidden list may name boxes that
    // exist only in some kinds, such as the consolidated bill's two extra ones.
    for (const QString& name : m_kind.hidden) {
        QWidget* box = findChild<QWidget*>(name);
        if (!box)
            continue;
        box->hide();
        for (QLabel* caption : findChildren<QLabel*>())
            if (caption->buddy() == box)
                caption->hide();
    }
    for (const QString& name : m_kind.lockedEditorBoxes)
        if (auto* box = findChild<QLineEdit*>(name))
            box->setEnabled(false);
}

void BillWindow::applyRights()
{
    m_save->setEnabled(IsAddDenied(gLoginId, m_kind.key, 0, gUserLevel) == 0);
    m_delete->setEnabled(IsDeleteDenied(gLoginId, m_kind.key, 0, gUserLevel) == 0);
    // A bill is printed as a stored record (a bill not yet saved under its stay): the button asks what
    // the print asks.
    m_print->setEnabled(IsPrintDenied(gLoginId, m_kind.key, kStoredRecordsId, gUserLevel) == 0);
}

// Only locks or opens the boxes; their text stays. document() copies the bill-to name and address
// even when the tick is off, together with the tick itself.
void BillWindow::setBillToEnabled(bool on)
{
    m_billToName->setEnabled(on);
    for (QLineEdit* box : m_billToAddress)
        box->setEnabled(on);
}

// Lays out both grids and drops the document's lines with them. It must therefore run before a
// bill's lines are put into m_doc, as it does through clearBill, and not after.
void BillWindow::formatGrids()
{
    QStringList headings;
    std::vector<int> shares;
    for (const BillGridColumn& c : m_kind.columns) {
        headings << s(c.heading);
        shares.push_back(c.share);
    }
    // Headings and shares come from the same column list in one pass, so they always match in
    // number. The bar separates headings in GridFormat, so a heading must not contain one.
    GridFormat(headings.join(QLatin1Char('|')), shares, m_kind.columnDivisor).apply(*m_days);
    m_doc.lines.clear();
    showLines();
    advanceFormat().apply(*m_advances);
}

// ClearBill: the empty window with the period's default rates; the row editor and the loaded version
// are Re&fresh's.
void BillWindow::clearBill()
{
    guardedCall([&] {
        m_rowRoom->clear();
        // m_roomIds runs parallel to the entries of the room box, with -1 for the blank first
        // entry. With rooms whose keys are 12 and 15 it becomes {-1, 12, 15}, and entry 2 is the
        // room with key 15. Both must be extended together.
        m_roomIds = {-1};
        m_rowRoom->addItem(QString());
        for (const PickRow& room : RoomStore::roomRowsOfKind(gConnection(), m_kind.roomListKind)) {
            m_rowRoom->addItem(room.cells.value(0));
            m_roomIds << room.key;
        }
    });
    const QDateTime now = Clock::now();
    // The loaded version is carried across the fresh document, since assigning a new
    // RoomBillDocument would lose it. resetBillWindow drops it afterwards.
    const qint64 version = m_doc.loadedVersion;
    m_doc = RoomBillDocument{};
    m_doc.loadedVersion = version;
    m_workedOutLines.clear();
    m_doc.billDate = now;
    m_billTo->setChecked(false);
    setBillToEnabled(false);
    m_printSeparate->setChecked(false);
    m_receiptSeparate->setChecked(false);
    m_mainCaption->setText(s("Final Recpt.:"));
    m_separateCaption->setText(s("Sep Recpt.:"));
    for (QLabel* label : {m_billId, m_chain, m_stayId})
        label->clear();
    for (QDateTimeEdit* e : {m_billDate, m_checkIn, m_checkOut})
        e->setDateTime(now);
    // An earlier bill may have locked the check-out, as showDocument does for a saved one, so the
    // kind's own rule is put back here.
    m_checkOut->setReadOnly(!m_kind.checksOut);
    QList<QLineEdit*> boxes{m_billNo,        m_guestNo,      m_guestName,        m_grNo,         m_billToName,
                            m_description,   m_serviceRate,  m_serviceCharge,    m_total,        m_luxuryRate,
                            m_luxuryTax,     m_salesRate,    m_salesTax,         m_discountRate, m_discount,
                            m_advance,       m_grandTotal,   m_roundOff,         m_netPayable,   m_balance,
                            m_separateTotal, m_mainReceived, m_separateReceived, m_roomServices};
    for (QLineEdit* box : m_address)
        boxes << box;
    for (QLineEdit* box : m_billToAddress)
        boxes << box;
    for (QLineEdit* box : m_heads)
        boxes << box;
    // Signals are held back until a box has been cleared; otherwise each cleared box would set off
    // the foot's arithmetic on a half-empty bill.
    for (QLineEdit* box : boxes)
        box->blockSignals(true);
    for (QLineEdit* box : boxes) {
        box->clear();
        box->blockSignals(false);
    }
    formatGrids();
    // The result is optional twice over: the outer one is empty when the read failed, the inner
    // one when it found no rates for the day. In both cases the rate boxes stay blank.
    const auto rates = guardedCall([&] { return BillWindowStore::defaultRates(gConnection(), now.date()); });
    if (rates && *rates) {
        m_salesRate->setText(rateText((*rates)->salesTax));
        m_luxuryRate->setText(rateText((*rates)->luxuryTax));
        m_serviceRate->setText(rateText((*rates)->serviceCharge));
        m_discountRate->setText(rateText((*rates)->discount));
    }
}

// The version is set last because clearBill deliberately keeps it; set before that call it would
// also hold, but a new document is only finished after it.
void BillWindow::resetBillWindow()
{
    clearBill();
    clearRowEditor();
    m_doc.loadedVersion = -1;
}

// Empties the window but does not open a stay again; a caller that wants one calls openStayBill
// afterwards, as searchByCheckIn does. Only the consolidated bill is loaded anew here.
void BillWindow::refresh()
{
    resetBillWindow();
    if (m_kind.inHouseRooms)
        fillInHouseRoomList();
    if (m_kind.consolidated)
        loadConsolidated();
}

// Fills the grid and also makes the list part of the bill: the voucher ids and the net go into
// m_doc, replacing what was there. The net is written to its box last, and that change brings the
// foot up to date.
void BillWindow::showAdvances(const Advances& advances)
{
    advanceFormat().apply(*m_advances);
    const auto put = [this](int row, int column, const QString& text, const QColor* colour) {
        auto* item = new QTableWidgetItem(text);
        if (colour)
            item->setBackground(*colour);
        m_advances->setItem(row, column, item);
    };
    m_doc.advanceIds.clear();
    for (const AdvanceLine& a : advances.lines) {
        const int row = m_advances->rowCount();
        m_advances->insertRow(row);
        // A payment colours its whole line except the serial number, which is written without a
        // colour.
        const QColor* colour = a.payment ? &kRed : nullptr;
        put(row, 0, QString::number(row + 1), nullptr);
        put(row, 1, a.date.isValid() ? displayDate(a.date) : QString(), colour);
        put(row, 2, a.time.isValid() ? QLocale::c().toString(a.time, s("hh:mm:ss")) : QString(), colour);
        put(row, 3, a.receiptNo > 0 ? QString::number(a.receiptNo) : QString(), colour);
        put(row, 4, a.amount.toString00(), colour);
        put(row, 5, a.modes, colour);
        put(row, 6, a.receivedBy, colour);
        put(row, 7, QString::number(a.voucherId), colour);
        m_doc.advanceIds << a.voucherId;
    }
    // One empty row separates the lines from the total row that follows, so the grid has two rows
    // more than there are advances.
    m_advances->insertRow(m_advances->rowCount());
    const int total = m_advances->rowCount();
    m_advances->insertRow(total);
    for (int c = 0; c < 8; ++c)
        put(total, c, c == 3 ? s("Total : ") : c == 4 ? advances.net.toString00() : QString(), &kGreen);
    widenColumnsToContents(m_advances);
    m_doc.advance = advances.net;
    m_advance->setText(advances.net.toString00());
}

// Opens the bill of the stay in gBillStayId. The result is one of four: a saved bill is loaded as
// stored, a refusal is shown, nothing is done when there is no build, or a newly worked out bill
// fills the document and the boxes. It does not clear the window first, so callers empty it
// beforehand.
void BillWindow::openStayBill()
{
    if (gBillStayId <= 0 || m_kind.consolidated)
        return;
    // The check-out box is passed on only where the user may set it; other kinds leave the end of
    // the stay to OpenStayBill. After clearBill the box holds the present moment.
    const BillBuildOptions options{.days = m_kind.days,
                                   .checkOutPicker = m_kind.checksOut ? std::optional(m_checkOut->dateTime())
                                                                      : std::nullopt};
    const auto opening = guardedCall([&] {
        return OpenStayBill(gConnection(), gBillStayId, Clock::now(), GraceSettings::current(), options);
    });
    if (!opening)
        return;
    // The stay asked for may not be the last of its chain; from here on the global names the last
    // one.
    gBillStayId = opening->lastStayId;
    // A saved bill wins over a new build, so its stored figures are shown instead of being worked
    // out again.
    if (opening->savedBillId > 0) {
        loadBill(opening->savedBillId);
        return;
    }
    if (!opening->build)
        return;
    // A silent refusal leaves out only the message; the window is still refilled or reset.
    // Refilling is tested first because refresh already includes the reset.
    if (const auto* refusal = std::get_if<BillRefusal>(&*opening->build)) {
        if (!refusal->silent)
            ui().notice(refusal->message, refusal->title);
        if (refusal->refillList)
            refresh();
        else if (refusal->resetWindow)
            resetBillWindow();
        return;
    }
    const BuiltBill& built = std::get<BuiltBill>(*opening->build);
    TakeBuiltBill(m_doc, built);
    // The lines as worked out are kept apart from m_doc.lines, which the row editor changes.
    m_workedOutLines = built.lines;
    m_doc.builtStays = opening->stays;
    m_stayId->setText(QString::number(m_doc.stayId));
    m_chain->setText(m_doc.chainList);
    m_grNo->setText(opening->grNo);
    // A missing check-in or check-out leaves the moment already in the box.
    if (built.checkIn)
        m_checkIn->setDateTime(*built.checkIn);
    if (built.checkOut)
        m_checkOut->setDateTime(*built.checkOut);
    // The in-house bill of a stay checked out at another desk runs to that check-out, which stands.
    m_checkOut->setReadOnly(!m_kind.checksOut || built.stayCheckedOut);
    m_printSeparate->setChecked(built.separateMet);
    if (opening->customer) {
        m_guestNo->setText(QString::number(opening->customer->guestNo));
        m_guestName->setText(opening->customer->name);
        m_address[0]->setText(opening->customer->address1);
        m_address[1]->setText(opening->customer->address2);
        m_address[2]->setText(opening->customer->phones);
    }
    showAdvances(opening->advances);
    // Money the guest paid at the voucher window as a final payment is received on the new bill.
    TakeFinalReceipts(m_doc, opening->mainFinals, opening->separateFinals);
    // A side with nothing received keeps the blank box and the plain caption clearBill gave it.
    for (const BillSide side : {BillSide::Main, BillSide::Separate})
        if (const Money received = ReceivedOnBill(m_doc, side); !received.isZero())
            showFinals(side, FinalReceiptCaption(side, received), received);
    clearRowEditor();
    showLines();
    // Summed last, when the lines, the advance and the final receipts are all in the document,
    // since the amount due depends on them.
    EntryIdioms::amountArithmetic(m_total, s("TOTAL"), [this] { sumTotals(); });
}

// The window is cleared before the read, so a failed or refused load leaves an empty window and
// not the previous bill under a new request.
void BillWindow::loadBill(qint64 billId)
{
    clearBill();
    const auto loaded = guardedCall([&] { return RoomBillStore(gConnection(), m_kind.store).load(billId); });
    if (!loaded)
        return;
    if (const auto* refusal = std::get_if<BillStoreRefusal>(&*loaded)) {
        ui().notice(refusal->notice.text, refusal->notice.title);
        return;
    }
    showDocument(std::get<RoomBillDocument>(*loaded));
}

// Makes the document the window's current bill and fills the boxes from it. The ids and lines are
// taken with m_doc, so the assignment comes before the calls that read them, such as showLines.
void BillWindow::showDocument(const RoomBillDocument& doc)
{
    m_doc = doc;
    m_billId->setText(QString::number(doc.loadedId));
    m_chain->setText(doc.chainList);
    m_billNo->setText(QString::number(doc.typedBillNo));
    m_billDate->setDateTime(doc.billDate);
    m_stayId->setText(QString::number(doc.stayId));
    // A guest number of 0 means none and shows as a blank box, not as a 0.
    m_guestNo->setText(doc.guestNo > 0 ? QString::number(doc.guestNo) : QString());
    m_guestName->setText(doc.guestName);
    m_billToName->setText(doc.billToName);
    for (int i = 0; i < 3; ++i) {
        m_address[i]->setText(doc.guestAddress[i]);
        m_billToAddress[i]->setText(doc.billToAddress[i]);
    }
    m_grNo->setText(doc.grNo);
    if (doc.checkIn)
        m_checkIn->setDateTime(*doc.checkIn);
    if (doc.checkOut)
        m_checkOut->setDateTime(*doc.checkOut);
    // A saved bill's check-out stands with its nights: the bill is deleted to bill another.
    m_checkOut->setReadOnly(true);
    // The stored figures go in as they are; the foot is summed once, below.
    const auto filling = m_figures->filling();
    m_serviceRate->setText(rateText(doc.serviceRate));
    m_luxuryRate->setText(rateText(doc.luxuryRate));
    m_salesRate->setText(rateText(doc.salesRate));
    m_discountRate->setText(rateText(doc.discountRate));
    m_serviceCharge->setText(doc.serviceCharge.toString00());
    m_discount->setText(doc.discount.toString00());
    m_description->setText(doc.description);
    m_billTo->setChecked(doc.billTo);
    // Called outright because the tick box signals only a change: a bill whose tick equals the
    // present one would otherwise leave the boxes as they were.
    setBillToEnabled(doc.billTo);
    m_printSeparate->setChecked(doc.printSeparate);
    // The advances are read afresh for the bill's chain of stays, and showAdvances then replaces
    // the advance and ids that came with the document. If the read fails, an empty list is shown.
    const auto advances = guardedCall([&] { return LoadAdvances(gConnection(), doc.chainIds); });
    showAdvances(advances.value_or(Advances{}));
    clearRowEditor();
    showLines();
    showFinals(BillSide::Main, doc.mainFinalsCaption, doc.mainFinals);
    showFinals(BillSide::Separate, doc.separateFinalsCaption, doc.separateFinals);
    if (!m_kind.finalsInBoxes) {
        // Only the captions: a re-save leaves the finals as they are, and the due shows them once.
        m_mainReceived->clear();
        m_separateReceived->clear();
    }
    EntryIdioms::amountArithmetic(m_total, s("TOTAL"), [&] {
        sumTotals();
        // Has to follow sumTotals, which writes the balance as well. With a net payable of 1000.00
        // and main finals of 400.00 the balance shows 600.00. Receipts of the separate bill do not
        // count here.
        if (!m_kind.finalsInBoxes)
            m_balance->setText((EntryIdioms::typedAmount(m_netPayable) - doc.mainFinals).toString00());
    });
}

void BillWindow::showFinals(BillSide side, const QString& caption, Money sum)
{
    const bool main = side == BillSide::Main;
    (main ? m_mainCaption : m_separateCaption)->setText(caption);
    (main ? m_mainReceived : m_separateReceived)->setText(sum.toString00());
}

// Builds the bill as the window shows it, without changing m_doc. Ids, lines and advances come
// from m_doc, typed fields from the boxes, and the totals are worked out again from the lines, not
// read back from their boxes.
RoomBillDocument BillWindow::document() const
{
    RoomBillDocument doc = m_doc;
    doc.typedBillNo = qint64(leadingNumber(m_billNo->text()));
    doc.billDate = m_billDate->dateTime();
    doc.guestNo = qint64(leadingNumber(m_guestNo->text()));
    doc.guestName = m_guestName->text();
    doc.billTo = m_billTo->isChecked();
    doc.billToName = m_billToName->text();
    for (int i = 0; i < 3; ++i) {
        doc.guestAddress[i] = m_address[i]->text();
        doc.billToAddress[i] = m_billToAddress[i]->text();
    }
    doc.grNo = m_grNo->text();
    doc.description = m_description->text();
    doc.serviceRate = leadingNumber(m_serviceRate->text());
    doc.luxuryRate = leadingNumber(m_luxuryRate->text());
    doc.salesRate = leadingNumber(m_salesRate->text());
    doc.discountRate = leadingNumber(m_discountRate->text());
    doc.serviceCharge = EntryIdioms::typedAmount(m_serviceCharge);
    doc.discount = EntryIdioms::typedAmount(m_discount);
    // The order is fixed: the column sums feed the service and tax fields, the lines and service
    // charge give the total, and the net needs that total with the discount and the advance.
    doc.totals = SumChargeColumns(doc.lines);
    doc.roomServices = doc.totals.roomService;
    doc.luxuryTax = doc.totals.luxuryTax;
    doc.salesTax = doc.totals.salesTax;
    doc.total = ShowTotalAmount(doc.lines, doc.serviceCharge);
    doc.net = calculate_nettotal(doc.total, doc.discount, doc.advance, ReceivedOnBill(m_doc, BillSide::Main));
    doc.printSeparate = m_printSeparate->isChecked();
    // Other kinds keep the check-in and check-out already in m_doc, because their boxes only
    // display them.
    if (m_kind.checksOut) {
        doc.checkIn = m_checkIn->dateTime();
        doc.checkOut = m_checkOut->dateTime();
    }
    // Comes last so that figures typed into the consolidated foot are not overwritten by the sums
    // above.
    if (m_kind.consolidated)
        takeTypedFoot(doc);
    return doc;
}

void BillWindow::reopenStay()
{
    // The consolidated bill loads again and leaves no stay id behind for the next bill window.
    if (m_kind.consolidated) {
        resetBillWindow();
        loadConsolidated();
        return;
    }
    // The stay id is saved to the global before the reset, which replaces m_doc and would lose it.
    // openStayBill then reads it from there.
    gBillStayId = m_doc.stayId;
    resetBillWindow();
    openStayBill();
}

void BillWindow::searchByBillNo()
{
    // Cleared before the picker opens, so leaving it without a choice gives 0 and no bill is
    // loaded, instead of an earlier pick being taken again.
    gPickedBillId = 0;
    gBillRoomType = m_kind.store.roomType;
    WindowRegistry::instance().open(m_kind.billPicker, WindowOpenMode::Modal);
    // The pick is copied before the globals are cleared, so that neither the bill id nor the room
    // type is left for the next window that uses them.
    const qint64 picked = gPickedBillId;
    gPickedBillId = 0;
    gBillRoomType = -1;
    if (picked > 0)
        loadBill(picked);
}

void BillWindow::searchByCheckIn()
{
    gPickedStayId.clear();
    gStaySearchTag.clear();
    gStaySearchForCheckOut = s("true");
    gBillRoomType = m_kind.store.roomType;
    WindowRegistry::instance().open(m_kind.stayPicker, WindowOpenMode::Modal);
    // The stay picker hands its choice over as text. Empty text or text that is not a whole number
    // converts to 0, which counts as no choice.
    const qint64 picked = asciiTrim(gPickedStayId).toLongLong();
    gPickedStayId.clear();
    gStaySearchForCheckOut.clear();
    gStaySearchTag.clear();
    gBillRoomType = -1;
    if (picked > 0) {
        // refresh empties the window but leaves the global alone, so the id may be set before it
        // and is still there when openStayBill reads it.
        gBillStayId = picked;
        refresh();
        openStayBill();
    }
    // Cleared whether or not a stay was picked, and after openStayBill has written the chain's
    // last stay into it, so the next bill window does not open on this stay.
    gBillStayId = 0;
}
