#pragma once

#include "billbuilder.h"
#include "billcolumns.h"
#include "roombillstore.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class ReportTable;

// One column of a bill window's day grid: its heading ("^" centred, ">" right) and its share of
// the grid's width (0 hides it).
struct BillGridColumn
{
    const char* heading;
    int share;
};

// A member of the bill window family: the room bill, and later the in-house, group and venue
// bills. Members differ in these and nowhere else.
struct BillWindowKind
{
    QString key;     // window name and rights key
    QString caption; // window title
    RoomBillKind store;
    std::vector<BillGridColumn> columns; // the day grid, one per BillColumns column
    int columnDivisor = 181;
    QString mainLayout;                                      // the bill's report layout
    QString separateLayout;                                  // the separate bill's
    QString mainPrintCaption = QStringLiteral("Hotel Bill"); // each print's preview title
    QString separatePrintCaption = QStringLiteral("Hotel Bill (Seperate)");
    QString billPicker;
    QString stayPicker;
    // Runs on every table of the main and the separate bill before they print.
    std::function<void(ReportTable&)> blankPrintFields = {};
    BillDays days = BillDays::Hotel;
    int roomListKind = 0;               // room_number_ConferenceRoom of the rooms cmb_roomno lists
    QStringList hidden = {};            // held and saved, never shown, with their captions
    bool previewAtOpening = true;       // "Print Preview" ticked when the window opens
    QStringList lockedEditorBoxes = {}; // line-editor boxes the cashier cannot type in
    QString refusedModifyText = QStringLiteral("User don't have permission of modifying records");

    // Members that bill guests in house and the group bills.
    BillGridLayout grid = kRoomBillGrid;
    bool inHouseRooms = false; // CMBrOOMLIST and Calculate; Re&fresh, save and delete refill it
    bool checksOut = false;    // the bill runs to an editable check-out picker, which the save writes
    bool finalsInBoxes = true; // a loaded bill's finals go into txtrcpt and txtrcptsupp
    bool serviceRateRecomputes = false;                     // Txt_schargrate's change runs calculate_nettotal
    std::vector<std::pair<QString, QString>> captions = {}; // label captions: the room bill's, the member's
    bool consolidated = false; // shows the handed stays' saved bills as one; writes nothing
    // The save's refusal of a stay that has not left names the window that checks it out.
    QString checkOutCaption = {};
};

const BillWindowKind& roomBillWindowKind(); // frm_mobelz_bill

// "This reservation has not been checked out properly.", and the way on: the segment to check out
// (its room and stay) and the window to do it in.
QString NotCheckedOutText(const BillWindowKind& kind, const std::optional<PendingCheckOut>& pending);

// The bill window of a bill kind (billroomtype: 0 room, 1 conference, 2 banquet, 3 lawn, 4 hall);
// "" for any other.
QString BillWindowForKind(int billRoomType);
