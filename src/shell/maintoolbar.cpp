/*
 * Builds the toolbars from two constant tables, one row per button and one per drop-down entry,
 * and runs the command of whatever is used. Actions carry only a position or a key; click() and
 * choose() find the row again, ask the rights through mayRun() and run the command with the stored
 * hooks. Rights are therefore tested at each use and not when the toolbar is built. The exception
 * is the walk-in button, whose visibility is set separately by applyWalkInRule().
 */
#include "maintoolbar.h"

#include "common/session.h"
#include "common/uiservice.h"
#include "shell/commandhandover.h"
#include "shell/rights.h"
#include "shell/workingoutlet.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

namespace {

using C = ShellCommand;

const QString kNotAuthorised = QStringLiteral("You are not Authorised to view this link");
const QString kNotAuthorisedPerson = QStringLiteral("Your are not Authorised person to view this link");

constexpr QChar kPurchase = StoreEntryKind::Purchase;
constexpr QChar kReturn = StoreEntryKind::Return;
constexpr QChar kReceived = VoucherKind::Received;
constexpr QChar kPaidOut = VoucherKind::PaidOut;
constexpr QChar kGuest = VoucherParty::Guest;
constexpr QChar kVendor = VoucherParty::Vendor;

// DropDown is a button with its own command plus a list filled from kItems. A Separator takes up a
// position but gets no handler.
enum class Kind
{
    Button,
    DropDown,
    Separator
};

struct ButtonRow
{
    // Must equal the row's index in kButtons plus one, because buttonRow() and m_buttons are both
    // indexed by position - 1. Inserting a button means renumbering the rows after it and the
    // button numbers in kItems.
    int position;
    Kind kind;
    ShellCommand command; // asks the rights of the window it opens; nothing else is tested
    QStyle::StandardPixmap picture;
    const char* tip;
};

// Buttons refuse with kNotAuthorised.
const ButtonRow kButtons[] = {
    {1, Kind::Button, C::open("frm_vuk_walkin"), QStyle::SP_ArrowRight, "Walk-in"},
    {2, Kind::Button, C::open("frm_teno_RoomNumberMaster"), QStyle::SP_DirHomeIcon, "Room Number"},
    {3, Kind::DropDown, C::open("frm_vuk_display_reserv_status"), QStyle::SP_FileDialogDetailedView,
     "Room Reservation Status"},
    {4, Kind::Separator, C::none(), {}, nullptr},
    {5, Kind::DropDown, C::open("frm_vuk_reserv"), QStyle::SP_FileDialogNewFolder, "Reservation"},
    {6, Kind::Separator, C::none(), {}, nullptr},
    {7, Kind::Button, C::none(), QStyle::SP_FileIcon, nullptr},
    {8, Kind::DropDown, C::none(), QStyle::SP_DialogSaveButton, "KOT, Misc Items, Bills and Vouchers"},
    {9, Kind::DropDown, C::open("frm_mobla_room_display"), QStyle::SP_DialogResetButton,
     "Room Wise Housekeeping"},
    {10, Kind::Button, C::none(), QStyle::SP_ComputerIcon, nullptr},
    {11, Kind::Separator, C::none(), {}, nullptr},
    {12, Kind::DropDown, C::none(), QStyle::SP_FileDialogContentsView, "Reports"},
    {13, Kind::Separator, C::none(), {}, nullptr},
    {14, Kind::Button, C::none(), QStyle::SP_DirIcon, nullptr},
    {15, Kind::Button, C::none(), QStyle::SP_DriveNetIcon, nullptr},
    {16, Kind::Separator, C::none(), {}, nullptr},
    {17, Kind::Button, C::hook(C::Flow::Exit), QStyle::SP_DialogCloseButton, "Exit"},
};

struct ItemRow
{
    // Position of the DropDown button whose list holds this entry; a number that belongs to
    // another kind of button would leave the entry out of the toolbar.
    int button;
    const char* key;
    const char* caption;
    bool personText; // refuses with kNotAuthorisedPerson
    ShellCommand command;
    const char* rightsKey = nullptr; // nullptr: the rights of the window the command opens
};

// Row order is the order inside each list. Keys must stay unique without regard to case, since
// look-ups ignore it and itemRow() returns the first match. Entries may share a window and differ
// only in the arguments: vouc1 and vouc2 both use frm_teno_payment, one for kReceived and one for
// kPaidOut, so one right governs both. Entry a1 asks the rights of frm_teno_RoomTariffMaster
// although it opens frm_vuk_display_tarrif_status.
const ItemRow kItems[] = {
    {3, "a1", "Room Tarrif", true, C::open("frm_vuk_display_tarrif_status"), "frm_teno_RoomTariffMaster"},
    {3, "ds1", "Daily status", true, C::open("frm_vuk_Dailydisplay_reserv_status")},
    {3, "STB1", "Status Time Based", true, C::open("frm_vuk_display_reserv_status_timebased")},
    {5, "a2", "Check-IN", true, C::open("frm_vuk_chkin")},
    {5, "a3", "Check-OUT", true, C::open("frm_vuk_chkOUT")},
    {8, "a4", "KOT", true, C::outlet(kKitchenOutlets, "frm_teno_KOT")},
    {8, "a5", "Misc Items", true, C::outlet(kMiscOutlets, "frm_teno_MisExp")},
    {8, "a6", "Advance Receipt", false, C::open("frm_teno_ADVANCE")},
    {8, "rep1", "Create Hotel Bill", true, C::emptyBillStay("frm_mobelz_bill")},
    {8, "vouc1", "Receipt Voucher(Guest)", true, C::voucher(kReceived, kGuest, "frm_teno_payment")},
    {8, "vouc2", "Payment Voucher(Guest)", true, C::voucher(kPaidOut, kGuest, "frm_teno_payment")},
    {8, "vouc3", "Receipt Voucher(Vendor)", false, C::voucher(kReceived, kVendor, "frm_teno_payment_vendor")},
    {8, "vouc4", "Payment Voucher(Vendor)", false, C::voucher(kPaidOut, kVendor, "frm_teno_payment_vendor")},
    {9, "hsk1", "Mass Housekeeping Entry", false, C::open("frm_sumel_Housekeeping")},
    {12, "Repa1", "Other Utilities", true, C::notModal("chartform")},
    {12, "Repa2", "Inventory Purchased", true, C::storeKind(kPurchase, "frm_vuk_status_Purchase")},
    {12, "Repa3", "Inventory Returned", true, C::storeKind(kReturn, "frm_vuk_status_Purchase")},
    {12, "Repa4", "Daily Reservation Status", true, C::open("frm_vuk_Dailydisplay_reserv_status")},
    {12, "Repa5", "Room Tarrif Status", true, C::open("frm_vuk_display_tarrif_status")},
    {12, "Repa6", "Room Reservation Status", true, C::open("frm_vuk_display_reserv_status")},
    {12, "RRTBS1", "Room Reservation Time Based Status", true,
     C::open("frm_vuk_display_reserv_status_timebased")},
    {12, "Repa7", "KOT/Misc Status", true, C::open("frm_vuk_status_MISCKOT")},
    {12, "Repa8", "Detailed KOT/Misc Status", true, C::open("frm_vuk_status_MISCKOTdetailed")},
    {12, "Repa9", "Item Wise KOT Details", true, C::open("frm_vuk_status_MISCKOTItemWise")},
    {12, "Repa10", "Register", true, C::open("frm_vuk_status_Register")},
    {12, "Repa11", "Advance/Receipt Register", true, C::open("frm_vuk_status_Advance")},
    {12, "Repa12", "Payment Register", true, C::open("frm_vuk_status_Payments")},
    {12, "Repa13", "Bill Wise Consolidated Report", true, C::open("frmConsolodateReport")},
    {12, "Repa14", "Form-2 for Luxury Tax Deptt", true, C::open("frm_vuk_status_Form2")},
    {12, "Repa15", "Sales Tax Report", true, C::open("frm_vuk_status_SalesTax")},
    {12, "Repa16", "Occupancy Chart Only occupants", true, C::open("frm_vuk_OccupancyChartonlyoccupant")},
    {12, "Repa17", "Occupancy Chart Diff. Format", true, C::open("frm_vuk_OccupancyChartDF")},
    {12, "RESERVCH1", "Reservation/Waiting Chart", true, C::open("frm_vuk_OnlyNonChecRESERVATION")},
    {12, "Repa18", "KOT/Misc Checking of bill Detailed", true, C::open("frm_vuk_status_MISCKOTCOB")},
    {12, "Repa19", "KOT/Misc Checking of bill Consolidated", true,
     C::open("frm_vuk_status_MISCKOTCOBDetailed")},
    {12, "Repa20", "Channel Wise Sales Report", true, C::open("frm_vuk_status_MISCKOTChannelWise")},
    {12, "Repa21", "Channel Wise Sales Report Consolidated", true,
     C::open("frm_vuk_status_MISCKOTChannelWiseConsolidat")},
    {12, "Repa22", "Channel Wise Sales Report Time Based", true, C::open("frm_vuk_status_MISCKOTTimeWise")},
    {12, "Repa23", "Category Wise Sales Report", true, C::open("frm_vuk_status_MISCKOTCatWise")},
    {12, "Repa24", "Telephone Call Summary", true, C::open("frm_vuk_status_telephone")},
    {12, "Repa25", "Guest Information", true, C::open("frmGuestInformation")},
    {12, "Repa26", "Telephone Directory", true, C::open("frmGuestDirectory")},
    {12, "Repa27", "Average Rent Analysis", true, C::open("frm_Teno_AvgRentAnalysis")},
    {12, "Repa28", "Occupancy Frequency", true, C::open("frm_Teno_OccupancyFrequency")},
    {12, "Repa29", "MIS Report", true, C::open("frm_teno_Mis")},
    {12, "Repa30", "Wakeup Call Reminder", true, C::open("frm_wakeUp")},
};

// The rights test of the moment: refused commands show their message and hand nothing over.
bool mayRun(const char* rightsKey, const QString& refusal)
{
    // Without a key there is nothing to ask and the command may run. Otherwise only -1 refuses;
    // every other result allows.
    if (!rightsKey || IsFormDenied(gLoginId, QString::fromLatin1(rightsKey), 0, gUserLevel) != -1)
        return true;
    ui().notice(refusal);
    return false;
}

const ButtonRow* buttonRow(int position)
{
    // With 17 rows, position 1 gives index 0 and 17 gives index 16, while 0 and 18 give nullptr.
    return position >= 1 && position <= int(std::size(kButtons)) ? &kButtons[position - 1] : nullptr;
}

const ItemRow* itemRow(const QString& key)
{
    // Compares without regard to case, to agree with m_items, which is keyed in lower case.
    for (const ItemRow& row : kItems)
        if (key.compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

} // namespace

MainToolbar::MainToolbar(QMainWindow& window, MainWindowHooks hooks) : m_hooks(std::move(hooks))
{
    m_toolbar1 = window.addToolBar(QString());
    m_toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    for (const ButtonRow& row : kButtons) {
        if (row.kind == Kind::Separator) {
            // The separator is stored too, so that later buttons keep their index: position 4 is a
            // separator at index 3, and position 5 lands at index 4.
            m_buttons.push_back(m_toolbar1->addSeparator());
            continue;
        }
        auto* action = new QAction(window.style()->standardIcon(row.picture), QString(), m_toolbar1);
        action->setObjectName(QStringLiteral("Toolbar1Button%1").arg(row.position));
        if (row.tip)
            action->setToolTip(QString::fromLatin1(row.tip));
        const int position = row.position;
        // The handler captures this, so the MainToolbar must stay at its address for as long as
        // its actions can be triggered. The action itself serves as the context object because
        // MainToolbar is not a QObject.
        QObject::connect(action, &QAction::triggered, action, [this, position] { click(position); });
        if (row.kind == Kind::DropDown) {
            // QAction::setMenu does not take ownership, so the toolbar is made the parent that
            // deletes the list.
            auto* list = new QMenu(m_toolbar1);
            for (const ItemRow& item : kItems) {
                // Picks this button's entries out of the common table; button 3, for example, gets
                // a1, ds1 and STB1.
                if (item.button != row.position)
                    continue;
                QAction* entry = list->addAction(QString::fromLatin1(item.caption));
                entry->setObjectName(QString::fromLatin1(item.key));
                const QString key = QString::fromLatin1(item.key);
                QObject::connect(entry, &QAction::triggered, entry, [this, key] { choose(key); });
                // The object name keeps the key as written, but the map uses lower case: STB1 is
                // stored under stb1.
                m_items[key.toLower()] = entry;
            }
            // The arrow opens the list; the button itself runs the button's command.
            action->setMenu(list);
        }
        m_toolbar1->addAction(action);
        m_buttons.push_back(action);
    }

    m_toolbar2 = window.addToolBar(QString());
    m_toolbar2->setObjectName(QStringLiteral("Toolbar2"));
}

QAction* MainToolbar::button(int position) const
{
    // Covers exactly the entries the constructor pushed, separators included; any other position
    // gives nullptr.
    return position >= 1 && position <= int(m_buttons.size()) ? m_buttons[position - 1] : nullptr;
}

QAction* MainToolbar::item(const QString& key) const
{
    const auto it = m_items.find(key.toLower());
    return it == m_items.end() ? nullptr : it->second;
}

void MainToolbar::click(int position) const
{
    // An unknown position does nothing. For a known one the rights of the command's window are
    // asked first, and a refusal shows kNotAuthorised and ends the click before anything runs.
    const ButtonRow* row = buttonRow(position);
    if (row && mayRun(row->command.window, kNotAuthorised))
        row->command.run(m_hooks);
}

void MainToolbar::choose(const QString& key) const
{
    const ItemRow* row = itemRow(key);
    // An explicit rightsKey takes precedence over the command's window. A refused a1 shows
    // kNotAuthorisedPerson because its personText is true, while a refused a6 shows
    // kNotAuthorised.
    if (row && mayRun(row->rightsKey ? row->rightsKey : row->command.window,
                      row->personText ? kNotAuthorisedPerson : kNotAuthorised))
        row->command.run(m_hooks);
}

void MainToolbar::applyWalkInRule()
{
    // As with IsFormDenied, -1 is the value that counts, here meaning that every right is off. The
    // window name is the one opened by the first row of kButtons, and the two must be kept in
    // step.
    const bool allOff = HasAllRightsOff(gLoginId, QStringLiteral("frm_vuk_walkin"), 0, gUserLevel) == -1;
    // Sets the visibility both ways, so a button hidden for one user comes back at the next login
    // that allows it. A visible button still asks the rights when clicked.
    m_buttons[0]->setVisible(!allOff);
}

QStringList MainToolbar::windowNames()
{
    // Reads only the constant tables, so no toolbar has to exist. Repeats are kept: button 3 and
    // entry Repa6 carry the same command, so its names are added twice.
    QStringList names;
    for (const ButtonRow& row : kButtons)
        names << row.command.windows();
    for (const ItemRow& row : kItems) {
        names << row.command.windows();
        // A rights key need not be a window that a command here opens: frm_teno_RoomTariffMaster
        // appears only as the key of a1 and would be missing without this step.
        if (row.rightsKey)
            names << QString::fromLatin1(row.rightsKey);
    }
    return names;
}
