/*
 * Describes the stay windows as data and enters them, with the wizards, pickers and other stay
 * windows, in the window catalogue. One StayWindow class serves the entry windows; a descriptor
 * sets its captions, checks, visible parts and rules. When the catalogue creates such a window,
 * the caller's arguments are first written to the global hand-over values and the window is then
 * constructed, which may read those values while it opens. Check-in and check-out share a base
 * made by movementMember and change only what differs.
 */
#include "stays.h"

#include "inhousestaypicker.h"
#include "notcheckedinwindow.h"
#include "roomchangewindow.h"
#include "staysearchdialog.h"
#include "staywindow.h"
#include "staywizard.h"

#include "common/handover.h"
#include "common/values.h"
#include "shell/windowcatalogue.h"

const StayWindowDescriptor& reservationWindowDescriptor()
{
    // Built on the first call and kept until the program ends. Designated initialisers must follow
    // the order in which the descriptor declares its fields; a field not named here keeps its
    // default.
    static const StayWindowDescriptor d{
        .window = QStringLiteral("frm_vuk_reserv"),
        .caption = QStringLiteral("Reservation Entry Form"),
        .rightsLabel = QStringLiteral("Reservation"),
        .tag = StayKind::Reservation,
        .firstNameCaptionPrefix = QStringLiteral("Reservation Entry : "),
        .hasWaitingBox = true,
        // A waiting entry is found too, so that it can still be converted.
        .typedSearchKinds = {stayTag(StayKind::Reservation), stayTag(StayKind::Waiting)},
        .load = {.advance = StayAdvanceCaption::Net},
        .leftOutColumns = {QStringLiteral("Comp_NUM")},
        // A waiting entry saved here becomes a reservation.
        .convertsFrom = {StayKind::Waiting},
    };
    return d;
}

const StayWindowDescriptor& waitingWindowDescriptor()
{
    // With usesChartCheckOutDate off, handOverArgs does not pass a leaving date on, and the window
    // neither applies nor clears one. A day handed over therefore becomes both the planned arrival
    // and the planned departure.
    static const StayWindowDescriptor d{
        .window = QStringLiteral("frm_vuk_WAITING"),
        .caption = QStringLiteral("Waiting Entry Form"),
        .rightsLabel = QStringLiteral("Waiting"),
        .tag = StayKind::Waiting,
        .firstNameCaptionPrefix = QStringLiteral("Reservation Entry : "),
        .usesChartCheckOutDate = false,
        .typedSearchKinds = {stayTag(StayKind::Waiting)},
        .load = {.advance = StayAdvanceCaption::Net},
        .leftOutColumns = {QStringLiteral("Comp_NUM")},
        .checks = waitingChecks(),
        .queuesExchangeCommands = false,
    };
    return d;
}

// The members that record an arrival or a departure on a stay found through the search.
namespace {

// Builds the settings shared by check-in and check-out. It returns by value, so each caller can
// alter its own copy before that copy becomes the static descriptor.
StayWindowDescriptor movementMember(const char* window, const char* caption, const char* rightsLabel,
                                    const char* prefix, StayLogWriter writer, const StayCheckChain& checks)
{
    // The chart's room and dates are switched off here because these windows work on a stay that
    // already exists, with its own room and period.
    StayWindowDescriptor d{
        .window = QString::fromLatin1(window),
        .caption = QString::fromLatin1(caption),
        .rightsLabel = QString::fromLatin1(rightsLabel),
        .tag = StayKind::Reservation,
        .firstNameCaptionPrefix = QString::fromLatin1(prefix),
        .hasAdvanceLabel = false,
        .appliesChartDates = false,
        .appliesChartRoom = false,
        .usesChartCheckOutDate = false,
        .emptyNameClearsGuest = false,
        .load = {.advance = StayAdvanceCaption::None},
        .logWriter = writer,
        .hasReceiptsButton = false,
        .checks = checks,
        .modifyDenied = QStringLiteral("User don't have permission of modify records"),
        .refusalKeepsCompany = true,
        .deleteTexts = {.missing = QStringLiteral("Record is not existing")},
    };
    d.savesMovementOnly = true;
    d.saveCaption = QStringLiteral("Sa&ve");
    // With this off, StayWindow::open() skips applyHandOver() entirely, so the window opens
    // without a stay.
    d.readsChartHandOver = false;
    // Title, city, state, country and nationality become plain text boxes, and open() then skips
    // fillCombos(), which needs them to be drop-down lists.
    d.plainGuestTexts = true;
    d.findsGuestByName = false;
    d.hasAddGroupButton = false;
    d.hasChargeFromDayBox = false;
    d.verifyChecksPeriod = false;
    d.selectGuestHandsCurrentGuest = false;
    d.billKeepsCompany = true;
    // Under this rule the proposed rates follow the room and the planned check-in, but not the
    // adults or nights boxes.
    d.rateRule = RateRule::SingleOnly;
    // Both lists are matched by control name, and an entry here wins over the label or key filter
    // of the field list. A name that fits no control has no effect.
    d.labels = {{QStringLiteral("lblReservationNumber"), QStringLiteral("Reservation Number")},
                {QStringLiteral("cmbGroupCode"), QStringLiteral("Group Code")}};
    d.keyFilters = {{QStringLiteral("txtGrNo"), EntryIdioms::KeyFilter::Integer},
                    {QStringLiteral("txtPin"), EntryIdioms::KeyFilter::Integer}};
    return d;
}

} // namespace

