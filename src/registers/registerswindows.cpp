/*
 * Fills the window catalogue with entries that pair a name, caption and rights label with a
 * function building the window on request. Status windows and print dialogs get one entry per
 * descriptor in their lists, while the room status and stock windows are entered by hand. No
 * window is constructed during registration itself.
 */
#include "registers.h"

#include "printdialog.h"
#include "printsources.h"
#include "roomstatuswindow.h"
#include "statuswindow.h"
#include "stockstatuswindow.h"

#include "shell/windowcatalogue.h"

void registerRegistersWindows()
{
    // The lambdas hold a reference to the descriptor inside its list, not a copy, so the lists
    // must outlive the catalogue entries and keep their elements in place.
    for (const auto* list : {&kotMiscStatusWindows(), &registerStatusWindows(), &salesStatusWindows()})
        for (const StatusWindowDescriptor& d : *list)
            WindowCatalogue::instance().add({.name = d.name,
                                             .caption = d.caption,
                                             .mode = d.mode,
                                             .create = [&d](const WindowArgs&) -> QWidget* {
                                                 // The hook is optional. When it returns true no new
                                                 // window is built and the caller gets null; the two
                                                 // different returns are why the lambda spells out
                                                 // QWidget*.
                                                 if (d.raiseOpen && d.raiseOpen())
                                                     return nullptr;
                                                 return new StatusWindow(d);
                                             },
                                             .rightsLabel = d.rightsLabel});
    registerPrintSources();
    for (const PrintDialogDescriptor& d : printDialogs())
        WindowCatalogue::instance().add({.name = d.name,
                                         .caption = d.caption,
                                         .mode = WindowOpenMode::MdiChild,
                                         .create = [&d](const WindowArgs&) { return new PrintDialog(d); },
                                         .rightsLabel = d.rightsLabel});
    // The name is the same string RoomStatusWindow passes to its rights checks, so both must
    // change together.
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
