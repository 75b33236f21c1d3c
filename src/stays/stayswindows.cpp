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

namespace {

// The caller's arguments become the hand-over values the opening reads; values a caller set
// itself stand when the arguments are empty.
void handOverArgs(const StayWindowDescriptor& d, const WindowArgs& args)
{
    if (args.stayId > 0)
        gChartStayId = args.stayId;
    if (!args.room.isEmpty())
        gChartRoomNumber = args.room;
    if (args.fromDate.isValid())
        gChartDate = displayDate(args.fromDate);
    if (args.toDate.isValid() && d.usesChartCheckOutDate)
        gChartCheckOutDate = displayDate(args.toDate);
}

void addStayWindow(const StayWindowDescriptor& d)
{
    WindowCatalogue::instance().add({.name = d.window,
                                     .caption = d.caption,
                                     .create =
                                         [&d](const WindowArgs& args) {
                                             handOverArgs(d, args);
                                             return new StayWindow(d);
                                         },
                                     .rightsLabel = d.rightsLabel});
}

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
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_ReservationSearch"),
                                     .caption = QStringLiteral("Reservation Search"),
                                     .create = [](const WindowArgs&) {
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
}
