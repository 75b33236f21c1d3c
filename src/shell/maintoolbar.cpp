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

enum class Kind
{
    Button,
    DropDown,
    Separator
};

struct ButtonRow
{
    int position;
    Kind kind;
    const char* rightsKey; // nullptr: no rights test
    ShellCommand command;
    QStyle::StandardPixmap picture;
    const char* tip;
};

// Buttons refuse with kNotAuthorised.
const ButtonRow kButtons[] = {
    {1, Kind::Button, "frm_vuk_walkin", C::modal("frm_vuk_walkin"), QStyle::SP_ArrowRight, "Walk-in"},
    {2, Kind::Button, "frm_teno_RoomNumberMaster", C::modal("frm_teno_RoomNumberMaster"),
     QStyle::SP_DirHomeIcon, "Room Number"},
    {3, Kind::DropDown, "frm_vuk_display_reserv_status", C::notModal("frm_vuk_display_reserv_status"),
     QStyle::SP_FileDialogDetailedView, "Room Reservation Status"},
    {4, Kind::Separator, nullptr, C::none(), {}, nullptr},
    {5, Kind::DropDown, "frm_vuk_reserv", C::modal("frm_vuk_reserv"), QStyle::SP_FileDialogNewFolder,
     "Reservation"},
    {6, Kind::Separator, nullptr, C::none(), {}, nullptr},
    {7, Kind::Button, nullptr, C::none(), QStyle::SP_FileIcon, nullptr},
    {8, Kind::DropDown, nullptr, C::none(), QStyle::SP_DialogSaveButton,
     "KOT, Misc Items, Bills and Vouchers"},
    {9, Kind::DropDown, "frm_mobla_room_display", C::notModal("frm_mobla_room_display"),
     QStyle::SP_DialogResetButton, "Room Wise Housekeeping"},
    {10, Kind::Button, nullptr, C::none(), QStyle::SP_ComputerIcon, nullptr},
    {11, Kind::Separator, nullptr, C::none(), {}, nullptr},
    {12, Kind::DropDown, nullptr, C::none(), QStyle::SP_FileDialogContentsView, "Reports"},
    {13, Kind::Separator, nullptr, C::none(), {}, nullptr},
    {14, Kind::Button, nullptr, C::none(), QStyle::SP_DirIcon, nullptr},
    {15, Kind::Button, nullptr, C::none(), QStyle::SP_DriveNetIcon, nullptr},
    {16, Kind::Separator, nullptr, C::none(), {}, nullptr},
    {17, Kind::Button, nullptr, C::hook(C::Flow::Exit), QStyle::SP_DialogCloseButton, "Exit"},
};

struct ItemRow
{
    int button;
    const char* key;
    const char* caption;
    const char* rightsKey;
    bool personText; // refuses with kNotAuthorisedPerson
    ShellCommand command;
};

