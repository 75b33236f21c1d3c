/*
 * Fills the window catalogue with entries for the charts, status grids, status lists, print
 * dialogs and single report windows. No window is built here: an entry carries a factory that
 * makes the widget when it is called, from a descriptor or with no arguments. The descriptor-based
 * factories keep only a pointer or a reference, so the descriptors must stay in place for as long
 * as the catalogue can call them.
 */
#include "reports.h"

#include "consolidatedbillswindow.h"
#include "miswindow.h"
#include "occupancychartdescriptor.h"
#include "occupancychartwindow.h"
#include "printdialog.h"
#include "printsources.h"
#include "rentanalysiswindow.h"
#include "roomstatuswindow.h"
#include "statusgriddescriptor.h"
#include "statusgridwindow.h"
#include "statuswindow.h"
#include "stockstatuswindow.h"

#include "shell/windowcatalogue.h"

void registerReportsWindows()
{
    // The rights label is a text apart from the caption, so it is paired with the descriptor here.
    // The entry for dailyStatusDescriptor(), for example, takes its name and caption from the
    // descriptor and "Daily Reservation Status" from this table.
    const std::pair<const OccupancyChartDescriptor*, const char*> charts[] = {
        {&occupancyChartDescriptor(), "Occupancy Chart"},
        {&occupancyChartDfDescriptor(), "Occupancy Chart In Diff. Format"},
        {&occupantsChartDescriptor(), "Occupancy Chart (Only Occupant)"},
        {&dailyStatusDescriptor(), "Daily Reservation Status"},
    };
    // The lambda copies the pointer d. A capture by reference would refer to the local array,
    // which is gone once this function returns.
    for (const auto& [d, rightsLabel] : charts)
        WindowCatalogue::instance().add(
            {.name = d->window,
             .caption = d->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [d](const WindowArgs&) { return new OccupancyChartWindow(*d); },
             .rightsLabel = QString::fromLatin1(rightsLabel)});

    // The four-slot grid has no menu item: nothing opens it.
    const std::pair<const StatusGridDescriptor*, const char*> grids[] = {
        {&dayStatusGridDescriptor(), "Reservation/Walkin Status"},
        {&slotStatusGridDescriptor(), "Display Room Status Time Based"},
        {&fourSlotStatusGridDescriptor(), ""},
        {&tariffStatusGridDescriptor(), "Tarrif Status"},
    };
    // The grids share one window class; what tells them apart is the descriptor handed to
    // StatusGridWindow.
    for (const auto& [d, rightsLabel] : grids)
        WindowCatalogue::instance().add(
            {.name = d->window,
             .caption = d->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [d](const WindowArgs&) { return new StatusGridWindow(*d); },
             .rightsLabel = QString::fromLatin1(rightsLabel)});

    WindowCatalogue::instance().add({.name = QStringLiteral("frm_teno_Mis"),
                                     .caption = QStringLiteral("Management Information Service"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new MisWindow; },
                                     .rightsLabel = QStringLiteral("MIS Report")});
    // The caption doubles as the rights label for these two, so changing a caption changes the
    // label as well.
    for (const RentAnalysisDescriptor* d : {&averageRentDescriptor(), &occupancyFrequencyDescriptor()})
        WindowCatalogue::instance().add(
            {.name = d->window,
             .caption = d->caption,
             .mode = WindowOpenMode::MdiChild,
             .create = [d](const WindowArgs&) { return new RentAnalysisWindow(*d); },
             .rightsLabel = d->caption});
    WindowCatalogue::instance().add({.name = QStringLiteral("frmConsolodateReport"),
                                     .caption = QStringLiteral("Bill - Consolidated / Classified Report"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new ConsolidatedBillsWindow; },
                                     .rightsLabel = QStringLiteral("Bill Wise Consolidate Report")});
    // These lists hold the descriptors themselves, not pointers, so [&d] refers to the element
    // inside its list. The lists must keep their elements in place after this loop.
    for (const auto* list : {&kotMiscStatusWindows(), &registerStatusWindows(), &salesStatusWindows()})
        for (const StatusWindowDescriptor& d : *list)
            WindowCatalogue::instance().add({.name = d.name,
                                             .caption = d.caption,
                                             .mode = d.mode,
                                             .create = [&d](const WindowArgs&) -> QWidget* {
                                                 // raiseOpen is optional. When it is set and returns
                                                 // true, the factory yields nullptr and no new
                                                 // StatusWindow is made. The two returns differ in
                                                 // type, hence the explicit QWidget* result.
                                                 if (d.raiseOpen && d.raiseOpen())
                                                     return nullptr;
                                                 return new StatusWindow(d);
                                             },
                                             .rightsLabel = d.rightsLabel});
    // The sources go first, so no PrintDialog entry is added by this function before they are
    // registered.
    registerPrintSources();
    // The factory refers to the descriptor in place here too, so the elements of printDialogs()
    // must outlive the loop.
    for (const PrintDialogDescriptor& d : printDialogs())
        WindowCatalogue::instance().add({.name = d.name,
                                         .caption = d.caption,
                                         .mode = WindowOpenMode::MdiChild,
                                         .create = [&d](const WindowArgs&) { return new PrintDialog(d); },
                                         .rightsLabel = d.rightsLabel});
    // This entry is fixed as Modal; the status windows take their mode from the descriptor and the
    // other entries are MdiChild.
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_nolvia_checkin"),
                                     .caption = QStringLiteral("Room Staus Report"),
                                     .mode = WindowOpenMode::Modal,
                                     .create = [](const WindowArgs&) { return new RoomStatusWindow; },
                                     .rightsLabel = QStringLiteral("Guest list Report")});
    WindowCatalogue::instance().add({.name = QStringLiteral("frm_mobel_Consumption"),
                                     .caption = QStringLiteral("MATERIAL STOCK STATUS REPORT"),
                                     .mode = WindowOpenMode::MdiChild,
                                     .create = [](const WindowArgs&) { return new StockStatusWindow; },
                                     .rightsLabel = QStringLiteral("Stock Report")});
}
