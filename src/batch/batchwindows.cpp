/*
 * Enters the two utility windows in the shared window catalogue, each with a name, a caption and a
 * factory that builds it on request.
 */
#include "batch.h"

#include "autovoucherwindow.h"
#include "otherutilitieswindow.h"

#include "shell/administratorgate.h"
#include "shell/windowcatalogue.h"

void registerBatchWindows()
{
    WindowCatalogue& catalogue = WindowCatalogue::instance();
    catalogue.add({.name = QStringLiteral("frmAUTOvoucher"),
                   .caption = QStringLiteral("Form1"),
                   .create = [](const WindowArgs&) -> QWidget* {
                       // A null result means no window was built. AutoVoucherWindow::run asks the
                       // gate again, so passing here does not cover later presses.
                       if (!AdministratorGate::admits())
                           return nullptr;
                       return new AutoVoucherWindow;
                   },
                   .rightsLabel = {}});
    catalogue.add({.name = QStringLiteral("chartform"),
                   .caption = QStringLiteral("Other Utilities"),
                   .create = [](const WindowArgs&) { return new OtherUtilitiesWindow; },
                   .rightsLabel = QStringLiteral("Other Utilities")});
}
