#pragma once

#include "shell/windowcatalogue.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class StatusWindow;

// What one status window does beyond the frame: its own controls, how its list is filled, its print.
class StatusMember
{
public:
    virtual ~StatusMember() = default;
    // Controls of its own above and below the document list.
    virtual void build(StatusWindow& window, QBoxLayout* above, QBoxLayout* below);
    // The body of FillList, after the frame has formatted the list afresh.
    virtual void fill(StatusWindow& window) = 0;
    virtual void print(StatusWindow& window) = 0;
    // After the load sequence.
    virtual void loaded(StatusWindow& window);
    // A double-click on a row (the frame's hand-over of its KOT or misc document unless overridden).
    virtual void activate(StatusWindow& window, int row);
    // Enter on the list; false leaves the key to the list.
    virtual bool enter(StatusWindow& window, int row, Qt::KeyboardModifiers modifiers);
};

// One member of the status window family. Later members add their selection lists and dates.
struct StatusWindowDescriptor
{
    enum class List
    {
        Grid,      // b_flexgrid1
        CheckList, // lvwBillList, a tick on every row
    };
    enum class Selection
    {
        Outlets,    // FillChannelId
        Modes,      // FillModeofPay: "All" and the payment modes
        Extensions, // FillEPABXExtn: "All" and the extensions the calls were recorded on
        Materials,  // FillItemList: "All" (key -1) and the raw materials by code
    };
    enum class Dates
    {
        Day,
        Month,
        Criteria, // "Select All", a single date or a period
        None,
    };
    enum class Legends
    {
        None,
        KotMisc,
        StayRegisters,
    };

    QString name; // objectName and rights key
    QString caption;
    List list = List::Grid;
    Selection selection = Selection::Outlets;
    Dates dates = Dates::Day;
    Legends legends = Legends::KotMisc;
    QString showCaption = QStringLiteral("Refresh");
    QString format; // headings as "<a|>b|..."
    std::vector<int> shares;
    int divisor = 150;
    // Copies the handed-over KOT and misc keys at load, selects every outlet and fills at once.
    bool handedKeys = false;
    QString miscRefusal = QStringLiteral("You are not authorised to view the entry form of MISCELLENOUS");
    WindowOpenMode mode = WindowOpenMode::MdiChild;
    QString rightsLabel;
    QString buttonFrame = QStringLiteral("Frame2");
    bool unselectRest = true; // the fourth selection button
    bool search = false;      // the search box and the sort by a heading
    std::function<std::unique_ptr<StatusMember>()> member;
    // Brings forward an open window that this opening would duplicate; true when it did.
    std::function<bool()> raiseOpen{};
};

// The KOT and misc status windows, each under its name.
const std::vector<StatusWindowDescriptor>& kotMiscStatusWindows();
// The voucher, stay and call registers.
const std::vector<StatusWindowDescriptor>& registerStatusWindows();
// The sales and store registers.
const std::vector<StatusWindowDescriptor>& salesStatusWindows();
const StatusWindowDescriptor& statusWindowDescriptor(const QString& name);