const ItemRow kItems[] = {
    {3, "a1", "Room Tarrif", "frm_teno_RoomTariffMaster", true, C::notModal("frm_vuk_display_tarrif_status")},
    {3, "ds1", "Daily status", "frm_vuk_Dailydisplay_reserv_status", true,
     C::notModal("frm_vuk_Dailydisplay_reserv_status")},
    {3, "STB1", "Status Time Based", "frm_vuk_display_reserv_status_timebased", true,
     C::notModal("frm_vuk_display_reserv_status_timebased")},
    {5, "a2", "Check-IN", "frm_vuk_chkin", true, C::modal("frm_vuk_chkin")},
    {5, "a3", "Check-OUT", "frm_vuk_chkOUT", true, C::modal("frm_vuk_chkOUT")},
    {8, "a4", "KOT", "frm_teno_KOT", true, C::outlet(kKitchenOutlets, "frm_teno_KOT")},
    {8, "a5", "Misc Items", "frm_teno_MisExp", true, C::outlet(kMiscOutlets, "frm_teno_MisExp")},
    {8, "a6", "Advance Receipt", "frm_teno_ADVANCE", false, C::notModal("frm_teno_ADVANCE")},
    {8, "rep1", "Create Hotel Bill", "frm_mobelz_bill", true, C::emptyBillStay("frm_mobelz_bill")},
    {8, "vouc1", "Receipt Voucher(Guest)", "frm_teno_payment", true,
     C::voucher(kReceived, kGuest, "frm_teno_payment")},
    {8, "vouc2", "Payment Voucher(Guest)", "frm_teno_payment", true,
     C::voucher(kPaidOut, kGuest, "frm_teno_payment")},
    {8, "vouc3", "Receipt Voucher(Vendor)", "frm_teno_payment_vendor", false,
     C::voucher(kReceived, kVendor, "frm_teno_payment_vendor")},
    {8, "vouc4", "Payment Voucher(Vendor)", "frm_teno_payment_vendor", false,
     C::voucher(kPaidOut, kVendor, "frm_teno_payment_vendor")},
    {9, "hsk1", "Mass Housekeeping Entry", "frm_sumel_Housekeeping", false,
     C::notModal("frm_sumel_Housekeeping")},
    {12, "Repa1", "Other Utilities", "chartform", true, C::notModal("chartform")},
    {12, "Repa2", "Inventory Purchased", "frm_vuk_status_Purchase", true,
     C::storeKind(kPurchase, "frm_vuk_status_Purchase", C::Mode::MdiChild)},
    {12, "Repa3", "Inventory Returned", "frm_vuk_status_Purchase", true,
     C::storeKind(kReturn, "frm_vuk_status_Purchase", C::Mode::MdiChild)},
    {12, "Repa4", "Daily Reservation Status", "frm_vuk_Dailydisplay_reserv_status", true,
     C::notModal("frm_vuk_Dailydisplay_reserv_status")},
    {12, "Repa5", "Room Tarrif Status", "frm_vuk_display_tarrif_status", true,
     C::notModal("frm_vuk_display_tarrif_status")},
    {12, "Repa6", "Room Reservation Status", "frm_vuk_display_reserv_status", true,
     C::notModal("frm_vuk_display_reserv_status")},
    {12, "RRTBS1", "Room Reservation Time Based Status", "frm_vuk_display_reserv_status_timebased", true,
     C::notModal("frm_vuk_display_reserv_status_timebased")},
    {12, "Repa7", "KOT/Misc Status", "frm_vuk_status_MISCKOT", true, C::notModal("frm_vuk_status_MISCKOT")},
    {12, "Repa8", "Detailed KOT/Misc Status", "frm_vuk_status_MISCKOTdetailed", true,
     C::notModal("frm_vuk_status_MISCKOTdetailed")},
    {12, "Repa9", "Item Wise KOT Details", "frm_vuk_status_MISCKOTItemWise", true,
     C::notModal("frm_vuk_status_MISCKOTItemWise")},
    {12, "Repa10", "Register", "frm_vuk_status_Register", true, C::notModal("frm_vuk_status_Register")},
    {12, "Repa11", "Advance/Receipt Register", "frm_vuk_status_Advance", true,
     C::notModal("frm_vuk_status_Advance")},
    {12, "Repa12", "Payment Register", "frm_vuk_status_Payments", true,
     C::notModal("frm_vuk_status_Payments")},
    {12, "Repa13", "Bill Wise Consolidated Report", "frmConsolodateReport", true,
     C::notModal("frmConsolodateReport")},
    {12, "Repa14", "Form-2 for Luxury Tax Deptt", "frm_vuk_status_Form2", true,
     C::notModal("frm_vuk_status_Form2")},
    {12, "Repa15", "Sales Tax Report", "frm_vuk_status_SalesTax", true,
     C::notModal("frm_vuk_status_SalesTax")},
    {12, "Repa16", "Occupancy Chart Only occupants", "frm_vuk_OccupancyChartonlyoccupant", true,
     C::notModal("frm_vuk_OccupancyChartonlyoccupant")},
    {12, "Repa17", "Occupancy Chart Diff. Format", "frm_vuk_OccupancyChartDF", true,
     C::notModal("frm_vuk_OccupancyChartDF")},
    {12, "RESERVCH1", "Reservation/Waiting Chart", "frm_vuk_OnlyNonChecRESERVATION", true,
     C::notModal("frm_vuk_OnlyNonChecRESERVATION")},
    {12, "Repa18", "KOT/Misc Checking of bill Detailed", "frm_vuk_status_MISCKOTCOB", true,
     C::notModal("frm_vuk_status_MISCKOTCOB")},
    {12, "Repa19", "KOT/Misc Checking of bill Consolidated", "frm_vuk_status_MISCKOTCOBDetailed", true,
     C::notModal("frm_vuk_status_MISCKOTCOBDetailed")},
    {12, "Repa20", "Channel Wise Sales Report", "frm_vuk_status_MISCKOTChannelWise", true,
     C::notModal("frm_vuk_status_MISCKOTChannelWise")},
    {12, "Repa21", "Channel Wise Sales Report Consolidated", "frm_vuk_status_MISCKOTChannelWiseConsolidat",
     true, C::notModal("frm_vuk_status_MISCKOTChannelWiseConsolidat")},
    {12, "Repa22", "Channel Wise Sales Report Time Based", "frm_vuk_status_MISCKOTTimeWise", true,
     C::notModal("frm_vuk_status_MISCKOTTimeWise")},
    {12, "Repa23", "Category Wise Sales Report", "frm_vuk_status_MISCKOTCatWise", true,
     C::notModal("frm_vuk_status_MISCKOTCatWise")},
    {12, "Repa24", "Telephone Call Summary", "frm_vuk_status_telephone", true,
     C::notModal("frm_vuk_status_telephone")},
    {12, "Repa25", "Guest Information", "frmGuestInformation", true, C::notModal("frmGuestInformation")},
    {12, "Repa26", "Telephone Directory", "frmGuestDirectory", true, C::notModal("frmGuestDirectory")},
    {12, "Repa27", "Average Rent Analysis", "frm_Teno_AvgRentAnalysis", true,
     C::notModal("frm_Teno_AvgRentAnalysis")},
    {12, "Repa28", "Occupancy Frequency", "frm_Teno_OccupancyFrequency", true,
     C::notModal("frm_Teno_OccupancyFrequency")},
    {12, "Repa29", "MIS Report", "frm_teno_Mis", true, C::notModal("frm_teno_Mis")},
    {12, "Repa30", "Wakeup Call Reminder", "frm_wakeUp", true, C::notModal("frm_wakeUp")},
};