const StayWindowDescriptor& checkInWindowDescriptor()
{
    static const StayWindowDescriptor d = [] {
        // The lambda lets the shared settings be adjusted once, before the static is fixed as
        // const.
        StayWindowDescriptor m = movementMember("frm_vuk_chkin", "Check-IN Entry Form", "Check In",
                                                "Check-IN Entry : ", StayLogWriter::CheckIn, checkInChecks());
        m.searchForCheckIn = true;
        m.load.discountAsStored = true;
        m.companyPickReloads = true;
        m.printReloads = false;
        // Ticks the percentage choice, rather than the amount, when the window opens.
        m.opensWithPercent = true;
        m.refreshFocus = QStringLiteral("DTP_R_chk_in");
        m.unmovedSavedLabel = QStringLiteral("Reservation No.");
        m.unmovedSavedNote = QStringLiteral("not checked in");
        return m;
    }();
    return d;
}

const StayWindowDescriptor& checkOutWindowDescriptor()
{
    static const StayWindowDescriptor d = [] {
        StayWindowDescriptor m =
            movementMember("frm_vuk_chkOUT", "Check-OUT Entry Form", "Check Out",
                           "Check-OUT Entry : ", StayLogWriter::CheckOut, checkOutChecks());
        // No kind of its own: the search finds in-house stays of every kind.
        m.searchForCheckOut = true;
        m.searchAnyKind = true;
        m.shiftHandsStoredKind = true;
        // The print button is still created and only hidden, since applying the rights looks it up
        // by name without a null check.
        m.hasPrintButton = false;
        m.freeLimitRightAligned = true;
        m.refreshFocus = QStringLiteral("DTP_R_chk_OUT");
        m.unmovedSavedLabel = QStringLiteral("Check In No.");
        m.unmovedSavedNote = QStringLiteral("not checked out");
        m.refreshKeepsCompanyCaptions = true;
        // Adds to the delete texts; the text for a missing record set by movementMember stays.
        m.deleteTexts.billed = QStringLiteral("Cannot Delete Entry, Bill Created");
        // Lets the Insert key on the to-do grid open the line editor.
        m.insertOpensToDoEditor = true;
        return m;
    }();
    return d;
}

namespace {

// The caller's arguments become the hand-over values the opening reads; values a caller set
// itself stand when the arguments are empty.
void handOverArgs(const StayWindowDescriptor& d, const WindowArgs& args)
{
    // Ids start at 1, so 0 or less means no stay was passed and a value already in gChartStayId
    // stands.
    if (args.stayId > 0)
        gChartStayId = args.stayId;
    if (!args.room.isEmpty())
        gChartRoomNumber = args.room;
    if (args.fromDate.isValid())
        gChartDate = displayDate(args.fromDate);
    // The leaving date is written only for a window that reads and clears it; otherwise it would
    // wait there for the next window that does.
    if (args.toDate.isValid() && d.usesChartCheckOutDate)
        gChartCheckOutDate = displayDate(args.toDate);
}

} // namespace

// The catalogue entry keeps a reference to the descriptor, not a copy, so the descriptor must
// outlive the catalogue's use of it. The static locals above meet this; a temporary would leave
// the reference dangling.
void addStayWindow(const StayWindowDescriptor& d)
{
    WindowCatalogue::instance().add({.name = d.window,
                                     .caption = d.caption,
                                     .create =
                                         [&d](const WindowArgs& args) {
                                             // Must come before the construction on the next line:
                                             // the StayWindow constructor already reads the
                                             // hand-over values.
                                             handOverArgs(d, args);
                                             return new StayWindow(d);
                                         },
                                     .rightsLabel = d.rightsLabel});
}

namespace {

// Holds its descriptor by reference too, under the same lifetime rule as addStayWindow. The window
// arguments are ignored, so nothing is handed over from them.
void addWizard(const StayWizardDescriptor& d)
{
    WindowCatalogue::instance().add({.name = d.window,
                                     .caption = d.caption,
                                     .create = [&d](const WindowArgs&) { return new StayWizard(d); }});
}

} // namespace

void registerStaysWindows()
{
    addStayWindow(reservationWindowDescriptor());
    addStayWindow(waitingWindowDescriptor());
    addStayWindow(walkInWindowDescriptor());
    addStayWindow(checkInWindowDescriptor());
    addStayWindow(checkOutWindowDescriptor());
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_ReservationSearch"),
                                     .caption = QStringLiteral("Reservation Search"),
                                     .create = [](const WindowArgs&) {
                                         // The search arguments are read when the window is
                                         // created, not at registration, so each opening sees the
                                         // current hand-over values. The release passes ownership
                                         // to whoever asked the catalogue for the window.
                                         return staySearchDialog(StaySearchArgs::fromHandOver()).release();
                                     }});
    registerInHouseStayPickers();
    addWizard(reservationByAvailabilityWizard());
    addWizard(reservationByTypeWizard());
    addWizard(walkInByAvailabilityWizard());
    addWizard(walkInByTypeWizard());
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_vuk_OnlyNonChecRESERVATION"),
                                     .caption = QStringLiteral("Display Reservation/Waiting"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new NotCheckedInWindow; },
                                     .rightsLabel = QStringLiteral("Display Reservations/waiting")});
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_vuk_change_room"),
                                     .caption = QStringLiteral("Change Room"),
                                     .create = [](const WindowArgs&) { return new RoomChangeWindow; },
                                     .rightsLabel = QStringLiteral("Change Room")});
    addStayWindow(notInUseWindowDescriptor());
}