// The rights test of the moment: refused commands show their message and hand nothing over.
bool mayRun(const char* rightsKey, const QString& refusal)
{
    if (!rightsKey || IsFormDenied(gLoginId, QString::fromLatin1(rightsKey), 0, gUserLevel) != -1)
        return true;
    ui().notice(refusal);
    return false;
}

const ButtonRow* buttonRow(int position)
{
    return position >= 1 && position <= int(std::size(kButtons)) ? &kButtons[position - 1] : nullptr;
}

const ItemRow* itemRow(const QString& key)
{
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
            m_buttons.push_back(m_toolbar1->addSeparator());
            continue;
        }
        auto* action = new QAction(window.style()->standardIcon(row.picture), QString(), m_toolbar1);
        action->setObjectName(QStringLiteral("Toolbar1Button%1").arg(row.position));
        if (row.tip)
            action->setToolTip(QString::fromLatin1(row.tip));
        const int position = row.position;
        QObject::connect(action, &QAction::triggered, action, [this, position] { click(position); });
        if (row.kind == Kind::DropDown) {
            auto* list = new QMenu(m_toolbar1);
            for (const ItemRow& item : kItems) {
                if (item.button != row.position)
                    continue;
                QAction* entry = list->addAction(QString::fromLatin1(item.caption));
                entry->setObjectName(QString::fromLatin1(item.key));
                const QString key = QString::fromLatin1(item.key);
                QObject::connect(entry, &QAction::triggered, entry, [this, key] { choose(key); });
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
    return position >= 1 && position <= int(m_buttons.size()) ? m_buttons[position - 1] : nullptr;
}

QAction* MainToolbar::item(const QString& key) const
{
    const auto it = m_items.find(key.toLower());
    return it == m_items.end() ? nullptr : it->second;
}

void MainToolbar::click(int position) const
{
    const ButtonRow* row = buttonRow(position);
    if (row && mayRun(row->rightsKey, kNotAuthorised))
        row->command.run(m_hooks);
}

void MainToolbar::choose(const QString& key) const
{
    const ItemRow* row = itemRow(key);
    if (row && mayRun(row->rightsKey, row->personText ? kNotAuthorisedPerson : kNotAuthorised))
        row->command.run(m_hooks);
}

void MainToolbar::applyWalkInRule()
{
    const bool allOff = HasAllRightsOff(gLoginId, QStringLiteral("frm_vuk_walkin"), 0, gUserLevel) == -1;
    m_buttons[0]->setVisible(!allOff);
}
